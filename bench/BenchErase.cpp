// veltrane_bench_erase [PATH-or-ROWS] [RUNS]: the big erases on a history of
// ROWS places (1,000,000 unless given), each beside its reference measured in
// the same run, with the ratio and the target; then the erased addresses
// still found in the file's raw bytes, and the file's size beside that of a
// fresh copy of what it keeps. Every run works on a fresh copy.

#include "BenchSupport.h"
#include "HistoryFixtures.h"

#include "history/HistoryEraser.h"
#include "history/HistoryLoader.h"
#include "history/Sqlite.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr long long DAY_US = 86400LL * 1000000;
constexpr char BOOKMARKED[] =
    "(foreign_count > 0 OR id IN (SELECT fk FROM moz_bookmarks WHERE fk != 0))";

std::vector<std::string> Texts(const std::string& path, const std::string& sql) {
    std::vector<std::string> texts;
    CSqliteDb db;
    db.Open(path, SQLITE_OPEN_READONLY);
    CSqliteStmt stmt;
    stmt.Prepare(db.get(), sql.c_str(), static_cast<int>(sql.size()));
    while (stmt && sqlite3_step(stmt.get()) == SQLITE_ROW)
        if (const auto* text = sqlite3_column_text(stmt.get(), 0))
            texts.emplace_back(reinterpret_cast<const char*>(text));
    return texts;
}

long long Number(const std::string& path, const std::string& sql) {
    const std::vector<std::string> texts = Texts(path, sql);
    return texts.empty() ? -1 : std::stoll(texts.front());
}

// The reference: the rows that stay copied into new tables that replace the
// old ones, indexes made after, in one transaction, by SQLite alone.
std::string ReplaceWithKept(const std::string& path, const std::string& table,
                            const std::string& keep) {
    const std::vector<std::string> sql =
        Texts(path, "SELECT sql FROM sqlite_master WHERE tbl_name = '" + table +
                        "' AND sql IS NOT NULL ORDER BY type = 'index'");
    std::string script = "CREATE TEMP TABLE kept AS SELECT * FROM " + table + " WHERE " + keep +
                         "; DROP TABLE " + table + ";" + sql.front() + "; INSERT INTO " + table +
                         " SELECT * FROM kept; DROP TABLE kept;";
    for (size_t i = 1; i < sql.size(); ++i)
        script += sql[i] + ";";
    return script;
}

double Reference(const std::string& path, const std::string& script) {
    return SecondsOf([&] {
        CSqliteDb db;
        db.Open(path, SQLITE_OPEN_READWRITE);
        db.Exec("PRAGMA secure_delete=ON; PRAGMA temp_store=MEMORY; PRAGMA cache_size=-1000000;");
        db.Exec(("BEGIN IMMEDIATE;" + script + "COMMIT;").c_str());
    });
}

// Whether a kept address begins with this one: its bytes are then no trace.
bool BeginsAKept(const std::vector<std::string>& sortedKept, const std::string& url) {
    const auto next = std::lower_bound(sortedKept.begin(), sortedKept.end(), url);
    return next != sortedKept.end() && next->compare(0, url.size(), url) == 0;
}

// How many of urls stand whole anywhere in the file or its log, other than
// as the beginning of an address it keeps.
long long LeftInBytes(const std::string& path, const std::vector<std::string>& urls,
                      const std::vector<std::string>& sortedKept) {
    const std::string bytes = ReadBytes(path) + ReadBytes(path + "-wal");
    const std::unordered_set<std::string> wanted(urls.begin(), urls.end());
    std::unordered_set<std::string> found;
    for (size_t at = bytes.find("http"); at != std::string::npos; at = bytes.find("http", at + 1)) {
        size_t end = at;
        while (end < bytes.size() && end - at < 4096 && bytes[end] > ' ' && bytes[end] < 127)
            ++end;
        for (size_t length = 8; at + length <= end; ++length) {
            const std::string candidate = bytes.substr(at, length);
            if (wanted.count(candidate) && !BeginsAKept(sortedKept, candidate))
                found.insert(candidate);
        }
    }
    return static_cast<long long>(found.size());
}

struct CEraseCase {
    const char* name;
    std::function<void(const std::string& path)> erase;
    std::string referenceScript; // run on a fresh copy
    const char* target;
};

