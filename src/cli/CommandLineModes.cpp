/*
 * Carries out a parsed command line without a window and turns the outcome into an exit status.
 * RunWithoutWindow prepares the console, the application object and the translations, in that
 * order, and then calls RunCommandLine, which picks the work by mode. Results go to out and
 * complaints to err, so that a report or list sent to standard output is not mixed with messages.
 * Expected failures are reported where they occur; exceptions end up in RunWithoutWindow.
 */
#include "CommandLineModes.h"

#include "EraseMode.h"
#include "HistoryExport.h"
#include "ModeCommon.h"
#include "ProductSettings.h"
#include "history/HistoryEraser.h"
#include "history/ProfileLocator.h"
#include "history/SiteHost.h"
#include "platform/Console.h"
#include "platform/Translations.h"
#include "session/HistorySource.h"
#include "session/TranslatedReportTexts.h"
#include "stores/SiteDomain.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Serves both for errors found while parsing and for a HOST that turns out wrong only once the
// profile has been read.
ExitStatus UsageError(const QString& error, std::ostream& err) {
    Error(err) << error.toStdString() << '\n';
    err << QCoreApplication::translate("CommandLine", "Try '%1 --help' for more information.\n")
               .arg(QCoreApplication::applicationName())
               .toStdString();
    return EXIT_USAGE;
}

// A single name such as an intranet's is a site only where the profile has
// visited it: an unknown one is a wrong HOST. A file that cannot be read now
// is left for the erase to report.
bool IsUnvisitedName(const CCommandLine& line) {
    const std::string host = line.erase.host.toStdString();
    // Tested first so that the history file is read only for a local name; other targets and
    // ordinary sites go straight on to the erase.
    if (line.erase.target != CEraseRequest::Target::Site ||
        SiteOfHost(host).kind != CSiteRule::Kind::LocalName)
        return false;
    std::string file;
    // Takes whatever ChosenHistoryFile has to say and is then dropped; otherwise the user could
    // read the same complaint twice, here and from the erase.
    std::ostringstream noDefault;
    std::vector<std::string> urls;
    std::string error;
    // False here means "not known to be wrong", so the erase goes ahead. With a readable file and
    // no addresses, none_of is true and the name is refused; for "wiki", a visit to host "a.wiki"
    // alone is not enough either.
    if (!ChosenHistoryFile(line, file, noDefault) || !ListSitePlaces(file, host, urls, error))
        return false;
    // The name itself, not only hosts under it.
    return std::none_of(urls.begin(), urls.end(),
                        [&host](const std::string& url) { return HostOfUrl(url) == host; });
}

ExitStatus ListProfiles(std::ostream& out, std::ostream& err) {
    const std::vector<CBrowserProfile> profiles = ListBrowserProfiles();
    if (profiles.empty()) {
        Error(err) << QCoreApplication::translate("CommandLine", "no Firefox profile found\n")
                          .toStdString();
        return EXIT_FAILED;
    }
    for (const CBrowserProfile& profile : profiles)
        out << (profile.isDefault ? "* " : "  ") << profile.browser << '\t' << profile.name << '\t'
            << profile.historyFile << '\n';
    // Output is buffered, so a full disk may show only at the flush. Testing the stream before it
    // could report success for a list that was never written.
    out.flush();
    return out ? EXIT_OK : EXIT_FAILED;
}

