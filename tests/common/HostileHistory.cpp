/*
 * Makes a folder of awkward history files, each paired with the result that loading it must give,
 * and offers tools to check that a load did no harm. MakeHostileHistoryFiles builds one good
 * database, keeps its bytes in memory and passes them to the Add functions, which write variants
 * and record expectations in a shared CCases. SnapshotFiles describes a folder as comparable text,
 * to be taken before and after a load. The remaining two helpers set up process conditions: lost
 * file-access rights, and a process killed while holding a copy.
 */
#include "HostileHistory.h"

#include "HistoryFixtures.h"
#include "TestFiles.h"
#include "history/HistoryLoader.h"
#include "platform/TempFolder.h"

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <linux/capability.h>

namespace fs = std::filesystem;

namespace {

// Must equal the page_size set in BaseSql, since the cuts and page replacements in AddDamaged
// count in these units.
constexpr size_t PAGE = 4096;
// The cast comes before the shift because 3 << 30 is 3221225472, too large for a 32-bit int.
constexpr uint64_t SPARSE_LOG_BYTES = uint64_t(3) << 30;
// Files larger than this are compared by their size and times only.
constexpr uint64_t SNAPSHOT_BYTES_LIMIT = uint64_t(1) << 20;

// The newest place of the base file, and how many it lists.
const std::vector<std::string> BASE_FIRST_ROW = {"https://site300.example/page",
                                                 "Title 300 " + std::string(120, 't'), "300",
                                                 "01-01-1970  00:05:00", "300"};
// The 300 dated places plus the two without a visit.
constexpr int BASE_ROWS = 302;

// The standard fixes the output of mt19937 for a given seed, so a case has the same bytes on every
// run and its expected result stays valid.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Throws instead of returning a flag, so a case that could not be built is never recorded with an
// expectation.
void Exec(const std::string& path, const std::string& sql) {
    std::string error;
    if (!ExecSql(path, sql, error))
        throw std::runtime_error(path + ": " + error);
}

// 300 places, the newest with the highest id, and two without a title or a
// visit, as real files have many. The date index lets rows stream before any
// damage further on is met.
std::string BaseSql() {
    // The index is created last, after the rows are in, so its pages come behind the table's.
    // Places 301 and 302 leave last_visit_date NULL, which SQLite sorts last in descending order,
    // and that keeps place 300 first.
    return std::string("PRAGMA page_size=4096;") + CURRENT_SCHEMA + PlacesSql(300) +
           "INSERT INTO moz_places (id, url, title, visit_count) VALUES"
           " (301, 'https://untitled.example/', NULL, NULL),"
           " (302, 'https://untitled2.example/', NULL, 0);"
           "CREATE INDEX dateindex ON moz_places (last_visit_date);";
}

// Returns 0 on failure, which is no valid page number, as pages count from 1. The table name is
// pasted into the query, so it must be a plain name without quotes.
int RootPage(const std::string& path, const std::string& table) {
    sqlite3* db = nullptr;
    int page = 0;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        const std::string sql = "SELECT rootpage FROM sqlite_master WHERE name='" + table + "'";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            page = sqlite3_column_int(stmt, 0);
        // Finalizing a null statement does nothing, so this also suits a failed prepare. It must
        // come before the close, which refuses while a statement is open.
        sqlite3_finalize(stmt);
    }
    // Needed even when the open failed, because SQLite usually hands back a handle in that case
    // too.
    sqlite3_close(db);
    return page;
}

// The bytes with page number page (from 1) replaced.
std::string WithPage(std::string file, int page, const std::string& bytes) {
    // Page 10 starts at 9 * 4096 = 36864. The replacement must be exactly PAGE bytes long, or all
    // later pages would shift. The file is taken by value, so the caller's base stays whole for
    // the next case.
    return file.replace(static_cast<size_t>(page - 1) * PAGE, PAGE, bytes);
}

// Takes the wording from the loader's own LoadMessageText, so only the reason is spelled out in
// the cases.
std::string UnreadableText(const char* reason) {
    CLoadOutcome outcome;
    outcome.message = LOAD_MSG_UNREADABLE;
    outcome.reason = reason;
    return LoadMessageText(outcome);
}

