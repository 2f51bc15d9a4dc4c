#include "DataStorageFile.h"

#include "platform/FileOps.h"
#include "platform/FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

namespace {

constexpr size_t HEADER_LENGTH = 6; // checksum, score, day of last use
constexpr size_t KEY_LENGTH = 256;
constexpr size_t MAX_SLOTS = 2048;
constexpr size_t MAX_WORD = 0xFFFF;

constexpr char NOT_OF_FORM[] = "not of a form this program knows";
constexpr char DAMAGED[] = "an entry in it is damaged";

using Outcome = CDataStorageErase::Result;

// ---- The slots of the current form

uint16_t WordAt(std::string_view bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) << 8 |
                                 static_cast<unsigned char>(bytes[at + 1]));
}

std::string_view Unpadded(std::string_view field) {
    const size_t end = field.find_last_not_of('\0');
    return end == std::string_view::npos ? std::string_view() : field.substr(0, end + 1);
}

enum class SlotKind { Empty, Entry, Damaged };

// A slot is an entry when its words, the checksum among them, cancel out
// and it has a score and a day; Firefox writes an empty one as zeros.
SlotKind KindOf(std::string_view slot) {
    if (slot.find_first_not_of('\0') == std::string_view::npos)
        return SlotKind::Empty;
    uint16_t sum = 0;
    for (size_t at = 0; at + 1 < slot.size(); at += 2)
        sum ^= WordAt(slot, at);
    const bool scored = WordAt(slot, 2) != 0 && WordAt(slot, 4) != 0;
    return sum == 0 && scored ? SlotKind::Entry : SlotKind::Damaged;
}

// Zeroes the slots of the entries that go; false, bytes untouched, for a
// file that is not wholly of the form.
bool EraseSlots(std::string& bytes, size_t valueLength, const DataStorageEntryTest& remove,
                long long& removed, std::string& why) {
    // 1. Whole slots, no more than Firefox reads, each an entry or empty.
    const size_t slotLength = HEADER_LENGTH + KEY_LENGTH + valueLength;
    if (bytes.size() % slotLength != 0 || bytes.size() / slotLength > MAX_SLOTS) {
        why = NOT_OF_FORM;
        return false;
    }
    const std::string_view all(bytes);
    for (size_t at = 0; at < bytes.size(); at += slotLength)
        if (KindOf(all.substr(at, slotLength)) == SlotKind::Damaged) {
            why = DAMAGED;
            return false;
        }
    // 2. The entries that go, cleared as Firefox clears a removed one.
    for (size_t at = 0; at < bytes.size(); at += slotLength) {
        const std::string_view slot = all.substr(at, slotLength);
        if (KindOf(slot) != SlotKind::Entry)
            continue;
        const std::string_view key = Unpadded(slot.substr(HEADER_LENGTH, KEY_LENGTH));
        const std::string_view value = Unpadded(slot.substr(HEADER_LENGTH + KEY_LENGTH));
        if (remove(key, value)) {
            std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), slotLength, '\0');
            ++removed;
        }
    }
    return true;
}

// ---- The lines of the older form

bool IsCount(std::string_view text) {
    return !text.empty() && text.size() <= 5 &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; }) &&
           std::stoul(std::string(text)) <= MAX_WORD;
}

// "key\tscore\tlastAccessed\tvalue", as Firefox reads such a line.
bool SplitLine(std::string_view line, size_t valueLength, std::string_view& key,
               std::string_view& value) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    if (fields.size() != 4 || line.find('\0') != std::string_view::npos)
        return false;
    key = fields[0];
    value = fields[3];
    return IsCount(fields[1]) && IsCount(fields[2]) && key.size() <= KEY_LENGTH &&
           value.size() <= valueLength;
}

// Drops the lines of the entries that go; false, bytes untouched, for a file
// with a line not of the form.
bool EraseLines(std::string& bytes, size_t valueLength, const DataStorageEntryTest& remove,
                long long& removed, std::string& why) {
    std::string kept;
    long long count = 0;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = std::min(bytes.find('\n', start), bytes.size());
        const std::string_view line = std::string_view(bytes).substr(start, end - start);
        const size_t next = std::min(end + 1, bytes.size());
        std::string_view key;
        std::string_view value;
        if (!line.empty() && !SplitLine(line, valueLength, key, value)) {
            why = NOT_OF_FORM;
            return false;
        }
        if (!line.empty() && remove(key, value))
            ++count;
        else
            kept.append(bytes, start, next - start);
        start = next;
    }
    bytes.swap(kept);
    removed += count;
    return true;
}

// ---- The file

bool ReadWhole(const QString& path, std::string& bytes, std::string& why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString().toStdString();
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        why = file.errorString().toStdString();
        return false;
    }
    bytes.assign(data.constData(), static_cast<size_t>(data.size()));
    return true;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

CDataStorageErase EraseDataStorageEntries(const std::string& path, size_t valueLength,
                                          const DataStorageEntryTest& remove) {
    CDataStorageErase erase;
    // 1. Only a plain file: a link could lead out of the profile.
    const QString qpath = QString::fromStdString(path);
    const QFileInfo info(qpath);
    if (!info.exists() && !info.isSymLink())
        return erase;
    erase.result = Outcome::Left;
    if (info.isSymLink() || info.isJunction()) {
        erase.why = "a link; what it leads to is left alone";
        return erase;
    }
    if (!info.isFile()) {
        erase.why = "not a plain file";
        return erase;
    }
    // 2. The entries that go, from a file wholly of its form.
    std::string bytes;
    if (!ReadWhole(qpath, bytes, erase.why))
        return erase;
    long long removed = 0;
    const bool known = EndsWith(path, ".txt")
                           ? EraseLines(bytes, valueLength, remove, removed, erase.why)
                           : EraseSlots(bytes, valueLength, remove, removed, erase.why);
    if (!known)
        return erase;
    // 3. The new file in one step, only when something went.
    if (removed > 0 && !platform::ReplaceFileWhole(path, bytes, erase.why))
        return erase;
    erase.why.clear();
    erase.removed = removed;
    erase.result = removed > 0 ? Outcome::Changed : Outcome::Unchanged;
    return erase;
}
