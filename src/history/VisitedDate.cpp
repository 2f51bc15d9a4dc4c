#include "VisitedDate.h"

#include "HistoryRow.h"
#include "platform/Text.h"

#include <cctype>

namespace {

constexpr int64_t MICROSECONDS = 1000000;
constexpr int64_t HOUR = 3600;
constexpr int64_t DAY = 86400;
// Seconds the local-time conversion accepts: from 1970 to the end of the
// year 3000, so that the year always fills its four digits.
constexpr int64_t LAST_CONVERTIBLE_SECOND = 32535215999;

// Like _atoi64: optional blanks and sign, then digits up to the first other character.
int64_t ParseInt64(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // A value past the largest 64-bit number stays at it, as _atoi64 does,
    // instead of wrapping round to a small one.
    constexpr uint64_t LARGEST = static_cast<uint64_t>(INT64_MAX);
    uint64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        value = value > (LARGEST - digit) / 10 ? LARGEST : value * 10 + digit;
    }
    const int64_t magnitude = static_cast<int64_t>(value);
    return negative ? -magnitude : magnitude;
}

bool SystemLocalTime(int64_t seconds, std::tm& local) {
    const std::time_t time = static_cast<std::time_t>(seconds);
#ifdef _WIN32
    return localtime_s(&local, &time) == 0;
#else
    return localtime_r(&time, &local) != nullptr;
#endif
}

int64_t SecondOfDay(const std::tm& local) {
    return local.tm_hour * HOUR + local.tm_min * 60 + local.tm_sec;
}

char* PutDigits(char* out, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

// "%.2d-%.2d-%.4d  %.2d:%.2d:%.2d" of day, month, year, hour, minute, second.
void WriteDate(const std::tm& local, char (&out)[VISITED_DATE_BUFFER]) {
    char* p = PutDigits(out, local.tm_mday, 2);
    *p++ = '-';
    p = PutDigits(p, local.tm_mon + 1, 2);
    *p++ = '-';
    p = PutDigits(p, local.tm_year + 1900, 4);
    *p++ = ' ';
    *p++ = ' ';
    p = PutDigits(p, local.tm_hour, 2);
    *p++ = ':';
    p = PutDigits(p, local.tm_min, 2);
    *p++ = ':';
    p = PutDigits(p, local.tm_sec, 2);
    *p = '\0';
}

} // namespace

bool CVisitedDateFormatter::LocalTime(int64_t seconds, std::tm& local) {
    const int64_t hourStart = seconds - seconds % HOUR;
    if (hourStart != m_hourStart) {
        // The hour is kept only when its local time runs on evenly to its last
        // second: no change of offset, no change of day inside it.
        std::tm last{};
        m_hourStart = -1;
        if (!SystemLocalTime(hourStart, m_hourLocal) ||
            !SystemLocalTime(hourStart + HOUR - 1, last))
            return SystemLocalTime(seconds, local);
        if (SecondOfDay(last) - SecondOfDay(m_hourLocal) == HOUR - 1)
            m_hourStart = hourStart;
    }
    if (m_hourStart < 0)
        return SystemLocalTime(seconds, local);
    const int64_t secondOfDay = SecondOfDay(m_hourLocal) + (seconds - hourStart);
    local = m_hourLocal;
    local.tm_hour = static_cast<int>(secondOfDay / HOUR);
    local.tm_min = static_cast<int>(secondOfDay / 60 % 60);
    local.tm_sec = static_cast<int>(secondOfDay % 60);
    return secondOfDay < DAY;
}

bool CVisitedDateFormatter::Format(std::string_view lastVisitDate,
                                   char (&out)[VISITED_DATE_BUFFER]) {
    const std::string_view trimmed =
        platform::Trim(platform::Utf8Prefix(lastVisitDate, MAX_DATE_BYTES));
    if (trimmed.empty())
        return false;
    const int64_t seconds = ParseInt64(trimmed) / MICROSECONDS;
    if (seconds < 0 || seconds > LAST_CONVERTIBLE_SECOND)
        return false;
    std::tm local{};
    if (!LocalTime(seconds, local))
        return false;
    WriteDate(local, out);
    return true;
}
