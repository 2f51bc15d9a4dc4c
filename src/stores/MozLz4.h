#pragma once

#include <QByteArray>

// Firefox's mozLz4 files: the 8 bytes "mozLz40\0", the size of the content
// as 32 bits little-endian, then the content as one LZ4 block.
enum class MozLz4Read {
    Done,
    NotMozLz4, // another kind of file
    Damaged,   // the magic is there, but the block does not give the content
};

MozLz4Read ReadMozLz4(const QByteArray& file, QByteArray& content);
QByteArray MakeMozLz4(const QByteArray& content);
