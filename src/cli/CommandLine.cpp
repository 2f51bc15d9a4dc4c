/*
 * Turns the program's arguments into one CCommandLine, which names a single mode and carries what
 * that mode needs, and builds the help text from the same option set. ParseCommandLine deals with
 * /? and with arguments Qt cannot parse, then ChooseMode weighs the options against each other and
 * passes an erase on to ChooseErase. The line travels by value: each step returns it completed or
 * sends it through UsageError, so the first problem found is the one reported. Nothing is printed
 * and no file is opened here, and no state stays between calls.
 */
#include "CommandLine.h"

#include "EraseArguments.h"
#include "report/ReportTypes.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <iterator>

namespace {

// The end of --help: what each exit status means.
constexpr char EXIT_STATUS_HELP[] = QT_TRANSLATE_NOOP(
    "CommandLine",
    "\nExit status:\n"
    "  0  done\n"
    "  1  the work could not be done, or another erase of the profile is under way;\n"
    "     an erase changed nothing\n"
    "  2  the command line was wrong\n"
    "  3  Firefox holds the profile: the erase was refused, or Firefox would not close\n"
    "  4  erased, but some of it is still left: old bytes in a file, icons, or a profile\n"
    "     store left as it was\n");

// Only marked for translation here, since no translator is installed when constants are set up.
// AddOptions looks it up at run time, and the context "CommandLine" has to be the same in both
// places.
constexpr char DESCRIPTION[] = QT_TRANSLATE_NOOP(
    "CommandLine",
    "Shows, exports and erases the browsing history that Firefox keeps in a profile's\n"
    "places.sqlite. Without options it opens the window, with FILE in the path box and loaded.");

// The texts are translated as an object is constructed, so one built before the translators are
// installed keeps the source language. The same objects serve to register the options and to query
// them, which keeps the names in one place.
struct COptions {
    QCommandLineOption help{{"h", "help"},
                            QCoreApplication::translate("CommandLine", "Show this help and exit.")};
    QCommandLineOption version{
        {"v", "version"},
        QCoreApplication::translate("CommandLine", "Show the program's version and exit.")};
    // The last argument, FORMAT, is what makes Qt expect a value; options without such a name are
    // plain switches.
    QCommandLineOption exportFormat{
        "export",
        QCoreApplication::translate("CommandLine",
                                    "Write the history of FILE (or of the default profile) as "
                                    "FORMAT: html, txt, xml or csv. Needs --output. Opens no "
                                    "window."),
        "FORMAT"};
    // The short name stands first and the long one last; ModeConflict relies on that order when it
    // names the option.
    QCommandLineOption output{{"o", "output"},
                              QCoreApplication::translate(
                                  "CommandLine", "Write the report to OUT; - is standard output."),
                              "OUT"};
    QCommandLineOption listProfiles{
        "list-profiles",
        QCoreApplication::translate(
            "CommandLine",
            "List every profile found of Firefox and the browsers built on it (LibreWolf, "
            "Waterfox, Floorp, Zen) and of Chrome and the browsers built on Chromium (Chromium, "
            "Brave, Edge, Vivaldi, Opera), one per line: the browser, the profile's name and its "
            "history file, separated by tabs; * marks a browser's default.")};
    // Qt takes just one word as the value. In "--erase site example.com places.sqlite" the value
    // is "site", and the other two words arrive as positional arguments for ParseEraseArguments to
    // sort out.
    QCommandLineOption erase{
        "erase",
        QCoreApplication::translate(
            "CommandLine",
            "Erase from FILE (or from the default profile's history) without a window or a "
            "question: all (every address no bookmark points to), site HOST (everything of HOST's "
            "site), older-than DAYS (the visits older than DAYS days) or since DATE (the visits "
            "since the day DATE, YYYY-MM-DD, began in local time). Prints what was removed."),
        "WHAT"};
    QCommandLineOption closeFirefox{
        "close-firefox",
        QCoreApplication::translate(
            "CommandLine", "With --erase: close the Firefox that holds the profile first; without "
                           "it, the erase is refused while that Firefox runs.")};
    QCommandLineOption dryRun{
        "dry-run",
        QCoreApplication::translate(
            "CommandLine", "With --erase: print what would be removed, and change nothing.")};
    QCommandLineOption noUpdateCheck{
        "no-update-check",
        QCoreApplication::translate("CommandLine",
                                    "Do not ask the maker's server for a newer version.")};
};

// Works on its own copy of the line. Fields filled earlier stay as they were, so a caller has to
// look at mode before using them.
CCommandLine UsageError(CCommandLine line, const QString& error) {
    line.mode = CCommandLine::USAGE_ERROR;
    line.error = error;
    return line;
}

// What is wrong when the options ask for the erase and another mode, or
// give the erase's options without it; empty when nothing is.
QString ModeConflict(const QCommandLineParser& parser, const COptions& options) {
    if (!parser.isSet(options.erase)) {
        // Both of these options have a single name, so front() is already the long one. A clash
        // between --export and --list-profiles is not looked for here; ChooseMode finds it.
        for (const QCommandLineOption* option : {&options.closeFirefox, &options.dryRun})
            if (parser.isSet(*option))
                return QCoreApplication::translate("CommandLine", "--%1 needs --erase")
                    .arg(option->names().front());
        return {};
    }
    // back() picks the long name: --output is registered as "o", "output", and front() would give
    // the message "--o".
    for (const QCommandLineOption* option :
         {&options.exportFormat, &options.output, &options.listProfiles})
        if (parser.isSet(*option))
            return QCoreApplication::translate("CommandLine", "--erase and --%1 exclude each other")
                .arg(option->names().back());
    // value() returns the last of several values, so without this test "--erase all --erase site"
    // would quietly run as "site".
    if (parser.values(options.erase).size() > 1)
        return QCoreApplication::translate("CommandLine", "--erase may be given only once");
    return {};
}

// Expects ModeConflict to have passed: it does not look at the export or listing options itself.
CCommandLine ChooseErase(const QStringList& arguments, const QCommandLineParser& parser,
                         const COptions& options, CCommandLine line) {
    const CEraseArguments erase =
        ParseEraseArguments(arguments, parser.value(options.erase), parser.positionalArguments());
    if (!erase.error.isEmpty())
        return UsageError(line, erase.error);
    line.mode = CCommandLine::ERASE;
    line.erase = erase.request;
    // The two switches are set after the request is copied in, because that assignment replaces
    // the whole struct and would reset them.
    line.erase.closeFirefox = parser.isSet(options.closeFirefox);
    line.erase.dryRun = parser.isSet(options.dryRun);
    line.file = erase.file;
    return line;
}

// Which mode the options ask for; a usage error when they ask for two.
CCommandLine ChooseMode(const QStringList& arguments, const QCommandLineParser& parser,
                        const COptions& options, CCommandLine line) {
    // The tests below depend on their order: help and version, then conflicts, then the erase, and
    // only then the rules for FILE.
    const bool exporting = parser.isSet(options.exportFormat);
    const bool listing = parser.isSet(options.listProfiles);
    const bool erasing = parser.isSet(options.erase);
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
    if (const QString error = ModeConflict(parser, options); !error.isEmpty())
        return UsageError(line, error);
    // Comes before the count of files, because the words of an erase are positional too: "--erase
    // older-than 30 places.sqlite" leaves two of them and would be refused as two FILEs.
    if (erasing)
        return ChooseErase(arguments, parser, options, line);
    if (files.size() > 1)
        return UsageError(line,
                          QCoreApplication::translate("CommandLine", "only one FILE may be given"));
    // value(0) gives an empty string when there is no positional argument, where at(0) would be
    // out of range.
    line.file = files.value(0);
    if (exporting && listing)
        return UsageError(
            line, QCoreApplication::translate("CommandLine",
                                              "--export and --list-profiles exclude each other"));
    if (listing) {
        if (!line.file.isEmpty())
            return UsageError(
                line, QCoreApplication::translate("CommandLine", "--list-profiles takes no FILE"));
        line.mode = CCommandLine::LIST_PROFILES;
        return line;
    }
    // Neither export nor listing: the mode keeps its initial WINDOW, with FILE, if given, already
    // in place.
    if (!exporting) {
        if (parser.isSet(options.output))
            return UsageError(
                line, QCoreApplication::translate("CommandLine", "--output needs --export"));
        return line;
    }
    // Lower case makes "HTML" and "html" the same format; the error below quotes the word as it
    // was typed.
    line.format = parser.value(options.exportFormat).toLower();
    if (ExportFormatType(line.format) == 0)
        return UsageError(
            line, QCoreApplication::translate("CommandLine",
                                              "unknown format '%1' (use html, txt, xml or csv)")
                      .arg(parser.value(options.exportFormat)));
    if (!parser.isSet(options.output))
        return UsageError(
            line, QCoreApplication::translate(
                      "CommandLine", "--export needs --output OUT (- for standard output)"));
    line.output = parser.value(options.output);
    // An option can be set and still be empty, as with "--output=", so isSet alone does not prove
    // there is a name.
    if (line.output.isEmpty())
        return UsageError(
            line, QCoreApplication::translate("CommandLine", "--output needs a file name or -"));
    // Set last, so that a line in EXPORT mode has a known format and a non-empty output.
    line.mode = CCommandLine::EXPORT;
    return line;
}

// Shared by parsing and help, so a new option has to be added to COptions and to this list; one
// missing here is neither recognised nor shown.
void AddOptions(QCommandLineParser& parser, const COptions& options) {
    parser.setApplicationDescription(QCoreApplication::translate("CommandLine", DESCRIPTION));
    parser.addOptions({options.help, options.version, options.exportFormat, options.output,
                       options.listProfiles, options.erase, options.closeFirefox, options.dryRun,
                       options.noUpdateCheck});
    // This only describes FILE in the help. Qt does not limit the number of positional arguments,
    // which is why ChooseMode counts them.
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QCoreApplication::translate("CommandLine", "A Firefox history file (places.sqlite)."),
        QStringLiteral("[FILE]"));
}

} // namespace

