#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What --erase is to take from the history file, and how.
struct CEraseRequest {
    enum class Target {
        All,       // every unbookmarked place
        Site,      // everything of host's site
        OlderThan, // the visits older than days days
        Since,     // the visits since date began, in local time
    };
    Target target = Target::All;
    QString host;       // Site: in ASCII (IDNA) and lower case, as the files hold it
    long long days = 0; // OlderThan
    QDate date;         // Since
    bool closeFirefox = false;
    bool dryRun = false;
};

// What the program was asked to do on its command line.
struct CCommandLine {
    enum Mode {
        WINDOW,        // the main window, with file in the path box when given
        HELP,          // --help
        VERSION,       // --version
        EXPORT,        // --export FORMAT --output OUT [FILE]
        LIST_PROFILES, // --list-profiles
        ERASE,         // --erase WHAT [ARGUMENT] [--close-firefox] [--dry-run] [FILE]
        USAGE_ERROR,   // error says what was wrong
    };
    Mode mode = WINDOW;
    QString file;   // FILE as given; empty when none was
    QString format; // html, txt, xml or csv, in lower case
    QString output; // OUT; "-" for standard output
    CEraseRequest erase;
    bool noUpdateCheck = false;
    QString error;
};

// Reads arguments (the program's name first). Parsing needs no application
// object, so that main can choose a window or none by the result.
CCommandLine ParseCommandLine(const QStringList& arguments);

// The --help text. Needs the application object, for the program's name.
QString CommandLineHelp();

// The 1-based report type of a format name; 0 for an unknown one.
int ExportFormatType(const QString& format);
