// Debian's chromium, run headless on a user-data folder of the test's own,
// visits pages of a server on loopback; its History, read while it runs and
// after it has gone, gives the rows its own tables hold. Skipped where
// chromium is not installed.
#include "history/ChromiumEraser.h"
#include "history/ChromiumHistory.h"
#include "session/ChromiumBookmarks.h"
#include "session/ChromiumProfiles.h"
#include "session/HistorySource.h"

#include "FirefoxRun.h"
#include "HistoryFixtures.h"
#include "StandIn.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char CHROMIUM[] = "chromium";
constexpr char PROFILE[] = "Profile 1";

bool ChromiumInstalled() {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (size_t start = 0; start <= folders.size();) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        if (access((folders.substr(start, end - start) + "/" + CHROMIUM).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// chromium on a user-data folder of its own, ended by its id.
class CTestChromium {
public:
    CTestChromium(const std::string& userData, const std::string& home,
                  const std::vector<std::string>& more = {}) {
        m_pid = fork();
        if (m_pid != 0)
            return;
        // Nothing of the person running the tests is read or written, and no
        // name resolves: it reaches nothing but loopback.
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
        const int log = open((home + "/chromium.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        dup2(log, 1);
        dup2(log, 2);
        const std::string dataArg = "--user-data-dir=" + userData;
        const std::string profileArg = std::string("--profile-directory=") + PROFILE;
        std::vector<const char*> argv = {
            CHROMIUM,
            "--headless=new",
            dataArg.c_str(),
            profileArg.c_str(),
            "--remote-debugging-port=0",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1",
            "about:blank"};
        for (const std::string& argument : more)
            argv.push_back(argument.c_str());
        // Its sandbox refuses to run as root.
        if (geteuid() == 0)
            argv.push_back("--no-sandbox");
        argv.push_back(nullptr);
        execvp(CHROMIUM, const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    ~CTestChromium() {
        if (Running()) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    CTestChromium(const CTestChromium&) = delete;
    CTestChromium& operator=(const CTestChromium&) = delete;

    bool Running() {
        if (!m_ended && waitpid(m_pid, nullptr, WNOHANG) == m_pid)
            m_ended = true;
        return !m_ended;
    }
    // Asks it to quit, as a session's end does; true once it has.
    bool Quit() {
        kill(m_pid, SIGTERM);
        return WaitUntil([this] { return !Running(); }, std::chrono::seconds(20),
                         std::chrono::milliseconds(50));
    }

private:
    pid_t m_pid = -1;
    bool m_ended = false;
};

// The Content-Length of an answer's head; 0 when it names none.
size_t ContentLength(const std::string& head) {
    const size_t at = head.find("Content-Length:");
    return at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + 15, nullptr, 10);
}

// Sends one request to loopback's port and returns its answer. DevTools keeps
// the connection open after it, so the answer ends where its length says.
std::string Request(int port, const std::string& line) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const timeval timeout{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const std::string request = line + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        if (write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
            char buffer[4096];
            for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
                answer.append(buffer, static_cast<size_t>(got));
                const size_t body = answer.find("\r\n\r\n");
                if (body != std::string::npos &&
                    answer.size() >= body + 4 + ContentLength(answer.substr(0, body)))
                    break;
            }
        }
    }
    close(fd);
    return answer;
}

class CRows : public CHistorySink {
public:
    void AddHistoryRow(std::string_view url, std::string_view title, std::string_view visits,
                       std::string_view, std::string_view) override {
        rows[std::string(url)] = std::string(title) + "|" + std::string(visits);
    }
    std::map<std::string, std::string> rows;
};

std::map<std::string, std::string> Load(const std::string& history) {
    CRows sink;
    CLoadOutcome outcome;
    ChromiumHistorySource().Load(history, sink, outcome);
    return sink.rows;
}

// What Chromium's own table holds of the rows the list shows.
std::map<std::string, std::string> UrlsTable(const std::string& history) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(history.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT url, title, visit_count FROM urls WHERE hidden = 0 AND url LIKE "
                       "'http%'",
                       -1, &stmt, nullptr);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))) + "|" +
            std::to_string(sqlite3_column_int(stmt, 2));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Each page is titled by its path: /b is "Page b".
CPageAnswer TitledPage(const CPageRequest& request) {
    CPageAnswer answer;
    answer.body = "<html><head><title>Page " + request.target.substr(1) +
                  "</title></head><body>page</body></html>";
    return answer;
}

TEST(ChromiumRealTest, ItsHistoryReadsWhileItRunsAndAfterwardsAsItsTablesHoldIt) {
    if (!ChromiumInstalled())
        GTEST_SKIP() << CHROMIUM << " is not installed: the README's test command installs it";
    CScratchDir dir;
    const std::string home = dir.File("home");
    const std::string userData = dir.File("User Data");
    fs::create_directories(U8(home));
    CPageServer server(TitledPage);

    // 1. Chromium, and the port it listens on once it has started.
    CTestChromium chromium(userData, home);
    const std::string portFile = userData + "/DevToolsActivePort";
    ASSERT_TRUE(WaitUntil([&] { return !ReadBytes(portFile).empty() || !chromium.Running(); },
                          std::chrono::seconds(30), std::chrono::milliseconds(50)))
        << ReadBytes(home + "/chromium.log");
    ASSERT_TRUE(chromium.Running()) << ReadBytes(home + "/chromium.log");
    const int port = std::atoi(ReadBytes(portFile).c_str());

    // 2. Three tabs, two of one page.
    for (const char* page : {"a", "b", "a"})
        ASSERT_NE(Request(port, "PUT /json/new?" + server.Url(page)).find("200 OK"),
                  std::string::npos);

    // 3. Read while Chromium holds the file, once it has committed the visits.
    const std::string history = userData + "/" + PROFILE + "/History";
    std::map<std::string, std::string> running;
    EXPECT_TRUE(WaitUntil(
        [&] {
            running = Load(history);
            return running.size() == 2 && running[server.Url("a")] == "Page a|2";
        },
        std::chrono::seconds(40), std::chrono::milliseconds(500)))
        << running.size();
    EXPECT_EQ(running[server.Url("b")], "Page b|1");

    // 4. Once it has gone: the same rows as its own table, and Local State
    // names the profile as the last used.
    ASSERT_TRUE(chromium.Quit());
    EXPECT_EQ(Load(history), UrlsTable(history));
    EXPECT_EQ(Load(history), running);
    const std::vector<CBrowserProfile> profiles =
        ListChromiumProfilesIn({{"Chromium", userData, std::string()}});
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].historyFile, history);
    EXPECT_TRUE(profiles[0].isDefault);
    EXPECT_FALSE(profiles[0].name.empty());
    EXPECT_EQ(FamilyOfHistoryFile(history), HistoryFamily::Chromium);
}

