#include "ScriptedDialogs.h"
#include "WindowControls.h"

#include "app/CQuillonDlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

int CScriptedDialogs::MessageBox(QWidget*, const QString& text, const QString& caption,
                                 unsigned type) {
    messages.append({text, caption, type});
    if (whenAsked)
        whenAsked(text);
    if (!answers.isEmpty())
        return answers.takeFirst();
    return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
}

CFileDialogResult CScriptedDialogs::FileDialog(QWidget*, const CFileDialogRequest& request) {
    lastRequest = request;
    ++fileDialogs;
    return nextFile;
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
    return !dlg.IsBusy() || finished.wait(20000);
}

bool ShowHistoryOf(CQuillonDlg& dlg, const QString& pathText) {
    FindControl<QLineEdit>(dlg, CQuillonDlg::IDC_PATH)->setText(pathText);
    QSignalSpy loaded(&dlg, &CQuillonDlg::historyLoaded);
    QTest::mouseClick(FindControl<QPushButton>(dlg, CQuillonDlg::IDC_SHOW_HISTORY), Qt::LeftButton);
    // Room for a build with ThreadSanitizer on a busy machine; a hang still fails.
    return loaded.wait(60000);
}
