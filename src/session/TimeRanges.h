#pragma once

#include "history/VisitRange.h"

#include <QDate>
#include <QDateTime>

// The time ranges a user erases by, as the window offers them and the
// command line takes them, turned into the visit times they cover.
enum class RangeChoice {
    OlderThan30Days,
    OlderThan90Days,
    OlderThanAYear,
    OlderThanDate, // before the chosen day began
    LastHour,
    LastTwoHours,
    LastFourHours,
    Today, // since today began, in local time
};

// The visits the choice covers at now; date is the chosen day of OlderThanDate.
CVisitRange RangeOf(RangeChoice choice, const QDateTime& now, const QDate& date = {});

// Every visit older than days days before now.
CVisitRange OlderThanDays(long long days, const QDateTime& now);
// Every visit since the start of date, in local time, until now.
CVisitRange SinceDate(const QDate& date, const QDateTime& now);
