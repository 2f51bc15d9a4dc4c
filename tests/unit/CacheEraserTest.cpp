// The cache's entries go by the address in their key, read as Firefox reads
// it; nothing else in the cache, and nothing outside it, is touched.
#include "stores/CacheEraser.h"

#include "TestFiles.h"
#ifndef _WIN32
#include "HostileHistory.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <share.h>
#include <stdio.h>
#else
#include <sys/stat.h>
#endif
#ifdef __linux__
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// 262144 bytes. EntryFile divides the data by this to know how many chunk hashes an entry holds,
// so the size in "subdomain-3-chunks" is given as a multiple of it.
constexpr size_t CHUNK = 256 * 1024;

// Most significant byte first: 4 becomes 00 00 00 04. Each cast keeps the low eight bits of the
// shifted value, and the braced list keeps zero bytes, which a C string would end at.
std::string Big32(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

// Least significant byte first, the opposite of Big32: the hash reads its input this way, though
// the file stores the result big-endian. The casts come before the shifts so that a high byte is
// not shifted into the sign bit of an int.
uint32_t Word(const unsigned char* k) {
    return k[0] | uint32_t(k[1]) << 8 | uint32_t(k[2]) << 16 | uint32_t(k[3]) << 24;
}

// clang-format off
void Mix(uint32_t& a, uint32_t& b, uint32_t& c) {
    // Each step uses what the one before it has just changed, so neither the order nor the shift
    // counts can be altered without changing every hash. The subtractions rely on unsigned
    // wraparound.
    a -= b; a -= c; a ^= (c >> 13);
    b -= c; b -= a; b ^= (a << 8);
    c -= a; c -= b; c ^= (b >> 13);
    a -= b; a -= c; a ^= (c >> 12);
    b -= c; b -= a; b ^= (a << 16);
    c -= a; c -= b; c ^= (b >> 5);
    a -= b; a -= c; a ^= (c >> 3);
    b -= c; b -= a; b ^= (a << 10);
    c -= a; c -= b; c ^= (b >> 15);
}
// clang-format on

// lookup2, the hash at the head of an entry's metadata.
uint32_t Lookup2(const std::string& bytes) {
    // Unsigned, because a plain char of 0x80 or more could be sign-extended and spoil the sums
    // below.
    const auto* k = reinterpret_cast<const unsigned char*>(bytes.data());
    uint32_t a = 0x9e3779b9, b = 0x9e3779b9, c = 0;
    size_t len = bytes.size();
    // Takes whole blocks of 12 bytes and leaves 0 to 11 in len. As k moves along too, the tail
    // below is indexed from k[0]. For 30 bytes it runs twice and leaves 6.
    for (; len >= 12; len -= 12, k += 12) {
        a += Word(k);
        b += Word(k + 4);
        c += Word(k + 8);
        Mix(a, b, c);
    }
    // The full length, not the remainder in len. It tells apart inputs that differ only in
    // trailing NULs, whose bytes would add nothing.
    c += static_cast<uint32_t>(bytes.size());
    // Enters at the number of bytes left and falls through to the first. With 6 left, k[5] and
    // k[4] go into b and k[3] to k[0] into a. Bytes 9 to 11 start at bit 8 of c, since its lowest
    // byte takes the length. With none left no case applies.
    switch (len) {
    case 11:
        c += uint32_t(k[10]) << 24;
        [[fallthrough]];
    case 10:
        c += uint32_t(k[9]) << 16;
        [[fallthrough]];
    case 9:
        c += uint32_t(k[8]) << 8;
        [[fallthrough]];
    case 8:
        b += uint32_t(k[7]) << 24;
        [[fallthrough]];
    case 7:
        b += uint32_t(k[6]) << 16;
        [[fallthrough]];
    case 6:
        b += uint32_t(k[5]) << 8;
        [[fallthrough]];
    case 5:
        b += k[4];
        [[fallthrough]];
    case 4:
        a += uint32_t(k[3]) << 24;
        [[fallthrough]];
    case 3:
        a += uint32_t(k[2]) << 16;
        [[fallthrough]];
    case 2:
        a += uint32_t(k[1]) << 8;
        [[fallthrough]];
    case 1:
        a += k[0];
    }
    // Runs even when no tail was left, so the length added to c is mixed in as well.
    Mix(a, b, c);
    return c;
}

// Elements: pairs of NUL-ended strings.
const char ELEMENTS[] = "request-method\0GET\0response-head\0HTTP/1.1 200 OK\r\n\0";

// An entry file as Firefox writes it: the data, the metadata (its hash, a
// hash per 256 KiB chunk, the header, the key and a NUL, the elements), the
// trailer (the version from version 4 on, and the metadata's offset); and
// ways to damage one.
struct CEntrySpec {
    // The whole key as stored: the tags, each ended by a comma, then a colon and the address.
    std::string key;
    size_t dataSize = 40;
    uint32_t version = 4;
    // Set apart from version, so a test can pair a version with either trailer; EntryFile does not
    // derive one from the other.
    bool twoWordTrailer = true;
    uint32_t offsetFlags = 0;        // ORed into the offset word
    std::optional<uint32_t> keySize; // in place of the key's size
    std::optional<uint32_t> offset;  // in place of the metadata's offset
    std::optional<char> afterKey;    // in place of the NUL after the key
    // The length is given because the text has NULs inside it. The 1 taken off is the NUL the
    // compiler adds; the written one, which ends the last element, stays.
    std::string elements = std::string(ELEMENTS, sizeof ELEMENTS - 1);
    bool badHash = false;
    size_t cut = 0; // bytes missing at the end
};

// Puts the file together from front to back. The replaced key size, version, key and elements are
// in place before the hash is computed, so such an entry still has a matching hash and fails for
// its own damage, not for a wrong hash.
std::string EntryFile(const CEntrySpec& spec) {
    const auto size = static_cast<uint32_t>(spec.dataSize);
    // Rounds up: 40 bytes make 1 chunk, 3 * CHUNK - 5 bytes make 3, and no data makes none.
    const size_t chunks = (spec.dataSize + CHUNK - 1) / CHUNK;
    // Two bytes per chunk, filled with a fixed value: they take up the right room but are not
    // hashes of the data.
    std::string meta(2 * chunks, '\x5a');
    // Seven big-endian words, 28 bytes, with the key's size last. A flags word follows from
    // version 2 on, which makes 32.
    meta += Big32(spec.version) + Big32(3) + Big32(1700000100) + Big32(1700000000) + Big32(77) +
            Big32(0xffffffff) +
            Big32(spec.keySize.value_or(static_cast<uint32_t>(spec.key.size())));
    if (spec.version >= 2)
        meta += Big32(0); // flags
    meta += spec.key + spec.afterKey.value_or('\0') + spec.elements;
    // The hash covers the metadata after it, not itself, the data or the trailer. Flipping one bit
    // is enough to make it differ for certain.
    std::string file =
        std::string(spec.dataSize, 'd') + Big32(Lookup2(meta) ^ (spec.badHash ? 1u : 0u)) + meta;
    if (spec.twoWordTrailer)
        file += Big32(spec.version);
    // The metadata starts where the data ends, so its offset is the data's size: 40 by default.
    // With the flag of the "encrypted" case the word becomes 0x80000028.
    file += Big32(spec.offset.value_or(size) | spec.offsetFlags);
    // Takes bytes off the end, so a cut of 3 leaves one byte of the offset word. The cut must not
    // exceed the file's size, or the subtraction wraps around.
    file.resize(file.size() - spec.cut);
    return file;
}

// An undamaged version 4 entry. The size changes the offset and the number of chunk hashes, not
// how the key is matched.
std::string Entry(const std::string& key, size_t dataSize = 40) {
    CEntrySpec spec;
    spec.key = key;
    spec.dataSize = dataSize;
    return EntryFile(spec);
}

// Of the given version, with the one-word trailer versions before 4 have.
std::string OldEntry(const std::string& key, uint32_t version) {
    CEntrySpec spec;
    spec.key = key;
    spec.version = version;
    // Leaves the version in the metadata's header alone, where a reader has to look for it before
    // it can tell whether a flags word follows.
    spec.twoWordTrailer = false;
    return EntryFile(spec);
}

// Of an address every form of match takes, were it not damaged.
template <typename Damage> std::string Damaged(Damage damage) {
    CEntrySpec spec;
    spec.key = "a,:https://example.com/form";
    // Runs after the key is set, so that the damage may replace the key too, as the three cases
    // with malformed tags do.
    damage(spec);
    return EntryFile(spec);
}

// Two digits make a byte: "3a" gives 58, a colon. An odd last digit is dropped, and std::stoi
// throws where a pair does not start with a hex digit.
std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16)));
    return bytes;
}