// Chromium is the oracle: on two copies of one profile, one erased by
// Chromium itself (an extension calling chrome.history.deleteUrl), one by
// Veltrane, the rows left in urls and visits are the same.
TEST(ChromiumRealTest, RemovingAnAddressLeavesWhatChromiumsOwnDeleteLeaves) {
    if (!ChromiumInstalled())
        GTEST_SKIP() << CHROMIUM << " is not installed: the README's test command installs it";
    CScratchDir dir;
    const std::string home = dir.File("home");
    const std::string userData = dir.File("User Data");
    fs::create_directories(U8(home));
    CPageServer server(TitledPage);
    const std::string erased = server.Url("b");

    // 1. A profile that visited a twice, b and c.
    {
        CTestChromium chromium(userData, home);
        const std::string portFile = userData + "/DevToolsActivePort";
        ASSERT_TRUE(WaitUntil([&] { return !ReadBytes(portFile).empty() || !chromium.Running(); },
                              std::chrono::seconds(30), std::chrono::milliseconds(50)));
        const int port = std::atoi(ReadBytes(portFile).c_str());
        for (const char* page : {"a", "b", "a", "c"})
            ASSERT_NE(Request(port, "PUT /json/new?" + server.Url(page)).find("200 OK"),
                      std::string::npos);
        ASSERT_TRUE(
            WaitUntil([&] { return Load(userData + "/" + PROFILE + "/History").size() == 3; },
                      std::chrono::seconds(40), std::chrono::milliseconds(500)));
        ASSERT_TRUE(chromium.Quit());
    }
    // 2. Two copies of it.
    const std::string oracle = dir.File("oracle");
    const std::string ours = dir.File("ours");
    for (const std::string& copy : {oracle, ours})
        fs::copy(U8(userData), U8(copy),
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    const std::string oursHistory = ours + "/" + PROFILE + "/History";
    const std::string oracleHistory = oracle + "/" + PROFILE + "/History";
    const std::string id =
        QueryColumn(oursHistory, "SELECT id FROM urls WHERE url = '" + erased + "'");
    ASSERT_FALSE(id.empty());

    // 3. Ours.
    CEraseOutcome outcome;
    ASSERT_EQ(RemoveChromiumUrls(oursHistory, {{id, erased}}, outcome), 1) << outcome.error;
    EXPECT_EQ(outcome.places, 1);

    // 4. Chromium's: an extension deletes the address, then asks for /done.
    const std::string extension = dir.File("extension");
    fs::create_directories(U8(extension));
    WriteBytes(extension + "/manifest.json",
               R"({"manifest_version": 3, "name": "erase", "version": "1",
                   "permissions": ["history"], "host_permissions": ["http://127.0.0.1/*"],
                   "background": {"service_worker": "worker.js"}})");
    WriteBytes(extension + "/worker.js", "chrome.history.deleteUrl({url: '" + erased +
                                             "'}).then(() => fetch('" + server.Url("done") +
                                             "'));\n");
    {
        CTestChromium chromium(oracle, home,
                               {"--load-extension=" + extension,
                                "--disable-features=DisableLoadExtensionCommandLineSwitch"});
        const auto done = [&] {
            for (const CPageRequest& request : server.Requests())
                if (request.target == "/done")
                    return true;
            return false;
        };
        ASSERT_TRUE(WaitUntil(done, std::chrono::seconds(40), std::chrono::milliseconds(100)))
            << ReadBytes(home + "/chromium.log");
        ASSERT_TRUE(chromium.Quit());
    }

    // 5. The same rows left, with the same counts and times.
    for (const std::string& sql :
         std::vector<std::string>{"SELECT id || ' ' || url || ' ' || title || ' ' || visit_count "
                                  "|| ' ' || typed_count || "
                                  "' ' || last_visit_time || ' ' || hidden FROM urls ORDER BY id",
                                  "SELECT id || ' ' || url || ' ' || visit_time || ' ' || "
                                  "from_visit || ' ' || transition "
                                  "FROM visits ORDER BY id",
                                  "SELECT count(*) FROM urls WHERE url = '" + erased + "'"}) {
        EXPECT_EQ(QueryColumn(oursHistory, sql), QueryColumn(oracleHistory, sql)) << sql;
    }
    EXPECT_EQ(QueryColumn(oracleHistory, "SELECT count(*) FROM urls"), "2");
    // And no byte of the address is left in ours.
    EXPECT_EQ(ReadBytes(oursHistory).find(erased), std::string::npos);
    EXPECT_EQ(QueryColumn(oursHistory, "PRAGMA integrity_check"), "ok");
}

