// A site's storage folders, its HTTPS and alternative-service entries and the
// images of erased pages go; every other site's stays byte for byte, a file of
// an unknown form is left as it was, and no link is followed out of the profile.
#include "stores/SiteFiles.h"

#include "HistoryFixtures.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QString>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Look-alike hosts such as "notexample.co.uk" and the reversed spelling "ku.oc.elpmaxe" are
// written out by hand in the cases below, so changing this host means changing all of them too.
constexpr char SITE[] = "example.co.uk";
// The key field has this size in both slot files; only the value field differs. With the 6 bytes
// of checksum, score and day, an HTTPS slot is 6 + 256 + 24 = 286 bytes and an alternative-service
// slot is 6 + 256 + 1024 = 1286.
constexpr size_t KEY_LENGTH = 256;
constexpr size_t HSTS_VALUE = 24;
constexpr size_t ALT_SVC_VALUE = 1024;
constexpr uint16_t DAY = 0x5144; // the day Firefox wrote the real slots below

// ---- Firefox's DataStorage slots, written as its writer writes them

std::string Big16(uint16_t value) {
    // High byte first, so 0x5144 gives the bytes 51 44. The braces make a string of exactly these
    // two characters, zero bytes included: a score of 1 is 00 01.
    return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

// [checksum][score][day][key, zero-padded to 256][value, zero-padded]; the
// checksum makes every 16-bit word of the slot cancel out.
std::string Slot(const std::string& key, const std::string& value, size_t valueLength,
                 uint16_t score = 1, uint16_t day = DAY) {
    // The key may be at most 256 bytes and the value at most valueLength. A longer one would wrap
    // the unsigned subtraction, and the string constructor would throw.
    std::string body = Big16(score) + Big16(day) + key +
                       std::string(KEY_LENGTH - key.size(), '\0') + value +
                       std::string(valueLength - value.size(), '\0');
    // For key "k" and value "v" with the default score and day, the words that are not zero are
    // 0x0001, 0x5144, 0x6B00 and 0x7600, which gives a checksum of 0x4C45.
    uint16_t checksum = 0;
    // Reads two bytes a turn, so the body must have an even length. It does for both value
    // lengths, at 284 and 1284 bytes. The casts to unsigned char keep a byte above 0x7F from
    // spreading its sign into the high bits.
    for (size_t at = 0; at < body.size(); at += 2)
        checksum ^= static_cast<uint16_t>(static_cast<unsigned char>(body[at]) << 8 |
                                          static_cast<unsigned char>(body[at + 1]));
    // The checksum is taken over the body alone and then put in front, so XOR over the whole slot,
    // checksum included, comes to 0.
    return Big16(checksum) + body;
}

// The 6 stands for checksum, score and day. Words that are all zero also cancel out, so an empty
// slot has a matching checksum. It serves both as filler between entries and as the expected form
// of an erased one.
std::string EmptySlot(size_t valueLength) {
    return std::string(6 + KEY_LENGTH + valueLength, '\0');
}

// Slots are mostly zero bytes. Comparing them as hex keeps a failed expectation readable.
std::string Hex(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toHex().toStdString();
}

// Hashes the bytes of the address exactly as given, so a trailing slash or another letter case
// gives another name. The digits come out in lower case.
std::string HexHash(const std::string& url, QCryptographicHash::Algorithm algorithm) {
    return QCryptographicHash::hash(QByteArray::fromStdString(url), algorithm)
        .toHex()
        .toStdString();
}

// ---- Profiles

CAddressMatch Site() {
    // The match without any page addresses, enough for the storage folders and slot files. The
    // image tests build their own match, with the addresses listed.
    return CAddressMatch::Site(SITE);
}

// Makes missing parents too and accepts a folder that is already there, so tests may call it for
// overlapping paths. A real failure throws and so fails the test.
void MakeFolder(const std::string& path) {
    fs::create_directories(U8(path));
}

// An origin's folder as Firefox fills it, naming the origin inside too.
void MakeOrigin(const std::string& repository, const std::string& name) {
    const std::string folder = repository + SEPARATOR + name;
    MakeFolder(folder + SEPARATOR + "idb");
    MakeFolder(folder + SEPARATOR + "ls");
    // Each file's content carries the origin's name. A file left over from an erased folder then
    // shows up in SiteTraces, and a kept folder can be checked to hold its own data still.
    WriteBytes(folder + SEPARATOR + ".metadata-v2", "origin " + name);
    WriteBytes(folder + SEPARATOR + "idb" + SEPARATOR + "1234db.sqlite", "data of " + name);
    WriteBytes(folder + SEPARATOR + "ls" + SEPARATOR + "data.sqlite", "local storage of " + name);
}

// The result refers into the vector passed in, so the caller must keep that vector in a variable
// while using it. Passing the result of an erase call directly would leave the reference dangling.
const CStoreOutcome& OutcomeOf(const std::vector<CStoreOutcome>& outcomes, ProfileStore store) {
    for (const CStoreOutcome& outcome : outcomes)
        if (outcome.store == store)
            return outcome;
    // Gives the function something to refer to when the store is absent. The failure is recorded
    // but does not stop the test, so the checks that follow run against this default outcome.
    static const CStoreOutcome none;
    ADD_FAILURE() << "no outcome for " << StoreName(store);
    return none;
}

// Looks at the entry itself and not at what a link leads to, so a link whose target is gone still
// counts as there. The link tests need this to tell a removed link from a removed target.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(U8(path), ec));
}