// Written by Firefox ESR 153 for about:home.
const char REAL_ENTRY[] =
    "903678a700000004000000016b2369256b2369254a433b7fffffffff0000000b000000003a"
    "61626f75743a686f6d65000000000400000000";

// The first three values index the goes and counted arrays; FORMS is their number and sizes those
// arrays. A new form belongs before FORMS and needs a column in every case.
enum Form { ADDRESSES, SITE, ALL_BUT, FORMS };

CAddressMatch MatchOf(Form form) {
    switch (form) {
    case ADDRESSES:
        // "doc#part" has to take the entry stored for "doc", as the cache's key has no fragment.
        // "a,b" has a comma in the address itself, where it ends no tag.
        return CAddressMatch::Addresses({"https://www.example.com/", "http://example.com/page?q=1",
                                         "https://example.com/form", "https://example.com/doc#part",
                                         "https://other.net/a,b", "about:home"});
    case SITE:
        return CAddressMatch::Site("example.com");
    case ALL_BUT:
    case FORMS:
        break;
    }
    // Keeps one address and takes the others, so it is the form that also takes look-alike and
    // unrelated sites. The cases expect about:home to stay all the same.
    return CAddressMatch::AllBut({"https://www.example.com/"});
}

// One file of the cache and what each form should do with it. The name is also the file's name in
// the entries folder, so it must be unique and valid as one.
struct CCase {
    std::string name;
    std::string bytes;
    bool goes[FORMS];    // for the addresses, the site, every address but one
    bool unread = false; // cannot be read, and names what every form takes
};

