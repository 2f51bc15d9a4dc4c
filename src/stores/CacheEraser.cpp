#include "CacheEraser.h"

#include "platform/StrCase.h"
#include "stores/AddressText.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// An entry file is the data, then the metadata: a hash of the rest, a 16-bit
// hash per chunk of data, the header, the key and a NUL, the elements; then
// the trailer: the metadata's offset, after a copy of the version from
// version 4 on (netwerk/cache2/CacheFileMetadata.h and .cpp).
constexpr uint32_t CHUNK_SIZE = 256 * 1024;
constexpr uint32_t NEWEST_VERSION = 4;           // kCacheEntryVersion of ESR 153
constexpr uint32_t TWO_WORD_TRAILER_FROM = 4;    // the version word before the offset
constexpr uint32_t ENCRYPTED_FLAG = 0x80000000u; // in the offset word of that trailer
constexpr uint32_t HEADER_BYTES = 32;            // 8 words; version 1 lacks the flags
constexpr uint32_t KEY_SIZE_AT = 24;             // the 7th word of the header
constexpr uint64_t MAX_ELEMENTS = 64 * 1024;     // kMaxElementsSize
// Longer than any address Firefox takes (1 MiB) with the key's tags.
constexpr uint64_t MAX_KEY = 2 * 1024 * 1024;
// Larger than any entry Firefox keeps (browser.cache.disk.max_entry_size).
constexpr qint64 MAX_ENTRY_FILE = qint64(64) << 20;

