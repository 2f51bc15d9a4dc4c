// Real Firefox keeps pages of two sites in a profile of its own folders; the
// program forgets one site, or erases all history, as the window does, and
// Firefox then starts on what is left.
#include "FirefoxRun.h"
#include "HistoryFixtures.h"
#include "QtEventLoop.h"
#include "StandIn.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "rows/RowColumns.h"
#include "session/CHistorySession.h"
#include "stores/MozLz4.h"
#include "stores/ProfileFolders.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>

namespace fs = std::filesystem;

namespace {

[[maybe_unused]] const bool g_qt = (UseQtEventLoop("firefox_stores_test"), true);

// The site forgotten, under a public suffix of two labels, and its host shown.
constexpr char SITE[] = "example.co.uk";
constexpr char SITE_HOST[] = "www.example.co.uk";

// A page Firefox visits: the cookie it sets, and where it goes next (an
// address, "close" to close its tab, or nowhere).
struct CVisitPage {
    const char* url;
    const char* cookie;
    const char* next;
};
// Tab 1 goes from the site's pages to the other site, whose page is current
// at the end; tab 2 closes itself; tab 3 stays on the other site. Cookies
// without Max-Age live in the session files, the others in cookies.sqlite.
const CVisitPage VISITS[] = {
    {"http://www.example.co.uk/1", "www=1; Max-Age=86400", "http://shop.example.co.uk/2"},
    {"http://shop.example.co.uk/2", "shop=2", "http://other.test/a"},
    {"http://example.co.uk/3", "site=3; Domain=example.co.uk; Max-Age=86400", "close"},
    {"http://other.test/a", "kept=a; Max-Age=86400", ""},
    {"http://other.test/b", "session=b", ""},
};
const std::vector<std::string> FIRST_TABS = {"http://www.example.co.uk/1", "http://example.co.uk/3",
                                             "http://other.test/b"};
const std::vector<std::string> SITE_PAGES = {
    "http://www.example.co.uk/1", "http://shop.example.co.uk/2", "http://example.co.uk/3"};
const std::vector<std::string> OTHER_PAGES = {"http://other.test/a", "http://other.test/b"};
// Pages of the site visited after it is forgotten: not cached, setting nothing.
const std::vector<std::string> SITE_AGAIN = {"http://www.example.co.uk/again",
                                             "http://shop.example.co.uk/again"};

// Each page sends what its origin's local storage held, with the cookies it
// has, stores its own, and goes on.
std::string PageHtml(const std::string& next) {
    std::string then;
    if (next == "close")
        then = "window.close();";
    else if (!next.empty())
        then = "location.href = \"" + next + "\";";
    return "<html><head><title>Visited page</title><link rel=\"icon\" href=\"data:,\"></head>"
           "<body><script>addEventListener(\"load\", () => {"
           "const stored = localStorage.getItem(\"k\");"
           "localStorage.setItem(\"k\", \"stored\");"
           "sessionStorage.setItem(\"s\", \"stored\");"
           "fetch(\"/ping\" + location.pathname + \"?ls=\" + stored, {cache: \"no-store\"});"
           "setTimeout(() => { " +
           then + " }, 1000);});</script></body></html>";
}

// The server as Firefox's proxy: the pages by their whole address.
CPageAnswer VisitPage(const CPageRequest& request) {
    CPageAnswer answer;
    // No tunnel to anywhere.
    if (request.method != "GET") {
        answer.status = 403;
        return answer;
    }
    const std::string address = request.target.substr(0, request.target.find('?'));
    answer.headers = "Cache-Control: no-store\r\n";
    if (address.find("/ping/") != std::string::npos) {
        answer.type = "text/plain";
        return answer;
    }
    answer.body = PageHtml("");
    for (const CVisitPage& page : VISITS)
        if (address == page.url) {
            answer.headers =
                std::string("Set-Cookie: ") + page.cookie + "\r\nCache-Control: max-age=3600\r\n";
            answer.body = PageHtml(page.next);
        }
    return answer;
}

// The pings a page sent from the request numbered from on.
std::vector<CPageRequest> PingsOf(const std::vector<CPageRequest>& requests,
                                  const std::string& page, size_t from = 0) {
    const size_t path = page.find('/', page.find("://") + 3);
    const std::string ping = page.substr(0, path) + "/ping" + page.substr(path) + "?";
    std::vector<CPageRequest> pings;
    for (size_t i = from; i < requests.size(); ++i)
        if (requests[i].target.rfind(ping, 0) == 0)
            pings.push_back(requests[i]);
    return pings;
}

std::string Listed(const std::vector<CPageRequest>& requests, size_t from = 0) {
    std::string text;
    for (size_t i = from; i < requests.size(); ++i)
        text += "\n  " + requests[i].method + " " + requests[i].target + " [" + requests[i].cookie +
                "]";
    return text;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

// ---- Session files ----

QJsonObject SessionOf(const std::string& file) {
    QByteArray content;
    if (ReadMozLz4(QByteArray::fromStdString(ReadBytes(file)), content) != MozLz4Read::Done)
        return {};
    return QJsonDocument::fromJson(content).object();
}

struct CSessionTab {
    std::vector<std::string> urls; // of its entries
    int index = 0;                 // of the current one, from 1
    bool open = true;
    std::string Current() const {
        return index >= 1 && index <= static_cast<int>(urls.size()) ? urls[index - 1] : "";
    }
};

CSessionTab TabOf(const QJsonObject& tab, bool open) {
    CSessionTab read;
    read.open = open;
    read.index = tab.value("index").toInt();
    for (const QJsonValue& entry : tab.value("entries").toArray())
        read.urls.push_back(entry.toObject().value("url").toString().toStdString());
    return read;
}

void AddWindowTabs(const QJsonObject& window, bool open, std::vector<CSessionTab>& tabs) {
    for (const QJsonValue& tab : window.value("tabs").toArray())
        tabs.push_back(TabOf(tab.toObject(), open));
    for (const QJsonValue& closed : window.value("_closedTabs").toArray())
        tabs.push_back(TabOf(closed.toObject().value("state").toObject(), false));
}

// Every tab of the session: open ones, and those of closed tabs and windows.
std::vector<CSessionTab> SessionTabs(const std::string& file) {
    const QJsonObject session = SessionOf(file);
    std::vector<CSessionTab> tabs;
    for (const QJsonValue& window : session.value("windows").toArray())
        AddWindowTabs(window.toObject(), true, tabs);
    for (const QJsonValue& window : session.value("_closedWindows").toArray())
        AddWindowTabs(window.toObject(), false, tabs);
    return tabs;
}

std::string Described(const std::vector<CSessionTab>& tabs) {
    std::string text;
    for (const CSessionTab& tab : tabs) {
        text += std::string("\n  ") + (tab.open ? "open" : "closed") + " at " +
                std::to_string(tab.index) + ":";
        for (const std::string& url : tab.urls)
            text += " " + url;
    }
    return text;
}

std::set<std::string> OpenCurrentPages(const std::vector<CSessionTab>& tabs) {
    std::set<std::string> pages;
    for (const CSessionTab& tab : tabs)
        if (tab.open)
            pages.insert(tab.Current());
    return pages;
}

bool HasTab(const std::vector<CSessionTab>& tabs, const std::vector<std::string>& urls, bool open) {
    return std::any_of(tabs.begin(), tabs.end(), [&](const CSessionTab& tab) {
        return tab.open == open && tab.urls == urls && tab.Current() == urls.back();
    });
}

// ---- What names an address ----

// The origin of an address: "http://host".
std::string OriginOf(const std::string& url) {
    return url.substr(0, url.find('/', url.find("://") + 3));
}

// Whether a text of a session file names needle, once what the open tabs'
// current pages keep is set aside: their addresses, and their origins as
// whole values. Base64 texts are read for what they stand for too.
bool SessionTextNames(const QString& value, const std::string& needle,
                      const std::set<std::string>& kept) {
    const auto names = [&](std::string text) {
        if (kept.count(text))
            return false;
        for (const std::string& url : kept)
            for (size_t at = text.find(url); at != std::string::npos; at = text.find(url, at))
                text.erase(at, url.size());
        return text.find(needle) != std::string::npos;
    };
    const QByteArray text = value.toUtf8();
    const auto decoded =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    return names(text.toStdString()) || (decoded && names(decoded.decoded.toStdString()));
}

void SessionNamings(const QJsonValue& value, const std::string& path, const std::string& needle,
                    const std::set<std::string>& kept, std::vector<std::string>& found) {
    if (value.isString() && SessionTextNames(value.toString(), needle, kept))
        found.push_back(path + " = " + value.toString().left(120).toStdString());
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            SessionNamings(array[i], path + "/" + std::to_string(i), needle, kept, found);
    }
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string key = path + "/" + it.key().toStdString();
        if (SessionTextNames(it.key(), needle, kept))
            found.push_back(key);
        SessionNamings(it.value(), key, needle, kept, found);
    }
}