// The columns of goes follow Form. Added up, the addresses take 6 entries, the site 14 and "every
// address but one" 17, while 11 count as unread for each form. "empty" and "short" are damaged
// too, but hold no address and so are not counted.
std::vector<CCase> Cases() {
    return {
        {"plain", Entry(":https://www.example.com/"), {true, true, false}},
        {"anonymous", Entry("a,:https://www.example.com/style.css"), {false, true, true}},
        {"container",
         Entry("O^userContextId=1,a,:http://example.com/page?q=1"),
         {true, true, true}},
        {"post", Entry("~1600000000,:https://example.com/form"), {true, true, true}},
        {"without-fragment", Entry(":https://example.com/doc"), {true, true, true}},
        {"subdomain-3-chunks",
         Entry(":https://static.cdn.example.com/v.webm", 3 * CHUNK - 5),
         {false, true, true}},
        {"third-party-under-site",
         Entry("O^partitionKey=%28https%2Cexample.com%29,:https://cdn.other.net/lib.js"),
         {false, true, true}},
        {"site-under-other",
         Entry("O^partitionKey=%28https%2Cother.net%29,a,:https://static.example.com/w.js"),
         {false, true, true}},
        {"under-site-port-foreign",
         Entry("O^partitionKey=%28https%2Cexample.com%2C8443%2Cf%29,:https://cdn.other.net/f.js"),
         {false, true, true}},
        {"under-site-escaped-comma",
         Entry("O^partitionKey=(https,,example.com),:https://cdn.other.net/raw.js"),
         {false, true, true}},
        {"first-party-isolated",
         Entry("O^firstPartyDomain=example.com,:https://cdn.other.net/i.js"),
         {false, true, true}},
        {"escaped-comma", Entry("~12,,34,:https://other.net/a,b"), {true, false, true}},
        {"look-alike", Entry(":https://notexample.com/"), {false, false, true}},
        {"under-look-alike",
         Entry("O^partitionKey=%28https%2Cnotexample.com%29,:https://cdn.other.net/n.js"),
         {false, false, true}},
        {"other", Entry("a,:https://other.net/"), {false, false, true}},
        {"version-3", OldEntry("a,:https://old.example.com/", 3), {false, true, true}},
        {"version-2", OldEntry(":https://v2.example.com/", 2), {false, true, true}},
        {"version-1", OldEntry(":https://v1.example.com/", 1), {false, true, true}},
        {"firefox-153", FromHex(REAL_ENTRY), {true, false, false}},
        // Damaged: each would go if it could be read, and is counted as left
        // when its bytes still name it.
        {"empty", "", {false, false, false}},
        {"short", std::string("\0\0\0\4", 4), {false, false, false}},
        {"cut", Damaged([](CEntrySpec& s) { s.cut = 3; }), {false, false, false}, true},
        {"unknown-version",
         Damaged([](CEntrySpec& s) {
             // The hash is computed over the changed header and matches, so this is not a second
             // test of a wrong hash.
             s.version = 5;
             s.twoWordTrailer = false;
         }),
         {false, false, false},
         true},
        {"offset-beyond",
         Damaged([](CEntrySpec& s) { s.offset = 100000; }),
         {false, false, false},
         true},
        {"bad-hash", Damaged([](CEntrySpec& s) { s.badHash = true; }), {false, false, false}, true},
        {"key-too-long",
         Damaged([](CEntrySpec& s) { s.keySize = 5000; }),
         {false, false, false},
         true},
        {"key-not-ended",
         Damaged([](CEntrySpec& s) { s.afterKey = 'x'; }),
         {false, false, false},
         true},
        {"odd-elements",
         Damaged([](CEntrySpec& s) { s.elements = std::string("x\0y", 3); }),
         {false, false, false},
         true},
        {"encrypted",
         Damaged([](CEntrySpec& s) { s.offsetFlags = 0x80000000u; }),
         {false, false, false},
         true},
        {"tags-out-of-order",
         Damaged([](CEntrySpec& s) { s.key = "a,O^x=1,:https://example.com/form"; }),
         {false, false, false},
         true},
        {"attributes-without-caret",
         Damaged([](CEntrySpec& s) { s.key = "Ox=1,:https://example.com/form"; }),
         {false, false, false},
         true},
        {"tag-not-ended",
         Damaged([](CEntrySpec& s) { s.key = "~1600000000:https://example.com/form"; }),
         {false, false, false},
         true},
    };
}