// Collects the cases as they are made.
class CCases {
public:
    explicit CCases(std::string folder) : m_folder(std::move(folder)) {}
    std::string File(const std::string& name) const { return m_folder + "/" + name; }

    // An empty text means the message's standard wording; the unreadable cases pass their own
    // because it includes a reason.
    void Refused(const std::string& name, const std::string& path, int message,
                 std::string text = std::string()) {
        CHostileCase c;
        c.name = name;
        c.path = path;
        c.message = message;
        c.messageText = text.empty() ? LoadMessageText(message) : text;
        m_cases.push_back(c);
    }
    // Leaves message at 0, which marks a case whose query runs. An empty firstRow means that the
    // row is not checked.
    void Rows(const std::string& name, const std::string& path, int rows,
              std::vector<std::string> firstRow, bool partial = false) {
        CHostileCase c;
        c.name = name;
        c.path = path;
        c.rows = rows;
        c.firstRow = std::move(firstRow);
        c.partial = partial;
        m_cases.push_back(c);
    }
    // Needs at least one case, and the reference holds only until the next case is added, since
    // the vector may move.
    CHostileCase& Last() { return m_cases.back(); }
    std::vector<CHostileCase> Take() { return std::move(m_cases); }

private:
    std::string m_folder;
    std::vector<CHostileCase> m_cases;
};

// Files that are no history database at all.
void AddGarbage(CCases& cases) {
    // The length 16 takes in the terminating NUL after the 15 letters, which completes SQLite's
    // file signature. That file gets past a check of the signature alone and fails on what
    // follows. The empty file is different: SQLite accepts it as a database without tables, so it
    // is refused for having no history.
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"empty.sqlite", ""},
        {"zeros.sqlite", std::string(64 * 1024, '\0')},
        {"random.sqlite", RandomBytes(64 * 1024, 1)},
        {"header-then-garbage.sqlite",
         std::string("SQLite format 3", 16) + RandomBytes(64 * 1024 - 16, 2)},
    };
    for (const auto& file : files) {
        WriteBytes(cases.File(file.name), file.bytes);
        cases.Refused(file.name, cases.File(file.name), LOAD_MSG_NO_HISTORY_DATA);
    }
}

// A good file cut short and damaged in its pages.
void AddDamaged(CCases& cases, const std::string& base, int rootPage) {
    const size_t pages = base.size() / PAGE;
    // Page 1 records how many pages the database has, so cutting off even the last one leaves
    // fewer than promised. The replaced pages keep the length right, and the query starts. With
    // garbage eight pages past the root, the 153 rows are places 300 down to 148, and 147 is the
    // first to need the bad page. With garbage at the root no row can be fetched at all.
    const struct {
        const char* name;
        std::string bytes;
        int message;
        int rows;
        bool partial;
    } files[] = {
        {"cut-in-header.sqlite", base.substr(0, 50), LOAD_MSG_NO_HISTORY_DATA, 0, false},
        {"cut-after-schema.sqlite", base.substr(0, PAGE), LOAD_MSG_NO_HISTORY_DATA, 0, false},
        {"cut-in-half.sqlite", base.substr(0, pages / 2 * PAGE), LOAD_MSG_NO_HISTORY_DATA, 0,
         false},
        {"cut-last-page.sqlite", base.substr(0, (pages - 1) * PAGE), LOAD_MSG_NO_HISTORY_DATA, 0,
         false},
        // The newest rows come first through the date index, until the damage.
        {"garbage-mid-table.sqlite", WithPage(base, rootPage + 8, RandomBytes(PAGE, 3)), 0, 153,
         true},
        {"garbage-at-root.sqlite", WithPage(base, rootPage, RandomBytes(PAGE, 4)), 0, 0, true},
    };
    for (const auto& file : files) {
        WriteBytes(cases.File(file.name), file.bytes);
        // A message number decides the kind of case; the row count and partial flag count only
        // when it is 0.
        if (file.message)
            cases.Refused(file.name, cases.File(file.name), file.message);
        else
            cases.Rows(file.name, cases.File(file.name), file.rows, {}, file.partial);
    }
}