class CEraseBench {
public:
    CEraseBench(std::string from, std::string scratch, int runs)
        : m_from(std::move(from)), m_scratch(std::move(scratch)), m_runs(runs) {}

    void Run(const CEraseCase& c) {
        std::vector<double> ours, reference;
        std::string erased;
        for (int i = 0; i < m_runs; ++i) {
            erased = Copy("ours.sqlite");
            const std::vector<std::string> before = Texts(erased, "SELECT url FROM moz_places");
            ours.push_back(SecondsOf([&] { c.erase(erased); }));
            reference.push_back(Reference(Copy("reference.sqlite"), c.referenceScript));
            if (i == 0)
                Report(c.name, erased, before);
        }
        PrintRatio(c.name, Median(ours), Median(reference), "s", c.target);
    }

    // Our erase against the statements it ran, run again by SQLite alone.
    void RunAgainstStatements(const char* name,
                              const std::function<void(const std::string&)>& erase,
                              const char* target) {
        std::vector<double> ours, reference;
        for (int i = 0; i < m_runs; ++i) {
            std::vector<std::string> statements;
            SetEraseTracer([&](const std::string& sql) { statements.push_back(sql); });
            const std::string copy = Copy("ours.sqlite");
            const std::vector<std::string> before = Texts(copy, "SELECT url FROM moz_places");
            ours.push_back(SecondsOf([&] { erase(copy); }));
            SetEraseTracer(nullptr);
            reference.push_back(ReferenceStatements(Copy("reference.sqlite"), statements));
            if (i == 0)
                Report(name, copy, before);
        }
        PrintRatio(name, Median(ours), Median(reference), "s", target);
    }

    // A count that reads nothing but what it counts, against its query run by SQLite alone.
    void RunCount(const char* name, const std::function<void(const std::string&)>& count,
                  const std::string& query) {
        const std::string copy = Copy("counted.sqlite");
        std::vector<double> ours, reference;
        for (int i = 0; i < m_runs; ++i) {
            ours.push_back(SecondsOf([&] { count(copy); }));
            reference.push_back(SecondsOf([&] { Texts(copy, query); }));
        }
        PrintRatio(name, Median(ours), Median(reference), "s", "<= 1.5x");
    }

    std::string Copy(const char* name) {
        const std::string to = m_scratch + "/" + name;
        fs::copy_file(m_from, to, fs::copy_options::overwrite_existing);
        return to;
    }

private:
    // What is left of the erased addresses, and the file's size beside a fresh copy.
    void Report(const char* name, const std::string& erased,
                const std::vector<std::string>& before) {
        const std::vector<std::string> after =
            Texts(erased, "SELECT url FROM moz_places ORDER BY url");
        const std::unordered_set<std::string> kept(after.begin(), after.end());
        std::vector<std::string> gone;
        for (const std::string& url : before)
            if (!kept.count(url))
                gone.push_back(url);
        const std::string fresh = m_scratch + "/fresh.sqlite";
        fs::remove(fresh);
        CSqliteDb db;
        db.Open(erased, SQLITE_OPEN_READONLY);
        db.Exec(("VACUUM INTO '" + fresh + "';").c_str());
        std::printf("  %s: %zu addresses erased, %lld left in the raw bytes (target 0)\n", name,
                    gone.size(), LeftInBytes(erased, gone, after));
        PrintRatio("  file size over a fresh copy",
                   static_cast<double>(fs::file_size(erased)) / 1e6,
                   static_cast<double>(fs::file_size(fresh)) / 1e6, "MB", "<= 1.2x");
    }

    std::string m_from;
    std::string m_scratch;
    int m_runs;
};

} // namespace

// With VELTRANE_BENCH_TRACE set, each statement of our erases and the
// time since the one before, to see where the time goes.
void TraceStatements() {
    if (!std::getenv("VELTRANE_BENCH_TRACE"))
        return;
    SetEraseTracer([last = BenchClock::now()](const std::string& sql) mutable {
        std::fprintf(stderr, "%8.3f s before: %.120s\n", SecondsSince(last), sql.c_str());
        last = BenchClock::now();
    });
}

