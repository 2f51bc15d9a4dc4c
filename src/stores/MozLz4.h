#pragma once

#include <QByteArray>

// Firefox's mozLz4 files: the 8 bytes "mozLz40\0", the size of the content
// as 32 bits little-endian, then the content as one LZ4 block.
enum class MozLz4Read {
    Done,
    NotMozLz4, // another kind of file
    Damaged,   // the magic is there, but the block does not give the content
};

// The largest content taken: a size above it is read as damage, not trusted
// with memory.
constexpr qint64 MOZLZ4_MAX_CONTENT = qint64(256) << 20;
// The largest file that can hold it (LZ4's bound for incompressible bytes).
constexpr qint64 MOZLZ4_MAX_FILE = 12 + MOZLZ4_MAX_CONTENT + MOZLZ4_MAX_CONTENT / 255 + 16;

// content is set only when Done.
MozLz4Read ReadMozLz4(const QByteArray& file, QByteArray& content);
// Empty when content is larger than MOZLZ4_MAX_CONTENT.
QByteArray MakeMozLz4(const QByteArray& content);
