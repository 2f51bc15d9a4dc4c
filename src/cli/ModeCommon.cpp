#include "ModeCommon.h"

#include "history/ProfileLocator.h"
#include "session/HistorySource.h"

#include <QCoreApplication>

#include <ostream>

std::ostream& Error(std::ostream& err) {
    return err << QCoreApplication::applicationName().toStdString() << ": ";
}

std::string LoadFailureText(const CLoadOutcome& load) {
    switch (load.message) {
    case LOAD_MSG_NOT_FOUND:
        return "no such file";
    case LOAD_MSG_TEMP_FILE:
        return "cannot copy it into the private temporary folder";
    case LOAD_MSG_OPEN_FAILED:
        return "cannot open it as an SQLite database";
    case LOAD_MSG_NO_HISTORY_DATA:
        return "not a Firefox history file";
    case LOAD_MSG_UNREADABLE:
        return "cannot read it: " + load.reason;
    case LOAD_MSG_NO_SPACE:
        return "not enough free space in the temporary folder to copy it (" +
               FormatByteCount(load.needed) + " needed, " + FormatByteCount(load.available) +
               " free)";
    default:
        return "no history file given";
    }
}

bool ChosenHistoryFile(const CCommandLine& line, std::string& file, std::ostream& err) {
    file = line.file.toStdString();
    if (!file.empty() || FindDefaultBrowserHistoryFile(file))
        return true;
    Error(err) << "no default Firefox profile found; name the history file "
                  "(see --list-profiles)\n";
    return false;
}