// Tables that are not what Firefox writes.
void AddOddTables(CCases& cases) {
    // A bare bookmarks table goes into the first three files, so that what each lacks is in
    // moz_places and not here.
    const std::string bookmarks = "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, fk);";
    Exec(cases.File("no-places.sqlite"), bookmarks + "CREATE TABLE other (a);");
    cases.Refused("no moz_places", cases.File("no-places.sqlite"), LOAD_MSG_NO_HISTORY_DATA);

    // The query sorts by last_visit_date, so a table without it cannot be read.
    Exec(cases.File("no-visit-date.sqlite"),
         bookmarks + "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url, title);");
    cases.Refused("no last_visit_date", cases.File("no-visit-date.sqlite"),
                  LOAD_MSG_NO_HISTORY_DATA);

    // Without title and visit_count, the columns where Firefox keeps them hold others.
    Exec(cases.File("missing-columns.sqlite"),
         bookmarks + "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url, rev_host, a, b, c, "
                     "d, e, f, last_visit_date);"
                     "INSERT INTO moz_places VALUES (1, 'https://bare.example/', 'rev', 'a', "
                     "'b', 'c', 'd', 'e', 'f', 2000000);");
    // Read by Firefox's positions, the title at 2 would be 'rev' and the visits at 4 would be 'b'.
    // The blanks expected here require the columns to be found by name. The date 2000000 is 2
    // seconds after 1970.
    cases.Rows("no title or visit_count", cases.File("missing-columns.sqlite"), 1,
               {"https://bare.example/", "", "", "01-01-1970  00:00:02", "1"});

    Exec(cases.File("wrong-types.sqlite"),
         std::string(CURRENT_SCHEMA) +
             "INSERT INTO moz_places (id, url, title, visit_count, last_visit_date) VALUES"
             " (1, CAST('https://blob.example/' AS BLOB), 'Blob url', 'many', "
             "9223372036854775807),"
             " (2, 'https://negative.example/', X'00', -3, -5000000),"
             " (3, 'https://real.example/', 3.5, 2.5, 1.5e15),"
             " (4, 'https://text-date.example/', 'Text date', 1, 'yesterday');");
    // SQLite sorts text above every number, so 'yesterday' comes first in descending order, even
    // before the largest 64-bit integer in row 1. As a number that text is 0, hence the expected
    // date at the very start of 1970.
    cases.Rows("wrong types", cases.File("wrong-types.sqlite"), 4,
               {"https://text-date.example/", "Text date", "1", "01-01-1970  00:00:00", "4"});

    Exec(cases.File("huge-url.sqlite"),
         std::string(CURRENT_SCHEMA) +
             "INSERT INTO moz_places (id, url, title, last_visit_date) VALUES"
             " (1, 'https://big.example/' || replace(hex(zeroblob(5242880)), '00', 'a'),"
             " 'Big', 1000000);");
    // The hex of 5242880 zero bytes is twice as many digits, and each pair becomes one 'a', giving
    // a url of just over 5 MB. The row must show its first 9999 characters: the 20 of the address
    // and 9979 letters. The visits are "0" from the column's default.
    cases.Rows("5 MB url", cases.File("huge-url.sqlite"), 1,
               {"https://big.example/" + std::string(9999 - 20, 'a'), "Big", "0",
                "01-01-1970  00:00:01", "1"});

    Exec(cases.File("bad-utf8.sqlite"),
         std::string(CURRENT_SCHEMA) +
             "INSERT INTO moz_places (id, url, title, visit_count) VALUES"
             " (1, CAST(X'68747470733A2F2F6E756C2E6578616D706C652F00746169' AS TEXT),"
             " CAST(X'FFFE41C3' AS TEXT), 1);");
    // The url is expected to end at the NUL inside it, while the title's invalid bytes come
    // through unchanged. The title literal is split because A is a hex digit and would be read as
    // part of the \xFE escape. With no last_visit_date the date is blank.
    cases.Rows("invalid UTF-8 and NULs", cases.File("bad-utf8.sqlite"), 1,
               {"https://nul.example/",
                "\xFF\xFE"
                "A\xC3",
                "1", "", "1"});
}

