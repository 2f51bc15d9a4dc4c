/*
 * Plays the user for the GUI tests: opens the main window without a version check, presses its
 * buttons and answers its boxes and file dialogs from a script. The window owns the script, and
 * the test keeps a plain pointer to set answers and read what was asked. The helpers that click
 * also wait for the window's signals, so results can be checked once they return true.
 */
#include "ScriptedDialogs.h"
#include "WindowControls.h"

#include "app/AppSettings.h"
#include "app/CQuillonDlg.h"
#include "app/DialogFolders.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

int CScriptedDialogs::MessageBox(QWidget*, const QString& text, const QString& caption,
                                 unsigned type) {
    messages.append({text, caption, type});
    if (whenAsked)
        whenAsked(text);
    if (!answers.isEmpty())
        return answers.takeFirst();
    // The low four bits name the set of buttons: MB_YESNO | MB_ICONQUESTION is 0x24, which masks
    // to 4, MB_YESNO.
    return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
}

CFileDialogResult CScriptedDialogs::FileDialog(QWidget*, const CFileDialogRequest& request) {
    lastRequest = request;
    ++fileDialogs;
    // Not used up, so it also answers later dialogs until a test changes it.
    return nextFile;
}

QString PrepareDocumentsFolder(const QString& home) {
#ifdef Q_OS_WIN
    Q_UNUSED(home);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
#else
    const QString documents = home + QStringLiteral("/Documents");
#endif
    QDir().mkpath(documents);
    return QDir::toNativeSeparators(documents);
}

void ForgetDialogFolders() {
    const auto settings = OpenSettings();
    settings->remove(QString::fromLatin1(SETTING_REPORT_FOLDER));
    settings->remove(QString::fromLatin1(SETTING_HISTORY_FOLDER));
}

CStartOptions OfflineStart() {
    CStartOptions options;
    options.noUpdateCheck = true;
    return options;
}

std::unique_ptr<CQuillonDlg> OpenScriptedWindow(CScriptedDialogs*& dialogs) {
    auto dlg = std::make_unique<CQuillonDlg>(OfflineStart());
    auto script = std::make_unique<CScriptedDialogs>();
    dialogs = script.get();
    dlg->SetDialogSeam(std::move(script));
    dlg->show();
    return dlg;
}

bool RunCommand(CQuillonDlg& dlg, QAbstractButton* button) {
    QSignalSpy finished(&dlg, &CQuillonDlg::commandFinished);
    QTest::mouseClick(button, Qt::LeftButton);
    // A command that ended during the click has already sent its signal, and waiting for another
    // would run into the time limit.
    return !dlg.IsBusy() || finished.wait(20000);
}

bool ShowHistoryOf(CQuillonDlg& dlg, const QString& pathText) {
    FindControl<QLineEdit>(dlg, CQuillonDlg::IDC_PATH)->setText(pathText);
    QSignalSpy loaded(&dlg, &CQuillonDlg::historyLoaded);
    QTest::mouseClick(FindControl<QPushButton>(dlg, CQuillonDlg::IDC_SHOW_HISTORY), Qt::LeftButton);
    // Room for a build with ThreadSanitizer on a busy machine; a hang still fails.
    return loaded.wait(60000);
}
