#include "HistoryExport.h"

#include "HistoryTable.h"
#include "history/TempCopy.h"
#include "report/ReportFile.h"
#include "report/ReportTypes.h"
#include "session/CHistorySession.h"

#include <QEventLoop>

#include <filesystem>
#include <iterator>
#include <ostream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The same file, or for a file not there yet the same path once links, "."
// and ".." are resolved: a companion that does not exist yet would be made.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::equivalent(fs::u8path(a), fs::u8path(b), ec) && !ec)
        return true;
    const fs::path first = fs::weakly_canonical(fs::absolute(fs::u8path(a), ec), ec);
    if (ec)
        return false;
    const fs::path second = fs::weakly_canonical(fs::absolute(fs::u8path(b), ec), ec);
    return !ec && first == second;
}

// Whether writing output would replace the history file or one of the files
// SQLite keeps beside it.
bool OverwritesHistory(const std::string& output, const std::string& historyFile) {
    if (SameFile(output, historyFile))
        return true;
    for (const char* companion : SQLITE_COMPANIONS) {
        if (SameFile(output, historyFile + companion))
            return true;
    }
    return false;
}

// The rows as the window's session loads them, in load order; false when the
// load could not start, with outcome saying why.
bool LoadThroughSession(const std::string& historyFile, CHistoryTable& table,
                        CLoadOutcome& outcome) {
    CHistorySession session;
    QEventLoop loop;
    bool loaded = false;
    QObject::connect(&session, &CHistorySession::rowsArrived, &loop,
                     [&table](CRowStore& rows) { table.Take(rows); });
    QObject::connect(&session, &CHistorySession::loadFinished, &loop,
                     [&](const CLoadReport& report) {
                         outcome = report.outcome;
                         loaded = report.result != LoadResult::Failed;
                     });
    QObject::connect(&session, &CHistorySession::loadEnded, &loop, &QEventLoop::quit);
    if (session.Load(historyFile) != LoadStart::Started) {
        outcome.message = LOAD_MSG_NOT_FOUND;
        return false;
    }
    loop.exec();
    return loaded;
}

} // namespace

int ExportHistory(const std::string& historyFile, int reportType, const std::string& output,
                  const CReportSettings& settings, std::ostream& standardOutput,
                  CExportOutcome& outcome) {
    outcome = CExportOutcome();
    const CReportType* const type = FindReportType(reportType);
    if (!type)
        return 0;
    const bool toStandardOutput = output == STANDARD_OUTPUT_NAME;
    // 1. Never the history file itself: the report would destroy it.
    if (!toStandardOutput && OverwritesHistory(output, historyFile)) {
        outcome.overwritesHistory = true;
        return 0;
    }
    // 2. The rows, through the loader's copy, in load order.
    CHistoryTable table;
    if (!LoadThroughSession(historyFile, table, outcome.load))
        return 0;
    // 3. The report, by the window's own writer.
    int written = 0;
    if (toStandardOutput) {
        written = WriteReportStream(
            standardOutput, [&](std::ostream& out) { type->writeStream(table, out, settings); });
    } else {
        std::string error;
        written = type->writeFile(table, output, settings, error);
    }
    outcome.writeFailed = !written;
    return written;
}