ExitStatus Export(const CCommandLine& line, std::ostream& out, std::ostream& err) {
    // 1. FILE, or the default profile's history file.
    std::string file;
    if (!ChosenHistoryFile(line, file, err))
        return EXIT_FAILED;
    // 2. The report.
    const CReportSettings settings{PRODUCT_VERSION, PRODUCT_PAGE_URL, MAKER_HOST_NAME,
                                   MAKER_SITE_URL, TranslatedReportTexts()};
    const std::string output = line.output.toStdString();
    CExportOutcome outcome;
    // The return value tells whether the report was written, and outcome tells why not. The checks
    // below go from the specific causes to the general one, so that a load failure is not reported
    // as a write failure.
    const int written =
        ExportHistory(file, ExportFormatType(line.format), output, settings, out, outcome);
    // 3. What went wrong, if anything.
    if (outcome.overwritesHistory) {
        Error(err) << output
                   << QCoreApplication::translate(
                          "CommandLine",
                          ": would overwrite the history file; choose another output\n")
                          .toStdString();
        return EXIT_FAILED;
    }
    if (outcome.load.message != LOAD_MSG_NONE) {
        Error(err) << file << ": " << LoadFailureText(outcome.load) << '\n';
        return EXIT_FAILED;
    }
    if (!written) {
        Error(err)
            << (output == STANDARD_OUTPUT_NAME
                    ? QCoreApplication::translate("CommandLine", "standard output").toStdString()
                    : output)
            << QCoreApplication::translate("CommandLine", ": cannot write the report\n")
                   .toStdString();
        return EXIT_FAILED;
    }
    // The report has been written by now, with the rows that could be read. The status is still a
    // failure, so that a script does not take it for the whole history.
    if (outcome.load.partial) {
        Error(err) << file
                   << QCoreApplication::translate(
                          "CommandLine",
                          ": only part of the history could be read: the file is damaged\n")
                          .toStdString();
        return EXIT_FAILED;
    }
    return EXIT_OK;
}

} // namespace

ExitStatus RunCommandLine(const CCommandLine& line, std::ostream& out, std::ostream& err) {
    switch (line.mode) {
    case CCommandLine::HELP:
        out << CommandLineHelp().toStdString() << std::flush;
        return EXIT_OK;
    case CCommandLine::VERSION:
        out << PRODUCT_NAME " " PRODUCT_VERSION "\n" PRODUCT_LEGAL_NOTICE "\n" << std::flush;
        return EXIT_OK;
    case CCommandLine::LIST_PROFILES:
        return ListProfiles(out, err);
    case CCommandLine::EXPORT:
        return Export(line, out, err);
    case CCommandLine::ERASE:
        // Checked before RunErase starts, so a mistyped name ends as a usage error and not as an
        // erase that found nothing.
        if (IsUnvisitedName(line))
            return UsageError(QCoreApplication::translate(
                                  "CommandLine", "'%1' is not a site this profile has "
                                                 "visited: name a site such as example.com")
                                  .arg(line.erase.host),
                              err);
        return RunErase(line, out, err);
    case CCommandLine::USAGE_ERROR:
        return UsageError(line.error, err);
    // RunWithoutWindow answers this mode before it calls here; for a direct caller the message
    // after the switch applies.
    case CCommandLine::WINDOW:
        break;
    }
    Error(err) << QCoreApplication::translate("CommandLine", "the window cannot open here\n")
                      .toStdString();
    return EXIT_FAILED;
}

int RunWithoutWindow(int argc, char* argv[], const CCommandLine& parsed) {
    // Declared first and so destroyed last: it lasts until everything below has been written.
    const platform::CConsoleOutput console;
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(PRODUCT_VERSION));
    // Has to come before the second parse, which builds its option and error texts anew. Other
    // modes carry no translated text, so their first result is used as it is.
    platform::InstallTranslations();
    // What was wrong, said again now in the user's language.
    const CCommandLine line = parsed.mode == CCommandLine::USAGE_ERROR
                                  ? ParseCommandLine(platform::ProgramArguments(argc, argv))
                                  : parsed;
    // main comes here with WINDOW only when it found no display, hence the hint at a mode that
    // needs none.
    if (line.mode == CCommandLine::WINDOW) {
        Error(std::cerr) << QCoreApplication::translate(
                                "CommandLine", "no display to open the window on; --export writes "
                                               "a report without one (see --help)\n")
                                .toStdString();
        return EXIT_FAILED;
    }
    // An exception that left main would terminate the process; caught here, it becomes a message
    // and an ordinary failure status.
    try {
        return RunCommandLine(line, std::cout, std::cerr);
    } catch (const std::exception& error) {
        Error(std::cerr) << error.what() << '\n';
        return EXIT_FAILED;
    }
}
