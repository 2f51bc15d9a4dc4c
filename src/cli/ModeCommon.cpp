#include "ModeCommon.h"

#include "history/ProfileLocator.h"
#include "session/HistorySource.h"

#include <QCoreApplication>

#include <ostream>

std::string Text(const QString& translated, const std::string& first, const std::string& second) {
    // At once, so that a %2 in first stays as it is.
    if (translated.contains(QLatin1String("%2")))
        return translated.arg(QString::fromStdString(first), QString::fromStdString(second))
            .toStdString();
    if (translated.contains(QLatin1String("%1")))
        return translated.arg(QString::fromStdString(first)).toStdString();
    return translated.toStdString();
}

std::ostream& Error(std::ostream& err) {
    return err << QCoreApplication::applicationName().toStdString() << ": ";
}

std::string LoadFailureText(const CLoadOutcome& load) {
    switch (load.message) {
    case LOAD_MSG_NOT_FOUND:
        return Text(QCoreApplication::translate("CommandLine", "no such file"));
    case LOAD_MSG_TEMP_FILE:
        return Text(QCoreApplication::translate(
            "CommandLine", "cannot copy it into the private temporary folder"));
    case LOAD_MSG_OPEN_FAILED:
        return Text(
            QCoreApplication::translate("CommandLine", "cannot open it as an SQLite database"));
    case LOAD_MSG_NO_HISTORY_DATA:
        return Text(QCoreApplication::translate("CommandLine", "not a Firefox history file"));
    case LOAD_MSG_UNREADABLE:
        return Text(QCoreApplication::translate("CommandLine", "cannot read it: %1"), load.reason);
    case LOAD_MSG_NO_SPACE:
        return Text(
            QCoreApplication::translate(
                "CommandLine",
                "not enough free space in the temporary folder to copy it (%1 needed, %2 free)"),
            FormatByteCount(load.needed), FormatByteCount(load.available));
    default:
        return Text(QCoreApplication::translate("CommandLine", "no history file given"));
    }
}

bool ChosenHistoryFile(const CCommandLine& line, std::string& file, std::ostream& err) {
    file = line.file.toStdString();
    if (!file.empty() || FindDefaultBrowserHistoryFile(file))
        return true;
    Error(err) << Text(QCoreApplication::translate(
                      "CommandLine", "no default Firefox profile found; name the history file "
                                     "(see --list-profiles)"))
               << '\n';
    return false;
}