// An extension that runs script once, then asks the server for page.
std::string MakeExtension(const std::string& folder, const std::string& script) {
    fs::create_directories(U8(folder));
    WriteBytes(folder + "/manifest.json",
               R"({"manifest_version": 3, "name": "test", "version": "1",
                   "permissions": ["history", "bookmarks"],
                   "host_permissions": ["http://127.0.0.1/*"],
                   "background": {"service_worker": "worker.js"}})");
    WriteBytes(folder + "/worker.js", script + "\n");
    return folder;
}

bool Asked(CPageServer& server, const std::string& target) {
    for (const CPageRequest& request : server.Requests())
        if (request.target == target)
            return true;
    return false;
}

std::vector<std::string> ExtensionArguments(const std::string& extension) {
    return {"--load-extension=" + extension,
            "--disable-features=DisableLoadExtensionCommandLineSwitch"};
}

// Chromium's own Remove All (chrome.history.deleteAll) against ours, on two
// copies of a profile that visited a twice, b and c, and bookmarked c.
TEST(ChromiumRealTest, RemoveAllLeavesWhatChromiumsOwnDeleteAllLeaves) {
    if (!ChromiumInstalled())
        GTEST_SKIP() << CHROMIUM << " is not installed: the README's test command installs it";
    CScratchDir dir;
    const std::string home = dir.File("home");
    const std::string userData = dir.File("User Data");
    fs::create_directories(U8(home));
    CPageServer server(TitledPage);
    const std::string marked = server.Url("c");

    // 1. The profile, its bookmark made by an extension.
    {
        const std::string extension = MakeExtension(
            dir.File("mark"), "chrome.bookmarks.create({title: 'C', url: '" + marked +
                                  "'}).then(() => fetch('" + server.Url("marked") + "'));");
        CTestChromium chromium(userData, home, ExtensionArguments(extension));
        const std::string portFile = userData + "/DevToolsActivePort";
        ASSERT_TRUE(WaitUntil([&] { return !ReadBytes(portFile).empty() || !chromium.Running(); },
                              std::chrono::seconds(30), std::chrono::milliseconds(50)));
        const int port = std::atoi(ReadBytes(portFile).c_str());
        for (const char* page : {"a", "b", "a", "c"})
            ASSERT_NE(Request(port, "PUT /json/new?" + server.Url(page)).find("200 OK"),
                      std::string::npos);
        ASSERT_TRUE(WaitUntil(
            [&] {
                // Counted on a copy: the running browser holds the file.
                CLoadOutcome counted;
                return Asked(server, "/marked") &&
                       CountChromiumHistoryFile(userData + "/" + PROFILE + "/History", {},
                                                counted) &&
                       counted.rows == 3;
            },
            std::chrono::seconds(40), std::chrono::milliseconds(500)))
            << ReadBytes(home + "/chromium.log");
        ASSERT_TRUE(chromium.Quit());
    }
    const std::vector<std::string> bookmarks = ReadChromiumBookmarks(userData + "/" + PROFILE).urls;
    ASSERT_EQ(bookmarks, std::vector<std::string>{marked});

    // 2. Two copies; ours erased by Veltrane.
    const std::string oracle = dir.File("oracle");
    const std::string ours = dir.File("ours");
    for (const std::string& copy : {oracle, ours})
        fs::copy(U8(userData), U8(copy),
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    const std::string oursHistory = ours + "/" + PROFILE + "/History";
    const std::string oracleHistory = oracle + "/" + PROFILE + "/History";
    CEraseOutcome outcome;
    ASSERT_EQ(RemoveAllChromiumUrls(oursHistory, bookmarks, outcome), 1) << outcome.error;

    // 3. Chromium's own.
    {
        const std::string extension =
            MakeExtension(dir.File("clear"), "chrome.history.deleteAll().then(() => fetch('" +
                                                 server.Url("done") + "'));");
        CTestChromium chromium(oracle, home, ExtensionArguments(extension));
        ASSERT_TRUE(WaitUntil([&] { return Asked(server, "/done"); }, std::chrono::seconds(40),
                              std::chrono::milliseconds(100)))
            << ReadBytes(home + "/chromium.log");
        ASSERT_TRUE(chromium.Quit());
    }

    // 4. The same rows left, the same counters.
    for (const std::string& sql : std::vector<std::string>{
             "SELECT url || ' ' || title || ' ' || visit_count || ' ' || typed_count || ' ' || "
             "last_visit_time || ' ' || hidden FROM urls WHERE url LIKE 'http%' ORDER BY url",
             "SELECT count(*) FROM visits", "SELECT count(*) FROM segments",
             "SELECT count(*) FROM keyword_search_terms", "SELECT count(*) FROM visited_links",
             "SELECT name || ' ' || seq FROM sqlite_sequence WHERE name != 'urls' ORDER BY name"})
        EXPECT_EQ(QueryColumn(oursHistory, sql), QueryColumn(oracleHistory, sql)) << sql;
    // No byte of an erased address is left in ours.
    const std::string bytes = ReadBytes(oursHistory);
    for (const char* page : {"a", "b"})
        EXPECT_EQ(bytes.find(server.Url(page)), std::string::npos) << page;
    EXPECT_EQ(QueryColumn(oursHistory, "PRAGMA integrity_check"), "ok");
    // Chromium starts on ours and records a new visit.
    {
        // The copy's port file names the first run's port.
        const std::string portFile = ours + "/DevToolsActivePort";
        fs::remove(U8(portFile));
        CTestChromium chromium(ours, home);
        ASSERT_TRUE(WaitUntil([&] { return !ReadBytes(portFile).empty() || !chromium.Running(); },
                              std::chrono::seconds(30), std::chrono::milliseconds(50)));
        const int port = std::atoi(ReadBytes(portFile).c_str());
        ASSERT_NE(Request(port, "PUT /json/new?" + server.Url("d")).find("200 OK"),
                  std::string::npos);
        EXPECT_TRUE(WaitUntil([&] { return Load(oursHistory).count(server.Url("d")) == 1; },
                              std::chrono::seconds(40), std::chrono::milliseconds(500)));
        ASSERT_TRUE(chromium.Quit());
    }
    EXPECT_EQ(QueryColumn(oursHistory, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(QueryColumn(oursHistory,
                          "SELECT visit_count FROM urls WHERE url = '" + server.Url("d") + "'"),
              "1");
    // Chromium numbers the addresses it keeps anew, from 1; ours keep their
    // ids, so that rows listed before still name the same address.
    EXPECT_EQ(QueryColumn(oursHistory, "SELECT id FROM urls WHERE url = '" + marked + "'"),
              QueryColumn(userData + "/" + PROFILE + "/History",
                          "SELECT id FROM urls WHERE url = '" + marked + "'"));
}

} // namespace
