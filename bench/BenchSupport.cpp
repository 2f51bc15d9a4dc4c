/*
 * Gives the benchmarks their database, their timings and their printed figures. CBenchDb::Prepare
 * takes an existing file as it is or has a forked child generate one, whose summary comes back
 * through a pipe and later tells how many rows to expect. SecondsOf and Median turn repeated work
 * into one number, and PrintRatio sets it beside its reference. ReferenceStatements replays traced
 * SQL for such a reference. Prepare must succeed before the path it holds can be used.
 */
#include "BenchSupport.h"

#include "history/Sqlite.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The seed of every generated benchmark database, so that runs compare.
constexpr unsigned BENCH_SEED = 1;
// Must stay within int, as Prepare casts the parsed count to int for the generator.
constexpr long MAX_ROWS = 100000000;

double MegaBytes(uintmax_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Owns one descriptor and closes it on every way out of GenerateApart. It can't be copied, as two
// owners would close the same number twice.
class CFd {
public:
    explicit CFd(int fd) : m_fd(fd) {}
    ~CFd() { Close(); }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    int get() const { return m_fd; }
    void Close() {
        if (m_fd >= 0)
            close(m_fd);
        // Marks the descriptor as closed, so the destructor won't close a number the system may
        // have given out again.
        m_fd = -1;
    }

private:
    int m_fd;
};

std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[4096];
    ssize_t got = 0;
    // Reads until the other end closes. An interrupted read is tried again; another error ends the
    // loop with what has arrived so far.
    while ((got = read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0)
            bytes.append(buffer, static_cast<size_t>(got));
    }
    return bytes;
}

// The child's half: the summary on success, the error text otherwise.
[[noreturn]] void GenerateInChild(const std::string& path, int rows, int out) {
    CGeneratedHistory summary;
    std::string error;
    const int ok = GenerateHistoryDb(path, rows, BENCH_SEED, &summary, &error);
    // The summary travels as raw bytes, which works because parent and child are the same program;
    // it must stay a type that memcpy can copy.
    const void* data = ok ? static_cast<const void*>(&summary) : error.data();
    const size_t size = ok ? sizeof summary : error.size();
    const bool written = write(out, data, size) == static_cast<ssize_t>(size);
    // _exit skips exit handlers and the flushing of stdio buffers inherited from the parent, whose
    // pending output would otherwise appear twice.
    _exit(ok && written ? 0 : 1);
}

// Generates in a child process, so that the generator's memory does not count
// in this process's peak.
bool GenerateApart(const std::string& path, int rows, CGeneratedHistory& summary,
                   std::string& error) {
    int ends[2];
    if (pipe(ends) != 0) {
        error = std::strerror(errno);
        return false;
    }
    CFd readEnd(ends[0]);
    CFd writeEnd(ends[1]);
    const pid_t child = fork();
    if (child < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (child == 0)
        GenerateInChild(path, rows, writeEnd.get());
    // The parent must drop its own write end first, or ReadAll would never see the end of the
    // pipe.
    writeEnd.Close();
    // Read before waiting: a child blocked on a full pipe would never exit while the parent waited
    // for it.
    const std::string reply = ReadAll(readEnd.get());
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The reply is a summary only after a clean exit with status 0 and the exact size. Otherwise
    // the bytes are error text, or nothing if the child died early.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && reply.size() == sizeof summary) {
        std::memcpy(&summary, reply.data(), sizeof summary);
        return true;
    }
    error = reply.empty() ? "the generator stopped" : reply;
    return false;
}

} // namespace

double SecondsSince(BenchClock::time_point start) {
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

long PeakRssKiB() {
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : -1;
}

bool ParseCount(const char* text, long max, long& value) {
    // strtol would also take leading spaces and a sign, so "-5", "+5" and " 5" are refused here,
    // as is empty text.
    if (!text || !std::isdigit(static_cast<unsigned char>(*text)))
        return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    // "100x" leaves end on the x, and a number too large for long sets errno. In each case value
    // keeps what it had.
    if (errno != 0 || *end != '\0' || parsed > max)
        return false;
    value = parsed;
    return true;
}

bool CBenchDb::Prepare(const char* argument) {
    std::error_code ec;
    long rows = 0;
    // A file that happens to be named like a number is still a file.
    if (fs::exists(argument, ec) || !ParseCount(argument, MAX_ROWS, rows)) {
        m_path = argument;
        if (fs::is_regular_file(m_path, ec))
            return true;
        std::fprintf(stderr, "%s: no such file, nor a number of rows\n", argument);
        return false;
    }
    m_folder = std::make_unique<CScratchDir>();
    if (m_folder->Path().empty()) {
        std::fprintf(stderr, "cannot create a scratch folder\n");
        return false;
    }
    m_path = m_folder->Path() + "/places.sqlite";
    const auto start = BenchClock::now();
    std::string error;
    if (!GenerateApart(m_path, static_cast<int>(rows), m_summary, error)) {
        std::fprintf(stderr, "generating %ld rows failed: %s\n", rows, error.c_str());
        return false;
    }
    // Set only once generation has succeeded, so ExpectedRows gives -1 until there is a summary to
    // rely on.
    m_generated = true;
    std::printf("generated   %ld places (%d bookmarked, %d to show) in %.2f s: %.1f MB\n", rows,
                m_summary.bookmarked, m_summary.historyRows, SecondsSince(start),
                MegaBytes(fs::file_size(m_path, ec)));
    return true;
}

double SecondsOf(const std::function<void()>& work) {
    const auto start = BenchClock::now();
    work();
    return SecondsSince(start);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // An even count gives the upper of the two middle values: 1, 2, 3, 4 yields 3.
    return values.empty() ? 0 : values[values.size() / 2];
}

void PrintRatio(const char* what, double ours, double reference, const char* unit,
                const char* target) {
    // A reference of 0 prints a ratio of 0 instead of dividing by it.
    std::printf("%-34s %9.3f %-2s %9.3f %-2s %7.2fx %10s\n", what, ours, unit, reference, unit,
                reference > 0 ? ours / reference : 0, target);
}

double ReferenceStatements(const std::string& path, const std::vector<std::string>& statements) {
    return SecondsOf([&] {
        CSqliteDb db;
        db.Open(path, SQLITE_OPEN_READWRITE);
        // A negative cache_size is in KiB. Traced statements that set their own are left out
        // below, so this size holds for the whole replay.
        db.Exec("PRAGMA cache_size=-1000000;");
        for (const std::string& sql : statements)
            if (sql.rfind("PRAGMA cache_size", 0) != 0)
                db.Exec(sql.c_str());
    });
}