// A profile's local folder with a cache.
class CCache {
public:
    // Makes cache2 along with its two subfolders. The entries folder must exist even where a test
    // puts nothing in it, or the erase reports the cache as missing.
    CCache() {
        fs::create_directories(U8(Entries()));
        fs::create_directories(U8(Folder("doomed")));
    }
    // What EraseCacheEntries is given: the folder that holds cache2, not cache2 itself.
    std::string Local() const { return m_dir.Path(); }
    // Gives the path without creating the folder; a test that wants a trash folder makes it first.
    std::string Folder(const std::string& name) const {
        return m_dir.File("cache2") + SEPARATOR + name;
    }
    std::string Entries() const { return Folder("entries"); }
    // The path of an entry. The free function of the same name gives an entry's bytes, so a test
    // writes one to the other.
    std::string Entry(const std::string& name) const { return Entries() + SEPARATOR + name; }
    void AddIndex() const {
        // The length keeps the leading NULs: four bytes and the five of "index". The escape \x0a
        // ends before the i, which is no hex digit.
        WriteBytes(Folder("index"), std::string("\0\0\0\x0aindex", 9));
        WriteBytes(Folder("index.log"), "log of the index");
    }
    // Looks at the path itself and not at a link's target, so a link counts as present even when
    // what it points to is gone.
    bool Has(const std::string& path) const { return fs::exists(fs::symlink_status(U8(path))); }

private:
    CScratchDir m_dir;
};

TEST(CacheEraserTest, EachFormTakesItsEntriesAndCountsDamagedOnes) {
    const std::vector<CCase> cases = Cases();
    for (const Form form : {ADDRESSES, SITE, ALL_BUT}) {
        // A cache of its own for each form, since an erase removes what the next form has to find.
        const CCache cache;
        long long goes = 0;
        long long unread = 0;
        for (const CCase& c : cases) {
            WriteBytes(cache.Entry(c.name), c.bytes);
            goes += c.goes[form];
            unread += c.unread;
        }
        const CStoreOutcome outcome = EraseCacheEntries(cache.Local(), MatchOf(form));
        EXPECT_EQ(outcome.store, ProfileStore::Cache);
        // The 11 unread entries alone make the state Left, whatever the form. They are counted but
        // not named, so the list of left files stays empty.
        EXPECT_EQ(outcome.state, StoreState::Left) << outcome.error;
        EXPECT_EQ(outcome.removed, goes) << "form " << form;
        EXPECT_EQ(outcome.unread, unread) << "form " << form;
        EXPECT_TRUE(outcome.left.empty());
        for (const CCase& c : cases)
            EXPECT_EQ(cache.Has(cache.Entry(c.name)), !c.goes[form]) << c.name << ", form " << form;
    }
}

// Declared ahead of its definition, as the fuzz test below already needs it.
std::vector<std::pair<std::string, std::string>> FilesUnder(const std::string& folder);