// Where the bytes name a host of the site: "example.co.uk" as a whole host
// or its end, also percent-encoded, or reversed as the old local storage
// keeps it ("ku.oc.elpmaxe.www."); never a look-alike such as
// "notexample.co.uk" or "example.co.uk.other.test".
bool NamesSiteHost(const std::string& bytes) {
    // A dot is left out on purpose, because whether it joins two labels of one host depends on the
    // side it stands on and on the direction of the spelling.
    const auto hostChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
    };
    // True for a dot that another label follows. The dot after "uk" in "example.co.uk.other.test"
    // is one, while a dot that ends a sentence or the bytes is not.
    const auto label = [&](size_t at) {
        return at + 1 < bytes.size() && bytes[at] == '.' && hostChar(bytes[at + 1]);
    };
    // Both spellings go through the same search, and the flag below swaps the side on which
    // further labels are allowed. "tset.rehto.ku.oc.elpmaxe." is refused since a dot stands before
    // the match: it is example.co.uk.other.test reversed.
    for (const std::string& form : {std::string(SITE), std::string("ku.oc.elpmaxe")}) {
        const bool reversed = form != SITE;
        // Goes on after a refused match, since a look-alike may stand before a real host in the
        // same bytes.
        for (size_t at = bytes.find(form); at != std::string::npos; at = bytes.find(form, at + 1)) {
            const size_t end = at + form.size();
            // The zero byte stands for the start of the bytes. It is no host character, so a match
            // at position 0 starts a host.
            const char before = at == 0 ? '\0' : bytes[at - 1];
            // In "%2Cexample.co.uk" the character before the host is the "C" of the escape, which
            // would pass for part of a longer host name. The "%" three places back shows that it
            // is not. In "%2Cnotexample.co.uk" that place holds "n", so the match is refused.
            const bool encoded = at >= 3 && bytes[at - 3] == '%';
            // Forward, labels may come before it; reversed, after it.
            const bool starts = encoded || (!hostChar(before) && !(reversed && before == '.'));
            const bool ends =
                end == bytes.size() || (!hostChar(bytes[end]) && (reversed || !label(end)));
            if (starts && ends)
                return true;
        }
    }
    return false;
}

