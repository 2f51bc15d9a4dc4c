#include "EraseMode.h"

#include "HistoryErase.h"
#include "ModeCommon.h"
#include "ProgressLine.h"
#include "platform/Console.h"
#include "session/EraseTexts.h"

#include <QCoreApplication>

#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using End = CCommandErase::End;

// A dry run's one sentence: what the erase would take now.
std::string PreviewText(const CEraseRequest& request, const CCommandErase& erase) {
    switch (request.target) {
    case CEraseRequest::Target::All:
        // The count also chooses the verb's form where the language has several.
        return Text(QCoreApplication::translate("CommandLine",
                                                "%1 would be removed, with all their visits. "
                                                "Bookmarked addresses stay.",
                                                nullptr, int(erase.rows)),
                    CountText(erase.rows, Counted::Addresses));
    case CEraseRequest::Target::Site:
        return Text(QCoreApplication::translate("CommandLine", "%1: %2 would be removed."),
                    erase.site.domain, SiteContentsText(erase.site));
    case CEraseRequest::Target::OlderThan:
    case CEraseRequest::Target::Since:
        break;
    }
    return Text(QCoreApplication::translate("CommandLine", "%1 of %2 would be removed.", nullptr,
                                            int(erase.range.visits)),
                CountText(erase.range.visits, Counted::Visits),
                CountText(erase.range.places, Counted::Addresses));
}

// The line the window's status shows after the erase.
std::string SummaryLine(const CEraseReport& report) {
    std::string text = EraseSummaryText(report.outcome);
    if (const std::string beyond = StoresSummaryText(report.stores); !beyond.empty())
        text += " " + beyond;
    return text;
}

// What of a finished erase is still left, a few words each; empty when nothing is.
std::vector<std::string> WhatIsLeft(const CEraseReport& report) {
    std::vector<std::string> left;
    const CEraseOutcome& outcome = report.outcome;
    if (outcome.left.historyLog)
        left.push_back(Text(QCoreApplication::translate(
            "CommandLine", "its old text is still in the history file's log")));
    if (outcome.left.icons || outcome.left.iconLog)
        left.push_back(Text(
            QCoreApplication::translate("CommandLine", "the icon file still holds some of it")));
    if (outcome.iconFailure != EraseFailure::None)
        left.push_back(
            Text(QCoreApplication::translate("CommandLine", "its icons could not be removed")));
    // Each store's files by their whole paths, for a script to find them.
    std::string stores;
    for (const CStoreOutcome& store : report.stores)
        if (store.state == StoreState::Left)
            stores += (stores.empty() ? "" : ", ") + std::string(StoreName(store.store)) + " (" +
                      LeftInStoreText(store, true) + ")";
    if (!stores.empty())
        left.push_back(
            Text(QCoreApplication::translate("CommandLine", "left as they were: %1"), stores));
    return left;
}

ExitStatus Erased(const CEraseReport& report, std::ostream& out, std::ostream& err) {
    // 1. Not done: the file is as it was.
    if (report.result != EraseResult::Done) {
        if (report.result == EraseResult::BrowserStillRunning)
            Error(err) << Text(QCoreApplication::translate(
                              "CommandLine", "Firefox would not close, so nothing was erased"))
                       << '\n';
        Error(err) << EraseFailureText(report.kind, report.result, report.outcome) << '\n';
        return ExitStatusOf(report);
    }
    // 2. Done: the window's summary, and what is still left besides.
    out << SummaryLine(report) << '\n' << std::flush;
    const std::vector<std::string> left = WhatIsLeft(report);
    if (!left.empty()) {
        Error(err) << Text(
            QCoreApplication::translate("CommandLine", "erased, but not all of it is gone: %1"),
            left.front());
        for (size_t i = 1; i < left.size(); ++i)
            err << "; " << left[i];
        err << '\n';
    }
    return ExitStatusOf(report);
}