// A damaged entry is counted as left when its bytes may still name what the
// erase takes: for a site, its domain as a host anywhere, in any case.
TEST(CacheEraserTest, ADamagedEntryIsCountedWhenItMayNameWhatGoes) {
    const struct {
        const char* key;
        bool counted[FORMS];
    } cases[] = {
        {"a,:https://example.com/form", {true, true, true}},
        {":https://example.com/doc", {true, true, true}}, // erased with a fragment
        {"a,:https://WWW.EXAMPLE.COM/x", {false, true, true}},
        {"O^partitionKey=%28https%2Cexample.com%29,:https://cdn.other.net/lib.js",
         {false, true, true}},
        {"O^firstPartyDomain=example.com,:https://cdn.other.net/i.js", {false, true, true}},
        {"a,:https://notexample.com/", {false, false, true}},
        {"a,:https://www.example.com/", {true, true, false}},
        {"a,:no-address", {false, false, false}},
    };
    for (const auto& c : cases)
        for (const Form form : {ADDRESSES, SITE, ALL_BUT}) {
            const CCache cache;
            CEntrySpec spec;
            spec.key = c.key;
            // Leaves the key whole in the file's bytes while the entry can no longer be read, so
            // the count rests on a search of the bytes.
            spec.badHash = true;
            WriteBytes(cache.Entry("D1"), EntryFile(spec));
            const CStoreOutcome outcome = EraseCacheEntries(cache.Local(), MatchOf(form));
            EXPECT_EQ(outcome.unread, c.counted[form] ? 1 : 0) << c.key << ", form " << form;
            // A damaged entry that does not name what goes is no remainder: the erase reports that
            // it changed nothing.
            EXPECT_EQ(outcome.state, c.counted[form] ? StoreState::Left : StoreState::Unchanged)
                << c.key << ", form " << form;
            // Even an entry that names the site stays, since what cannot be read is counted, not
            // erased.
            EXPECT_TRUE(cache.Has(cache.Entry("D1")));
        }
}

// Bytes flipped at random in most entries: each damaged one that still
// names the site is counted, and only damaged ones are.
TEST(CacheEraserTest, AFuzzedCacheCountsWhatItCouldNotRead) {
    const std::vector<std::string> keys = {
        ":https://www.example.com/",
        "a,:https://example.com/a?b=c",
        "O^partitionKey=%28https%2Cexample.com%29,:https://cdn.other.net/lib.js",
        ":https://notexample.com/",
        "a,:https://other.net/",
        "O^partitionKey=%28https%2Cnotexample.com%29,:https://cdn.other.net/lib.js"};
    const CCache cache;
    // A fixed seed gives the same damage in each run. The engine's numbers are set by the C++
    // standard; those of a distribution are not, hence the plain remainders below.
    std::mt19937 random(33);
    long long flipped = 0;
    // Each of the 6 keys is used 40 times. Every fourth entry stays whole, 60 in all: 20 each of
    // the first, third and fifth key, so 40 whole entries belong to the site and 180 entries are
    // flipped.
    for (int i = 0; i < 240; ++i) {
        std::string bytes = Entry(keys[static_cast<size_t>(i) % keys.size()], 40);
        if (i % 4 != 0) {
            // One to three flips. The value XORed in is from 1 to 255, never 0, so a flip always
            // changes the byte it hits.
            for (int flips = 1 + i % 3; flips > 0; --flips)
                bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255);
            ++flipped;
        }
        WriteBytes(cache.Entry("F" + std::to_string(i)), bytes);
    }

    const CStoreOutcome outcome =
        EraseCacheEntries(cache.Local(), CAddressMatch::Site("example.com"));
    // Counts the files still there that name the site, each once however many traces it has. No
    // trace matches notexample.com, as each needs a slash, a dot or an escaped comma right before
    // the domain.
    long long named = 0;
    for (const auto& [path, bytes] : FilesUnder(cache.Folder("entries")))
        for (const char* trace : {"//example.com", ".example.com", "%2Cexample.com"})
            if (bytes.find(trace) != std::string::npos) {
                ++named;
                break;
            }
    // Without a damaged entry that still names the site, the next check would hold trivially.
    EXPECT_GT(named, 0);
    // A lower bound, because the erase may recognise names these three traces miss, such as one
    // whose letter case a flip has changed. The upper bound shows that no whole entry was counted.
    EXPECT_GE(outcome.unread, named);
    EXPECT_LE(outcome.unread, flipped);
    EXPECT_EQ(outcome.state, StoreState::Left);
    EXPECT_GT(outcome.removed, 0);
}