// Names that lead to something other than a file, or nowhere.
void AddOddNames(CCases& cases) {
    const std::string folder = cases.File("a-folder.sqlite");
    fs::create_directory(folder);
    cases.Refused("a folder", folder, LOAD_MSG_UNREADABLE, UnreadableText("it is a folder"));

    const std::string fifo = cases.File("pipe.sqlite");
    // Opening a pipe to read normally waits for a writer, and none ever comes, so the loader has
    // to look at the kind of file first.
    mkfifo(fifo.c_str(), 0600);
    cases.Refused("a named pipe", fifo, LOAD_MSG_UNREADABLE,
                  UnreadableText("it is not a regular file"));

    const std::string device = cases.File("zero-link.sqlite");
    // The device never runs out of bytes, so a copy of it would not end. The link also checks that
    // the kind is judged by the target.
    fs::create_symlink("/dev/zero", device);
    cases.Refused("a link to /dev/zero", device, LOAD_MSG_UNREADABLE,
                  UnreadableText("it is not a regular file"));

    const std::string loop = cases.File("loop.sqlite");
    // The link names itself, relative to its own folder, so following it can never reach a file.
    fs::create_symlink("loop.sqlite", loop);
    cases.Refused("a loop of links", loop, LOAD_MSG_UNREADABLE,
                  UnreadableText("too many levels of symbolic links"));

    const std::string dangling = cases.File("dangling.sqlite");
    fs::create_symlink("nothing-here.sqlite", dangling);
    cases.Refused("a dangling link", dangling, LOAD_MSG_NOT_FOUND);
}

// Good history in awkward places and company.
void AddGoodFilesInOddPlaces(CCases& cases, const std::string& base) {
    const std::string locked = cases.File("locked.sqlite");
    WriteBytes(locked, base);
    // The mode is cleared only after the content is written. Root could still read the file, which
    // is why the case is marked unreadable below.
    chmod(locked.c_str(), 0);
    cases.Refused("an unreadable file", locked, LOAD_MSG_UNREADABLE,
                  UnreadableText("permission denied"));
    cases.Last().unreadable = true;

    // The name is full of shell syntax. If the path ever went through a shell unquoted, touch
    // would run and leave a file that a snapshot of its folder shows.
    const std::string oddFolder =
        cases.File("my \"odd\" 'folder' $(touch pwned) `id` \xC3\xBC\xE6\x97\xA5");
    fs::create_directory(oddFolder);
    const std::string odd = oddFolder + "/places $(touch pwned2).sqlite";
    WriteBytes(odd, base);
    cases.Rows("spaces, quotes, $() and unicode in the path", odd, BASE_ROWS, BASE_FIRST_ROW);

    const std::string withLog = cases.File("garbage-log.sqlite");
    WriteBytes(withLog, base);
    // SQLite looks for a log under this very name beside the database, so the garbage is found;
    // the full base rows are still expected.
    WriteBytes(withLog + "-wal", RandomBytes(64 * 1024, 5));
    cases.Rows("a garbage -wal", withLog, BASE_ROWS, BASE_FIRST_ROW);

    const std::string sparse = cases.File("sparse-log.sqlite");
    WriteBytes(sparse, base);
    { std::ofstream(sparse + "-wal"); }
    // Growing the file leaves a hole that takes almost no disk space but reads as 3 GB of zeros.
    // The stream above is closed by its own braces first.
    fs::resize_file(sparse + "-wal", SPARSE_LOG_BYTES);
    cases.Rows("a 3 GB sparse -wal", sparse, BASE_ROWS, BASE_FIRST_ROW);
}

std::string Stamp(const timespec& time) {
    return std::to_string(time.tv_sec) + "." + std::to_string(time.tv_nsec);
}

