// veltrane_bench_load <path-or-rows> [repetitions]: the loader's speed against
// SQLite's own scan of the same query over the same file, in one run.

#include "BenchSupport.h"

#include "history/HistoryColumns.h"
#include "history/HistoryLoader.h"
#include "history/HistoryRow.h"
#include "history/Sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr long DEFAULT_REPETITIONS = 3;
constexpr long MAX_REPETITIONS = 100;

// The figures of one pass. Best copies the whole struct, so the rows, bytes and seconds it hands
// back belong to the same pass.
struct CRun {
    long long rows = 0;
    long long bytes = 0;
    double seconds = 0;
};

// Keeps nothing: the cost measured is the loader's own.
class CCountingSink : public CHistorySink {
public:
    // Adds up lengths and leaves the text unread, so the sink costs next to nothing beside the
    // loader.
    void AddHistoryRow(std::string_view url, std::string_view title, std::string_view visits,
                       std::string_view visitedDate, std::string_view rowId) override {
        ++m_run.rows;
        m_run.bytes += static_cast<long long>(url.size() + title.size() + visits.size() +
                                              visitedDate.size() + rowId.size());
    }
    const CRun& Run() const { return m_run; }

private:
    CRun m_run;
};

bool RunLoader(const std::string& path, CRun& run) {
    CCountingSink sink;
    CLoadOutcome outcome;
    // The clock covers the whole of LoadHistoryFile, opening the file included; RunSqliteScan
    // starts its clock before its own open to match.
    const auto start = BenchClock::now();
    const int result = LoadHistoryFile(path, sink, outcome);
    const double seconds = SecondsSince(start);
    if (!result) {
        std::fprintf(stderr, "loader: %s\n", LoadMessageText(outcome.message));
        return false;
    }
    // A partial load still counts as a run. Its row count is what main compares with the expected
    // number when the database was generated.
    if (outcome.partial)
        std::fprintf(stderr, "loader: %s\n", PARTIAL_LOAD_TEXT);
    // Copy first, then set the time: the sink never fills in seconds, so the other order would put
    // 0 back.
    run = sink.Run();
    run.seconds = seconds;
    return true;
}

// What any reader of the query must do at least: step and read five texts.
bool RunSqliteScan(const std::string& path, CRun& run) {
    run = CRun();
    const auto start = BenchClock::now();
    CSqliteDb db;
    CSqliteStmt stmt;
    if (db.Open(path, SQLITE_OPEN_READONLY) != SQLITE_OK ||
        stmt.Prepare(db.get(), HISTORY_QUERY, HISTORY_QUERY_LENGTH) != SQLITE_OK || !stmt) {
        std::fprintf(stderr, "sqlite: %s\n", db.get() ? sqlite3_errmsg(db.get()) : "no memory");
        return false;
    }
    const CHistoryColumns found = FindHistoryColumns(stmt.get());
    const int columns[] = {found.id, found.url, found.title, found.visits, found.lastVisitDate};
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        for (const int column : columns) {
            // The text call comes before the length call because it may convert the value, and the
            // length must be that of the UTF-8 text. A NULL value or a column with a negative
            // index adds nothing.
            if (column >= 0 && sqlite3_column_text(stmt.get(), column))
                run.bytes += sqlite3_column_bytes(stmt.get(), column);
        }
        ++run.rows;
    }
    run.seconds = SecondsSince(start);
    // Only SQLITE_DONE means that every row was read. A scan stopped by an error would look fast,
    // so it is reported as failed.
    if (rc != SQLITE_DONE)
        std::fprintf(stderr, "sqlite: stopped on %s\n", sqlite3_errstr(rc));
    return rc == SQLITE_DONE;
}

// Keeps the fastest pass, since other load on the machine can only add time. One failed pass fails
// the whole, and repetitions must be at least 1 or best stays as it was.
template <class RunOnce>
bool Best(const std::string& path, long repetitions, RunOnce runOnce, CRun& best) {
    for (long i = 0; i < repetitions; ++i) {
        CRun run;
        if (!runOnce(path, run))
            return false;
        // The first pass is taken whatever its time: best starts at 0 seconds, which no pass could
        // beat.
        if (i == 0 || run.seconds < best.seconds)
            best = run;
    }
    return true;
}

double PerSecond(const CRun& run) {
    return run.seconds > 0 ? static_cast<double>(run.rows) / run.seconds : 0;
}

void Print(const char* name, const CRun& run, long repetitions) {
    std::printf("%-11s %lld rows, %.1f MB of text, best of %ld: %.3f s, %.0f rows/s\n", name,
                run.rows, static_cast<double>(run.bytes) / (1024.0 * 1024.0), repetitions,
                run.seconds, PerSecond(run));
}

} // namespace

int main(int argc, char** argv) {
    long repetitions = DEFAULT_REPETITIONS;
    // ParseCount accepts 0, so the lower bound of 1 is checked here. Wrong arguments exit with 2,
    // a failed run with 1.
    if (argc < 2 || argc > 3 ||
        (argc == 3 && (!ParseCount(argv[2], MAX_REPETITIONS, repetitions) || repetitions < 1))) {
        std::fprintf(stderr, "usage: %s <history file | number of rows> [repetitions]\n", argv[0]);
        return 2;
    }
    CBenchDb db;
    if (!db.Prepare(argv[1]))
        return 1;
    // The peak never falls, so this figure is the floor under the one printed after the loader.
    std::printf("peak RSS    %ld KiB before loading\n", PeakRssKiB());
    // The loader first, so that the peak after it is the loader's alone.
    CRun loader;
    if (!Best(db.Path(), repetitions, RunLoader, loader))
        return 1;
    Print("loader", loader, repetitions);
    std::printf("peak RSS    %ld KiB after the loader\n", PeakRssKiB());
    CRun sqlite;
    if (!Best(db.Path(), repetitions, RunSqliteScan, sqlite))
        return 1;
    Print("sqlite scan", sqlite, repetitions);
    // With equal rows, 0.6 s against 0.4 s prints 1.50x the time and 0.67 of the rows/s.
    if (sqlite.seconds > 0 && PerSecond(sqlite) > 0)
        std::printf("loader/SQLite: %.2fx the time, %.2f of the rows/s\n",
                    loader.seconds / sqlite.seconds, PerSecond(loader) / PerSecond(sqlite));
    // A file given by name has -1 expected rows and skips this check.
    if (db.ExpectedRows() >= 0 && loader.rows != db.ExpectedRows()) {
        std::fprintf(stderr, "loader gave %lld rows, the database has %d to show\n", loader.rows,
                     db.ExpectedRows());
        return 1;
    }
    return 0;
}