TEST(CacheEraserTest, AnAddressSiteIsFoundInPartitionKeys) {
    struct CSiteCase {
        const char* site;
        const char* key;
        bool goes;
    };
    // The addresses are all on localhost, so a match can come only from the partition key.
    // Decoded, the second case's key is (http,[++1],8080): the site [::1] with a port, which must
    // not get in the way. The third differs in the address's last digit.
    const CSiteCase cases[] = {
        // As Firefox ESR 153 wrote it for a script of localhost on a page of 127.0.0.1.
        {"127.0.0.1", "O^partitionKey=%28http%2C127.0.0.1%29,:http://localhost:40937/third.js",
         true},
        // An IPv6 address's colons are written '+', then form-encoded.
        {"[::1]", "O^partitionKey=%28http%2C%5B%2B%2B1%5D%2C8080%29,:http://localhost/a.js", true},
        {"[::1]", "O^partitionKey=%28http%2C%5B%2B%2B2%5D%29,:http://localhost/a.js", false},
        {"127.0.0.1", "a,:http://localhost:40937/third.js", false},
    };
    for (const CSiteCase& c : cases) {
        const CCache cache;
        WriteBytes(cache.Entry("E1"), Entry(c.key));
        const CStoreOutcome outcome = EraseCacheEntries(cache.Local(), CAddressMatch::Site(c.site));
        EXPECT_EQ(outcome.removed, c.goes ? 1 : 0) << c.site << " " << c.key;
    }
}

// The index goes with an entry of the entries folder; a doomed entry counts as removed but leaves
// the index as it was.
TEST(CacheEraserTest, IndexGoesOnlyWhenAnEntryWent) {
    struct CIndexCase {
        const char* name;
        std::vector<std::string> erased;
        bool indexGoes;
        long long removed;
    };
    const CIndexCase cases[] = {
        {"an entry", {"https://www.example.com/"}, true, 1},
        {"nothing", {"https://elsewhere.org/"}, false, 0},
        {"a doomed entry only", {"https://doomed.example.com/"}, false, 1},
    };
    for (const CIndexCase& c : cases) {
        const CCache cache;
        WriteBytes(cache.Entry("A1"), Entry(":https://www.example.com/"));
        WriteBytes(cache.Entry("B2"), Entry(":https://other.net/"));
        WriteBytes(cache.Folder("doomed") + SEPARATOR + "1804289383",
                   Entry(":https://doomed.example.com/"));
        cache.AddIndex();
        // Read before the erase, to show below that an index which stays is the same byte for
        // byte.
        const std::string index = ReadBytes(cache.Folder("index"));

        const CStoreOutcome outcome =
            EraseCacheEntries(cache.Local(), CAddressMatch::Addresses(c.erased));
        EXPECT_EQ(outcome.removed, c.removed) << c.name;
        EXPECT_EQ(outcome.state, c.removed ? StoreState::Changed : StoreState::Unchanged) << c.name;
        EXPECT_EQ(cache.Has(cache.Folder("index")), !c.indexGoes) << c.name;
        EXPECT_EQ(cache.Has(cache.Folder("index.log")), !c.indexGoes) << c.name;
        if (!c.indexGoes) {
            EXPECT_EQ(ReadBytes(cache.Folder("index")), index) << c.name; // never edited
        }
        EXPECT_TRUE(cache.Has(cache.Entry("B2"))) << c.name;
    }
}

TEST(CacheEraserTest, DoomedAndTrashedEntriesGoWhenTheyMatch) {
    const CCache cache;
    // A folder the constructor does not make. Its one entry matches by its partition key, its
    // address being on another site.
    fs::create_directories(U8(cache.Folder("trash16807")));
    const std::string doomedSite = cache.Folder("doomed") + SEPARATOR + "1804289383";
    const std::string doomedOther = cache.Folder("doomed") + SEPARATOR + "846930886";
    const std::string trashed = cache.Folder("trash16807") + SEPARATOR + "0A1B";
    WriteBytes(doomedSite, Entry("a,:https://www.example.com/"));
    WriteBytes(doomedOther, Entry("a,:https://other.net/"));
    WriteBytes(trashed, Entry("O^partitionKey=%28https%2Cexample.com%29,:https://cdn.other.net/"));

    const CStoreOutcome outcome =
        EraseCacheEntries(cache.Local(), CAddressMatch::Site("example.com"));
    EXPECT_EQ(outcome.removed, 2);
    EXPECT_FALSE(cache.Has(doomedSite));
    EXPECT_FALSE(cache.Has(trashed));
    EXPECT_TRUE(cache.Has(doomedOther));
}

TEST(CacheEraserTest, WithoutEntriesFolderTheCacheIsMissing) {
    const CScratchDir local;
    // This form keeps no address, so nothing but the missing folder can explain that nothing was
    // erased.
    EXPECT_EQ(EraseCacheEntries(local.Path(), CAddressMatch::AllBut({})).state,
              StoreState::Missing);

    // A doomed entry alone is no cache to erase.
    const std::string doomed = local.File("cache2") + SEPARATOR + "doomed";
    fs::create_directories(U8(doomed));
    WriteBytes(doomed + SEPARATOR + "1", Entry(":https://www.example.com/"));
    const CStoreOutcome outcome = EraseCacheEntries(local.Path(), CAddressMatch::AllBut({}));
    EXPECT_EQ(outcome.state, StoreState::Missing);
    EXPECT_EQ(outcome.removed, 0);
    EXPECT_EQ(ListFolder(doomed), "1 ");
}

