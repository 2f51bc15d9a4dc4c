// Any last_visit_date text: the "Visited Date" is the one an independent
// reading gives (microseconds since 1970, whole seconds, UTC here), or empty.
#include "history/HistoryLoader.h"
#include "history/HistoryRow.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr long long LAST_SECOND = 32535215999; // the end of the year 3000

std::string Expected(std::string text) {
    // Only the first bytes of the cell are read.
    text = text.substr(0, MAX_DATE_BYTES);
    const size_t first = text.find_first_not_of(" \t\n\v\f\r");
    if (first == std::string::npos)
        return "";
    errno = 0;
    const long long micro = std::strtoll(text.c_str() + first, nullptr, 10);
    const long long seconds = micro / 1000000;
    if (seconds < 0 || seconds > LAST_SECOND)
        return "";
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char date[64];
    std::snprintf(date, sizeof date, "%.2d-%.2d-%.4d  %.2d:%.2d:%.2d", utc.tm_mday, utc.tm_mon + 1,
                  utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return date;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "UTC", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A NUL ends the text as SQLite hands it over.
    const std::string cell(text.c_str());
    if (FormatVisitedDate(cell) != Expected(cell))
        std::abort();
    return 0;
}
