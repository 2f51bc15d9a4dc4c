#pragma once

#include "report/ReportTexts.h"

// The fixed texts of the HTML and text reports in the user's language; as
// designed, in English, when no catalogue is installed.
CReportTexts TranslatedReportTexts();