// Where a session file names needle beyond its open tabs' current pages.
std::vector<std::string> SessionFileNamings(const std::string& file, const std::string& needle) {
    std::set<std::string> kept;
    for (const std::string& page : OpenCurrentPages(SessionTabs(file))) {
        kept.insert(page);
        kept.insert(OriginOf(page));
    }
    std::vector<std::string> found;
    SessionNamings(SessionOf(file), "", needle, kept, found);
    return found;
}

// Whether bytes name text: as UTF-8, UTF-16, or reversed as places.sqlite
// keeps hosts.
bool BytesName(const std::string& bytes, const std::string& text) {
    std::string utf16;
    for (const char c : text)
        utf16 += std::string(1, c) + '\0';
    return bytes.find(text) != std::string::npos ||
           bytes.find(std::string(text.rbegin(), text.rend())) != std::string::npos ||
           bytes.find(utf16) != std::string::npos;
}

// The files and folders under folder whose name or content names text; a
// session file by what it holds beyond its open tabs' current pages.
std::vector<std::string> FilesNaming(const std::string& folder, const std::string& text) {
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string path = it->path().string();
        const std::string shown = path.substr(folder.size() + 1);
        if (shown.find(text) != std::string::npos) {
            found.push_back(shown);
            continue;
        }
        if (!it->is_regular_file(ec) || it->is_symlink(ec))
            continue;
        const std::string bytes = ReadBytes(path);
        QByteArray content;
        if (ReadMozLz4(QByteArray::fromStdString(bytes), content) == MozLz4Read::Done) {
            if (!QJsonDocument::fromJson(content).isObject()) {
                if (BytesName(content.toStdString(), text))
                    found.push_back(shown + " (decompressed)");
                continue;
            }
            for (const std::string& where : SessionFileNamings(path, text))
                found.push_back(shown + ": " + where);
        } else if (BytesName(bytes, text)) {
            found.push_back(shown);
        }
    }
    return found;
}

