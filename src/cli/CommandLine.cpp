#include "CommandLine.h"

#include "report/ReportTypes.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <iterator>

namespace {

constexpr char DESCRIPTION[] =
    "Shows, exports and erases the browsing history that Firefox keeps in a profile's\n"
    "places.sqlite. Without options it opens the window, with FILE in the path box and loaded.";

struct COptions {
    QCommandLineOption help{{"h", "help"}, "Show this help and exit."};
    QCommandLineOption version{{"v", "version"}, "Show the program's version and exit."};
    QCommandLineOption exportFormat{
        "export",
        "Write the history of FILE (or of the default profile) as FORMAT: html, txt, "
        "xml or csv. Needs --output. Opens no window.",
        "FORMAT"};
    QCommandLineOption output{
        {"o", "output"}, "Write the report to OUT; - is standard output.", "OUT"};
    QCommandLineOption listProfiles{
        "list-profiles", "List every Firefox profile found, one per line; * marks the default."};
    QCommandLineOption noUpdateCheck{"no-update-check",
                                     "Do not ask the maker's server for a newer version."};
};

CCommandLine UsageError(CCommandLine line, const QString& error) {
    line.mode = CCommandLine::USAGE_ERROR;
    line.error = error;
    return line;
}

// Which mode the options ask for; a usage error when they ask for two.
CCommandLine ChooseMode(const QCommandLineParser& parser, const COptions& options,
                        CCommandLine line) {
    const bool exporting = parser.isSet(options.exportFormat);
    const bool listing = parser.isSet(options.listProfiles);
    const QStringList files = parser.positionalArguments();
    // Help and version win over everything else, as GNU programs do.
    if (parser.isSet(options.help)) {
        line.mode = CCommandLine::HELP;
        return line;
    }
    if (parser.isSet(options.version)) {
        line.mode = CCommandLine::VERSION;
        return line;
    }
    if (files.size() > 1)
        return UsageError(line, QStringLiteral("only one FILE may be given"));
    line.file = files.value(0);
    if (exporting && listing)
        return UsageError(line, QStringLiteral("--export and --list-profiles exclude each other"));
    if (listing) {
        if (!line.file.isEmpty())
            return UsageError(line, QStringLiteral("--list-profiles takes no FILE"));
        line.mode = CCommandLine::LIST_PROFILES;
        return line;
    }
    if (!exporting) {
        if (parser.isSet(options.output))
            return UsageError(line, QStringLiteral("--output needs --export"));
        return line;
    }
    line.format = parser.value(options.exportFormat).toLower();
    if (ExportFormatType(line.format) == 0)
        return UsageError(line, QStringLiteral("unknown format '%1' (use html, txt, xml or csv)")
                                    .arg(parser.value(options.exportFormat)));
    if (!parser.isSet(options.output))
        return UsageError(line,
                          QStringLiteral("--export needs --output OUT (- for standard output)"));
    line.output = parser.value(options.output);
    if (line.output.isEmpty())
        return UsageError(line, QStringLiteral("--output needs a file name or -"));
    line.mode = CCommandLine::EXPORT;
    return line;
}

void AddOptions(QCommandLineParser& parser, const COptions& options) {
    parser.setApplicationDescription(QString::fromLatin1(DESCRIPTION));
    parser.addOptions({options.help, options.version, options.exportFormat, options.output,
                       options.listProfiles, options.noUpdateCheck});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A Firefox history file (places.sqlite)."),
                                 QStringLiteral("[FILE]"));
}

} // namespace

QString CommandLineHelp() {
    const COptions options;
    QCommandLineParser parser;
    AddOptions(parser, options);
    // Qt's first line names the program as it was typed; GNU's names it plainly.
    const QString usage =
        QStringLiteral("Usage: %1 [OPTION]... [FILE]\n").arg(QCoreApplication::applicationName());
    return usage + parser.helpText().section(QLatin1Char('\n'), 1);
}

int ExportFormatType(const QString& format) {
    const CReportType* const type = FindReportType(format.toStdString());
    return type ? type->type : 0;
}

CCommandLine ParseCommandLine(const QStringList& arguments) {
    const COptions options;
    QCommandLineParser parser;
    AddOptions(parser, options);
    CCommandLine line;
    if (!parser.parse(arguments))
        return UsageError(line, parser.errorText());
    line.noUpdateCheck = parser.isSet(options.noUpdateCheck);
    return ChooseMode(parser, options, line);
}