// A step of a long erase, as its line on a terminal shows it.
std::string StepLine(EraseStep step) {
    return std::string(EraseStepText(step)) + " (" + std::to_string(static_cast<int>(step) + 1) +
           "/" + std::to_string(ERASE_STEPS) + ")";
}

ExitStatus LoadFailed(const std::string& file, const CLoadOutcome& load, std::ostream& err) {
    Error(err) << file << ": ";
    if (load.message != LOAD_MSG_NONE)
        err << LoadFailureText(load) << '\n';
    else
        err << Text(QCoreApplication::translate(
                   "CommandLine",
                   "only part of the history could be read: the file is damaged; nothing was "
                   "erased"))
            << '\n';
    return EXIT_FAILED;
}

} // namespace

ExitStatus ExitStatusOf(const CEraseReport& report) {
    switch (report.result) {
    case EraseResult::Done:
        return WhatIsLeft(report).empty() ? EXIT_OK : EXIT_LEFT;
    case EraseResult::BrowserStillRunning:
        return EXIT_BROWSER_RUNNING;
    case EraseResult::Failed:
        // A Firefox that started meanwhile took the profile first.
        return report.outcome.failure == EraseFailure::BrowserRunning ? EXIT_BROWSER_RUNNING
                                                                      : EXIT_FAILED;
    // Nothing was erased, so this shares the final EXIT_FAILED with the results that have no
    // status of their own.
    case EraseResult::Declined:
        break;
    }
    return EXIT_FAILED;
}

ExitStatus RunErase(const CCommandLine& line, std::ostream& out, std::ostream& err) {
    // 1. FILE, or the default profile's history file.
    std::string file;
    if (!ChosenHistoryFile(line, file, err))
        return EXIT_FAILED;
    // 2. The erase, or what it would take, as the window does it; a long one
    // tells its steps on a terminal, and nothing anywhere else.
    std::optional<CProgressLine> progressLine;
    if (&err == &std::cerr && platform::ErrorIsTerminal())
        progressLine.emplace(err);
    const CCommandErase erase = EraseHistory(
        file, line.erase, QDateTime::currentDateTime(),
        progressLine
            ? EraseProgress([&progressLine](EraseStep step) { progressLine->Show(StepLine(step)); })
            : EraseProgress());
    if (progressLine)
        progressLine->Clear();
    // 3. What it did, or why not.
    switch (erase.end) {
    case End::LoadFailed:
        return LoadFailed(file, erase.load, err);
    case End::BrowserRunning:
        Error(err) << Text(QCoreApplication::translate(
                               "CommandLine",
                               "%1: Firefox is running on this profile, so nothing was erased; "
                               "--close-firefox closes it first"),
                           file)
                   << '\n';
        return EXIT_BROWSER_RUNNING;
    case End::BrowserStayed:
        Error(err) << file << ": "
                   << Text(QCoreApplication::translate(
                          "CommandLine", "Firefox would not close, so nothing was erased"))
                   << '\n';
        return EXIT_BROWSER_RUNNING;
    case End::CountFailed:
        Error(err) << Text(QCoreApplication::translate(
                               "CommandLine",
                               "%1: cannot count what the erase takes: %2; nothing was erased"),
                           file, erase.site.error.empty() ? erase.range.error : erase.site.error)
                   << '\n';
        return EXIT_FAILED;
    case End::NotSupported:
        Error(err) << file << ": "
                   << Text(QCoreApplication::translate("CommandLine", "%1 Nothing was erased.")
                               .arg(QCoreApplication::translate("EraseTexts",
                                                                MSG_ERASE_NOT_SUPPORTED)))
                   << '\n';
        return EXIT_FAILED;
    case End::Previewed:
        out << PreviewText(line.erase, erase) << '\n' << std::flush;
        return EXIT_OK;
    case End::Erased:
        return Erased(erase.report, out, err);
    case End::NotStarted:
        break;
    }
    Error(err) << Text(QCoreApplication::translate(
                           "CommandLine", "%1: the erase could not start; nothing was erased"),
                       file)
               << '\n';
    return EXIT_FAILED;
}