// ---- Stores ----

const char* StateName(StoreState state) {
    switch (state) {
    case StoreState::Missing:
        return "missing";
    case StoreState::Unchanged:
        return "unchanged";
    case StoreState::Changed:
        return "changed";
    case StoreState::Left:
        return "left";
    }
    return "?";
}

std::string Described(const std::vector<CStoreOutcome>& stores) {
    std::string text;
    for (const CStoreOutcome& store : stores) {
        text += std::string("\n  ") + StoreName(store.store) + ": " + StateName(store.state) +
                ", " + std::to_string(store.removed) + " removed";
        for (const std::string& left : store.left)
            text += ", left " + left;
        if (!store.error.empty())
            text += " (" + store.error + ")";
    }
    return text;
}

StoreState StateOf(const std::vector<CStoreOutcome>& stores, ProfileStore which) {
    for (const CStoreOutcome& store : stores)
        if (store.store == which)
            return store.state;
    return StoreState::Missing;
}

// A profile in Firefox's own folders, in a home of the test's own; the
// server is Firefox's proxy, so that the sites need no names resolved.
class FirefoxStoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FirefoxInstalled())
            GTEST_SKIP() << FIREFOX << " is not installed";
        // 1. Firefox's folders, and the program looks there.
        fs::create_directories(profile);
        std::ofstream(root + "/profiles.ini")
            << "[General]\nStartWithLastProfile=1\nVersion=2\n\n[Profile0]\nName=visits\n"
               "IsRelative=1\nPath=visits.default\nDefault=1\n";
        UseHomeFolder(home);
        SetEnvironment("XDG_CACHE_HOME", (home + "/.cache").c_str());
        // 2. Settings: the proxy, the session kept often and restored whole.
        WriteUserPrefs(profile, ProxyPrefs(server.Port(),
                                           {
                                               "\"dom.allow_scripts_to_close_windows\", true",
                                               "\"browser.tabs.warnOnClose\", false",
                                               "\"browser.startup.page\", 3",
                                               "\"browser.sessionstore.interval\", 500",
                                               "\"browser.sessionstore.restore_on_demand\", false",
                                               // After a close by signal: no page asking first.
                                               "\"browser.sessionstore.max_resumed_crashes\", -1",
                                           }));
        // 3. The session's answers.
        QObject::connect(&session, &CHistorySession::rowsArrived, [this](CRowStore& rows) {
            for (int row = 0; row < rows.Count(); ++row)
                listUrls.emplace_back(rows.Cell(row, COL_URL));
        });
        QObject::connect(&session, &CHistorySession::loadEnded, [this] { loaded = true; });
        QObject::connect(&session, &CHistorySession::siteCounted,
                         [this](const CSiteCount& count) { counted = count; });
        QObject::connect(&session, &CHistorySession::eraseFinished,
                         [this](const CEraseReport& report) { erased = report; });
    }

    // Runs the event loop until done holds; false when it still does not after a minute.
    std::string FirefoxLog() const { return ReadBytes(profile + "-firefox.log"); }

    // Firefox visits the pages, and runs on once its session files hold
    // every tab as the visits leave it.
    ::testing::AssertionResult Visit(std::unique_ptr<CTestFirefox>& firefox) {
        firefox = std::make_unique<CTestFirefox>(profile, home, FIRST_TABS, true);
        const std::string recovery = profile + "/sessionstore-backups/recovery.jsonlz4";
        const bool visited = WaitUntil(
            [&] {
                const std::vector<CPageRequest> requests = server.Requests();
                for (const CVisitPage& page : VISITS)
                    if (PingsOf(requests, page.url).empty())
                        return false;
                const std::string cookies = ReadBytes(profile + "/cookies.sqlite") +
                                            ReadBytes(profile + "/cookies.sqlite-wal");
                const std::vector<CSessionTab> tabs = SessionTabs(recovery);
                return cookies.find("kept") != std::string::npos &&
                       HasTab(tabs, {SITE_PAGES[0], SITE_PAGES[1], OTHER_PAGES[0]}, true) &&
                       HasTab(tabs, {OTHER_PAGES[1]}, true) && HasTab(tabs, {SITE_PAGES[2]}, false);
            },
            FIREFOX_START, LOOK_INTERVAL);
        if (!visited)
            return ::testing::AssertionFailure()
                   << "Firefox did not visit the pages; requests:" << Listed(server.Requests())
                   << "\nsession:" << Described(SessionTabs(recovery)) << "\nlog:\n"
                   << FirefoxLog();
        return ::testing::AssertionSuccess();
    }

    // Shows the history file, as "Show History" does.
    void Load() {
        loaded = false;
        listUrls.clear();
        ASSERT_EQ(session.Load(places), LoadStart::Started);
        ASSERT_TRUE(Pump([this] { return loaded; }));
    }

    CEraseReport WaitForErase() {
        EXPECT_TRUE(Pump([this] { return erased.has_value(); }));
        const CEraseReport report = erased.value_or(CEraseReport());
        erased.reset();
        return report;
    }

    // Starts Firefox on the profile with urls, waits until every one of
    // pages has sent its ping, and has it quit.
    ::testing::AssertionResult RunAgain(const std::vector<std::string>& urls,
                                        const std::vector<std::string>& pages) {
        const size_t from = server.Requests().size();
        CTestFirefox firefox(profile, home, urls, true);
        const bool restored = WaitUntil(
            [&] {
                const std::vector<CPageRequest> requests = server.Requests();
                return std::all_of(pages.begin(), pages.end(), [&](const std::string& page) {
                    return !PingsOf(requests, page, from).empty();
                });
            },
            FIREFOX_START, LOOK_INTERVAL);
        std::string why;
        const bool quit = firefox.Quit(why);
        if (!restored)
            return ::testing::AssertionFailure()
                   << "Firefox did not show the pages; requests:" << Listed(server.Requests(), from)
                   << "\nlog:\n"
                   << FirefoxLog();
        if (!quit)
            return ::testing::AssertionFailure() << why;
        return ::testing::AssertionSuccess();
    }

    // Firefox started on the profile it left.
    void ExpectNothingCorrupt() const {
        for (const char* file : {"places.sqlite", "cookies.sqlite", "favicons.sqlite",
                                 "storage.sqlite", "permissions.sqlite", "webappsstore.sqlite"})
            EXPECT_FALSE(fs::exists(profile + "/" + file + ".corrupt")) << file;
        EXPECT_EQ(QueryColumn(places, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(QueryColumn(profile + "/cookies.sqlite", "PRAGMA integrity_check"), "ok");
    }

    CScratchDir dir;
    const std::string home = dir.File("home");
    const std::string root = home + "/.mozilla/firefox";
    const std::string profile = root + "/visits.default";
    const std::string places = profile + "/places.sqlite";
    // Where Firefox keeps the profile's cache: the user's cache folder.
    const std::string cache = home + "/.cache/mozilla/firefox/visits.default";
    CPageServer server{VisitPage};

    CHistorySession session;
    bool loaded = false;
    std::vector<std::string> listUrls;
    std::optional<CSiteCount> counted;
    std::optional<CEraseReport> erased;
};

// Forget About This Site, after Firefox quit: nothing of the profile or its
// cache names the site any more, the other site keeps everything, and
// Firefox restores the other site's tabs and sends the site nothing.
TEST_F(FirefoxStoresTest, ForgettingASiteLeavesNoFileNamingIt) {
    // 1. Firefox visits both sites and quits as its menu quits.
    {
        std::unique_ptr<CTestFirefox> firefox;
        ASSERT_TRUE(Visit(firefox));
        std::string why;
        ASSERT_TRUE(firefox->Quit(why)) << why;
    }
    ASSERT_TRUE(fs::exists(profile + "/sessionstore.jsonlz4"));
    ASSERT_TRUE(fs::is_directory(cache + "/cache2/entries"));
    EXPECT_EQ(FoldersOfHistoryFile(places).local, cache);

    // 2. What named the site before: each store the erase must reach.
    const std::string before =
        Joined(FilesNaming(profile, SITE)) + Joined(FilesNaming(cache, SITE));
    SCOPED_TRACE("Named the site before:" + before);
    for (const char* store :
         {"sessionstore.jsonlz4", "recovery.jsonlz4", "cookies.sqlite", "places.sqlite",
          "storage.sqlite", "storage/default/http+++www.example.co.uk",
          "storage/default/http+++shop.example.co.uk", "storage/default/http+++example.co.uk",
          "cache2/entries/"})
        EXPECT_NE(before.find(store), std::string::npos) << store;

    // 3. The window's steps: the file shown, the site counted, then forgotten.
    Load();
    ASSERT_TRUE(session.CountSite(SITE_HOST));
    ASSERT_TRUE(Pump([this] { return counted.has_value(); }));
    EXPECT_TRUE(counted->counted) << counted->error;
    EXPECT_EQ(counted->domain, SITE);
    std::vector<std::string> urls = counted->urls;
    std::sort(urls.begin(), urls.end());
    EXPECT_EQ(urls, (std::vector<std::string>{SITE_PAGES[2], SITE_PAGES[1], SITE_PAGES[0]}));
    EXPECT_GE(counted->cookies, 2);
    EXPECT_TRUE(counted->siteData);
    const std::vector<int> rows =
        CHistorySession::RowsOfSite(SITE, static_cast<int>(listUrls.size()),
                                    [&](int row) -> std::string_view { return listUrls[row]; });
    EXPECT_EQ(rows.size(), 3u);
    ASSERT_TRUE(session.ForgetSite(*counted, rows, 0));
    const CEraseReport report = WaitForErase();
    ASSERT_EQ(report.result, EraseResult::Done) << report.outcome.error;
    EXPECT_EQ(report.outcome.places, 3);

    // 4. Each store says what went; none was left.
    const std::string stores = Described(report.stores);
    for (const ProfileStore changed : {ProfileStore::SessionFiles, ProfileStore::Cache,
                                       ProfileStore::Cookies, ProfileStore::SiteStorage})
        EXPECT_EQ(StateOf(report.stores, changed), StoreState::Changed)
            << StoreName(changed) << stores;
    for (const CStoreOutcome& store : report.stores)
        EXPECT_NE(store.state, StoreState::Left) << stores;

    // 5. No file of the profile or its cache names the site.
    EXPECT_EQ(Joined(FilesNaming(profile, SITE)), "") << stores;
    EXPECT_EQ(Joined(FilesNaming(cache, SITE)), "") << stores;

    // 6. The other site keeps its history, tabs, cookies, storage and cache.
    EXPECT_EQ(QueryColumn(places, "SELECT url FROM moz_places WHERE url LIKE 'http://other.test/%' "
                                  "ORDER BY url"),
              OTHER_PAGES[0] + " " + OTHER_PAGES[1]);
    const std::vector<CSessionTab> tabs = SessionTabs(profile + "/sessionstore.jsonlz4");
    EXPECT_TRUE(HasTab(tabs, {OTHER_PAGES[0]}, true)) << Described(tabs);
    EXPECT_TRUE(HasTab(tabs, {OTHER_PAGES[1]}, true)) << Described(tabs);
    EXPECT_EQ(QueryColumn(profile + "/cookies.sqlite",
                          "SELECT name FROM moz_cookies WHERE host = 'other.test'"),
              "kept");
    EXPECT_TRUE(fs::is_directory(profile + "/storage/default/http+++other.test"));
    EXPECT_NE(Joined(FilesNaming(cache + "/cache2/entries", OTHER_PAGES[0])), "");
    EXPECT_NE(Joined(FilesNaming(cache + "/cache2/entries", OTHER_PAGES[1])), "");

    // 7. Firefox restores the other site's tabs with its cookies and storage,
    // and sends the site's page none of the site's.
    const size_t from = server.Requests().size();
    ASSERT_TRUE(
        RunAgain(SITE_AGAIN, {OTHER_PAGES[0], OTHER_PAGES[1], SITE_AGAIN[0], SITE_AGAIN[1]}));
    const std::vector<CPageRequest> requests = server.Requests();
    for (const std::string& page : OTHER_PAGES)
        for (const CPageRequest& ping : PingsOf(requests, page, from)) {
            EXPECT_NE(ping.target.find("ls=stored"), std::string::npos) << ping.target;
            EXPECT_NE(ping.cookie.find("kept=a"), std::string::npos) << ping.target;
            EXPECT_NE(ping.cookie.find("session=b"), std::string::npos) << ping.target;
        }
    for (size_t i = from; i < requests.size(); ++i) {
        if (requests[i].target.find(SITE) == std::string::npos)
            continue;
        EXPECT_EQ(requests[i].cookie, "") << requests[i].target;
        EXPECT_EQ(requests[i].target.find("ls=stored"), std::string::npos) << requests[i].target;
        const bool again = std::any_of(SITE_AGAIN.begin(), SITE_AGAIN.end(), [&](const auto& page) {
            return requests[i].target == page || !PingsOf({requests[i]}, page).empty();
        });
        EXPECT_TRUE(again) << "an erased page was visited again: " << requests[i].target;
    }
    ExpectNothingCorrupt();
}

// How Firefox had closed when Remove All ran: by its menu, before; or by
// the program, which Remove All asked to close it.
enum class Closing { ByItsMenu, ByTheProgram };

const char* ClosingName(Closing closing) {
    return closing == Closing::ByItsMenu ? "ByItsMenu" : "ByTheProgram";
}

void PrintTo(Closing closing, std::ostream* out) {
    *out << ClosingName(closing);
}

class FirefoxRemoveAllTest : public FirefoxStoresTest,
                             public ::testing::WithParamInterface<Closing> {};

// Remove All: no session file names an erased address but as an open tab's
// current page, no cache entry names one, and Firefox restores the open tabs
// without visiting an erased page again.
TEST_P(FirefoxRemoveAllTest, LeavesOnlyTheOpenTabsCurrentPages) {
    // 1. Firefox visits both sites; the history is erased once it has closed.
    {
        std::unique_ptr<CTestFirefox> firefox;
        ASSERT_TRUE(Visit(firefox));
        std::string why;
        if (GetParam() == Closing::ByItsMenu) {
            ASSERT_TRUE(firefox->Quit(why)) << why;
        }
        Load();
        const CListedProcesses listed({firefox->Pid()});
        EXPECT_EQ(session.NeedsBrowserClosed(), GetParam() == Closing::ByTheProgram);
        ASSERT_TRUE(session.EraseAll(GetParam() == Closing::ByTheProgram));
        const CEraseReport report = WaitForErase();
        ASSERT_EQ(report.result, EraseResult::Done) << report.outcome.error;
        EXPECT_FALSE(firefox->Running());
        EXPECT_GE(report.outcome.places, 5);
        const std::string stores = Described(report.stores);
        EXPECT_EQ(StateOf(report.stores, ProfileStore::SessionFiles), StoreState::Changed)
            << stores;
        EXPECT_EQ(StateOf(report.stores, ProfileStore::Cache), StoreState::Changed) << stores;
        for (const CStoreOutcome& store : report.stores)
            EXPECT_NE(store.state, StoreState::Left) << stores;
    }

    // 2. The profile names the visited pages only as open tabs' current pages
    //    in its session files, which are the other site's.
    const std::string sessionFile = GetParam() == Closing::ByItsMenu
                                        ? profile + "/sessionstore.jsonlz4"
                                        : profile + "/sessionstore-backups/recovery.jsonlz4";
    const std::vector<CSessionTab> tabs = SessionTabs(sessionFile);
    EXPECT_EQ(OpenCurrentPages(tabs), std::set<std::string>(OTHER_PAGES.begin(), OTHER_PAGES.end()))
        << Described(tabs);
    for (const CVisitPage& page : VISITS)
        EXPECT_EQ(Joined(FilesNaming(profile, page.url)), "") << page.url;

    // 3. No cache entry names one.
    for (const CVisitPage& page : VISITS)
        EXPECT_EQ(Joined(FilesNaming(cache + "/cache2", page.url)), "") << page.url;

    // 4. Firefox restores the open tabs, with the cookies that stay, and
    //    visits no erased page again.
    const size_t from = server.Requests().size();
    ASSERT_TRUE(RunAgain({}, OTHER_PAGES));
    const std::vector<CPageRequest> requests = server.Requests();
    for (const std::string& page : OTHER_PAGES)
        for (const CPageRequest& ping : PingsOf(requests, page, from))
            EXPECT_NE(ping.cookie.find("kept=a"), std::string::npos) << ping.target;
    for (size_t i = from; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].target.find(SITE), std::string::npos)
            << "an erased page was visited again: " << requests[i].target;
    ExpectNothingCorrupt();
}

INSTANTIATE_TEST_SUITE_P(Closings, FirefoxRemoveAllTest,
                         ::testing::Values(Closing::ByItsMenu, Closing::ByTheProgram),
                         [](const ::testing::TestParamInfo<Closing>& info) {
                             return std::string(ClosingName(info.param));
                         });

} // namespace
