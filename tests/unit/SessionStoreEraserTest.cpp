// The session files lose every trace of an erased address but an open tab's
// current page; the rest of the session stays as it was, and a file that
// cannot be read is left byte for byte.
#include "stores/SessionStoreEraser.h"
#include "stores/MozLz4.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

// The first name lies in the profile folder itself, the second is the folder beside it that holds
// the other session files. CProfile builds its paths from the two.
constexpr char SESSION_FILE[] = "sessionstore.jsonlz4";
constexpr char BACKUPS[] = "sessionstore-backups";

// ---- mozLz4 -------------------------------------------------------------

QByteArray Bytes(const std::string& text) {
    // The size is passed along, so zero bytes inside the text survive. The eight bytes that open a
    // mozLz4 file end with one.
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Text(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Bytes that do not compress: LZ4 has to store them as literals.
QByteArray Noise(int size) {
    // The buffer may start uninitialized because the loop below writes each byte of it.
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed start gives the same bytes on each run. The multiplication is meant to wrap, which
    // unsigned arithmetic allows.
    unsigned state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245 + 12345;
        // Bits 16 to 23 are taken because the low bits of such a generator repeat after a few
        // steps, and a repeating pattern would compress.
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

TEST(MozLz4Test, WhatIsMadeReadsBackTheSame) {
    // The contents cover the extremes of LZ4: nothing at all, two bytes, one long match, one long
    // run of literals, and 14 bytes repeated 5000 times, which makes 70000 and so goes past the 64
    // KiB that a match can reach back.
    const std::vector<QByteArray> contents = {QByteArray(), QByteArray("{}"),
                                              QByteArray(1 << 20, 'a'), Noise(300000),
                                              QByteArray("{\"windows\":[]}").repeated(5000)};
    for (const QByteArray& content : contents) {
        const QByteArray file = MakeMozLz4(content);
        // Eight bytes of magic and four of size come before the block. The test has to stop here
        // if they are not there, because bytes 8 to 11 are read next.
        ASSERT_GE(file.size(), 12);
        EXPECT_EQ(file.left(8), QByteArray("mozLz40\0", 8));
        // The size is stored lowest byte first and put together by hand, so the byte order of the
        // machine does not matter. For 300000, or 0x493E0, the bytes are E0 93 04 00. Without the
        // casts to unsigned char, E0 could be widened as a negative number and spoil the higher
        // bytes.
        const auto size = static_cast<quint32>(static_cast<unsigned char>(file[8])) |
                          static_cast<quint32>(static_cast<unsigned char>(file[9])) << 8 |
                          static_cast<quint32>(static_cast<unsigned char>(file[10])) << 16 |
                          static_cast<quint32>(static_cast<unsigned char>(file[11])) << 24;
        EXPECT_EQ(size, static_cast<quint32>(content.size()));
        // Starts with other text, so the empty content passes only if the reader really empties
        // its output.
        QByteArray read = "unset";
        ASSERT_EQ(ReadMozLz4(file, read), MozLz4Read::Done) << content.size();
        EXPECT_EQ(read, content);
    }
}

// Puts another size into bytes 8 to 11, lowest byte first, so the file must already have 12 bytes.
// It works on its own copy, which lets several cases start from the same good file. A size of 541,
// or 0x21D, becomes 1D 02 00 00.
QByteArray WithSize(QByteArray file, quint32 size) {
    for (int i = 0; i < 4; ++i)
        file[8 + i] = static_cast<char>(size >> (8 * i));
    return file;
}

TEST(MozLz4Test, WhatIsNotWholeIsNotRead) {
    const QByteArray good = MakeMozLz4(QByteArray("{\"windows\":[{\"tabs\":[]}]}").repeated(40));
    const quint32 size = 26 * 40;
    // LZ4 blocks carry no checksum: what is found is a block that cannot be
    // decoded, such as one whose literals or match lie beyond its bytes.
    const QByteArray header = good.left(8);
    // The word "size" just holds the place of the four bytes WithSize fills in. The token F0
    // announces 15 literals and more to add, 255 + 255 + 16, so 541 in all, but a single one
    // follows. The "a" is a string of its own because it would otherwise be read as part of the
    // escape before it.
    const QByteArray longLiterals = WithSize(header + "size" +
                                                 "\xF0\xFF\xFF\x10"
                                                 "a",
                                             541);
    const QByteArray farMatch = WithSize(header + "size" +
                                             "\x11"
                                             "a\x10\x00",
                                         20);
    struct Case {
        const char* what;
        QByteArray file;
        MozLz4Read read;
    };
    // The line between the two results is the magic: without the right first eight bytes a file is
    // NotMozLz4, and once they match, whatever is wrong behind them is Damaged. The erase reports
    // the two with different reasons.
    const std::vector<Case> cases = {
        {"empty", QByteArray(), MozLz4Read::NotMozLz4},
        {"plain JSON", QByteArray("{\"windows\":[]}"), MozLz4Read::NotMozLz4},
        {"another magic", QByteArray("mozLz41\0", 8) + good.mid(8), MozLz4Read::NotMozLz4},
        {"magic alone", good.left(8), MozLz4Read::Damaged},
        {"no block", good.left(12), MozLz4Read::Damaged},
        {"cut block", good.left(good.size() - 5), MozLz4Read::Damaged},
        {"bytes after the block", good + QByteArray("xyz"), MozLz4Read::Damaged},
        {"literals beyond the block", longLiterals, MozLz4Read::Damaged},
        {"match before the start", farMatch, MozLz4Read::Damaged},
        {"size too large", WithSize(good, size + 1), MozLz4Read::Damaged},
        {"size too small", WithSize(good, size - 1), MozLz4Read::Damaged},
        {"size beyond reason", WithSize(good, 0xFFFFFFF0u), MozLz4Read::Damaged},
    };
    for (const Case& c : cases) {
        // A read that fails must leave the caller's buffer alone, so the text put in here has to
        // be there afterwards.
        QByteArray content = "unset";
        EXPECT_EQ(ReadMozLz4(c.file, content), c.read) << c.what;
        EXPECT_EQ(content, QByteArray("unset")) << c.what;
    }
}

TEST(MozLz4Test, ContentBeyondTheLimitIsNotMade) {
    // An empty result means failure and cannot be mistaken for a file, since even empty content
    // makes one of at least 12 bytes.
    EXPECT_TRUE(MakeMozLz4(QByteArray(MOZLZ4_MAX_CONTENT + 1, 'a')).isEmpty());
}

// ---- A session ----------------------------------------------------------

std::string K(int n) {
    // The ".html" at the end keeps one address from being the start of another. The tests search
    // for addresses as plain substrings, and without it k1 would be found inside k10. E and O end
    // the same way.
    return "https://kept.example/k" + std::to_string(n) + ".html";
}
std::string E(int n) {
    // Some on a subdomain: the site's are erased with it.
    return std::string(n % 2 ? "https://erased.example" : "https://www.erased.example") + "/e" +
           std::to_string(n) + ".html";
}
// A third site, for pages that erasing the site must leave although they are not on the kept one.
std::string O(int n) {
    return "https://other.example/o" + std::to_string(n) + ".html";
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The title repeats the address, so a page counts as gone only when its title went as well. An
// entry without frames gets no "children" member at all, not an empty list.
QJsonObject Entry(const std::string& url, const QJsonArray& frames = {}) {
    QJsonObject entry{{"url", Q(url)},
                      {"title", Q("Title of " + url)},
                      {"cacheKey", 0},
                      {"triggeringPrincipal_base64", "{\"3\":{}}"},
                      {"docshellUUID", "{583baad6-c0e8-41f9-b902-41997fcce139}"}};
    if (!frames.isEmpty())
        entry["children"] = frames;
    return entry;
}

// The index counts from 1, as CurrentUrl reads it: index 2 makes the second entry the open page,
// and the others its back and forward pages.
QJsonObject Tab(const QJsonArray& entries, int index) {
    return {{"entries", entries}, {"index", index},     {"lastAccessed", 1797482712075LL},
            {"hidden", false},    {"userContextId", 0}, {"requestedIndex", 0}};
}

QJsonObject Closed(int closedId, const QJsonObject& state) {
    // The state needs at least one entry, because last() on an empty list is not allowed. The
    // title comes from the last entry, whatever the index of the tab says.
    const QJsonArray entries = state["entries"].toArray();
    return {{"state", state},
            {"title", entries.last().toObject()["title"]},
            {"closedId", closedId},
            {"closedAt", 1797482715170LL},
            {"sourceWindowId", "window0"}};
}

// A page reached from an erased one names it in its principal, its referrer
// (base64 of Firefox's binary form) and, after a redirect, its first address.
QJsonObject ReachedFromErased() {
    // The entry's own address is kept, so the entry must stay while three of its fields lose their
    // erased addresses.
    QJsonObject entry = Entry(K(2));
    entry["triggeringPrincipal_base64"] = Q("{\"1\":{\"0\":\"" + E(1) + "\"}}");
    // The length 8 is given because the bytes contain zeros, at which a plain string would end. In
    // base64 the address no longer shows as text, which is why CollectTexts decodes what it finds.
    const std::string referrer = std::string("\x04\x1a\x12\x9f\0\0\0\x1e", 8) + E(1) + '\0';
    entry["referrerInfo"] = QString::fromLatin1(Bytes(referrer).toBase64());
    entry["originalURI"] = Q(E(3));
    // This is 2^53 + 1, the first whole number a double cannot hold. A rewrite that went through
    // double would turn it into 9007199254740992.
    entry["ID"] = 9007199254740993LL;
    return entry;
}

// Tabs with back and forward pages, frames, a typed address, storage and
// form data; closed tabs (ids 1, 2); closed groups g1 (3, 4, a split view)
// and g2 (5).
QJsonObject OpenWindow1() {
    // The open page of this tab is E(4), itself on the erased site. It must stay because it is
    // open, but lose its frame E(5) and keep its frame K(4), and the tab loses its icon.
    QJsonObject t2 = Tab({Entry(K(3)), Entry(E(4), {Entry(E(5)), Entry(K(4))})}, 2);
    t2["image"] = "https://erased.example/favicon.ico";
    QJsonObject t3 = Tab({Entry(O(1))}, 1);
    // The one page of this tab is kept, so its typed address, storage and form data have to be
    // found by themselves and not through an erased entry.
    t3["userTypedValue"] = Q(E(6));
    t3["userTypedClear"] = 0;
    t3["storage"] = QJsonObject{{"https://erased.example", QJsonObject{{"k", "v"}}},
                                {"https://other.example", QJsonObject{{"k", "v"}}}};
    t3["formdata"] = QJsonObject{{"url", Q(O(1))}, {"id", QJsonObject{{"q", Q("see " + E(7))}}}};
    QJsonObject c3 = Tab({Entry(E(9))}, 1);
    QJsonObject c4 = Tab({Entry(K(6))}, 1);
    // Both closed tabs belong to split view 1. Erasing the site takes c3 alone, which leaves a
    // view of two tabs with one.
    c3["splitViewId"] = 1;
    c4["splitViewId"] = 1;
    const QJsonObject g1{{"id", "g1"},
                         {"name", "Group one"},
                         {"tabs", QJsonArray{Closed(3, c3), Closed(4, c4)}},
                         {"splitViews", QJsonArray{QJsonObject{{"id", 1}, {"numberOfTabs", 2}}}}};
    // The single tab here is an erased page, so the whole group goes, and lastClosedTabGroupId
    // below then names a group that no longer exists.
    const QJsonObject g2{{"id", "g2"}, {"tabs", QJsonArray{Closed(5, Tab({Entry(E(10))}, 1))}}};
    // The open page is the third entry, K(2). With the site erased, K(1) and K(2) are left and the
    // index must move from 3 to 2, or it would point past the end. The requested index moves with
    // it.
    QJsonObject t1 = Tab({Entry(K(1)), Entry(E(1)), ReachedFromErased(), Entry(E(2))}, 3);
    t1["requestedIndex"] = 3;
    t1["storage"] = QJsonObject{{"https://erased.example", QJsonObject{{"k", "v"}}},
                                {"https://kept.example", QJsonObject{{"k", "v"}}}};
    return {{"tabs", QJsonArray{t1, t2, t3}},
            {"selected", 1},
            {"_closedTabs", QJsonArray{Closed(1, Tab({Entry(K(5)), Entry(E(8))}, 2)),
                                       Closed(2, Tab({Entry(O(2))}, 1))}},
            {"_lastClosedTabGroupCount", 2},
            {"closedGroups", QJsonArray{g1, g2}},
            {"lastClosedTabGroupId", "g2"},
            {"groups", QJsonArray()}};
}

// Two open windows, closed windows 10 and 11, saved group s1 (6, 7),
// session cookies, and a last session kept for later.
QJsonObject Session() {
    // A title may name an address in a sentence.
    QJsonObject titled = Entry(K(7));
    // The entry itself is kept, so the address has to be taken out of its title.
    titled["title"] = Q("Read on " + E(1) + ", then here");
    // The sidebar has nothing to erase. Its two fractions are there to show that numbers come
    // through the rewrite with the same value.
    const QJsonObject window2{
        {"tabs", QJsonArray{Tab({titled}, 1)}},
        {"selected", 1},
        {"sidebar", QJsonObject{{"panelWidth", 0.30000000000000004}, {"launcherWidth", 1e21}}}};
    // The second tab's page is kept but has an erased frame. That tab goes as a whole, and the
    // window stays with its first one.
    const QJsonObject closedWindow1{
        {"tabs", QJsonArray{Tab({Entry(K(8))}, 1), Tab({Entry(O(3), {Entry(E(11))})}, 1)}},
        {"selected", 1},
        {"title", Q("Title of " + K(8))},
        {"closedId", 10}};
    const QJsonObject closedWindow2{{"tabs", QJsonArray{Tab({Entry(O(4))}, 1)}},
                                    {"selected", 1},
                                    {"title", Q("Title of " + O(4))},
                                    {"closedId", 11}};
    const QJsonObject saved{
        {"id", "s1"},
        {"saved", true},
        {"tabs", QJsonArray{Closed(6, Tab({Entry(E(12))}, 1)), Closed(7, Tab({Entry(K(9))}, 1))}}};
    // The first cookie is found by its host, which has a leading dot, and the third by its
    // partition key alone, since its own host is another site.
    const QJsonArray cookies{
        QJsonObject{{"host", ".erased.example"}, {"name", "a"}, {"value", "1"}},
        QJsonObject{{"host", "kept.example"}, {"name", "b"}, {"value", "2"}},
        QJsonObject{{"host", "third.example"},
                    {"name", "c"},
                    {"originAttributes", QJsonObject{{"partitionKey", "(https,erased.example)"}}}}};
    // The last session has windows of its own, so OpenTabs and the erase must look into it as
    // well. Its open page is K(10), and the erased E(13) lies behind it.
    const QJsonObject last{
        {"windows",
         QJsonArray{QJsonObject{{"tabs", QJsonArray{Tab({Entry(E(13)), Entry(K(10))}, 2)}},
                                {"selected", 1}}}},
        {"selectedWindow", 1}};
    return {{"version", QJsonArray{"sessionrestore", 1}},
            {"windows", QJsonArray{OpenWindow1(), window2}},
            {"selectedWindow", 1},
            {"_closedWindows", QJsonArray{closedWindow1, closedWindow2}},
            {"savedGroups", QJsonArray{saved}},
            {"session", QJsonObject{{"lastUpdate", 1797482716693LL},
                                    {"startTime", 1797482707586LL},
                                    {"recentCrashes", 0}}},
            {"global", QJsonObject()},
            {"cookies", cookies},
            {"lastSessionState", last}};
}

// The 27 addresses of the fixture: 13 erased, 10 kept and 4 others. These limits have to grow with
// the fixture, because an address missing here is never searched for.
std::vector<std::string> FixtureUrls() {
    std::vector<std::string> urls;
    for (int n = 1; n <= 13; ++n)
        urls.push_back(E(n));
    for (int n = 1; n <= 10; ++n)
        urls.push_back(K(n));
    for (int n = 1; n <= 4; ++n)
        urls.push_back(O(n));
    return urls;
}

void WriteSession(const std::string& path, const QJsonObject& session) {
    // Compact JSON is packed into a mozLz4 file, the way the eraser expects to find it. ReadJson
    // goes the opposite way.
    WriteBytes(path, Text(MakeMozLz4(QJsonDocument(session).toJson(QJsonDocument::Compact))));
}

// The JSON of a session file; empty when it is not one.
std::string ReadJson(const std::string& path) {
    QByteArray json;
    if (ReadMozLz4(Bytes(ReadBytes(path)), json) != MozLz4Read::Done)
        return {};
    return Text(json);
}

QJsonObject ReadSession(const std::string& path) {
    // When the file cannot be read or parsed this gives an empty object, so lookups in it yield
    // undefined values and not a crash.
    return QJsonDocument::fromJson(Bytes(ReadJson(path))).object();
}

// Every text of a session, with what its base64 texts stand for.
void CollectTexts(const QJsonValue& value, std::string& out) {
    if (value.isString()) {
        const QByteArray text = value.toString().toUtf8();
        // The line break after each text keeps two neighbours from running together into an
        // address that neither contains.
        out += Text(text) + '\n';
        // Decoding stops at the first character that is not base64, so ordinary texts such as
        // addresses, with their colons and dots, are not turned into noise. Just a text that is
        // valid from start to end is added a second time, decoded.
        const auto decoded =
            QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            out += Text(decoded.decoded) + '\n';
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            CollectTexts(item, out);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // Names of members count too: the storage of a tab is listed under the address of its
            // origin.
            out += Text(it.key().toUtf8()) + '\n';
            CollectTexts(it.value(), out);
        }
    }
}

std::string AllTexts(const std::string& path) {
    const std::string json = ReadJson(path);
    // The raw JSON comes first, and then each text with its escapes undone, so an address is found
    // in either form.
    std::string texts = json;
    CollectTexts(QJsonDocument::fromJson(Bytes(json)).object(), texts);
    return texts;
}

// The open tabs, in order: the open windows' and the last session's.
std::vector<QJsonObject> OpenTabs(const QJsonObject& session) {
    std::vector<QJsonObject> tabs;
    // The session and its last session have the same form, so one loop serves both. The fixture
    // gives five tabs: three of the first window, one of the second and one of the last session.
    // The tests rely on this order when they pair tabs from before and after.
    for (const QJsonObject& holder : {session, session["lastSessionState"].toObject()})
        for (const QJsonValue& window : holder["windows"].toArray())
            for (const QJsonValue& tab : window.toObject()["tabs"].toArray())
                tabs.push_back(tab.toObject());
    return tabs;
}

std::vector<std::string> EntryUrls(const QJsonObject& tab) {
    // Takes the pages of the tab itself. Frames lie in "children" and are not listed.
    std::vector<std::string> urls;
    for (const QJsonValue& entry : tab["entries"].toArray())
        urls.push_back(entry.toObject()["url"].toString().toStdString());
    return urls;
}

std::string CurrentUrl(const QJsonObject& tab) {
    const std::vector<std::string> urls = EntryUrls(tab);
    // An index that is 0, missing or past the end gives "no page" instead of reading outside the
    // list. For the first tab of the fixture, index 3 gives urls[2], which is K(2).
    const int index = tab["index"].toInt();
    return index >= 1 && index <= static_cast<int>(urls.size()) ? urls[index - 1] : "no page";
}

// The closedId of every closed tab and window left.
std::set<int> ClosedIds(const QJsonObject& session) {
    // Being a set, this would hide two items with the same id, so the fixture numbers its closed
    // tabs and windows without repeats, 1 to 7 and 10 and 11. Closed tabs inside a closed window
    // are not looked at.
    std::set<int> ids;
    const auto add = [&](const QJsonArray& closed) {
        for (const QJsonValue& item : closed)
            ids.insert(item.toObject()["closedId"].toInt());
    };
    for (const QJsonValue& window : session["windows"].toArray()) {
        add(window.toObject()["_closedTabs"].toArray());
        for (const QJsonValue& group : window.toObject()["closedGroups"].toArray())
            add(group.toObject()["tabs"].toArray());
    }
    for (const QJsonValue& group : session["savedGroups"].toArray())
        add(group.toObject()["tabs"].toArray());
    add(session["_closedWindows"].toArray());
    return ids;
}

// A profile folder with its backups folder.
class CProfile {
public:
    // An empty name makes Backup give the folder itself. The scratch folder already exists here,
    // because members are built before the body of a constructor runs.
    CProfile() { fs::create_directory(U8(Backup(""))); }
    std::string Clean() const { return m_dir.File(SESSION_FILE); }
    std::string Backup(const std::string& name) const {
        return m_dir.File(BACKUPS) + (name.empty() ? "" : SEPARATOR + name);
    }
    const std::string& Path() const { return m_dir.Path(); }

private:
    CScratchDir m_dir;
};

// ---- What an erase takes ------------------------------------------------

struct CMatchCase {
    // Becomes the end of the test's name, for which GoogleTest takes letters, digits and
    // underscores.
    const char* name;
    CAddressMatch match;
    // What the erase should count over the whole file, while closedLeft tells which of the
    // numbered closed items survive it.
    long long removed;
    std::set<int> closedLeft;
};

// Site: e1, e2, frame e5, the last session's e13; closed tabs 1, 3, 5, 6;
// window 10's tab with frame e11 (the window stays with its other tab); two
// cookies. Addresses: e1, frame e5, e13; closed tab 1 (e8), window 10's tab
// (frame e11); the open page e4 stays. AllBut: k1, e1, e2, k3, frames e5 and
// k4, e13; closed tabs 1, 3, 5, 6, 7; windows 10 and 11, whose every tab goes.
std::vector<CMatchCase> MatchCases() {
    // The two cookies count in the Site case alone. E(4) is among the addresses but is an open
    // page, so it adds nothing to the five, and neither does the address the session does not
    // contain.
    return {
        {"Site", CAddressMatch::Site("erased.example"), 11, {2, 4, 7, 10, 11}},
        {"Addresses",
         CAddressMatch::Addresses(
             {E(1), E(4), E(5), E(8), E(11), E(13), "https://absent.example/"}),
         5,
         {2, 3, 4, 5, 6, 7, 10, 11}},
        {"AllBut", CAddressMatch::AllBut({K(2), K(6), O(2)}), 14, {2, 4}},
    };
}

class SessionMatchTest : public ::testing::TestWithParam<CMatchCase> {};

TEST_P(SessionMatchTest, NothingErasedIsLeftButOpenPages) {
    const CMatchCase& c = GetParam();
    CProfile profile;
    const QJsonObject before = Session();
    WriteSession(profile.Clean(), before);
    // Collected before the erase, since these are the pages an erase may not take, even when they
    // match.
    std::set<std::string> currents;
    for (const QJsonObject& tab : OpenTabs(before))
        currents.insert(CurrentUrl(tab));

    const CStoreOutcome outcome = EraseSessionFiles(profile.Path(), c.match);
    EXPECT_EQ(outcome.state, StoreState::Changed);
    EXPECT_EQ(outcome.removed, c.removed);
    EXPECT_TRUE(outcome.left.empty());

    // 1. No erased address anywhere, in plain text or base64, but open pages.
    const QJsonObject after = ReadSession(profile.Clean());
    const std::string texts = AllTexts(profile.Clean());
    for (const std::string& url : FixtureUrls()) {
        // An address that does not match is not searched for here. Those of open tabs are checked
        // in the second step.
        if (!c.match.Matches(url))
            continue;
        // Checked in both directions: with the site erased, E(4) must still be found because it is
        // open, and E(1) must not.
        const bool found = texts.find(url) != std::string::npos;
        EXPECT_EQ(found, currents.count(url) != 0) << url;
    }
    // 2. Open tabs keep their other pages, and the index the same page.
    const std::vector<QJsonObject> tabsBefore = OpenTabs(before);
    const std::vector<QJsonObject> tabsAfter = OpenTabs(after);
    // Open tabs are never removed, so the two lists pair up by position. The test stops if they do
    // not, before the loop reads beyond the shorter one.
    ASSERT_EQ(tabsAfter.size(), tabsBefore.size());
    for (size_t i = 0; i < tabsBefore.size(); ++i) {
        // For the first tab, K(1), E(1), K(2), E(2), the site leaves K(1) and K(2), and AllBut
        // leaves K(2) alone. The open page K(2) has to stay the current one in both.
        std::vector<std::string> expected;
        for (const std::string& url : EntryUrls(tabsBefore[i]))
            if (!c.match.Matches(url) || url == CurrentUrl(tabsBefore[i]))
                expected.push_back(url);
        EXPECT_EQ(EntryUrls(tabsAfter[i]), expected) << "tab " << i;
        EXPECT_EQ(CurrentUrl(tabsAfter[i]), CurrentUrl(tabsBefore[i])) << "tab " << i;
    }
    // 3. Session storage of an origin only erased pages were of goes.
    EXPECT_EQ(tabsAfter[0]["storage"].toObject().keys(), QStringList{"https://kept.example"});
    // 4. Closed tabs and windows that named none stay whole.
    EXPECT_EQ(ClosedIds(after), c.closedLeft);
    // 5. The rest of the session is as it was.
    EXPECT_EQ(after["session"], before["session"]);
    EXPECT_EQ(after["selectedWindow"], before["selectedWindow"]);
    EXPECT_EQ(after["windows"][1]["sidebar"], before["windows"][1]["sidebar"]);
}

// Runs the test once for each match, with the name of the case at the end so that a failure tells
// which one it was.
INSTANTIATE_TEST_SUITE_P(Forms, SessionMatchTest, ::testing::ValuesIn(MatchCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SessionEraseTest, FieldsThatNameASiteAreCleared) {
    CProfile profile;
    WriteSession(profile.Clean(), Session());
    EraseSessionFiles(profile.Path(), CAddressMatch::Site("erased.example"));
    const QJsonObject after = ReadSession(profile.Clean());
    const QJsonObject window = after["windows"][0].toObject();

    // 1. The page reached from an erased one: its principal, referrer and
    // first address go; the rest stays, its id exactly.
    EXPECT_EQ(window["tabs"][0]["requestedIndex"].toInt(), 2);
    // With E(1) gone from between them, K(2) has moved from the third place to the second.
    const QJsonObject reached = window["tabs"][0]["entries"][1].toObject();
    EXPECT_EQ(reached["url"].toString().toStdString(), K(2));
    for (const char* field : {"triggeringPrincipal_base64", "referrerInfo", "originalURI"})
        EXPECT_FALSE(reached.contains(field)) << field;
    EXPECT_EQ(reached["docshellUUID"], Entry(K(2))["docshellUUID"]);
    // Looked for in the raw text, because reading the number as a double would round it and hide a
    // lost digit.
    EXPECT_NE(ReadJson(profile.Clean()).find("\"ID\":9007199254740993"), std::string::npos);
    // 2. An erased frame leaves its place empty before a kept one; the
    // erased site's icon goes.
    const QJsonObject current = window["tabs"][1]["entries"][1].toObject();
    // As the open page, E(4) keeps its address and its title, although both name the erased site.
    EXPECT_EQ(current["title"].toString().toStdString(), "Title of " + E(4));
    // The kept frame has to stay second in the list, so an empty object takes the place of the
    // first. The outer parentheses are needed because the macro would otherwise split its
    // arguments at the commas within the braces.
    EXPECT_EQ(current["children"].toArray(), (QJsonArray{QJsonObject(), Entry(K(4))}));
    EXPECT_FALSE(window["tabs"][1].toObject().contains("image"));
    // 3. A typed address, its form data and its storage go; the others stay.
    const QJsonObject typed = window["tabs"][2].toObject();
    // The form data goes as a whole, although its own address is a kept one, because one of its
    // fields names E(7).
    for (const char* field : {"userTypedValue", "userTypedClear", "formdata"})
        EXPECT_FALSE(typed.contains(field)) << field;
    EXPECT_EQ(typed["storage"].toObject().keys(), QStringList{"https://other.example"});
    // 4. Groups: the emptied one goes, the split view that lost a tab is undone.
    const QJsonArray groups = window["closedGroups"].toArray();
    // The test stops here if the list is not as expected, since the next checks read its first
    // group, g1.
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0]["splitViews"].toArray(), QJsonArray());
    // The id has to go from the tab that stays as well, or it would name a view that is no longer
    // listed.
    EXPECT_FALSE(groups[0]["tabs"][0]["state"].toObject().contains("splitViewId"));
    // The member is set to null and not left out.
    EXPECT_EQ(window["lastClosedTabGroupId"], QJsonValue(QJsonValue::Null));
    EXPECT_EQ(window["_lastClosedTabGroupCount"].toInt(), 1);
    // 5. The site's session cookies go, those partitioned under it too.
    ASSERT_EQ(after["cookies"].toArray().size(), 1);
    // Of the three cookies, the one left is that of kept.example.
    EXPECT_EQ(after["cookies"][0]["name"].toString(), "b");
}

TEST(SessionEraseTest, AClosedWindowLeftIsRetitledWhenItsTitleNamesOne) {
    CProfile profile;
    QJsonObject session = Session();
    // The window's one tab is kept, and the address stands in the window's title alone. So the
    // window must not be dropped, and gets the title of its page instead.
    QJsonObject window{{"tabs", QJsonArray{Tab({Entry(O(4))}, 1)}},
                       {"selected", 1},
                       {"title", Q(E(1))},
                       {"closedId", 12}};
    session["_closedWindows"] = QJsonArray{window};
    WriteSession(profile.Clean(), session);
    EraseSessionFiles(profile.Path(), CAddressMatch::Addresses({E(1)}));
    EXPECT_EQ(ReadSession(profile.Clean())["_closedWindows"][0]["title"].toString().toStdString(),
              "Title of " + O(4));
}

// A closed window loses the tabs that name one, as Firefox's own erase does,
// with the same tab selected, or the one before it, naming the window; its
// closed tabs go one by one. The window goes once no tab is left.
TEST(SessionEraseTest, AClosedWindowKeepsItsOtherTabs) {
    // Both selections count from 1. The expected number includes 10 from the rest of the fixture:
    // the 11 of a site erase, less the tab of the closed window that is replaced here.
    struct CWindowCase {
        const char* name;
        std::vector<std::string> tabs; // a page each
        int selected;
        std::vector<std::string> left; // empty: the window goes
        int selectedLeft;
        long long removed; // 10 besides the window
    };
    // In the first case tab 2 is selected and erased, so the selection falls back to tab 1; with
    // closed tab 20 that makes 10 + 2 = 12. With three tabs and the first two erased there is none
    // before, and the selection stays 1, now on K(1). A window that loses all its tabs counts
    // once, whatever it held, which gives 11.
    const CWindowCase cases[] = {
        {"the selected tab", {K(1), E(1), O(1)}, 2, {K(1), O(1)}, 1, 12},
        {"a tab after the selected one", {K(1), O(1), E(1)}, 2, {K(1), O(1)}, 2, 12},
        {"a tab before the selected one", {E(1), K(1), O(1)}, 3, {K(1), O(1)}, 2, 12},
        {"the first, selected", {E(1), E(2), K(1)}, 1, {K(1)}, 1, 13},
        {"every tab", {E(1), E(2)}, 1, {}, 0, 11},
        {"none", {K(1), O(1)}, 2, {K(1), O(1)}, 2, 11},
    };
    for (const CWindowCase& c : cases) {
        CProfile profile;
        QJsonObject session = Session();
        QJsonArray tabs;
        for (const std::string& url : c.tabs)
            tabs.append(Tab({Entry(url)}, 1));
        // The title is that of the selected tab, as selected counts from 1. One of the two closed
        // tabs is on the erased site and one is not, so it shows whether they are judged one by
        // one.
        const QJsonObject window{{"tabs", tabs},
                                 {"selected", c.selected},
                                 {"title", Q("Title of " + c.tabs[c.selected - 1])},
                                 {"closedId", 12},
                                 {"_closedTabs", QJsonArray{Closed(20, Tab({Entry(E(3))}, 1)),
                                                            Closed(21, Tab({Entry(K(3))}, 1))}}};
        session["_closedWindows"] = QJsonArray{window};
        WriteSession(profile.Clean(), session);

        const CStoreOutcome outcome =
            EraseSessionFiles(profile.Path(), CAddressMatch::Site("erased.example"));
        EXPECT_EQ(outcome.removed, c.removed) << c.name;
        const QJsonArray closed = ReadSession(profile.Clean())["_closedWindows"].toArray();
        // Nothing is left to look into when the window went, so the checks on its content are
        // skipped.
        if (c.left.empty()) {
            EXPECT_TRUE(closed.isEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(closed.size(), 1) << c.name;
        const QJsonObject after = closed[0].toObject();
        std::vector<std::string> left;
        for (const QJsonValue& tab : after["tabs"].toArray())
            left.push_back(CurrentUrl(tab.toObject()));
        EXPECT_EQ(left, c.left) << c.name;
        EXPECT_EQ(after["selected"].toInt(), c.selectedLeft) << c.name;
        // The title has to follow the selection: when E(1) was selected and the selection fell
        // back to K(1), the window is named after K(1).
        EXPECT_EQ(after["title"].toString().toStdString(), "Title of " + c.left[c.selectedLeft - 1])
            << c.name;
        ASSERT_EQ(after["_closedTabs"].toArray().size(), 1) << c.name;
        EXPECT_EQ(after["_closedTabs"][0]["closedId"].toInt(), 21) << c.name;
    }
}

// Sessions older than Firefox 150 name a split view by a text.
TEST(SessionEraseTest, ASplitViewNamedByATextIsUndoneToo) {
    CProfile profile;
    QJsonObject session = Session();
    QJsonObject erased = Tab({Entry(E(9))}, 1);
    QJsonObject kept = Tab({Entry(K(6))}, 1);
    // The two tabs share one id, here a text and not a number, so the eraser has to compare ids of
    // either type.
    erased["splitViewId"] = "1706789123456-42";
    kept["splitViewId"] = "1706789123456-42";
    // The second view has no tab in this group and must stay listed. That shows that just the view
    // that lost a tab is taken out, and not the whole list.
    const QJsonObject group{
        {"id", "g3"},
        {"tabs", QJsonArray{Closed(30, erased), Closed(31, kept)}},
        {"splitViews", QJsonArray{QJsonObject{{"id", "1706789123456-42"}, {"numberOfTabs", 2}},
                                  QJsonObject{{"id", "1706789123456-43"}, {"numberOfTabs", 2}}}}};
    // Objects and lists taken out of a QJsonObject are copies, so the changed window has to be put
    // back into the list, and the list back into the session.
    QJsonObject window = session["windows"][0].toObject();
    window["closedGroups"] = QJsonArray{group};
    QJsonArray windows = session["windows"].toArray();
    windows[0] = window;
    session["windows"] = windows;
    WriteSession(profile.Clean(), session);

    EraseSessionFiles(profile.Path(), CAddressMatch::Site("erased.example"));
    const QJsonObject after =
        ReadSession(profile.Clean())["windows"][0]["closedGroups"][0].toObject();
    ASSERT_EQ(after["tabs"].toArray().size(), 1);
    EXPECT_FALSE(after["tabs"][0]["state"].toObject().contains("splitViewId"));
    EXPECT_EQ(after["splitViews"].toArray(),
              (QJsonArray{QJsonObject{{"id", "1706789123456-43"}, {"numberOfTabs", 2}}}));
}

// The value at path ("windows/0/tabs/0/index": names and list positions)
// replaced.
QJsonValue Replaced(const QJsonValue& at, QStringList path, const QJsonValue& value) {
    // With no steps left, the value takes the place of what was there. Each level above then puts
    // the changed copy back into its own copy and returns it, so the original stays as it was.
    if (path.isEmpty())
        return value;
    // The path is passed by value, so each level uses up its own copy.
    const QString step = path.takeFirst();
    bool isPosition = false;
    const int position = step.toInt(&isPosition);
    // A step that reads as a number is a list position, which must exist already. In
    // "windows/1/selected", 1 picks the second window and the other two are names.
    if (isPosition) {
        QJsonArray array = at.toArray();
        array[position] = Replaced(array[position], path, value);
        return array;
    }
    QJsonObject object = at.toObject();
    // A name that does not exist yet is created here. The cases that add "extension", "notes" or
    // "global/ext" depend on it.
    object[step] = Replaced(object[step], path, value);
    return object;
}

// One change to the fixture: what is put at which path, and a part of the reason the eraser should
// give for refusing the file.
struct CFormCase {
    const char* name;
    const char* path;
    QJsonValue value;
    const char* why; // empty: erased as any other file
};

// Values of a type Firefox does not write where the eraser looks, and
// erased addresses where it does not look.
std::vector<CFormCase> FormCases() {
    // An object holding an erased address. Put where a list or a text belongs, it would be a trace
    // the eraser cannot reach in the usual way, so the file must be refused and not reported as
    // done.
    const QJsonObject namesErased{{"url", Q(E(1))}};
    // The paths are written with slashes and the reasons as the eraser spells them:
    // "windows/0/tabs/0/index" is windows[0].tabs[0].index. The three cases without a reason must
    // go through. One of them names E(4), which stays in the file anyway as an open page.
    return {
        {"windowsText", "windows", "windows", "windows is not a list"},
        {"windowsNumber", "windows", 3, "windows is not a list"},
        {"windowsNull", "windows", QJsonValue::Null, "windows is not a list"},
        {"windowText", "windows/1", "window", "windows[1] is not an object"},
        {"entriesObject", "windows/0/tabs/0/entries", namesErased,
         "windows[0].tabs[0].entries is not a list"},
        {"indexText", "windows/0/tabs/0/index", "3", "windows[0].tabs[0].index is not a whole"},
        {"indexFraction", "windows/0/tabs/0/index", 2.5, "windows[0].tabs[0].index is not a whole"},
        {"urlObject", "windows/0/tabs/0/entries/1/url", namesErased,
         "windows[0].tabs[0].entries[1].url is not a text"},
        {"framesObject", "windows/0/tabs/1/entries/1/children", namesErased,
         "windows[0].tabs[1].entries[1].children is not a list"},
        {"closedTabStateList", "windows/0/_closedTabs/0/state", QJsonArray{namesErased},
         "windows[0]._closedTabs[0].state is not an object"},
        {"selectedText", "windows/1/selected", "1", "windows[1].selected is not a whole"},
        {"closedWindowsNull", "_closedWindows", QJsonValue::Null, "_closedWindows is not a list"},
        {"groupTabsObject", "savedGroups/0/tabs", namesErased, "savedGroups[0].tabs is not a list"},
        {"cookiesObject", "cookies", namesErased, "cookies is not a list"},
        {"lastSessionList", "lastSessionState", QJsonArray{namesErased},
         "lastSessionState is not an object"},
        {"lastSessionWindowsText", "lastSessionState/windows", Q(E(1)),
         "lastSessionState.windows is not a list"},
        {"globalText", "global", Q(E(1)), "global is not an object"},
        {"globalValueObject", "global/ext", namesErased, "global.ext is not a text"},
        {"unknownMember", "extension", namesErased, "names an erased address in a part"},
        {"unknownText", "notes", Q("see " + E(2)), "names an erased address in a part"},
        // Where the form is known, or what stays anyway: erased as usual.
        {"globalValue", "global/ext", Q("{\"last\":\"" + E(1) + "\"}"), ""},
        {"keptPageNamed", "notes", Q(E(4)), ""},
        {"emptyTab", "windows/1/tabs/0", QJsonObject{{"entries", QJsonArray()}, {"index", 0}}, ""},
    };
}

class SessionFormTest : public ::testing::TestWithParam<CFormCase> {};

TEST_P(SessionFormTest, AFileOfAnotherFormIsLeftAsItIsAndNamed) {
    const CFormCase& c = GetParam();
    CProfile profile;
    // An ordinary session lies beside the changed one, to show that a refused file does not keep
    // the others from being erased.
    WriteSession(profile.Clean(), Session());
    const std::string path = profile.Backup("recovery.jsonlz4");
    WriteSession(path, Replaced(Session(), QString(c.path).split('/'), c.value).toObject());
    const std::string bytes = ReadBytes(path);

    const CStoreOutcome outcome =
        EraseSessionFiles(profile.Path(), CAddressMatch::Site("erased.example"));
    EXPECT_EQ(ReadJson(profile.Clean()).find(E(1)), std::string::npos);
    // An empty reason means the file is erased like the ordinary one, and the checks for a refused
    // file below do not apply.
    if (!*c.why) {
        EXPECT_EQ(outcome.state, StoreState::Changed) << outcome.error;
        EXPECT_EQ(ReadJson(path).find(E(1)), std::string::npos);
        return;
    }
    EXPECT_EQ(ReadBytes(path), bytes);
    // One file left decides the state, even though the other was changed.
    EXPECT_EQ(outcome.state, StoreState::Left);
    ASSERT_EQ(outcome.left.size(), 1u);
    // Asks whether both paths lead to the same file, so a different spelling of the path does not
    // matter.
    EXPECT_TRUE(fs::equivalent(U8(outcome.left[0]), U8(path)));
    EXPECT_NE(outcome.error.find(c.why), std::string::npos) << outcome.error;
    // The 11 all come from the ordinary file. What was found in the refused one before it was
    // given up must not be counted.
    EXPECT_EQ(outcome.removed, 11);
}

INSTANTIATE_TEST_SUITE_P(Forms, SessionFormTest, ::testing::ValuesIn(FormCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The files ----------------------------------------------------------

TEST(SessionFilesTest, EveryFileFirefoxReadsIsErased) {
    CProfile profile;
    // One file in the profile folder and four in the backups folder. The last has a number behind
    // its extension, so matching on the ending alone would miss it.
    const std::vector<std::string> files = {
        profile.Clean(), profile.Backup("recovery.jsonlz4"), profile.Backup("recovery.baklz4"),
        profile.Backup("previous.jsonlz4"), profile.Backup("upgrade.jsonlz4-20250101010101")};
    for (const std::string& file : files)
        WriteSession(file, Session());
    // Holds an erased address but has no session file's name, so it must stay untouched.
    const std::string other = profile.Backup("notes.txt");
    WriteBytes(other, "https://erased.example/e1.html");

    const CStoreOutcome outcome =
        EraseSessionFiles(profile.Path(), CAddressMatch::Site("erased.example"));
    EXPECT_EQ(outcome.state, StoreState::Changed);
    // Each file is counted on its own, although all five hold the same session: 5 times 11 is 55.
    EXPECT_EQ(outcome.removed, 11 * static_cast<long long>(files.size()));
    for (const std::string& file : files)
        EXPECT_EQ(ReadJson(file).find(E(1)), std::string::npos) << file;
    EXPECT_EQ(ReadBytes(other), "https://erased.example/e1.html");
}

TEST(SessionFilesTest, AProfileWithoutSessionFilesIsMissing) {
    CProfile profile;
    // The backups folder exists and is not empty, but holds no session file. The second half of
    // the test uses a folder that does not even have a backups folder. Both must give Missing and
    // not an error.
    WriteBytes(profile.Backup("notes.txt"), "text");
    const CStoreOutcome outcome =
        EraseSessionFiles(profile.Path(), CAddressMatch::Site("x.example"));
    EXPECT_EQ(outcome.state, StoreState::Missing);
    EXPECT_EQ(outcome.removed, 0);
    EXPECT_TRUE(outcome.left.empty());
    const CScratchDir empty;
    EXPECT_EQ(EraseSessionFiles(empty.Path(), CAddressMatch::Site("x.example")).state,
              StoreState::Missing);
}

TEST(SessionFilesTest, AFileWithoutAMatchIsNotRewritten) {
    CProfile profile;
    WriteSession(profile.Clean(), Session());
    const std::string bytes = ReadBytes(profile.Clean());
    // The time is set back by 400 days, so that a rewrite shows clearly however coarse the clock
    // of the file system is.
    const auto old = fs::last_write_time(U8(profile.Clean())) - std::chrono::hours(24 * 400);
    fs::last_write_time(U8(profile.Clean()), old);
#ifndef _WIN32
    // The time alone could be copied onto a new file. The inode number cannot, so an equal one
    // proves that the file was not replaced.
    struct stat before {};
    ASSERT_EQ(stat(profile.Clean().c_str(), &before), 0);
#endif

    const CStoreOutcome outcome = EraseSessionFiles(
        profile.Path(), CAddressMatch::Addresses({"https://absent.example/x.html"}));
    EXPECT_EQ(outcome.state, StoreState::Unchanged);
    EXPECT_EQ(outcome.removed, 0);
    EXPECT_EQ(ReadBytes(profile.Clean()), bytes);
    EXPECT_EQ(fs::last_write_time(U8(profile.Clean())), old);
#ifndef _WIN32
    struct stat after {};
    ASSERT_EQ(stat(profile.Clean().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
#endif
}

#ifndef _WIN32
TEST(SessionFilesTest, ARewrittenFileKeepsItsMode) {
    // The mode is set with chmod, on which the umask has no effect, so each of the three is
    // exactly what the file has before the erase.
    for (const mode_t mode : {0600, 0640, 0644}) {
        CProfile profile;
        WriteSession(profile.Clean(), Session());
        ASSERT_EQ(chmod(profile.Clean().c_str(), mode), 0);
        struct stat before {};
        ASSERT_EQ(stat(profile.Clean().c_str(), &before), 0);
        EraseSessionFiles(profile.Path(), CAddressMatch::Site("erased.example"));
        struct stat info {};
        ASSERT_EQ(stat(profile.Clean().c_str(), &info), 0);
        // st_mode also holds the type of the file, and the mask leaves the permission bits.
        EXPECT_EQ(info.st_mode & 07777, mode);
        // A new file took the old one's name: it was never written in place.
        EXPECT_NE(info.st_ino, before.st_ino);
        EXPECT_EQ(ReadJson(profile.Clean()).find(E(1)), std::string::npos);
        // The folder must list its two entries and no more, so the copy used for the rewrite has
        // not stayed behind.
        EXPECT_EQ(ListFolder(profile.Path()), std::string(BACKUPS) + " " + SESSION_FILE + " ");
    }
}
#endif

// A session that names an erased address, written in JSON text of its own.
std::string JsonWith(const std::string& value) {
    // The value is pasted in as it stands, which allows JSON that Qt itself would not write. The
    // first page is erased and the second is open, so an erase that accepts the file counts one
    // and moves the index from 2 to 1.
    return "{\"windows\":[{\"tabs\":[{\"entries\":[{\"url\":\"" + E(1) + "\"},{\"url\":\"" + K(1) +
           "\"}],\"index\":2,\"value\":" + value + "}]}]}";
}

struct CBadFile {
    const char* name;
    std::string bytes;
    const char* why; // a part of the reason given
};

std::vector<CBadFile> BadFiles() {
    // Every case holds an erased address or is made from a file that does, so being left alone
    // cannot come from having nothing to erase. The empty file is the exception.
    const std::string good = Text(MakeMozLz4(Bytes(JsonWith("1"))));
    // Keeps the 12 bytes of magic and size and replaces the block with one that announces 541
    // literals and brings one.
    const std::string damaged = good.substr(0, 12) + "\xF0\xFF\xFF\x10"
                                                     "a";
    const auto moz = [](const std::string& json) { return Text(MakeMozLz4(Bytes(json))); };
    // The reasons follow the order in which a file is read: first the magic, then the block, then
    // the JSON, and last whether its values can be written back unchanged. Qt would write
    // 0.10000000000000001 as 0.1 and keep one of two members with the same name, so such files are
    // refused, although their JSON is valid.
    return {
        {"damaged", damaged, "damaged"},
        {"cut", good.substr(0, good.size() - 3), "damaged"},
        {"notMozLz4", JsonWith("1"), "not a mozLz4 file"},
        {"empty", "", "not a mozLz4 file"},
        {"badJson", moz(JsonWith("1").substr(1)), "not a session"},
        {"notAnObject", moz("[" + JsonWith("1") + "]"), "not a session"},
        {"hugeSize", good.substr(0, 8) + std::string("\xF0\xFF\xFF\xFF", 4) + good.substr(12),
         "damaged"},
        // Values Qt would write otherwise.
        {"beyondInt64", moz(JsonWith("9223372036854775808")), "exactly"},
        {"negativeZero", moz(JsonWith("-0")), "exactly"},
        {"longFraction", moz(JsonWith("0.10000000000000001")), "exactly"},
        {"twiceTheSameKey", moz(JsonWith("{\"a\":1,\"a\":2}")), "exactly"},
    };
}

class SessionBadFileTest : public ::testing::TestWithParam<CBadFile> {};

TEST_P(SessionBadFileTest, IsLeftAsItIsAndTheOthersAreDone) {
    const CBadFile& bad = GetParam();
    CProfile profile;
    // The good file is there to be erased in the same run, and supplies the 11 expected below.
    WriteSession(profile.Clean(), Session());
    const std::string path = profile.Backup("recovery.jsonlz4");
    WriteBytes(path, bad.bytes);

    const CStoreOutcome outcome =
        EraseSessionFiles(profile.Path(), CAddressMatch::Site("erased.example"));
    // Compared byte for byte, since a file that cannot be read must not be rewritten in part
    // either.
    EXPECT_EQ(ReadBytes(path), bad.bytes);
    EXPECT_EQ(outcome.state, StoreState::Left);
    ASSERT_EQ(outcome.left.size(), 1u);
    EXPECT_TRUE(fs::equivalent(U8(outcome.left[0]), U8(path)));
    EXPECT_NE(outcome.error.find(bad.why), std::string::npos) << outcome.error;
    EXPECT_EQ(outcome.removed, 11);
    EXPECT_EQ(ReadJson(profile.Clean()).find(E(1)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, SessionBadFileTest, ::testing::ValuesIn(BadFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SessionFilesTest, ValuesQtKeepsAreWrittenBackExactly) {
    CProfile profile;
    // The limits of what is kept: a whole number past 2^53, the lowest 64-bit integer, the
    // smallest and the largest double, and texts with half of a surrogate pair. The values one
    // step further, such as 9223372036854775808, are among the bad files.
    const std::vector<std::string> values = {"1797482716693",
                                             "9007199254740993",
                                             "-9223372036854775808",
                                             "0.30000000000000004",
                                             "5e-324",
                                             "1.7976931348623157e+308",
                                             "1e+21",
                                             "\"\\ud800 lone\"",
                                             "\"\\ud83d\\ude00 \\u0000 \\u001f \\\" \\\\ é\"",
                                             "\"\\uDC00 upper\""};
    // Each value gets a file of its own, so one that is refused shows up by itself and does not
    // hide the others.
    for (size_t i = 0; i < values.size(); ++i)
        WriteBytes(profile.Backup("previous" + std::to_string(i) + ".jsonlz4"),
                   Text(MakeMozLz4(Bytes(JsonWith(values[i])))));

    const CStoreOutcome outcome =
        EraseSessionFiles(profile.Path(), CAddressMatch::Site("erased.example"));
    EXPECT_TRUE(outcome.left.empty()) << outcome.error;
    // One erased page in each of the ten files.
    EXPECT_EQ(outcome.removed, static_cast<long long>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        const QJsonObject session =
            ReadSession(profile.Backup("previous" + std::to_string(i) + ".jsonlz4"));
        const QJsonValue written = session["windows"][0]["tabs"][0]["value"];
        // The expected value is parsed from the same text, wrapped in a list because a document
        // must be a list or an object. Values are compared and not spellings, since the same
        // number can be written in more than one way.
        const QJsonValue meant =
            QJsonDocument::fromJson(Bytes("[" + values[i] + "]")).array().first();
        EXPECT_EQ(written, meant) << values[i];
        EXPECT_EQ(session["windows"][0]["tabs"][0]["index"].toInt(), 1);
    }
    // Integers are written with every digit.
    EXPECT_NE(ReadJson(profile.Backup("previous1.jsonlz4")).find("9007199254740993"),
              std::string::npos);
}

// Every file left is named, each with its reason.
TEST(SessionFilesTest, EveryFileLeftIsNamed) {
    CProfile profile;
    WriteSession(profile.Clean(), Session());
    std::vector<std::string> bad;
    // Empty files and files of plain text take turns. Both lack the magic, so both are refused for
    // the same reason.
    for (int i = 0; i < 13; ++i) {
        bad.push_back(profile.Backup("previous" + std::to_string(i) + ".jsonlz4"));
        WriteBytes(bad.back(), i % 2 ? "not mozLz4" : "");
    }
    // Packed correctly and valid JSON, but a list and not an object, so it gets past the first
    // checks and is refused for another reason than the rest.
    WriteBytes(profile.Backup("recovery.baklz4"), Text(MakeMozLz4("[]")));

    const CStoreOutcome outcome =
        EraseSessionFiles(profile.Path(), CAddressMatch::Site("erased.example"));
    EXPECT_EQ(outcome.state, StoreState::Left);
    EXPECT_EQ(outcome.removed, 11);
    // Thirteen bad files and the one with the list. The two vectors belong together by position,
    // so both sizes must be right before the loop below pairs them.
    ASSERT_EQ(outcome.left.size(), 14u);
    ASSERT_EQ(outcome.why.size(), 14u);
    // A set, because the order in which the files are reported is not part of what is tested.
    std::set<std::string> named(outcome.left.begin(), outcome.left.end());
    for (const std::string& file : bad)
        EXPECT_EQ(named.count(file), 1u) << file;
    EXPECT_EQ(named.count(profile.Backup("recovery.baklz4")), 1u);
    for (size_t i = 0; i < outcome.left.size(); ++i) {
        const bool session = outcome.left[i] == profile.Backup("recovery.baklz4");
        EXPECT_EQ(outcome.why[i], session ? "not a session: no object" : "not a mozLz4 file")
            << outcome.left[i];
    }
}

// A rewrite cut short (a kill, a power cut) leaves its copy beside the file,
// by its name, ".veltrane-" and six letters or digits; the next erase
// removes such copies, and nothing else.
TEST(SessionFilesTest, LeftoversOfARewriteCutShortGo) {
    CProfile profile;
    WriteSession(profile.Clean(), Session());
    // For the names in the backups folder the session file itself does not exist here. A leftover
    // must go all the same, since the cut may have come before there was anything else.
    const std::vector<std::string> leftovers = {
        profile.Clean() + ".veltrane-AbCd3f", profile.Backup("recovery.jsonlz4.veltrane-qWeRtY"),
        profile.Backup("recovery.baklz4.veltrane-ZZZZZZ"),
        profile.Backup("upgrade.jsonlz4-20250101010101.veltrane-xYz0bC"),
        profile.Backup("sessionstore.jsonlz4.veltrane-AbCdEf")};
    for (const std::string& leftover : leftovers)
        WriteBytes(leftover, "mozLz40");
    // A user's copy named as another program's temporary file stays too.
    const std::vector<std::string> others = {
        profile.Clean() + ".veltrane-AbCdE",
        profile.Clean() + ".veltrane-AbCdEfG",
        profile.Clean() + ".veltrane-AbC.Ef",
        profile.Clean() + ".AbCdEf",
        profile.Backup("recovery.jsonlz4.backup"),
        profile.Clean() + ".tmp",
        profile.Backup("notes.txt.veltrane-AbCdEf"),
        profile.Path() + SEPARATOR + "recovery.jsonlz4.veltrane-AbCdEf",
        profile.Path() + SEPARATOR + "prefs.js.veltrane-AbCdEf"};
    for (const std::string& other : others)
        WriteBytes(other, "mozLz40");
    // Its name fits the pattern in full, but it is a folder, and only files may go.
    fs::create_directory(U8(profile.Backup("previous.jsonlz4.veltrane-FolDer")));
#ifndef _WIN32
    const CScratchDir elsewhere;
    WriteBytes(elsewhere.File("target"), "kept");
    // A link with a fitting name must stay as well, and so must the file it leads to.
    fs::create_symlink(U8(elsewhere.File("target")),
                       U8(profile.Backup("previous.jsonlz4.veltrane-LinkAb")));
#endif

    const CStoreOutcome outcome =
        EraseSessionFiles(profile.Path(), CAddressMatch::Site("erased.example"));
    EXPECT_EQ(outcome.state, StoreState::Changed) << outcome.error;
    // The leftovers are not counted as removed: the 11 are those of the one session.
    EXPECT_EQ(outcome.removed, 11);
    // The status is that of the name itself and not of what it may lead to, so exists() is false
    // only when nothing of that name is left.
    for (const std::string& leftover : leftovers)
        EXPECT_FALSE(fs::exists(fs::symlink_status(U8(leftover)))) << leftover;
    for (const std::string& other : others)
        EXPECT_EQ(ReadBytes(other), "mozLz40") << other;
    EXPECT_TRUE(fs::is_directory(U8(profile.Backup("previous.jsonlz4.veltrane-FolDer"))));
#ifndef _WIN32
    EXPECT_TRUE(fs::is_symlink(U8(profile.Backup("previous.jsonlz4.veltrane-LinkAb"))));
    EXPECT_EQ(ReadBytes(elsewhere.File("target")), "kept");
#endif
}

#ifndef _WIN32
TEST(SessionFilesTest, ALinkIsNotFollowed) {
    CProfile profile;
    const CScratchDir elsewhere;
    const std::string target = elsewhere.File("outside.jsonlz4");
    // The link leads to a perfect session full of matches, so being left alone cannot come from
    // its content.
    WriteSession(target, Session());
    const std::string bytes = ReadBytes(target);
    fs::create_symlink(U8(target), U8(profile.Clean()));

    const CStoreOutcome outcome =
        EraseSessionFiles(profile.Path(), CAddressMatch::Site("erased.example"));
    // The link is reported as left by its own path and is not passed over as missing, so the
    // caller learns that something was not erased.
    EXPECT_EQ(outcome.state, StoreState::Left);
    EXPECT_EQ(outcome.left, std::vector<std::string>{profile.Clean()});
    EXPECT_EQ(ReadBytes(target), bytes);
}
#endif

// ---- A file Firefox ESR wrote -------------------------------------------

// sessionstore-backups/recovery.jsonlz4 of firefox-esr --headless on a new
// profile: a tab that went from /s1 to /s2, and a tab /s2 opened and closed.
constexpr const char* FIREFOX_RECOVERY[] = {
    "bW96THo0MACDDgAA8AF7InZlcnNpb24iOlsic2VzCwDyDXJlc3RvcmUiLDFdLCJ3aW5kb3dzIjpb",
    "eyJ0YWIJAGJlbnRyaWUMAPGXdXJsIjoiaHR0cDovLzEyNy4wLjAuMTo4NzY2L3MxIiwidGl0bGUi",
    "OiJTdGFydCIsImNhY2hlS2V5IjowLCJJRCI6OSwiZG9jc2hlbGxVVUlEIjoiezNhM2U1Yjc5LWRm",
    "YmUtNDM5YS04MDNiLTAyN2ZiMjJmNmE1ZX0iLCJyZXN1bHRQcmluY2lwYWxVUkkiOm51bGwsImhh",
    "c1VzZXJJbnRlcmFjdOIA9QJmYWxzZSwidHJpZ2dlcmluZzkA8QZfYmFzZTY0Ijoie1wiM1wiOnt9",
    "fSKXAOBJZGVudGlmaWVyIjoxMD0AdWFuc2llbnRPAKFuYXZpZ2F0aW9u1QDwFyJ7NWUzMmE4YWUt",
    "N2M4Mi00N2I4LWIyNDgtODc0ZTk4ZmI3NWYxXgAGOQAgSWQ4AP8ZOTM5YWI5ODMtMDIzMi00NWE2",
    "LWE5M2QtNTRlYzk3ZmY4NTFmfSJ9LHQBDBgydAFfZWNvbmR1AQEAzAAPdgEnQGZlcnJdAfYMZm8i",
    "OiJCQm9TbnhET1M5cW1EZUFub20xZTBBAQAUdwsAMEVZQgsA8BNHR2gwZEhBNkx5OHhNamN1TUM0",
    "d0xqRTZPRGMyTmk5ek1RJgAQZwUAQEFBUUUGAPAAWWFIUjBjRG92THpFeU55MAD/A0F1TVRvNE56",
    "WTJMM014QVFFPRACChRw6wGZVG9Jbmhlcml09AEQMfQBf1wiMFwiOlzNAgYhXCIWAg9bAigPZwAZ",
    "0HBvbGljeUNvbnRhaW5/AvAHInlkcUdYc1BYU3FHaWNROVhId0U4TR8BAwIAB2kBABIA8EtDQVFu",
    "WjdScmwxRUFFditBbnpya2oyYXdkWXlBSWJKZElycVVjRnVMYW9QVDJBZDZVY3RDQU5CSFRrNWtB",
    "RUV1Zy9VQ1NCenBVYlhoUE1KRTZ1SEdCTWdqR0FeAMBnQUFJajRBQUFCUUGxAfADQmhvZEhSd09p",
    "OHZNVEkzTGpB2QGxeE9qZzNOall2Y3rJAQECAAEGAiBBYwwAEE8FACBCLwEAEDgLABBICgARL8kA",
    "ASAAEEoVABBGYAARQeoAEFYQABBBIAAgQlULAAFLABFGLAIQSRAAFldAABFECwAAFQAgRmYLAAFg",
    "ABBWCgAmL3eMAP8EQUFBbWV5SXhJanA3SWpBaU9pSsgADTNpZljfAvEcVWdTL3pJYi8wSTdsL3hB",
    "cFdsdHJTSklFdjh5Ry85Q081ZjhRS1ZwYmEwaWoAAcgAAakCDFoEHzFaBBL/FTQ5NTI1YWQyLTU2",
    "YmMtNDBlZi05OWU4LWJiMDU0ZjMwODU5YVoEAfAUOGFjMzIxZGYtMjNhYy00YWQ0LWE1MWMtMzQ2",
    "M2MzODI0NDhaBPUXXSwibGFzdEFjY2Vzc2VkIjoxNzk3NDgzMDkxNTUzLCJoaWRkZW75BKRzZWFy",
    "Y2hNb2RldQVAdXNlcrECMGV4dNMEsDAsImF0dHJpYnV0LQbyCXt9LCJpbmRleCI6MiwicmVxdWVz",
    "dGVkSRMAczAsImltYWdMAJB9XSwiZ3JvdXBlBqddLCJjbG9zZWRHEgBhc2VsZWN0pgAyLCJfIAAU",
    "VKEGf3N0YXRlIjqqBhcYY6oGEUNtAA82BQIRMbsBCawG8RRlZTA5NzQ2OC1iMzkzLTQ3MTItYjNl",
    "MC05NGExOTZiYTU2ZZUBDzYFTQEFAwEFAA82BRUfeTYFUR8yNgVTBGcADzYFvQHWBAECAAHrBA82",
    "BaYfSTYFQR8yNgUS8RRmNWRiY2VmMi1hMmZkLTQ4ZmUtOGY2ZS0zNTdjYjNlZjc0ZqEDDJAJ/xUy",
    "N2JkMTU0OC00Y2EzLTRlODctYmNkYi0zYzU0NjI0MWIyMWE2BQlfODk1NDY2BTkQMUUEDzYFCgZu",
    "CwXEBAdVBQAeAxFzRwACLwUmQXTjBQCtABQ4GQBRSW5UYWJtBQDHBQJRC3Fzb3VyY2VXDwwAFgAD",
    "GgwQMCcFATAFABUAEDC4BRBfRQYCgAAERwAwQ291MgsiLTFiBgodAAA5AAJkAEVidXN5XwbzE2No",
    "cm9tZUZsYWdzIjoyMTY3NTQxNzU4LCJzcGxpdFZpZXccBvQVd2lkdGgiOjEyMjksImhlaWdodCI6",
    "NjkxLCJzY3JlZW5YIjo0DAASWQwAQWl6ZW24BoEibWF4aW1peu8FBBcAk0JlZm9yZU1pbhoADCYA",
    "UGRlYmFyXgZgY29tbWFuIQCnIiwicGFuZWxPcCEH8whib29rbWFya3NFeHBhbmRlZEZvbGRlcrcA",
    "hGxhdW5jaGVyHQAF+QAEGQBQVmlzaWI7DQG4DAA9BzJzQUmBAQMUADMsIno+BxAxeQEEEwcEJAAG",
    "GQcCEgADeQA6c2F2SwdEbWF4U1QBAI0BEDBLAAELDgDlAADOATFVcGRRBwgRCABUAQDTDTdUaW0a",
    "AFA4MTE4MKgCkGNlbnRDcmFzaPsHojB9LCJnbG9iYWwHCMBjb29raWVzIjpbXX0=",
};

QByteArray FirefoxRecovery() {
    QByteArray base64;
    // The pieces are joined before decoding, because the base64 is one text that was split to fit
    // the lines.
    for (const char* line : FIREFOX_RECOVERY)
        base64 += line;
    return QByteArray::fromBase64(base64);
}

// The start of both addresses in the recorded session. The tests add "s1" or "s2" to it.
constexpr char PAGE[] = "http://127.0.0.1:8766/";

TEST(FirefoxSessionTest, ItsFileIsReadAndWrittenBackReadable) {
    CProfile profile;
    const std::string path = profile.Backup("recovery.jsonlz4");
    WriteBytes(path, Text(FirefoxRecovery()));
    const std::string s1 = std::string(PAGE) + "s1";

    // 1. Read whole: nothing to erase leaves it as it is.
    ASSERT_NE(ReadJson(path).find(s1), std::string::npos);
    // An address the file does not hold: the eraser has to read and judge the file in full, and
    // then leave its bytes alone.
    CStoreOutcome outcome =
        EraseSessionFiles(profile.Path(), CAddressMatch::Addresses({"http://absent.example/"}));
    EXPECT_EQ(outcome.state, StoreState::Unchanged) << outcome.error;
    EXPECT_EQ(ReadBytes(path), Text(FirefoxRecovery()));

    // 2. The first page goes, and every field that named it; the closed tab
    // stays. Qt writes back every value Firefox wrote.
    outcome = EraseSessionFiles(profile.Path(), CAddressMatch::Addresses({s1}));
    EXPECT_EQ(outcome.state, StoreState::Changed);
    // One page was removed. The fields of the second page that named it are cleared too, but add
    // nothing to the number.
    EXPECT_EQ(outcome.removed, 1);
    const QJsonObject session = ReadSession(path);
    const QJsonObject tab = session["windows"][0]["tabs"][0].toObject();
    EXPECT_EQ(EntryUrls(tab), std::vector<std::string>{std::string(PAGE) + "s2"});
    // The tab had two pages with the second one open, so the index goes from 2 to 1.
    EXPECT_EQ(tab["index"].toInt(), 1);
    // Includes what the base64 texts decode to, as the referrer of the second page holds the first
    // address in that form.
    EXPECT_EQ(AllTexts(path).find(s1), std::string::npos);
    EXPECT_EQ(ClosedIds(session), std::set<int>{0});

    // 3. The site: the closed tab goes, the open page stays.
    outcome = EraseSessionFiles(profile.Path(), CAddressMatch::Site("127.0.0.1"));
    // This erase works on the file the second step rewrote. The first page is already gone and the
    // open one may not go, so the closed tab is the one thing left to count.
    EXPECT_EQ(outcome.removed, 1);
    EXPECT_EQ(ClosedIds(ReadSession(path)), std::set<int>{});
    EXPECT_EQ(CurrentUrl(ReadSession(path)["windows"][0]["tabs"][0].toObject()),
              std::string(PAGE) + "s2");
}

} // namespace
