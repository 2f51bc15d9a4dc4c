#include "MozLz4.h"

// Written by the session files' work.
MozLz4Read ReadMozLz4(const QByteArray&, QByteArray&) {
    return MozLz4Read::NotMozLz4;
}
QByteArray MakeMozLz4(const QByteArray&) {
    return {};
}