uint32_t Big32(const char* bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

uint32_t Little32(const unsigned char* b) {
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// One round of lookup2's mix of its three words.
void Mix(uint32_t& a, uint32_t& b, uint32_t& c) {
    // clang-format off
    a -= b; a -= c; a ^= c >> 13;
    b -= c; b -= a; b ^= a << 8;
    c -= a; c -= b; c ^= b >> 13;
    a -= b; a -= c; a ^= c >> 12;
    b -= c; b -= a; b ^= a << 16;
    c -= a; c -= b; c ^= b >> 5;
    a -= b; a -= c; a ^= c >> 3;
    b -= c; b -= a; b ^= a << 10;
    c -= a; c -= b; c ^= b >> 15;
    // clang-format on
}

// The hash the metadata starts with: Bob Jenkins' lookup2 with 0 as the
// initial value (CacheHashUtils.cpp).
uint32_t MetadataHash(const char* data, size_t size) {
    const auto* k = reinterpret_cast<const unsigned char*>(data);
    uint32_t a = 0x9e3779b9;
    uint32_t b = a;
    uint32_t c = 0;
    size_t left = size;
    for (; left >= 12; left -= 12, k += 12) {
        a += Little32(k);
        b += Little32(k + 4);
        c += Little32(k + 8);
        Mix(a, b, c);
    }
    c += static_cast<uint32_t>(size);
    // The rest, a byte at a time; c's lowest byte holds the length.
    for (size_t i = left; i-- > 0;) {
        const uint32_t byte = k[i];
        if (i >= 8)
            c += byte << (8 * (i - 7));
        else if (i >= 4)
            b += byte << (8 * (i - 4));
        else
            a += byte << (8 * i);
    }
    Mix(a, b, c);
    return c;
}

struct CTrailer {
    uint64_t metadataAt = 0; // where the metadata starts
    uint32_t dataSize = 0;   // the data before it, which sets the chunk count
    uint32_t bytes = 4;
    bool encrypted = false;
};

// As DecodeMetadataTrailer does: a version word Firefox knows before the
// offset marks the two-word trailer. In the older one the word before the
// offset ends the elements or the key with a NUL, so it never looks like one.
CTrailer DecodeTrailer(uint32_t versionWord, uint32_t offsetWord) {
    CTrailer trailer;
    if (versionWord >= TWO_WORD_TRAILER_FROM && versionWord <= NEWEST_VERSION) {
        trailer.encrypted = (offsetWord & ENCRYPTED_FLAG) != 0;
        trailer.dataSize = offsetWord & ~ENCRYPTED_FLAG;
        trailer.bytes = 8;
    } else {
        trailer.dataSize = offsetWord;
    }
    trailer.metadataAt = trailer.dataSize;
    return trailer;
}

uint64_t ChunkCount(uint32_t dataSize) {
    return (uint64_t(dataSize) + CHUNK_SIZE - 1) / CHUNK_SIZE;
}

// Elements are pairs of NUL-ended strings (CheckElements).
bool ElementsWellFormed(const char* elements, size_t size) {
    if (size == 0)
        return true;
    return elements[size - 1] == '\0' && std::count(elements, elements + size, '\0') % 2 == 0;
}

// The key in a metadata block without its trailer, checked as ParseMetadata
// checks it; nothing for a damaged block or a version Firefox does not read.
std::optional<std::string> KeyOfMetadata(const QByteArray& block, uint32_t dataSize) {
    const char* bytes = block.constData();
    const uint64_t size = static_cast<uint64_t>(block.size());
    const uint64_t headerAt = 4 + 2 * ChunkCount(dataSize);
    if (headerAt + 4 > size)
        return std::nullopt;
    const uint32_t version = Big32(bytes + headerAt);
    if (version < 1 || version > NEWEST_VERSION)
        return std::nullopt;
    const uint64_t keyAt = headerAt + (version == 1 ? HEADER_BYTES - 4 : HEADER_BYTES);
    if (keyAt > size)
        return std::nullopt;
    const uint64_t keySize = Big32(bytes + headerAt + KEY_SIZE_AT);
    const uint64_t elementsAt = keyAt + keySize + 1;
    if (elementsAt > size || MetadataHash(bytes + 4, size - 4) != Big32(bytes))
        return std::nullopt;
    if (bytes[elementsAt - 1] != '\0' || !ElementsWellFormed(bytes + elementsAt, size - elementsAt))
        return std::nullopt;
    return std::string(bytes + keyAt, keySize);
}

enum class EntryRead {
    Key,
    NotAnEntry, // short, damaged, encrypted or of an unknown version
    Unreadable, // cannot be opened or read
};

// Reads the key of the entry at path from the end of the file only.
EntryRead ReadEntryKey(const QString& path, std::string& key, QString& why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return EntryRead::Unreadable;
    }
    const qint64 size = file.size();
    if (size < 8 || !file.seek(size - 8))
        return EntryRead::NotAnEntry;
    const QByteArray tail = file.read(8);
    if (tail.size() != 8)
        return EntryRead::NotAnEntry;
    const CTrailer trailer = DecodeTrailer(Big32(tail.constData()), Big32(tail.constData() + 4));
    // An encrypted entry's key is encrypted with the rest of its metadata.
    const uint64_t end = static_cast<uint64_t>(size) - trailer.bytes;
    const uint64_t longest =
        4 + 2 * ChunkCount(trailer.dataSize) + HEADER_BYTES + MAX_KEY + 1 + MAX_ELEMENTS;
    if (trailer.encrypted || trailer.metadataAt > end || end - trailer.metadataAt > longest)
        return EntryRead::NotAnEntry;
    if (!file.seek(static_cast<qint64>(trailer.metadataAt)))
        return EntryRead::NotAnEntry;
    const QByteArray block = file.read(static_cast<qint64>(end - trailer.metadataAt));
    if (static_cast<uint64_t>(block.size()) != end - trailer.metadataAt)
        return EntryRead::NotAnEntry;
    std::optional<std::string> found = KeyOfMetadata(block, trailer.dataSize);
    if (!found)
        return EntryRead::NotAnEntry;
    key = std::move(*found);
    return EntryRead::Key;
}

// The site of a partition key or first-party domain: "(scheme,site[,port][,f])",
// or the site alone when Firefox keeps no scheme (ParsePartitionKey).
std::string SiteOfTopLevel(const std::string& value) {
    if (value.empty() || value.front() != '(')
        return platform::AsciiLower(value);
    if (value.size() < 5 || value.back() != ')')
        return {};
    std::vector<std::string> fields;
    const std::string inner = value.substr(1, value.size() - 2);
    for (size_t at = 0;;) {
        const size_t comma = inner.find(',', at);
        fields.push_back(inner.substr(at, comma - at));
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    const bool empty = std::any_of(fields.begin(), fields.end(),
                                   [](const std::string& field) { return field.empty(); });
    return empty || fields.size() < 2 || fields.size() > 4 ? std::string()
                                                           : platform::AsciiLower(fields[1]);
}

// What a key says of the address and of the site it was loaded under.
struct CKeyParts {
    std::string address;
    std::string partitionSite;  // of the partitionKey origin attribute
    std::string firstPartySite; // of firstPartyDomain, under first-party isolation
};

// The origin attributes "^name=value&...", form-encoded (PopulateFromSuffix).
// Names Firefox adds over time are passed over rather than refused.
bool ReadOriginSuffix(const std::string& suffix, CKeyParts& parts) {
    if (suffix.empty())
        return true;
    if (suffix.front() != '^')
        return false;
    const QList<QByteArray> params = QByteArray::fromStdString(suffix.substr(1)).split('&');
    for (const QByteArray& param : params) {
        const qsizetype equals = param.indexOf('=');
        const QByteArray name =
            QByteArray::fromPercentEncoding(equals < 0 ? param : param.left(equals));
        QByteArray value = equals < 0 ? QByteArray() : param.mid(equals + 1).replace('+', ' ');
        // A ':' of the value is written '+' (kSanitizedChar).
        value = QByteArray::fromPercentEncoding(value).replace('+', ':');
        if (name == "partitionKey")
            parts.partitionSite = SiteOfTopLevel(value.toStdString());
        else if (name == "firstPartyDomain")
            parts.firstPartySite = SiteOfTopLevel(value.toStdString());
    }
    return true;
}

// Firefox's keys: tags in ascending order, each ended by a comma (one inside
// a value is doubled), then ':' and the address as it is (CacheFileUtils.cpp,
// KeyParser): "a,:https://…", "O^userContextId=1,a,:http://…",
// "~1600000000,:https://…".
class CKeyReader {
public:
    explicit CKeyReader(std::string_view key) : m_key(key) {}

    bool Read(CKeyParts& parts) {
        unsigned char last = 0;
        while (m_at < m_key.size()) {
            const auto tag = static_cast<unsigned char>(m_key[m_at++]);
            if (tag < ' ' || tag > 0x7f || !(last < tag || tag == ':'))
                return false;
            last = tag;
            if (tag == ':') {
                parts.address = std::string(m_key.substr(m_at));
                return true;
            }
            if (!Tag(tag, parts) || m_at >= m_key.size() || m_key[m_at] != ',')
                return false;
            ++m_at;
        }
        return true; // tags alone: no address
    }

private:
    bool Tag(unsigned char tag, CKeyParts& parts) {
        switch (tag) {
        case 'O': {
            std::string suffix;
            return Value(&suffix) && ReadOriginSuffix(suffix, parts);
        }
        case 'a': // anonymous
        case 'b': // of an old format
        case 'p': // private
            return true;
        case 'i': // an old application id
            return Number();
        default: // '~' and tags of later versions
            return Value(nullptr);
        }
    }

    // Up to the comma that ends the value, which stays to be read.
    bool Value(std::string* value) {
        for (; m_at < m_key.size(); ++m_at) {
            const char c = m_key[m_at];
            if (c == ',' && (m_at + 1 >= m_key.size() || m_key[m_at + 1] != ','))
                return true;
            if (c == ',')
                ++m_at;
            if (value)
                value->push_back(c);
        }
        return false;
    }

    bool Number() {
        const size_t start = m_at;
        uint64_t number = 0;
        for (; m_at < m_key.size() && std::isdigit(static_cast<unsigned char>(m_key[m_at]));
             ++m_at) {
            number = number * 10 + static_cast<uint64_t>(m_key[m_at] - '0');
            if (number > UINT32_MAX)
                return false;
        }
        return m_at > start;
    }

    std::string_view m_key;
    size_t m_at = 0;
};

bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
}

// Whether domain is written in bytes as a host or the end of one, in any
// case: after a character no host holds, a dot, or a percent-encoded comma.
// What follows is not looked at: damaged bytes may have lost it.
bool NamesHost(std::string_view bytes, const std::string& domain) {
    if (domain.empty())
        return false;
    const auto sameLetter = [](char a, char b) {
        return platform::FoldAscii(static_cast<unsigned char>(a)) ==
               platform::FoldAscii(static_cast<unsigned char>(b));
    };
    for (auto at = bytes.begin();; ++at) {
        at = std::search(at, bytes.end(), domain.begin(), domain.end(), sameLetter);
        if (at == bytes.end())
            return false;
        const size_t start = static_cast<size_t>(at - bytes.begin());
        if (start == 0 || !IsHostChar(bytes[start - 1]) ||
            (start >= 3 && bytes.substr(start - 3, 2) == "%2" && sameLetter(bytes[start - 1], 'c')))
            return true;
    }
}

// Which keys go, for a match of any form.
class CEntryMatch {
public:
    explicit CEntryMatch(const CAddressMatch& match) : m_match(match) {
        if (match.Form() != CAddressMatch::Kind::Addresses)
            return;
        // The cache keeps a page under its address without the fragment.
        for (const std::string& url : match.Urls()) {
            m_lengths.insert(url.size());
            if (const size_t hash = url.find('#'); hash != std::string::npos) {
                m_withoutFragment.insert(url.substr(0, hash));
                m_lengths.insert(hash);
            }
        }
    }

    // Whether bytes not read as a key may name a matching address: for a
    // site, its domain as a host anywhere (a partition key writes it
    // percent-encoded); for the other forms, an address in them, or for
    // erased addresses one that starts with one (damage may have taken the
    // byte that ended it).
    bool MayName(std::string_view bytes) const {
        if (m_match.Form() == CAddressMatch::Kind::Site)
            return NamesHost(bytes, m_match.Domain());
        return TextNamesAddress(bytes, [this](std::string_view url) {
            if (m_match.Form() != CAddressMatch::Kind::Addresses)
                return m_match.Matches(url);
            return std::any_of(m_lengths.begin(), m_lengths.end(), [&](size_t length) {
                return length <= url.size() && IsErased(url.substr(0, length));
            });
        });
    }

    bool Matches(const CKeyParts& key) const {
        if (key.address.empty())
            return false;
        if (m_match.Matches(key.address) || m_withoutFragment.count(key.address))
            return true;
        // What a site loaded from others, as Firefox forgets a site: by the
        // partition key (CacheStorageService::ClearBaseDomain).
        return m_match.HostMatches(key.partitionSite) || m_match.HostMatches(key.firstPartySite);
    }

private:
    bool IsErased(std::string_view url) const {
        const std::string text(url);
        return m_match.Matches(text) || m_withoutFragment.count(text) != 0;
    }

    const CAddressMatch& m_match;
    std::unordered_set<std::string> m_withoutFragment;
    std::unordered_set<size_t> m_lengths; // of the addresses, and of those without fragment
};

std::string Native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdString();
}