QString CommandLineHelp() {
    const COptions options;
    QCommandLineParser parser;
    AddOptions(parser, options);
    // Qt's first line names the program as it was typed; GNU's names it plainly.
    const QString name = QCoreApplication::applicationName();
    const QString usage =
        QCoreApplication::translate("CommandLine",
                                    "Usage: %1 [OPTION]... [FILE]\n"
                                    "  or:  %1 --erase all|site HOST|older-than DAYS|since "
                                    "DATE [--close-firefox] [--dry-run] [FILE]\n")
            .arg(name);
    // section() from field 1 drops everything up to the first line break, which is Qt's own usage
    // line, and keeps the rest.
    return usage + parser.helpText().section(QLatin1Char('\n'), 1) +
           QCoreApplication::translate("CommandLine", EXIT_STATUS_HELP);
}

// Report types count from 1, which leaves 0 free to mean that no type has this name.
int ExportFormatType(const QString& format) {
    const CReportType* const type = FindReportType(format.toStdString());
    return type ? type->type : 0;
}

CCommandLine ParseCommandLine(const QStringList& arguments) {
    const COptions options;
    QCommandLineParser parser;
    AddOptions(parser, options);
    CCommandLine line;
    // Windows programs answer /? with their help.
    if (arguments.indexOf(QStringLiteral("/?"), 1) > 0) {
        // The search starts at index 1 to pass over the program's name, and gives -1 when nothing
        // matches. It runs before the parser, to which "/?" would be an ordinary FILE.
        line.mode = CCommandLine::HELP;
        return line;
    }
    // parse() merely reports failure, whereas process() would print the error and end the program
    // itself. The caller thus keeps control of the exit status and can parse again once
    // translations are there.
    if (!parser.parse(arguments))
        return UsageError(line, parser.errorText());
    // Stored before the mode is chosen, so that it is kept whichever way ChooseMode returns.
    line.noUpdateCheck = parser.isSet(options.noUpdateCheck);
    return ChooseMode(arguments, parser, options, line);
}
