/*
 * Turns a choice such as "last two hours" into a start and an end in microseconds since the epoch,
 * the end included. The caller passes now, so the clock is never read here and one moment serves
 * both ends of a range.
 */
#include "TimeRanges.h"

namespace {

constexpr long long MICROSECONDS_PER_MS = 1000;
constexpr long long HOUR_MS = 3600LL * 1000;
constexpr long long DAY_MS = 24 * HOUR_MS;

long long Microseconds(const QDateTime& time) {
    return time.toMSecsSinceEpoch() * MICROSECONDS_PER_MS;
}

// Everything up to, and including, a moment.
CVisitRange UpTo(long long microseconds) {
    return {0, microseconds};
}

// The last hours until now.
CVisitRange LastHours(int hours, const QDateTime& now) {
    // HOUR_MS is a long long, so the product is 64-bit: four hours are 14,400,000,000
    // microseconds, too many for 32 bits.
    return {Microseconds(now) - hours * HOUR_MS * MICROSECONDS_PER_MS, Microseconds(now)};
}

} // namespace

CVisitRange OlderThanDays(long long days, const QDateTime& now) {
    return UpTo(Microseconds(now) - days * DAY_MS * MICROSECONDS_PER_MS);
}

CVisitRange SinceDate(const QDate& date, const QDateTime& now) {
    return {Microseconds(date.startOfDay()), Microseconds(now)};
}

CVisitRange RangeOf(RangeChoice choice, const QDateTime& now, const QDate& date) {
    switch (choice) {
    case RangeChoice::OlderThan30Days:
        return OlderThanDays(30, now);
    case RangeChoice::OlderThan90Days:
        return OlderThanDays(90, now);
    case RangeChoice::OlderThanAYear:
        return OlderThanDays(365, now);
    case RangeChoice::OlderThanDate:
        // The visits before the day began; its first microsecond stays.
        return UpTo(Microseconds(date.startOfDay()) - 1);
    case RangeChoice::LastHour:
        return LastHours(1, now);
    case RangeChoice::LastTwoHours:
        return LastHours(2, now);
    case RangeChoice::LastFourHours:
        return LastHours(4, now);
    case RangeChoice::Today:
        // now may be given in another time zone, where the date can differ, so it becomes local
        // before its date is taken.
        return SinceDate(now.toLocalTime().date(), now);
    }
    return {};
}
