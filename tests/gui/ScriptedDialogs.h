#pragma once

#include "app/CDialogSeam.h"
#include "app/StartOptions.h"

#include <QList>

#include <functional>
#include <memory>

class CQuillonDlg;
class QAbstractButton;

struct CShownMessage {
    QString text;
    QString caption;
    unsigned type = 0;
    bool operator==(const CShownMessage& other) const {
        return text == other.text && caption == other.caption && type == other.type;
    }
};

// Answers the window's boxes and file dialogs instead of a person, and
// records what was asked.
class CScriptedDialogs : public CDialogSeam {
public:
    int MessageBox(QWidget* owner, const QString& text, const QString& caption,
                   unsigned type) override;
    CFileDialogResult FileDialog(QWidget* owner, const CFileDialogRequest& request) override;

    QList<CShownMessage> messages;
    QList<int> answers; // taken in order; IDOK or IDYES when none is left
    // Runs as each box is shown, before it is answered: what a person might
    // do meanwhile.
    std::function<void(const QString& text)> whenAsked;
    CFileDialogResult nextFile;
    CFileDialogRequest lastRequest;
    int fileDialogs = 0;
};

// Puts pathText into the window's path box, presses "Show History" and waits
// until the load has ended; false when it did not end in time.
bool ShowHistoryOf(CQuillonDlg& dlg, const QString& pathText);

// Clicks a command's button and, when the command goes on off the window's
// thread, waits until it has ended; false when it did not end in time.
bool RunCommand(CQuillonDlg& dlg, QAbstractButton* button);

// A window that asks no server for the version: tests stay off the network,
// and a lookup still running at exit is not reported as a leak.
CStartOptions OfflineStart();

// The folder a file dialog proposes when nothing else names one, for a test
// whose home folder is home: Documents there, made if missing (on Windows
// the Documents folder the system gives, which is not below HOME).
QString PrepareDocumentsFolder(const QString& home);

// Forgets the folders the file dialogs last opened in.
void ForgetDialogFolders();

// The main window, shown, without a version check, its boxes and file dialogs answered by a script;
// dialogs points at that script, which the window owns.
std::unique_ptr<CQuillonDlg> OpenScriptedWindow(CScriptedDialogs*& dialogs);