// Every file under folder, by path, with its bytes.
std::vector<std::pair<std::string, std::string>> FilesUnder(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& item : fs::recursive_directory_iterator(U8(folder)))
        if (item.is_regular_file())
            files.emplace_back(item.path().u8string(), ReadBytes(item.path().u8string()));
    // The iterator's order is unspecified. Sorted, two listings of the same folder can be compared
    // directly.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(CacheEraserTest, NoFileLeftUnderCacheNamesAnErasedSite) {
    const CCache cache;
    const std::vector<std::string> siteKeys = {
        ":https://www.example.com/", "a,:https://example.com/a?b=c",
        "O^userContextId=2,:https://static.example.com/s.js",
        "O^partitionKey=%28https%2Cexample.com%29,:https://cdn.other.net/lib.js",
        "O^partitionKey=%28https%2Cother.net%29,a,:https://img.example.com/logo.png"};
    const std::vector<std::string> otherKeys = {
        ":https://notexample.com/", "a,:https://other.net/",
        "O^partitionKey=%28https%2Cnotexample.com%29,:https://cdn.other.net/lib.js"};
    // Runs on through both loops: the site's entries are S1 to S5 and the others O6 to O8, so no
    // file overwrites another.
    int name = 0;
    for (const std::string& key : siteKeys) {
        ++name;
        WriteBytes(cache.Entry("S" + std::to_string(name)), Entry(key, 1000 + 700 * name));
        WriteBytes(cache.Folder("doomed") + SEPARATOR + std::to_string(name), Entry(key));
    }
    for (const std::string& key : otherKeys)
        WriteBytes(cache.Entry("O" + std::to_string(++name)), Entry(key, 3000));
    cache.AddIndex();
    // Beside the cache: not the cache's, and never touched.
    WriteBytes(cache.Local() + SEPARATOR + "copied-entry", Entry(siteKeys[0]));
    // A file that holds the site's address in plain text but lies outside cache2, so it has to
    // survive.
    fs::create_directories(U8(cache.Local() + SEPARATOR + "startupCache"));
    WriteBytes(cache.Local() + SEPARATOR + "startupCache" + SEPARATOR + "scriptCache.bin",
               "https://www.example.com/");
    const std::string beside = cache.Local() + SEPARATOR + "startupCache";
    const auto besideBefore = FilesUnder(beside);
    const std::string copied = ReadBytes(cache.Local() + SEPARATOR + "copied-entry");

    const CStoreOutcome outcome =
        EraseCacheEntries(cache.Local(), CAddressMatch::Site("example.com"));
    // Five keys, each in entries and in doomed: 10 files.
    EXPECT_EQ(outcome.removed, 2 * static_cast<long long>(siteKeys.size()));
    EXPECT_EQ(FilesUnder(cache.Folder("entries")).size(), otherKeys.size());
    // Searches all of cache2, so it also covers the doomed folder and whatever index files might
    // remain.
    for (const auto& [path, bytes] : FilesUnder(cache.Local() + SEPARATOR + "cache2"))
        for (const char* trace : {"//example.com", ".example.com/", "%2Cexample.com"})
            EXPECT_EQ(bytes.find(trace), std::string::npos) << path << " names " << trace;
    EXPECT_EQ(FilesUnder(beside), besideBefore);
    EXPECT_EQ(ReadBytes(cache.Local() + SEPARATOR + "copied-entry"), copied);
}

#ifdef _WIN32
// std::unique_ptr does not call its deleter for a null pointer, so a failed open never reaches
// fclose.
struct CFileCloser {
    void operator()(FILE* file) const { fclose(file); }
};
using CHeldFile = std::unique_ptr<FILE, CFileCloser>;
#endif

