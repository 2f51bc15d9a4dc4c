#pragma once

#include "history/HistoryLoader.h"
#include "report/ReportSettings.h"

#include <iosfwd>
#include <string>

// The output name that stands for standard output.
constexpr char STANDARD_OUTPUT_NAME[] = "-";

struct CExportOutcome {
    CLoadOutcome load;              // the loader's: its message, or rows cut short
    bool overwritesHistory = false; // the output is the history file or a companion
    bool writeFailed = false;
};

// Writes the report of type reportType (1 to 4, as the save dialog's types)
// of historyFile's rows, in load order, to output, or to standardOutput when
// output is "-". The bytes are those the window's Report writes for the same
// rows. The history file is read through a copy and never changed. Returns 1
// when the report was written whole (outcome.load.partial may still be set),
// 0 otherwise, with outcome saying why.
int ExportHistory(const std::string& historyFile, int reportType, const std::string& output,
                  const CReportSettings& settings, std::ostream& standardOutput,
                  CExportOutcome& outcome);