// A file's kind, size, mode and times of change; and its bytes when small.
// Any write changes the times, which no one can set back by hand.
std::string Summary(const fs::path& path) {
    struct stat info {};
    // lstat describes a link itself, so loops and dangling links can be recorded too. Access time
    // is left out of the summary, since merely reading a file may change it.
    if (lstat(path.c_str(), &info) != 0)
        return "gone";
    std::string summary = "mode " + std::to_string(info.st_mode) + " size " +
                          std::to_string(info.st_size) + " blocks " +
                          std::to_string(info.st_blocks) + " modified " + Stamp(info.st_mtim) +
                          " changed " + Stamp(info.st_ctim);
    // Only small regular files are opened. Pipes and folders get the line of facts alone, as
    // reading a pipe could block, and the 3 GB log is over the size limit.
    if (S_ISLNK(info.st_mode))
        summary += " link to " + fs::read_symlink(path).string();
    else if (S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) <= SNAPSHOT_BYTES_LIMIT)
        summary += " bytes " + ReadBytes(path.string());
    return summary;
}

} // namespace

std::vector<CHostileCase> MakeHostileHistoryFiles(const std::string& folder) {
    CCases cases(folder);
    // The folder should be empty at the start, because existing tables or links of the same names
    // make the setup throw. The template is removed before any case is made, so it does not show
    // up among them.
    const std::string template_ = cases.File("base.template");
    Exec(template_, BaseSql());
    const std::string base = ReadBytes(template_);
    const int rootPage = RootPage(template_, "moz_places");
    fs::remove(template_);

    AddGarbage(cases);
    AddDamaged(cases, base, rootPage);
    AddOddTables(cases);
    AddOddNames(cases);
    AddGoodFilesInOddPlaces(cases, base);
    return cases.Take();
}

std::vector<std::pair<std::string, std::string>> SnapshotFiles(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code ec;
    // Links to folders are not followed, so the walk stays inside folder. The error-code forms are
    // used so that an unreadable entry does not throw.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        files.emplace_back(it->path().string(), Summary(it->path()));
    // Directory order is unspecified; sorting makes two snapshots of an unchanged folder compare
    // equal.
    std::sort(files.begin(), files.end());
    return files;
}

namespace {

// The two powers that let root read and search what permissions refuse.
constexpr uint32_t FILE_ACCESS_OVERRIDES = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool Capabilities(__user_cap_data_struct (&data)[2], bool set) {
    // Version 3 of the interface splits the 64 capability bits over two structs, which is why data
    // has two elements. The 0 stands for the calling thread, so other threads already running keep
    // their rights.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

CWithoutFileAccessOverride::CWithoutFileAccessOverride() {
    __user_cap_data_struct data[2]{};
    // When neither right is held there is nothing to drop, and m_changed stays false so that the
    // destructor does nothing.
    if (!Capabilities(data, false) || !(data[0].effective & FILE_ACCESS_OVERRIDES))
        return;
    m_effective = {data[0].effective, data[1].effective};
    // Both rights have numbers below 32, so they lie in the first struct. Only the effective set
    // is cleared; the permitted set keeps them, and without that the destructor could not raise
    // them again.
    data[0].effective &= ~FILE_ACCESS_OVERRIDES;
    m_changed = Capabilities(data, true);
}

CWithoutFileAccessOverride::~CWithoutFileAccessOverride() {
    __user_cap_data_struct data[2]{};
    // The current sets are read again so that only the effective part is put back. This must run
    // on the thread that built the object, since capabilities belong to a thread.
    if (!m_changed || !Capabilities(data, false))
        return;
    data[0].effective = m_effective[0];
    data[1].effective = m_effective[1];
    Capabilities(data, true);
}

std::string FolderOfKilledProcess(const std::string& base) {
    int ready[2];
    if (pipe(ready) != 0)
        return {};
    // The child sends the folder's name only after the copy is written, so once the parent's read
    // returns, both exist. It then waits in pause, still owning the folder, until it is killed.
    const pid_t child = fork();
    if (child == 0) {
        const std::string folder = platform::MakePrivateFolderIn(base);
        WriteBytes(folder + "/history_101", "a full copy of someone's history");
        (void)!write(ready[1], folder.c_str(), folder.size());
        pause();
        _exit(0);
    }
    char name[4096] = {};
    const ssize_t got = read(ready[0], name, sizeof name - 1);
    close(ready[0]);
    close(ready[1]);
    // SIGKILL cannot be caught, so the child gets no chance to clean up and the folder stays
    // behind. Waiting for it afterwards ensures that its process is really gone when the path is
    // returned.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return got > 0 ? std::string(name, static_cast<size_t>(got)) : std::string();
}