TEST(CacheEraserTest, AnEntryThatCannotGoIsNamedAndTheRestGo) {
    const CCache cache;
    const std::string unreadable = cache.Entry("C3");
    const std::string stuck = cache.Folder("doomed") + SEPARATOR + "16807";
    WriteBytes(cache.Entry("A1"), Entry(":https://www.example.com/"));
    WriteBytes(cache.Entry("B2"), Entry("a,:https://example.com/b"));
    WriteBytes(unreadable, Entry(":https://example.com/unreadable"));
    WriteBytes(stuck, Entry(":https://example.com/stuck"));
    cache.AddIndex();
    CStoreOutcome outcome;
#ifdef _WIN32
    {
        // Open without sharing reads, or without sharing deletion.
        const CHeldFile locked(_wfsopen(U8(unreadable).c_str(), L"rb", _SH_DENYRW));
        const CHeldFile held(_wfsopen(U8(stuck).c_str(), L"rb", _SH_DENYNO));
        // If either file were not held, the erase could delete it and the checks below would fail
        // for the wrong reason.
        ASSERT_TRUE(locked && held);
        outcome = EraseCacheEntries(cache.Local(), CAddressMatch::Site("example.com"));
    }
#else
    // An unreadable entry, and one in a read-only folder.
    ASSERT_EQ(chmod(unreadable.c_str(), 0), 0);
    // Deleting a file needs write permission on its folder, not on the file. The stuck entry can
    // thus be read and matched, but not removed.
    ASSERT_EQ(chmod(cache.Folder("doomed").c_str(), 0500), 0);
    {
#ifdef __linux__
        // A privileged Linux process may pass over permission bits, and then neither obstacle
        // would hold. The block ends this object's life right after the erase.
        const CWithoutFileAccessOverride enforced;
#endif
        outcome = EraseCacheEntries(cache.Local(), CAddressMatch::Site("example.com"));
    }
    // Gives write permission back so that the folder's contents can be deleted again.
    chmod(cache.Folder("doomed").c_str(), 0700);
#endif
    EXPECT_EQ(outcome.state, StoreState::Left);
    EXPECT_EQ(outcome.removed, 2);
    // Stops the test here on a wrong count, since the next lines index the list. They also fix the
    // order: entries before doomed.
    ASSERT_EQ(outcome.left.size(), 2u);
    EXPECT_EQ(U8(outcome.left[0]), U8(unreadable));
    EXPECT_EQ(U8(outcome.left[1]), U8(stuck));
    EXPECT_NE(outcome.error.find("cannot be read"), std::string::npos) << outcome.error;
    EXPECT_TRUE(cache.Has(unreadable));
    EXPECT_TRUE(cache.Has(stuck));
    EXPECT_FALSE(cache.Has(cache.Entry("A1")));
    // The index goes although the erase was incomplete, because two entries did go.
    EXPECT_FALSE(cache.Has(cache.Folder("index")));
}

#ifndef _WIN32
TEST(CacheEraserTest, LinksAreNeverFollowed) {
    // A link in the cache to an entry outside it, which must stay.
    struct CLinkCase {
        const char* link;   // in the local folder
        const char* target; // the entry in the link's target; empty: the target is the entry
        long long removed;  // of the cache's own entry beside the link
        StoreState state;
    };
    // With a link in place of entries or cache2 there is no own entry left to remove, hence 0. A
    // link among the entries is passed over and leaves the state Changed, while a linked folder
    // makes it Left.
    const CLinkCase cases[] = {
        {"cache2/entries/L1", "", 1, StoreState::Changed},
        {"cache2/entries", "L1", 0, StoreState::Left},
        {"cache2", "entries/L1", 0, StoreState::Left},
        {"cache2/doomed", "L1", 1, StoreState::Left},
    };
    for (const CLinkCase& c : cases) {
        const CCache cache;
        const CScratchDir outside;
        WriteBytes(cache.Entry("E1"), Entry(":https://www.example.com/own"));
        const std::string link = cache.Local() + "/" + c.link;
        // Clears the way for the link. For "cache2/entries" and "cache2" this deletes E1 too; for
        // the first case there is nothing to delete.
        fs::remove_all(U8(link));
        // The entry lies where an erase that followed the link would look: under "entries" when
        // cache2 itself is the link.
        const std::string kept = outside.Path() + "/" + (*c.target ? c.target : "L1");
        fs::create_directories(U8(kept).parent_path());
        // Its address is on the erased site, so it survives only if the link is not followed.
        WriteBytes(kept, Entry(":https://www.example.com/"));
        if (*c.target)
            fs::create_directory_symlink(U8(outside.Path()), U8(link));
        else
            fs::create_symlink(U8(kept), U8(link));

        const CStoreOutcome outcome =
            EraseCacheEntries(cache.Local(), CAddressMatch::Site("example.com"));
        EXPECT_TRUE(cache.Has(kept)) << c.link;
        // The link itself must stay as well, neither deleted nor replaced.
        EXPECT_TRUE(cache.Has(link)) << c.link;
        EXPECT_EQ(outcome.removed, c.removed) << c.link;
        EXPECT_EQ(outcome.state, c.state) << c.link;
    }
}
#endif

} // namespace