int main(int argc, char* argv[]) {
    TraceStatements();
    CBenchDb source;
    if (!source.Prepare(argc > 1 ? argv[1] : "1000000"))
        return 1;
    long runs = 3;
    if (argc > 2 && !ParseCount(argv[2], 100, runs))
        return 1;
    CScratchDir scratch;
    CEraseBench bench(source.Path(), scratch.Path(), static_cast<int>(runs));
    std::printf("%-34s %12s %12s %8s %10s\n", "", "Veltrane", "reference", "ratio", "target");

    // 1. Remove All against the kept rows copied into new tables.
    const std::string path = source.Path();
    const std::string keptPlaces = BOOKMARKED;
    bench.Run({"remove all",
               [](const std::string& file) {
                   CEraseOutcome outcome;
                   DeleteUnbookmarkedHistoryIn(file, outcome);
               },
               ReplaceWithKept(path, "moz_historyvisits",
                               "place_id IN (SELECT id FROM moz_places WHERE " + keptPlaces + ")") +
                   ReplaceWithKept(path, "moz_places", keptPlaces),
               "<= 1.5x"});
    // 2. Older than a year, as the newest visit counts it.
    const long long cutoff =
        Number(path, "SELECT max(visit_date) FROM moz_historyvisits") - 365 * DAY_US;
    const std::string older = "visit_date <= " + std::to_string(cutoff);
    bench.Run({"erase older than a year",
               [cutoff](const std::string& file) {
                   CEraseOutcome outcome;
                   EraseVisitsBetween(file, CVisitRange{0, cutoff}, outcome);
               },
               ReplaceWithKept(path, "moz_places",
                               keptPlaces +
                                   " OR id IN (SELECT place_id FROM moz_historyvisits "
                                   "WHERE NOT (" +
                                   older +
                                   ")) OR id NOT IN (SELECT "
                                   "place_id FROM moz_historyvisits)") +
                   ReplaceWithKept(path, "moz_historyvisits", "NOT (" + older + ")"),
               "<= 1.5x"});
    // 3. The dry runs: what the window and --dry-run count before an erase.
    bench.RunCount(
        "dry run: remove all",
        [](const std::string& file) {
            CLoadOutcome outcome;
            CountHistoryFile(file, outcome);
        },
        "SELECT count(*) FROM moz_places WHERE moz_places.id NOT IN (SELECT fk FROM moz_bookmarks "
        "WHERE fk != 0) AND (moz_places.url LIKE 'http%' OR moz_places.url LIKE 'ftp%')");
    bench.RunCount(
        "dry run: older than a year",
        [cutoff](const std::string& file) {
            long long visits = 0, places = 0;
            std::string error;
            CountVisitsBetween(file, CVisitRange{0, cutoff}, visits, places, error);
        },
        "SELECT count(*), count(DISTINCT place_id) FROM moz_historyvisits WHERE visit_date "
        "BETWEEN 0 AND " +
            std::to_string(cutoff));
    // 4. A site of 50,000 places (5% of a million), against its own statements.
    const std::string marked = bench.Copy("marked.sqlite");
    std::string error;
    ExecSql(marked,
            "UPDATE moz_places SET rev_host = 'elpmaxe.etis.' WHERE id IN (SELECT id FROM "
            "moz_places WHERE url LIKE 'http%' ORDER BY id LIMIT " +
                std::to_string(Number(path, "SELECT count(*) FROM moz_places") / 20) + ");",
            error);
    CEraseBench site(marked, scratch.Path(), static_cast<int>(runs));
    site.RunAgainstStatements(
        "forget a site of 5% of the places",
        [](const std::string& file) {
            CEraseOutcome outcome;
            ForgetSiteHistory(file, "site.example", outcome);
        },
        "<= 1.5x");
    // The site's count lists its addresses, which the profile's other stores are
    // searched for: the reference reads the same addresses.
    site.RunCount(
        "dry run: the site",
        [](const std::string& file) {
            std::vector<std::string> urls;
            std::string error;
            ListSitePlaces(file, "site.example", urls, error);
        },
        "SELECT moz_places.url FROM moz_places WHERE moz_places.rev_host >= 'elpmaxe.etis.' AND "
        "moz_places.rev_host < 'elpmaxe.etis/' AND (moz_places.url LIKE 'http%' OR "
        "moz_places.url LIKE 'ftp%') AND moz_places.id NOT IN (SELECT fk FROM moz_bookmarks "
        "WHERE fk != 0) AND moz_places.foreign_count = 0");
    return 0;
}
