#include "MozLz4.h"

#include <QtEndian>

#include <lz4.h>

#include <cstring>

namespace {

constexpr char MAGIC[] = "mozLz40"; // with its closing NUL, the 8 bytes
constexpr qsizetype MAGIC_SIZE = sizeof MAGIC;
constexpr qsizetype HEADER_SIZE = MAGIC_SIZE + 4;

static_assert(MOZLZ4_MAX_CONTENT <= LZ4_MAX_INPUT_SIZE, "LZ4 takes the largest content");

} // namespace

MozLz4Read ReadMozLz4(const QByteArray& file, QByteArray& content) {
    // 1. The magic, else another kind of file.
    if (file.size() < MAGIC_SIZE || std::memcmp(file.constData(), MAGIC, MAGIC_SIZE) != 0)
        return MozLz4Read::NotMozLz4;
    // 2. The stated size, within reason.
    if (file.size() < HEADER_SIZE || file.size() > MOZLZ4_MAX_FILE)
        return MozLz4Read::Damaged;
    const quint32 size = qFromLittleEndian<quint32>(file.constData() + MAGIC_SIZE);
    if (size > MOZLZ4_MAX_CONTENT)
        return MozLz4Read::Damaged;
    // 3. The block gives exactly that many bytes, never more than it states.
    QByteArray decoded(static_cast<qsizetype>(size), Qt::Uninitialized);
    const int got =
        LZ4_decompress_safe(file.constData() + HEADER_SIZE, decoded.data(),
                            static_cast<int>(file.size() - HEADER_SIZE), static_cast<int>(size));
    if (got < 0 || static_cast<quint32>(got) != size)
        return MozLz4Read::Damaged;
    content = std::move(decoded);
    return MozLz4Read::Done;
}

QByteArray MakeMozLz4(const QByteArray& content) {
    if (content.size() > MOZLZ4_MAX_CONTENT)
        return {};
    // 1. The header: magic and size.
    const int size = static_cast<int>(content.size());
    const int bound = LZ4_compressBound(size);
    QByteArray file(HEADER_SIZE + bound, Qt::Uninitialized);
    std::memcpy(file.data(), MAGIC, MAGIC_SIZE);
    qToLittleEndian<quint32>(static_cast<quint32>(size), file.data() + MAGIC_SIZE);
    // 2. The block.
    const int written =
        LZ4_compress_default(content.constData(), file.data() + HEADER_SIZE, size, bound);
    if (written <= 0)
        return {};
    file.truncate(HEADER_SIZE + written);
    return file;
}