// A folder of its own, not a link or junction to somewhere else.
bool IsOwnFolder(const QFileInfo& info) {
    return info.isDir() && !info.isSymLink() && !info.isJunction();
}

enum class EntryVerdict {
    Erase,  // its key names a matching address
    Keep,   // it names none, or cannot be read and is named as left
    Unread, // it cannot be read as Firefox reads it, and may name one
};

// Whether the file at path, not read as an entry, may name a matching
// address; one too large for an entry is not searched, and may.
bool FileMayName(const QString& path, const CEntryMatch& match) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MAX_ENTRY_FILE)
        return true;
    const QByteArray bytes = file.readAll();
    return match.MayName(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

EntryVerdict JudgeEntry(const QString& path, const CEntryMatch& match, CStoreOutcome& outcome) {
    std::string key;
    QString why;
    switch (ReadEntryKey(path, key, why)) {
    case EntryRead::Key:
        break;
    case EntryRead::Unreadable:
        outcome.Leave(Native(path), "cannot be read: " + why.toStdString());
        return EntryVerdict::Keep;
    case EntryRead::NotAnEntry:
        return FileMayName(path, match) ? EntryVerdict::Unread : EntryVerdict::Keep;
    }
    CKeyParts parts;
    if (!CKeyReader(key).Read(parts))
        return match.MayName(key) ? EntryVerdict::Unread : EntryVerdict::Keep;
    return match.Matches(parts) ? EntryVerdict::Erase : EntryVerdict::Keep;
}

// Removes the matching entries among the files of folder; returns how many
// went. Links in it are left as they are, and so is a folder that is a link.
long long EraseMatchingIn(const QString& folder, const CEntryMatch& match, CStoreOutcome& outcome) {
    const QFileInfo folderInfo(folder);
    if (!IsOwnFolder(folderInfo)) {
        if (folderInfo.exists() || folderInfo.isSymLink())
            outcome.Leave(Native(folder), "it is a link or not a folder, and is not followed");
        return 0;
    }
    long long removed = 0;
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::NoSymLinks;
    for (const QFileInfo& info : QDir(folder).entryInfoList(files, QDir::Name)) {
        if (!info.isFile())
            continue;
        const EntryVerdict verdict = JudgeEntry(info.filePath(), match, outcome);
        if (verdict == EntryVerdict::Unread)
            outcome.LeaveUnread();
        if (verdict != EntryVerdict::Erase)
            continue;
        QFile entry(info.filePath());
        if (entry.remove())
            ++removed;
        else
            outcome.Leave(Native(info.filePath()),
                          "cannot be deleted: " + entry.errorString().toStdString());
    }
    return removed;
}

// Firefox builds a missing index again from the entries; it is never edited.
void RemoveIndex(const QString& cache2, CStoreOutcome& outcome) {
    for (const char* name : {"index", "index.log"}) {
        const QString path = cache2 + "/" + name;
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            continue;
        QFile index(path);
        if (!index.remove())
            outcome.Leave(Native(path), "cannot be deleted: " + index.errorString().toStdString());
    }
}

// Folders of entries Firefox has let go and deletes itself in time.
QStringList DoomedFolders(const QString& cache2) {
    QStringList folders{cache2 + "/doomed"};
    const QDir::Filters dirs = QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden;
    for (const QString& name : QDir(cache2).entryList({"trash*"}, dirs, QDir::Name))
        folders.push_back(cache2 + "/" + name);
    return folders;
}

} // namespace

CStoreOutcome EraseCacheEntries(const std::string& localFolder, const CAddressMatch& match) {
    CStoreOutcome outcome(ProfileStore::Cache);
    const QString cache2 = QString::fromStdString(localFolder) + "/cache2";
    const QString entries = cache2 + "/entries";
    // 1. Nothing to do without the entries folder.
    const QFileInfo entriesInfo(entries);
    if (!entriesInfo.exists() && !entriesInfo.isSymLink())
        return outcome;
    // 2. Never through a link out of cache2.
    if (!IsOwnFolder(QFileInfo(cache2))) {
        outcome.Leave(Native(cache2), "it is a link, and is not followed");
        return outcome;
    }
    // 3. The entries, then the index when one of them went.
    const CEntryMatch entryMatch(match);
    long long removed = EraseMatchingIn(entries, entryMatch, outcome);
    if (removed > 0)
        RemoveIndex(cache2, outcome);
    // 4. The doomed entries, which the index does not list.
    for (const QString& folder : DoomedFolders(cache2))
        removed += EraseMatchingIn(folder, entryMatch, outcome);
    outcome.Removed(removed);
    return outcome;
}
