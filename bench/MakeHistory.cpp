// veltrane_make_history <rows> <path> [seed]: writes a Firefox-schema history
// database of that many places, the same for the same seed.

#include "BenchSupport.h"
#include "HistoryDbGenerator.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    long rows = 0;
    long seed = 1;
    // The argument count is tested first, so argv[1] and argv[3] are read only when they exist;
    // without a third argument the seed stays 1. The limits passed are those of the types that
    // rows and seed are cast to below. Bad usage exits with 2, a failed generation with 1.
    if (argc < 3 || argc > 4 || !ParseCount(argv[1], INT_MAX, rows) ||
        (argc == 4 && !ParseCount(argv[3], UINT_MAX, seed))) {
        std::fprintf(stderr, "usage: %s <rows> <path> [seed]\n", argv[0]);
        return 2;
    }
    const auto start = BenchClock::now();
    CGeneratedHistory summary;
    std::string error;
    if (!GenerateHistoryDb(argv[2], static_cast<int>(rows), static_cast<unsigned>(seed), &summary,
                           &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
        return 1;
    }
    // Taken before the file's size is read, so the time covers the generation alone.
    const double seconds = SecondsSince(start);
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(argv[2], ec);
    // Megabytes here are 1024 * 1024 bytes: 1572864 bytes print as 1.5 MB.
    std::printf("%s: %d places in %.2f s, %.1f MB\n", argv[2], summary.places, seconds,
                static_cast<double>(bytes) / (1024.0 * 1024.0));
    std::printf("  bookmarked %d, other schemes %d, never visited %d, rows to show %d\n",
                summary.bookmarked, summary.nonWeb, summary.nullDates, summary.historyRows);
    return 0;
}
