// veltrane_kill_removals [KILLS]: removals killed at random moments leave the
// history file whole. A child process runs a single removal, or a removal of
// all unbookmarked places, on a 50,000-place file in WAL and in rollback
// journal mode, and is killed (SIGKILL, by its own process id) at KILLS random
// moments of each. After each kill the file must open, pass integrity_check,
// hold the target rows all or none, and have lost no other row.

#include "HistoryFixtures.h"
#include "StandIn.h"
#include "TestFiles.h"
#include "history/HistoryEraser.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int PLACES = 50000;
constexpr int BOOKMARKED_EVERY = 50;
constexpr int TARGET = 4242; // the single removal's place
constexpr int DEFAULT_KILLS = 50;

std::string Places(const std::string& folder) {
    return folder + "/places.sqlite";
}

// Places with three visits each, origins, and every 50th place bookmarked.
std::string ProfileSql(const char* journalMode) {
    std::string sql =
        std::string("PRAGMA journal_mode=") + journalMode + ";" + FIREFOX_PLACES_SCHEMA + "BEGIN;";
    for (int origin = 1; origin <= 500; ++origin)
        sql += "INSERT INTO moz_origins (id, prefix, host, frecency) VALUES (" +
               std::to_string(origin) + ", 'https://', 'host" + std::to_string(origin) +
               ".example', 1);";
    for (int id = 1; id <= PLACES; ++id) {
        const std::string n = std::to_string(id);
        const bool kept = id % BOOKMARKED_EVERY == 0;
        sql += "INSERT INTO moz_places (id, url, title, guid, origin_id, foreign_count) VALUES (" +
               n + ", 'https://host" + std::to_string(id % 500 + 1) + ".example/page/" + n +
               "', 'Title " + n + "', 'g" + n + "', " + std::to_string(id % 500 + 1) + ", " +
               (kept ? "1" : "0") + ");";
        sql += "INSERT INTO moz_historyvisits (place_id, visit_date) VALUES (" + n + ", 1), (" + n +
               ", 2), (" + n + ", 3);";
        if (kept)
            sql += "INSERT INTO moz_bookmarks (type, fk) VALUES (1, " + n + ");";
    }
    return sql + "COMMIT;";
}

int Count(const std::string& path, const std::string& sql) {
    const std::string value = QueryColumn(path, sql);
    return value.empty() || value.compare(0, 6, "error:") == 0 ? -1 : std::atoi(value.c_str());
}

struct CCase {
    const char* name;
    bool all; // every unbookmarked place, or the single target
};

// The erase of one case, run in the child.
[[noreturn]] void Erase(const CCase& c, const std::string& path) {
    CEraseOutcome outcome;
    const int done = c.all ? DeleteUnbookmarkedHistoryIn(path, outcome)
                           : RemoveHistoryRow(path, std::to_string(TARGET),
                                              "https://host" + std::to_string(TARGET % 500 + 1) +
                                                  ".example/page/" + std::to_string(TARGET),
                                              outcome);
    _exit(done ? 0 : 1);
}

// Runs the erase in a child, killed after delay unless it ends first; the
// seconds it ran, or -1 when it failed on its own.
double RunChild(const CCase& c, const std::string& path, std::chrono::microseconds delay) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0)
        Erase(c, path);
    int status = 0;
    const bool ended = WaitUntil([&] { return waitpid(child, &status, WNOHANG) == child; },
                                 std::chrono::duration_cast<std::chrono::milliseconds>(delay),
                                 std::chrono::milliseconds(1));
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) != 0 ? -1 : seconds;
}

// What the file must hold after a run, whole or not at all; empty when it does.
std::string Check(const CCase& c, const std::string& path) {
    // The next program to write opens it so, and rolls back what was cut off.
    std::string error;
    if (!ExecSql(path, "PRAGMA schema_version;", error))
        return "does not open: " + error;
    if (QueryColumn(path, "PRAGMA integrity_check") != "ok")
        return "integrity_check: " + QueryColumn(path, "PRAGMA integrity_check");
    const int places = Count(path, "SELECT count(*) FROM moz_places");
    const int visits = Count(path, "SELECT count(*) FROM moz_historyvisits");
    const int kept = Count(path, "SELECT count(*) FROM moz_places WHERE id % 50 = 0");
    const int bookmarked = PLACES / BOOKMARKED_EVERY;
    if (kept != bookmarked)
        return "bookmarked places lost: " + std::to_string(kept);
    const int unbookmarked = PLACES - bookmarked;
    const bool before = places == PLACES && visits == 3 * PLACES;
    const bool after = c.all ? places == bookmarked && visits == 3 * bookmarked
                             : places == PLACES - 1 && visits == 3 * (PLACES - 1) &&
                                   Count(path, "SELECT count(*) FROM moz_places WHERE id = " +
                                                   std::to_string(TARGET)) == 0;
    if (!before && !after)
        return "half done: " + std::to_string(places) + " places, " + std::to_string(visits) +
               " visits (of " + std::to_string(unbookmarked) + " unbookmarked)";
    return "";
}

void CopyProfile(const std::string& from, const std::string& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        fs::copy_file(entry.path(), fs::path(to) / entry.path().filename());
}

} // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : DEFAULT_KILLS;
    if (kills <= 0) {
        std::fprintf(stderr, "usage: %s [KILLS]\n", argv[0]);
        return 2;
    }
    std::mt19937 random(std::random_device{}());
    const CScratchDir dir;
    int failures = 0;
    for (const char* mode : {"WAL", "DELETE"}) {
        const std::string pristine = dir.File(std::string("pristine-") + mode);
        fs::create_directories(pristine);
        std::string error;
        if (!ExecSql(Places(pristine), ProfileSql(mode), error)) {
            std::fprintf(stderr, "fixture: %s\n", error.c_str());
            return 1;
        }
        for (const CCase& c : {CCase{"one place", false}, CCase{"all places", true}}) {
            // An unkilled run gives the span the kills fall in.
            const std::string work = dir.File("work");
            CopyProfile(pristine, work);
            const double whole = RunChild(c, Places(work), std::chrono::minutes(5));
            if (whole < 0 || !Check(c, Places(work)).empty()) {
                std::fprintf(stderr, "%s, %s: the erase itself failed\n", mode, c.name);
                return 1;
            }
            std::uniform_int_distribution<long> moment(0, static_cast<long>(whole * 1e6));
            int broken = 0;
            for (int i = 0; i < kills; ++i) {
                CopyProfile(pristine, work);
                const auto delay = std::chrono::microseconds(moment(random));
                RunChild(c, Places(work), delay);
                const std::string problem = Check(c, Places(work));
                if (!problem.empty()) {
                    std::fprintf(stderr, "%s, %s, killed after %ld us: %s\n", mode, c.name,
                                 static_cast<long>(delay.count()), problem.c_str());
                    ++broken;
                }
            }
            std::printf("%-6s %-10s whole run %.3f s; %d kills, the file whole after %d\n", mode,
                        c.name, whole, kills, kills - broken);
            failures += broken;
        }
    }
    return failures == 0 ? 0 : 1;
}