// Every file and folder name under root, and every file's bytes, that names
// a host of the site.
std::vector<std::string> SiteTraces(const std::string& root) {
    // Each trace says whether the name or the bytes gave the site away. Tests compare the list
    // with an empty one, so a failure prints what was left and where.
    std::vector<std::string> traces;
    std::error_code ec;
    // The iterator does not enter linked folders by default, so the search stays within root.
    for (auto it = fs::recursive_directory_iterator(U8(root), ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string path = it->path().u8string();
        // Tests only the last part of the path. With the full path, one folder named after the
        // site would be reported again for everything inside it.
        if (NamesSiteHost(it->path().filename().u8string()))
            traces.push_back("name: " + path);
        if (it->is_regular_file(ec) && NamesSiteHost(ReadBytes(path)))
            traces.push_back("bytes: " + path);
    }
    return traces;
}

// Gives each test a fresh scratch folder with an empty profile folder and an empty local folder in
// it. The members are built in the order they are declared, so m_dir must stay before the two
// paths and the paths before m_folders, which is made from them.
class SiteFilesTest : public ::testing::Test {
protected:
    CScratchDir m_dir;
    std::string m_profile = m_dir.File("profile");
    std::string m_local = m_dir.File("local");
    CProfileFolders m_folders{m_profile, m_local};

    // Makes only the two roots. Each test adds the stores it needs, and a store it does not add is
    // expected to be reported as missing.
    void SetUp() override {
        MakeFolder(m_profile);
        MakeFolder(m_local);
    }
    // Only puts the path together; nothing is created, and the caller makes the file or folder.
    std::string InProfile(const std::string& name) const { return m_profile + SEPARATOR + name; }
    // Also used for "ls-archive.sqlite", which is a file beside the repositories and not one of
    // them.
    std::string Repository(const std::string& name) const {
        return InProfile("storage") + SEPARATOR + name;
    }
};

// ---- The slots as Firefox writes them

TEST(DataStorageSlotTest, TheTestsSlotsAreFirefoxsOwn) {
    // Slots of a SiteSecurityServiceState.bin and an AlternateServices.bin
    // that Firefox ESR 153 wrote: their first 6 bytes, checksum, score, day.
    EXPECT_EQ(Hex(Slot("www.example.co.uk^partitionKey=%28https%2Cexample.co.uk%29",
                       "1829018988216,1,1", HSTS_VALUE)
                      .substr(0, 6)),
              "0f1d00015144");
    // Same score and day as above but another key and value, so only the checksum may differ: 175f
    // in place of 0f1d.
    EXPECT_EQ(Hex(Slot("other.test^partitionKey=%28https%2Cother.test%29", "1829018988204,1,1",
                       HSTS_VALUE)
                      .substr(0, 6)),
              "175f00015144");
    // The longer slot, with a real key and value in it, checks that the checksum also runs over a
    // 1024-byte value field.
    EXPECT_EQ(Hex(Slot("https:www.example.co.uk:8443:.:^partitionKey=%28https%2Cexample.co.uk%29:3",
                       "https:www.example.co.uk:8443:www.example.co.uk:8443::n:1797569204:h3:n:"
                       "1797482793:n:^partitionKey=%28https%2Cexample.co.uk%29:|n:y:",
                       ALT_SVC_VALUE)
                      .substr(0, 6)),
              "1c6c00015144");
    // 2 + 2 + 2 + 256 + 24 bytes, and with the longer value 2 + 2 + 2 + 256 + 1024.
    EXPECT_EQ(Slot("k", "v", HSTS_VALUE).size(), 286u);
    EXPECT_EQ(Slot("k", "v", ALT_SVC_VALUE).size(), 1286u);
}

// ---- Site data

struct COriginCase {
    // The folder under "storage" that holds the origin's folder. The same origin can stand in
    // several of them.
    const char* repository;
    const char* name;
    // Whether erasing SITE must remove the folder, decided by hand and not by the matching code
    // under test.
    bool gone;
};

// Twelve folders that must go and nine that must stay. The site may be the origin's own host, with
// any scheme, port or subdomain, or it may stand only in the suffix after "^", as the partition or
// first-party domain of another host. The kept ones include look-alikes in both places, an address
// host, an extension and a folder with no scheme at all.
const std::vector<COriginCase>& OriginCases() {
    static const std::vector<COriginCase> cases = {
        {"default", "https+++www.example.co.uk", true},
        {"default", "https+++example.co.uk", true},
        {"default", "http+++example.co.uk+8080", true},
        {"default", "https+++deep.sub.example.co.uk+8443", true},
        {"default", "https+++example.co.uk^userContextId=1", true},
        {"default", "https+++example.co.uk^privateBrowsingId=1", true},
        {"default", "https+++other.test+8443^partitionKey=%28https%2Cexample.co.uk%29", true},
        {"default", "https+++other.test^partitionKey=%28http%2Cexample.co.uk%2C8080%29", true},
        {"default", "https+++other.test^firstPartyDomain=example.co.uk", true},
        {"temporary", "https+++www.example.co.uk", true},
        {"permanent", "https+++example.co.uk", true},
        {"private", "https+++www.example.co.uk^privateBrowsingId=1", true},
        {"default", "https+++notexample.co.uk", false},
        {"default", "https+++example.co.uk.other.test", false},
        {"default", "https+++other.test", false},
        {"default", "https+++other.test^partitionKey=%28https%2Cnotexample.co.uk%29", false},
        {"default", "https+++www.example.co.uk.other.test^partitionKey=%28https%2Cother.test%29",
         false},
        {"default", "http+++[++1]+8080", false},
        {"default", "moz-extension+++0b9f2b4e-8bd4-4ad0-9f84-6a1f0a6e1c53^addonId=x", false},
        {"permanent", "chrome", false},
        {"temporary", "https+++other.test", false},
    };
    return cases;
}

TEST_F(SiteFilesTest, TheSitesOriginFoldersGoWholeInEveryRepository) {
    // Counted while the folders are made, so a new row in the table needs no change here.
    size_t gone = 0;
    for (const COriginCase& origin : OriginCases()) {
        MakeOrigin(Repository(origin.repository), origin.name);
        gone += origin.gone ? 1 : 0;
    }
    // Shows that there is something to find before the erase; otherwise the false expected
    // afterwards would prove nothing.
    ASSERT_TRUE(HasSiteStorage(m_profile, Site()));

    const auto outcomes = EraseSiteFiles(m_folders, Site());
    const CStoreOutcome& storage = OutcomeOf(outcomes, ProfileStore::SiteStorage);
    EXPECT_EQ(storage.state, StoreState::Changed) << storage.error;
    // Counts folders and not the files in them: twelve for the table above, though each folder
    // holds three files.
    EXPECT_EQ(storage.removed, static_cast<long long>(gone));
    for (const COriginCase& origin : OriginCases()) {
        const std::string folder = Repository(origin.repository) + SEPARATOR + origin.name;
        EXPECT_EQ(Exists(folder), !origin.gone) << folder;
        if (!origin.gone) {
            // A kept folder must also keep its content, so that emptying it or making it anew
            // would be noticed.
            EXPECT_EQ(ReadBytes(folder + SEPARATOR + ".metadata-v2"),
                      std::string("origin ") + origin.name);
        }
    }
    EXPECT_FALSE(HasSiteStorage(m_profile, Site()));
    // Searches names and bytes of everything left. The look-alikes that stay do not count as
    // traces, because NamesSiteHost wants the whole host or its end.
    EXPECT_EQ(SiteTraces(m_profile), std::vector<std::string>());
}

// An address site's folders, its own and those of others kept apart under it;
// a partition key writes the address's ':' as '+'.
TEST_F(SiteFilesTest, AnAddressSiteLosesItsFoldersAndThoseUnderIt) {
    // An address has no subdomains, so only the same address may match. [::1] is "[++1]" in a
    // folder name and "%5B%2B%2B1%5D" once percent-encoded in a partition key.
    const CAddressMatch site = CAddressMatch::Site("[::1]");
    const std::string repository = Repository("default");
    const struct {
        const char* name;
        bool gone;
    } cases[] = {
        {"http+++[++1]+8080", true},
        {"https+++other.test^partitionKey=%28http%2C%5B%2B%2B1%5D%29", true},
        {"http+++[++2]", false},
        {"https+++other.test^partitionKey=%28http%2C%5B%2B%2B2%5D%29", false},
    };
    for (const auto& c : cases)
        MakeOrigin(repository, c.name);
    const auto outcomes = EraseSiteFiles(m_folders, site);
    // One folder is the address's own and one belongs to other.test kept apart under it. The same
    // two forms with [::2] stay.
    EXPECT_EQ(OutcomeOf(outcomes, ProfileStore::SiteStorage).removed, 2);
    for (const auto& c : cases)
        EXPECT_EQ(Exists(repository + SEPARATOR + c.name), !c.gone) << c.name;
}

TEST_F(SiteFilesTest, HasSiteStorageSeesOnlyTheSitesOwnFolders) {
    EXPECT_FALSE(HasSiteStorage(m_profile, Site())); // no storage folder at all
    MakeOrigin(Repository("default"), "https+++notexample.co.uk");
    MakeOrigin(Repository("default"), "https+++example.co.uk.other.test");
    // Two folders that hold the site's name as plain text but belong to other hosts must not
    // count.
    EXPECT_FALSE(HasSiteStorage(m_profile, Site()));
    MakeOrigin(Repository("default"),
               "https+++other.test^partitionKey=%28https%2Cexample.co.uk%29");
    // Data of another host kept apart under the site counts as the site's, just as it does when
    // erasing.
    EXPECT_TRUE(HasSiteStorage(m_profile, Site()));
    // A match by page addresses covers no site storage, even if the address is on the site and the
    // site's folder is there.
    EXPECT_FALSE(HasSiteStorage(m_profile, CAddressMatch::Addresses({"https://example.co.uk/"})));
}

// Firefox ESR 153's storage.sqlite, with the cache it writes at a clean exit.
constexpr char QUOTA_SCHEMA[] =
    "CREATE TABLE database( cache_version INTEGER NOT NULL DEFAULT 0);"
    "INSERT INTO database VALUES(3);"
    "CREATE TABLE cache( valid INTEGER NOT NULL DEFAULT 0, build_id TEXT NOT NULL DEFAULT '');"
    "INSERT INTO cache VALUES(1,'20261202012535');"
    "CREATE TABLE repository( id INTEGER PRIMARY KEY, name TEXT NOT NULL);"
    "INSERT INTO repository VALUES(0,'persistent'),(1,'temporary'),(2,'default'),(3,'private');"
    "CREATE TABLE origin( repository_id INTEGER NOT NULL, suffix TEXT, group_ TEXT NOT NULL, "
    "origin TEXT NOT NULL, client_usages TEXT NOT NULL, usage INTEGER NOT NULL, "
    "last_access_time INTEGER NOT NULL, last_maintenance_date INTEGER NOT NULL, "
    "accessed INTEGER NOT NULL, persisted INTEGER NOT NULL, PRIMARY KEY (repository_id, origin), "
    "FOREIGN KEY (repository_id) REFERENCES repository(id) );";

// Repository 2 is "default" in the table above. The texts go into the SQL unescaped, so they must
// not hold a single quote, and each origin must differ, since repository and origin together are
// the primary key.
std::string CacheRow(const std::string& suffix, const std::string& group,
                     const std::string& origin) {
    return "INSERT INTO origin VALUES(2, '" + suffix + "', '" + group + "', '" + origin +
           "', 'I100', 100, 1, 1, 1, 0);";
}

TEST_F(SiteFilesTest, TheQuotaCacheForgetsTheSitesOriginsAndIsReadAnew) {
    const std::string path = InProfile("storage.sqlite");
    std::string error;
    // The journal mode is set before any table is made, and it stays with the file, so the erase
    // has to deal with a database in WAL mode. Of the four origins, the first is the site's own,
    // the second is another host under the site, and the last two must stay.
    ASSERT_TRUE(
        ExecSql(path,
                std::string("PRAGMA journal_mode=WAL;") + QUOTA_SCHEMA +
                    CacheRow("", SITE, "https://www.example.co.uk:8443") +
                    CacheRow("^partitionKey=%28https%2Cexample.co.uk%29",
                             "other.test^partitionKey=%28https%2Cexample.co.uk%29",
                             "https://other.test:8443^partitionKey=%28https%2Cexample.co.uk%29") +
                    CacheRow("", "notexample.co.uk", "https://notexample.co.uk") +
                    CacheRow("", "other.test", "https://other.test"),
                error))
        << error;

    const auto outcomes = EraseSiteFiles(m_folders, Site());
    const CStoreOutcome& storage = OutcomeOf(outcomes, ProfileStore::SiteStorage);
    EXPECT_EQ(storage.state, StoreState::Changed) << storage.error;
    // Counts rows here, since this profile has no origin folders.
    EXPECT_EQ(storage.removed, 2);
    EXPECT_EQ(QueryColumn(path, "SELECT origin FROM origin ORDER BY origin"),
              "https://notexample.co.uk https://other.test");
    // The cache is marked as not valid in the same erase that removes rows from it.
    EXPECT_EQ(QueryColumn(path, "SELECT valid FROM cache"), "0");
    // Also looks into any journal file still beside the database, where removed rows could
    // otherwise live on.
    EXPECT_EQ(SiteTraces(m_profile), std::vector<std::string>());

    // Nothing of the site's: the cache stays valid.
    ASSERT_TRUE(ExecSql(path, "UPDATE cache SET valid = 1;", error)) << error;
    // A second erase finds no row of the site. It must report no change and leave the flag alone,
    // which shows that the flag is cleared only when rows were removed.
    const auto again = EraseSiteFiles(m_folders, Site());
    EXPECT_EQ(OutcomeOf(again, ProfileStore::SiteStorage).state, StoreState::Unchanged);
    EXPECT_EQ(QueryColumn(path, "SELECT valid FROM cache"), "1");
}

TEST_F(SiteFilesTest, TheOldLocalStorageArchiveKeepsNothingOfTheSite) {
    // SQLite makes the database file but not the folder it goes in.
    MakeFolder(InProfile("storage"));
    const std::string path = Repository("ls-archive.sqlite");
    std::string error;
    // The keys hold the host reversed. Rows a and b are the site's own, and row c names it only in
    // originAttributes. Row d is notexample.co.uk, row e is example.co.uk.other.test and row f is
    // an address; these three stay.
    ASSERT_TRUE(ExecSql(
        path,
        "CREATE TABLE webappsstore2 (originAttributes TEXT, originKey TEXT, scope TEXT, key TEXT, "
        "value TEXT);"
        "CREATE TABLE database(version INTEGER NOT NULL DEFAULT 0); INSERT INTO database "
        "VALUES(4);"
        "CREATE UNIQUE INDEX origin_key_index ON webappsstore2(originAttributes, originKey, key);"
        "INSERT INTO webappsstore2 VALUES"
        "('', 'ku.oc.elpmaxe.www.:https:443', '', 'a', 'site value a'),"
        "('^userContextId=1', 'ku.oc.elpmaxe.:http:8080', '', 'b', 'site value b'),"
        "('^partitionKey=%28https%2Cexample.co.uk%29', 'tset.rehto.:https:443', '', 'c', "
        "'partitioned value c'),"
        "('', 'ku.oc.elpmaxeton.:https:443', '', 'd', 'kept value d'),"
        "('', 'tset.rehto.ku.oc.elpmaxe.:https:443', '', 'e', 'kept value e'),"
        "('', ']1::[.:http:8080', '', 'f', 'kept value f');",
        error))
        << error;

    const auto outcomes = EraseSiteFiles(m_folders, Site());
    const CStoreOutcome& storage = OutcomeOf(outcomes, ProfileStore::SiteStorage);
    EXPECT_EQ(storage.state, StoreState::Changed) << storage.error;
    EXPECT_EQ(storage.removed, 3);
    EXPECT_EQ(QueryColumn(path, "SELECT key FROM webappsstore2 ORDER BY key"), "d e f");
    // SQLite can leave the content of deleted rows in free space in the file or in its journal, so
    // the raw bytes are searched and not only the table.
    const std::string bytes = ReadBytes(path) + ReadBytes(path + "-wal");
    // These values do not name the host, so SiteTraces would miss them if they were left.
    for (const char* gone : {"site value a", "site value b", "partitioned value c"})
        EXPECT_EQ(bytes.find(gone), std::string::npos) << gone;
    EXPECT_EQ(SiteTraces(m_profile), std::vector<std::string>());
}

TEST_F(SiteFilesTest, ADatabaseOfAnotherFormIsLeftAsItWas) {
    MakeFolder(InProfile("storage"));
    // The text names the site, so a tool that searched and cut bytes without knowing the format
    // would change it.
    const std::string notDatabase = "not a database, though named example.co.uk";
    WriteBytes(InProfile("storage.sqlite"), notDatabase);
    const std::string archive = Repository("ls-archive.sqlite");
    std::string error;
    // A real database with a row of the site, but its table lacks the originAttributes column
    // among others, so it is not the known form.
    ASSERT_TRUE(ExecSql(archive,
                        "CREATE TABLE webappsstore2 (originKey TEXT, value TEXT);"
                        "INSERT INTO webappsstore2 VALUES ('ku.oc.elpmaxe.www.:https:443', 'x');",
                        error))
        << error;
    // Read after the SQL has run, so the later comparison covers the whole file, including the
    // parts SQLite itself writes.
    const std::string archiveBytes = ReadBytes(archive);
    MakeOrigin(Repository("default"), "https+++www.example.co.uk");

    const auto outcomes = EraseSiteFiles(m_folders, Site());
    const CStoreOutcome& storage = OutcomeOf(outcomes, ProfileStore::SiteStorage);
    // The folder went all the same; both files were left and named.
    EXPECT_EQ(storage.state, StoreState::Left);
    // The outcome is Left although a folder was removed: a file that could not be handled
    // outweighs what was done, and the count still tells how much went.
    EXPECT_EQ(storage.removed, 1);
    // Compared as sets, so the order in which the two files are reported does not matter.
    EXPECT_EQ(std::set<std::string>(storage.left.begin(), storage.left.end()),
              (std::set<std::string>{InProfile("storage.sqlite"), archive}));
    EXPECT_FALSE(Exists(Repository("default") + SEPARATOR + "https+++www.example.co.uk"));
    EXPECT_EQ(ReadBytes(InProfile("storage.sqlite")), notDatabase);
    EXPECT_EQ(ReadBytes(archive), archiveBytes);
}

// Makes a link at link to target; false where the system does not let this user.
bool MakeLink(const std::string& target, const std::string& link) {
    // Failure comes back as false and not as an exception, so the caller can skip the test.
    // Windows, for one, may refuse links to ordinary users.
    std::error_code ec;
    fs::create_directory_symlink(U8(target), U8(link), ec);
    return !ec;
}

TEST_F(SiteFilesTest, ALinkIsRemovedAsALinkAndNeverFollowed) {
    // Outside the profile: a folder a link leads to, and a storage folder a
    // linked repository leads to.
    const std::string outside = m_dir.File("outside");
    // The outside folder is passed as the repository, so a full origin folder with files in it
    // stands where the link will lead.
    MakeOrigin(outside, "https+++www.example.co.uk");
    const std::string linkedRepository = m_dir.File("linked-repository");
    MakeOrigin(linkedRepository, "https+++example.co.uk");
    MakeFolder(Repository("default"));
    // The link's own name is the site's, so the link must go, while the folder it leads to has to
    // stay whole.
    const std::string link = Repository("default") + SEPARATOR + "https+++example.co.uk";
    // Needs both links, one in place of an origin's folder and one in place of a repository. If
    // either cannot be made, the test is skipped and not failed.
    if (!MakeLink(outside + SEPARATOR + "https+++www.example.co.uk", link) ||
        !MakeLink(linkedRepository, Repository("temporary")))
        GTEST_SKIP() << "this user cannot make links";

    ASSERT_TRUE(HasSiteStorage(m_profile, Site()));
    const auto outcomes = EraseSiteFiles(m_folders, Site());
    const CStoreOutcome& storage = OutcomeOf(outcomes, ProfileStore::SiteStorage);
    // The link went; the linked repository was not entered, and is named.
    EXPECT_FALSE(Exists(link));
    // The link counts as one removed entry. Nothing behind the linked repository is counted,
    // though it holds a folder of the site.
    EXPECT_EQ(storage.removed, 1);
    EXPECT_EQ(storage.state, StoreState::Left);
    // Names the repository link itself and not its target, and nothing else.
    EXPECT_EQ(storage.left, std::vector<std::string>{Repository("temporary")});
    // The content behind both links is checked, since following either one would have deleted
    // files outside the profile.
    EXPECT_EQ(
        ReadBytes(outside + SEPARATOR + "https+++www.example.co.uk" + SEPARATOR + ".metadata-v2"),
        "origin https+++www.example.co.uk");
    EXPECT_EQ(ReadBytes(linkedRepository + SEPARATOR + "https+++example.co.uk" + SEPARATOR + "idb" +
                        SEPARATOR + "1234db.sqlite"),
              "data of https+++example.co.uk");
}

// ---- HTTPS and alternative services

struct CEntry {
    std::string key;
    std::string value;
    // The expected result for SITE. It drives both the expected bytes in Cleared and the expected
    // number in GoneCount.
    bool gone;
};

// Writes the entries in slots, an empty slot after every third; returns the bytes.
std::string WriteSlots(const std::string& path, const std::vector<CEntry>& entries,
                       size_t valueLength) {
    std::string bytes;
    for (size_t i = 0; i < entries.size(); ++i) {
        bytes += Slot(entries[i].key, entries[i].value, valueLength);
        // Puts gaps between entries, so a reader that stops at the first empty slot would miss the
        // rest. Nine entries take 12 slots and ten take 13.
        if (i % 3 == 2)
            bytes += EmptySlot(valueLength);
    }
    WriteBytes(path, bytes);
    return bytes;
}

// The bytes with the gone entries' slots zeroed, as Firefox clears them.
std::string Cleared(const std::vector<CEntry>& entries, size_t valueLength) {
    // Must place the empty slots just as WriteSlots does. An erased entry keeps its place as
    // zeros, so the file keeps its length and later slots do not move.
    std::string bytes;
    for (size_t i = 0; i < entries.size(); ++i) {
        bytes += entries[i].gone ? EmptySlot(valueLength)
                                 : Slot(entries[i].key, entries[i].value, valueLength);
        if (i % 3 == 2)
            bytes += EmptySlot(valueLength);
    }
    return bytes;
}

// Five for HstsEntries and six for ServiceEntries. Empty filler slots are not counted.
long long GoneCount(const std::vector<CEntry>& entries) {
    long long count = 0;
    for (const CEntry& entry : entries)
        count += entry.gone ? 1 : 0;
    return count;
}

// The host stands at the start of the key and may be followed by a "^" suffix, by ":HSTS", or by
// both, as in the fourth row. The fifth row belongs to another host under the site's partition and
// goes as well. Four rows stay, two of them look-alikes.
const std::vector<CEntry>& HstsEntries() {
    static const std::vector<CEntry> entries = {
        {"www.example.co.uk^partitionKey=%28https%2Cexample.co.uk%29", "1829018988216,1,1", true},
        {"example.co.uk", "1829018988216,1,0", true},
        {"sub.example.co.uk:HSTS", "1829018988216,1,1", true},
        {"example.co.uk^privateBrowsingId=1:HSTS", "1829018988216,1,1", true},
        {"other.test^partitionKey=%28https%2Cexample.co.uk%29", "1829018988216,1,1", true},
        {"other.test^partitionKey=%28https%2Cother.test%29", "1829018988204,1,1", false},
        {"notexample.co.uk", "1829018988204,1,1", false},
        {"example.co.uk.other.test", "1829018988204,1,1", false},
        {"other.test:HPKP", "1829018988204,1,1", false},
    };
    return entries;
}

// The site can stand in several places: the host at the start of the key, the partition, the host
// in the value that requests are sent to, or an address at the end of the key. Any one of them is
// enough. The host in "https:::1:443" has colons of its own, so cutting at each colon would not
// find it, and that entry must stay.
const std::vector<CEntry>& ServiceEntries() {
    static const std::vector<CEntry> entries = {
        {"https:www.example.co.uk:8443:.:^partitionKey=%28https%2Cexample.co.uk%29:3",
         "https:www.example.co.uk:8443:www.example.co.uk:8443::n:1797569204:h3:n:1797482793:n:"
         "^partitionKey=%28https%2Cexample.co.uk%29:|n:y:",
         true},
        {"https:example.co.uk:443:P::.",
         "https:example.co.uk:443:cdn.other.test:443::y:1:h2:n:1:n::|n:n:", true},
        {"http:example.co.uk:80:.:^userContextId=2",
         "http:example.co.uk:80:example.co.uk:8080::n:1:h2", true},
        {"https:other.test:8443:.:^partitionKey=%28https%2Cexample.co.uk%29:.",
         "https:other.test:8443:alt.other.test:9443::n:1797482807:h2:n:1797482793:n:"
         "^partitionKey=%28https%2Cexample.co.uk%29:|n:n:",
         true},
        // Another site's requests sent to one of the site's hosts.
        {"https:other.test:443:.::.",
         "https:other.test:443:alt.example.co.uk:443::n:1:h2:n:1:n::|n:n:", true},
        {"https:old.test:443:.::I:https://www.example.co.uk",
         "https:old.test:443:old.test:444::n:1", true},
        {"https:other.test:8443:.:^partitionKey=%28https%2Cother.test%29:3",
         "https:other.test:8443:other.test:8443::n:1797569205:h3:n:1797482793:n:"
         "^partitionKey=%28https%2Cother.test%29:|n:y:",
         false},
        {"https:notexample.co.uk:443:.::.", "https:notexample.co.uk:443:notexample.co.uk:443::n:1",
         false},
        {"https:::1:443:.::3", "https:::1:443:::1:443::n:1:h3:n:1:n::|n:y:", false},
        {"https:example.co.uk.other.test:443:.::.",
         "https:example.co.uk.other.test:443:x.other.test:443::n:1", false},
    };
    return entries;
}

TEST_F(SiteFilesTest, TheSitesHstsSlotsAreZeroedAndEveryOtherByteStays) {
    const std::string path = InProfile("SiteSecurityServiceState.bin");
    WriteSlots(path, HstsEntries(), HSTS_VALUE);
#ifndef _WIN32
    // Sets rights for the owner alone before the erase. If the file were replaced by a new one
    // with ordinary rights, the check further down would show it.
    fs::permissions(U8(path), fs::perms::owner_read | fs::perms::owner_write);
#endif
    const auto outcomes = EraseSiteFiles(m_folders, Site());
    const CStoreOutcome& security = OutcomeOf(outcomes, ProfileStore::SiteSecurity);
    EXPECT_EQ(security.state, StoreState::Changed) << security.error;
    EXPECT_EQ(security.removed, GoneCount(HstsEntries()));
    // Compares the whole file, so it covers the zeroed slots, the kept ones, the gaps and the
    // length at once.
    EXPECT_EQ(Hex(ReadBytes(path)), Hex(Cleared(HstsEntries(), HSTS_VALUE)));
#ifndef _WIN32
    EXPECT_EQ(fs::status(U8(path)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
#endif
    // A store whose file is absent is still reported, with a state of its own.
    EXPECT_EQ(OutcomeOf(outcomes, ProfileStore::AlternateServices).state, StoreState::Missing);
}

TEST_F(SiteFilesTest, TheSitesAlternativeServicesGoAndOthersStayByteForByte) {
    const std::string path = InProfile("AlternateServices.bin");
    WriteSlots(path, ServiceEntries(), ALT_SVC_VALUE);
    const auto outcomes = EraseSiteFiles(m_folders, Site());
    const CStoreOutcome& services = OutcomeOf(outcomes, ProfileStore::AlternateServices);
    EXPECT_EQ(services.state, StoreState::Changed) << services.error;
    EXPECT_EQ(services.removed, GoneCount(ServiceEntries()));
    EXPECT_EQ(Hex(ReadBytes(path)), Hex(Cleared(ServiceEntries(), ALT_SVC_VALUE)));
    // Looks at the raw bytes, so an entry that names the site only in its value would be found
    // too.
    EXPECT_EQ(SiteTraces(m_profile), std::vector<std::string>());
}

TEST_F(SiteFilesTest, TheOlderTextFormLosesTheSitesLinesOnly) {
    const std::string path = InProfile("SiteSecurityServiceState.txt");
    // Each line has four fields between tabs, with the key first. The last line has no line end,
    // and it is one that stays, so the erase must not add one.
    WriteBytes(path, "example.co.uk:HSTS\t3\t17000\t1500918564034,1,1\n"
                     "other.test:HSTS\t1\t17001\t1500918564034,1,0\n"
                     "www.example.co.uk^firstPartyDomain=example.co.uk:HSTS\t1\t17000\t1,1,1\n"
                     "notexample.co.uk:HSTS\t2\t17002\t1500918564034,1,1");
    const std::string services = InProfile("AlternateServices.txt");
    WriteBytes(services,
               "https:example.co.uk:443:.:\t1\t17000\thttps:example.co.uk:443:a.test:443\n"
               "https:other.test:443:.:\t1\t17000\thttps:other.test:443:b.test:443\n");

    const auto outcomes = EraseSiteFiles(m_folders, Site());
    EXPECT_EQ(OutcomeOf(outcomes, ProfileStore::SiteSecurity).removed, 2);
    // The kept lines stay in their order, and the end of the file is still without a line end.
    EXPECT_EQ(ReadBytes(path), "other.test:HSTS\t1\t17001\t1500918564034,1,0\n"
                               "notexample.co.uk:HSTS\t2\t17002\t1500918564034,1,1");
    // Each file reports its own count: two lines went from the first and one from this one.
    EXPECT_EQ(OutcomeOf(outcomes, ProfileStore::AlternateServices).removed, 1);
    EXPECT_EQ(ReadBytes(services),
              "https:other.test:443:.:\t1\t17000\thttps:other.test:443:b.test:443\n");
}

struct CUnknownCase {
    const char* name;
    const char* file;
    // A std::string and not a C string like the others, because slots hold zero bytes that would
    // cut a C string short.
    std::string bytes;
};

TEST_F(SiteFilesTest, AFileOfAnUnknownFormOrDamagedIsLeftByteForByte) {
    const std::string site = Slot("example.co.uk", "1,1,1", HSTS_VALUE);
    std::string badChecksum = site;
    // Flips one bit of the stored checksum, so the slot keeps its size and its readable key, but
    // its words no longer cancel out.
    badChecksum[0] ^= 1;
    // The checksum is worked out with the score of 0 in it, so it holds. Only the missing score
    // beside a filled key makes the slot unknown.
    std::string noScore = Slot("example.co.uk", "1,1,1", HSTS_VALUE, 0);
    // Each case names the site, and several hold a good slot or line of it as well, so erasing
    // just the readable part would fail the test. The fourth puts 2049 empty slots, 586,014 bytes,
    // before a good one.
    const std::vector<CUnknownCase> cases = {
        {"a partial slot", "SiteSecurityServiceState.bin", site + site.substr(0, 100)},
        {"a bad checksum", "SiteSecurityServiceState.bin", site + badChecksum},
        {"an entry without a score", "SiteSecurityServiceState.bin", noScore + site},
        {"more slots than Firefox reads", "SiteSecurityServiceState.bin",
         std::string(2049 * site.size(), '\0') + site},
        {"a slot of another size", "AlternateServices.bin",
         Slot("https:example.co.uk:443:.::.", "x", HSTS_VALUE)},
        {"a line of three fields", "SiteSecurityServiceState.txt",
         "example.co.uk:HSTS\t1\t1,1,1\nother.test:HSTS\t1\t2\t1,1,1\n"},
        {"a score that is no number", "SiteSecurityServiceState.txt",
         "example.co.uk:HSTS\tx\t2\t1,1,1\n"},
    };
    for (const CUnknownCase& unknown : cases) {
        SCOPED_TRACE(unknown.name);
        const std::string path = InProfile(unknown.file);
        WriteBytes(path, unknown.bytes);
        const auto outcomes = EraseSiteFiles(m_folders, Site());
        // rfind with position 0 tests only the start of the name, so this picks the store whose
        // outcome belongs to the file.
        const ProfileStore store = std::string(unknown.file).rfind("Alternate", 0) == 0
                                       ? ProfileStore::AlternateServices
                                       : ProfileStore::SiteSecurity;
        const CStoreOutcome& outcome = OutcomeOf(outcomes, store);
        EXPECT_EQ(outcome.state, StoreState::Left);
        EXPECT_EQ(outcome.left, std::vector<std::string>{path});
        EXPECT_FALSE(outcome.error.empty());
        // Compares inside EXPECT_TRUE, so a failure does not print the bytes, more than half a
        // million in the largest case.
        EXPECT_TRUE(ReadBytes(path) == unknown.bytes);
        // Cases share file names, and a file left here would be read together with the next case's
        // file.
        fs::remove(U8(path));
    }
}

TEST_F(SiteFilesTest, OneStoresFailureNeverStopsTheOthers) {
    // Without its first byte the slot is 285 bytes long, which is no whole number of slots.
    const std::string damaged = Slot("example.co.uk", "1,1,1", HSTS_VALUE).substr(1);
    WriteBytes(InProfile("SiteSecurityServiceState.bin"), damaged);
    WriteSlots(InProfile("AlternateServices.bin"), ServiceEntries(), ALT_SVC_VALUE);
    MakeOrigin(Repository("default"), "https+++www.example.co.uk");

    const auto outcomes = EraseSiteFiles(m_folders, Site());
    // One outcome for each store, even when one of them fails. ASSERT ends the test here, before
    // single outcomes are looked up.
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(OutcomeOf(outcomes, ProfileStore::SiteSecurity).state, StoreState::Left);
    EXPECT_EQ(OutcomeOf(outcomes, ProfileStore::AlternateServices).state, StoreState::Changed);
    EXPECT_EQ(OutcomeOf(outcomes, ProfileStore::SiteStorage).state, StoreState::Changed);
    // The damaged file stays as it was even though the same call changed the two other stores.
    EXPECT_EQ(ReadBytes(InProfile("SiteSecurityServiceState.bin")), damaged);
}

TEST_F(SiteFilesTest, ALinkInPlaceOfAFileIsLeftAndWhatItLeadsToUntouched) {
    const std::string outside = m_dir.File("elsewhere.bin");
    // A good slot of the site, so following the link would have something to erase and the change
    // would show.
    const std::string bytes = Slot("example.co.uk", "1,1,1", HSTS_VALUE);
    WriteBytes(outside, bytes);
    std::error_code ec;
    fs::create_symlink(U8(outside), U8(InProfile("SiteSecurityServiceState.bin")), ec);
    if (ec)
        GTEST_SKIP() << "this user cannot make links";
    const auto outcomes = EraseSiteFiles(m_folders, Site());
    // The link is left in place, unlike a link among the origin folders, which is removed.
    EXPECT_EQ(OutcomeOf(outcomes, ProfileStore::SiteSecurity).state, StoreState::Left);
    EXPECT_EQ(ReadBytes(outside), bytes);
}

TEST_F(SiteFilesTest, AProfileWithoutTheFilesHasEveryStoreMissing) {
    const auto outcomes = EraseSiteFiles(m_folders, Site());
    ASSERT_EQ(outcomes.size(), 3u);
    for (const CStoreOutcome& outcome : outcomes)
        EXPECT_EQ(outcome.state, StoreState::Missing) << StoreName(outcome.store);
    // For a match by addresses the list is empty, not three missing stores, so a caller must not
    // expect an outcome for each store.
    EXPECT_TRUE(
        EraseSiteFiles(m_folders, CAddressMatch::Addresses({"https://example.co.uk/"})).empty());
}

// ---- Images of pages

constexpr char ERASED[] = "https://www.example.co.uk/page?q=1";
// On the site's bare host, so the pair covers a subdomain with a path and query as well as a plain
// root address.
constexpr char ALSO_ERASED[] = "https://example.co.uk/";
constexpr char KEPT[] = "https://other.test/kept";

// 32 hex digits of MD5 and the ending. The address cannot be read back from such a name, so the
// eraser has to hash the addresses it knows and compare.
std::string Thumbnail(const std::string& url) {
    return HexHash(url, QCryptographicHash::Md5) + ".png";
}

// 64 hex digits of SHA-256, with an ending that differs from a thumbnail's.
std::string Preview(const std::string& url) {
    return HexHash(url, QCryptographicHash::Sha256) + ".webp";
}

TEST(AddressImageNameTest, NamesAreFirefoxsOwn) {
    // The paths Firefox ESR 153 gave for this address.
    EXPECT_EQ(Thumbnail(ERASED), "06bbb9adc3483336e0aad3a88b3f4e98.png");
    // Fixed names, so a mistake in the helpers cannot hide by making the same wrong name in the
    // fixtures and in the checks.
    EXPECT_EQ(Preview(ERASED),
              "9c948165c31638316d7edbd6821488532a99d7e7761444636233179c545e32b1.webp");
}

struct CImageCase {
    const char* name;
    CAddressMatch match;
};

TEST_F(SiteFilesTest, TheImagesOfErasedAddressesGoInEitherFolder) {
    // Three ways to describe the same erase, which must give the same result. The site match lists
    // the addresses too, since a hashed name does not show its host. The last one names only what
    // stays.
    const std::vector<CImageCase> cases = {
        {"addresses", CAddressMatch::Addresses({ERASED, ALSO_ERASED})},
        {"site", CAddressMatch::Site(SITE, {ERASED, ALSO_ERASED})},
        {"all but", CAddressMatch::AllBut({KEPT})},
    };
    for (const CImageCase& images : cases) {
        SCOPED_TRACE(images.name);
        // Thumbnails are looked for in both the local folder and the profile, and previews in the
        // profile alone.
        const std::string thumbnails = m_local + SEPARATOR + "thumbnails";
        const std::string previews = m_profile + SEPARATOR + "places-previews";
        const std::string oldThumbnails = m_profile + SEPARATOR + "thumbnails";
        MakeFolder(thumbnails);
        MakeFolder(previews);
        MakeFolder(oldThumbnails);
        // Three thumbnails and two previews. They include an unfinished thumbnail ending in ".tmp"
        // and a preview named by MD5, so both of these forms must be recognised.
        const std::vector<std::string> gone = {
            thumbnails + SEPARATOR + Thumbnail(ERASED),
            thumbnails + SEPARATOR + Thumbnail(ALSO_ERASED) + ".tmp",
            oldThumbnails + SEPARATOR + Thumbnail(ALSO_ERASED),
            previews + SEPARATOR + Preview(ERASED),
            previews + SEPARATOR + HexHash(ALSO_ERASED, QCryptographicHash::Md5) + ".webp",
        };
        // Besides the images of the kept page, two files whose names do not fit the folder stay.
        // Under the "all but" match this matters most: an unknown name must not be taken for an
        // image of some erased page.
        const std::vector<std::string> stay = {
            thumbnails + SEPARATOR + Thumbnail(KEPT), previews + SEPARATOR + Preview(KEPT),
            thumbnails + SEPARATOR + "notes.txt",
            thumbnails + SEPARATOR + Preview(ERASED), // a preview's name in the thumbnails
        };
        for (const std::string& path : gone)
            WriteBytes(path, "image");
        for (const std::string& path : stay)
            WriteBytes(path, "image");

        const auto outcomes = EraseAddressImages(m_folders, images.match);
        // The count covers both thumbnail folders, two files from the local one and one from the
        // profile.
        EXPECT_EQ(OutcomeOf(outcomes, ProfileStore::Thumbnails).removed, 3);
        EXPECT_EQ(OutcomeOf(outcomes, ProfileStore::Previews).removed, 2);
        for (const std::string& path : gone)
            EXPECT_FALSE(Exists(path)) << path;
        for (const std::string& path : stay)
            EXPECT_TRUE(Exists(path)) << path;
        // Empties the folders again, so each round starts without files from the one before.
        for (const std::string& path : stay)
            fs::remove(U8(path));
    }
}

TEST_F(SiteFilesTest, ImagesWithoutTheirFoldersAreMissingAndALinkedFolderIsNotEntered) {
    // Keeps no address, so every image would go. That makes it the strictest match for the linked
    // folder below.
    auto outcomes = EraseAddressImages(m_folders, CAddressMatch::AllBut({}));
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(OutcomeOf(outcomes, ProfileStore::Thumbnails).state, StoreState::Missing);
    EXPECT_EQ(OutcomeOf(outcomes, ProfileStore::Previews).state, StoreState::Missing);

    const std::string outside = m_dir.File("outside-images");
    MakeFolder(outside);
    // Has a proper thumbnail name, so it would be erased if the link were followed.
    WriteBytes(outside + SEPARATOR + Thumbnail(ERASED), "image");
    if (!MakeLink(outside, m_local + SEPARATOR + "thumbnails"))
        GTEST_SKIP() << "this user cannot make links";
    outcomes = EraseAddressImages(m_folders, CAddressMatch::AllBut({}));
    // The folder is reported as left and not as missing, so the caller learns that something there
    // was not handled.
    EXPECT_EQ(OutcomeOf(outcomes, ProfileStore::Thumbnails).state, StoreState::Left);
    EXPECT_TRUE(Exists(outside + SEPARATOR + Thumbnail(ERASED)));
}

// ---- Nothing of the site is left

TEST_F(SiteFilesTest, NoFileLeftNamesTheSite) {
    // Fills all the stores at once, with look-alikes and other sites among them, to show that
    // together they leave no trace.
    for (const COriginCase& origin : OriginCases())
        MakeOrigin(Repository(origin.repository), origin.name);
    WriteSlots(InProfile("SiteSecurityServiceState.bin"), HstsEntries(), HSTS_VALUE);
    WriteSlots(InProfile("AlternateServices.bin"), ServiceEntries(), ALT_SVC_VALUE);
    std::string error;
    ASSERT_TRUE(ExecSql(InProfile("storage.sqlite"),
                        std::string(QUOTA_SCHEMA) +
                            CacheRow("", SITE, "https://www.example.co.uk") +
                            CacheRow("", "other.test", "https://other.test"),
                        error))
        << error;
    const std::string thumbnails = m_local + SEPARATOR + "thumbnails";
    MakeFolder(thumbnails);
    // The hashed file name does not show the site, so the content names it; otherwise the search
    // could not tell whether the image was still there.
    WriteBytes(thumbnails + SEPARATOR + Thumbnail(ERASED), "image of www.example.co.uk");
    WriteBytes(thumbnails + SEPARATOR + Thumbnail(KEPT), "image of other.test");
    // Proves that the search finds the site before the erase, so the empty list expected at the
    // end means something.
    ASSERT_FALSE(SiteTraces(m_dir.Path()).empty());

    // The two calls cover different stores, and both are needed: this one leaves the images, the
    // next one removes them. The outcomes are not looked at, because this test judges only by what
    // is on the disk.
    EraseSiteFiles(m_folders, CAddressMatch::Site(SITE, {ERASED}));
    EraseAddressImages(m_folders, CAddressMatch::Site(SITE, {ERASED}));
    // Starts at the scratch folder and not at the profile, so the local folder with the thumbnails
    // is searched as well.
    EXPECT_EQ(SiteTraces(m_dir.Path()), std::vector<std::string>());
    EXPECT_TRUE(Exists(thumbnails + SEPARATOR + Thumbnail(KEPT)));
    EXPECT_EQ(QueryColumn(InProfile("storage.sqlite"), "SELECT origin FROM origin"),
              "https://other.test");
}

} // namespace
