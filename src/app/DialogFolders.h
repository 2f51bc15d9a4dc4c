#pragma once

#include <QString>

// The settings that remember the folder last chosen in each file dialog.
constexpr char SETTING_REPORT_FOLDER[] = "Folders/report";
constexpr char SETTING_HISTORY_FOLDER[] = "Folders/history";

// The folder last chosen under settingKey, as the system writes paths; empty
// when none is remembered, when it is gone, or when it is the program's own
// folder, which a user may not be able to write to.
QString RememberedFolder(const char* settingKey);

// Remembers the folder of chosenFile under settingKey.
void RememberFolderOf(const char* settingKey, const QString& chosenFile);

// The user's Documents folder, else the home folder, as the system writes
// paths: where a file dialog opens when nothing else names a folder, rather
// than the working folder, which for a shortcut is the program's own.
QString DocumentsFolder();

// Where the file dialog for a history file opens, for the path box's pathText.
QString HistoryBrowseFolder(const QString& pathText);
