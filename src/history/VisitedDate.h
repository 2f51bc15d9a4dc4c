#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string_view>

// "dd-mm-yyyy  hh:mm:ss" and its terminator.
constexpr size_t VISITED_DATE_BUFFER = 21;

// Turns last_visit_date texts (microseconds since 1970) into "Visited Date"
// texts in local time. A load formats a million of them, most close to the
// one before: the local time of the last hour met is kept, so that a date in
// the same hour needs no time-zone lookup.
class CVisitedDateFormatter {
public:
    // Writes the date of a last_visit_date text into out; false for a blank
    // text or a time that cannot be converted (before 1970, after 3000).
    bool Format(std::string_view lastVisitDate, char (&out)[VISITED_DATE_BUFFER]);

private:
    bool LocalTime(int64_t seconds, std::tm& local);

    int64_t m_hourStart = -1; // the hour kept, in seconds since 1970
    std::tm m_hourLocal{};    // its local time, where the hour's offset does not change
};
