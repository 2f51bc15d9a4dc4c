#include "ScriptedDialogs.h"

int CScriptedDialogs::MessageBox(QWidget*, const QString& text, const QString& caption,
                                 unsigned type) {
    messages.append({text, caption, type});
    if (!answers.isEmpty())
        return answers.takeFirst();
    return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
}

CFileDialogResult CScriptedDialogs::FileDialog(QWidget*, const CFileDialogRequest& request) {
    lastRequest = request;
    ++fileDialogs;
    return nextFile;
}
