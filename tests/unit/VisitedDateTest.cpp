#include "history/VisitedDate.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// The date as the plain conversion writes it, for every second on its own.
std::string Expected(int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    char text[64];
    std::snprintf(text, sizeof text, "%.2d-%.2d-%.4d  %.2d:%.2d:%.2d", local.tm_mday,
                  local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min,
                  local.tm_sec);
    return text;
}

class CZone {
public:
    explicit CZone(const char* zone) { SetTimeZone(zone); }
    ~CZone() { SetTimeZone("UTC"); }
};

// The hour kept between rows gives what a lookup of each second gives, in
// zones whose offsets change by the hour, by half an hour, or are not whole
// hours, across their changes and across midnight.
TEST(VisitedDateTest, KeptHoursAgreeWithEachSecondsOwnLookup) {
#ifdef _WIN32
    // The C runtime reads offsets and zone names only, with one rule for changes.
    const char* zones[] = {"UTC", "CET-1CEST", "EST5EDT", "IST-5:30", "NPT-5:45", "NST3:30NDT"};
#else
    const char* zones[] = {"UTC",
                           "Europe/Berlin",
                           "America/New_York",
                           "Asia/Kolkata",
                           "Asia/Kathmandu",
                           "Australia/Lord_Howe",
                           "Pacific/Chatham",
                           "America/St_Johns"};
#endif
    // Around the changes of 2016 and 2024 in both hemispheres, and an ordinary day.
    const int64_t starts[] = {1458954000, 1477789200, 1459612800, 1475337600, 1711846800,
                              1730595600, 1712419200, 1728144000, 1457208429};
    for (const char* zone : zones) {
        const CZone local(zone);
        CVisitedDateFormatter dates;
        for (const int64_t start : starts) {
            // Newest first, as the rows arrive, with uneven steps.
            for (int64_t seconds = start + 3 * 86400; seconds > start - 3 * 86400;
                 seconds -= 97 + seconds % 613) {
                char text[VISITED_DATE_BUFFER];
                const std::string micro = std::to_string(seconds) + "123456";
                ASSERT_TRUE(dates.Format(micro, text));
                ASSERT_EQ(text, Expected(seconds)) << zone << " at " << seconds;
            }
        }
    }
}

} // namespace
