#pragma once

#include "history/HistoryLoader.h"
#include "stores/SiteDomain.h"

#include <QString>

#include <string>

// The texts that the layers without Qt give the window, in the user's
// language: those layers keep their English, and the window translates it
// here (context MainWindow).

// A fixed text of those layers: a column's caption, a report type's label,
// a report's error. Unknown texts stay as they are.
QString TrFixed(const std::string& text);

// The load's error box, with its figures or reason.
QString LoadMessage(const CLoadOutcome& outcome);

// "New Version 2.0 is Available, Download Now".
QString NewVersionMessage(const std::string& version);

// Why host names no site, as the question says it.
QString NotASiteMessage(const CSiteRule& site, const std::string& host);
