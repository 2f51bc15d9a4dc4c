/*
 * Turns Windows-style message box flags and a plain file request into Qt's modal dialogs, and
 * their outcome back into Windows answer codes or a result struct. Both methods block until the
 * user answers.
 */
#include "CDialogSeam.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon IconOf(unsigned type) {
    // Icon, buttons and default button each have their own hex digit in type. 0x124 gives 0x20
    // here, the question icon; in MessageBox its 0x4 means Yes and No, and its 0x100 makes No the
    // default.
    switch (type & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int CDialogSeam::MessageBox(QWidget* owner, const QString& text, const QString& caption,
                            unsigned type) {
    QMessageBox box(IconOf(type), caption, text, QMessageBox::NoButton, owner);
    if ((type & 0xF) == MB_YESNO) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton((type & 0xF00) == MB_DEFBUTTON2 ? QMessageBox::No : QMessageBox::Yes);
        // Any outcome but Yes counts as No.
        return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
}

CFileDialogResult CDialogSeam::FileDialog(QWidget* owner, const CFileDialogRequest& request) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The dialog accepts an existing file without asking, so confirming an overwrite is up to the
    // caller.
    if (request.save)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    if (request.showHidden)
        dialog.setFilter(dialog.filter() | QDir::Hidden);
    dialog.setNameFilters(request.filters);
    // An index outside the list preselects nothing instead of reading past its end.
    if (request.filterIndex >= 0 && request.filterIndex < request.filters.size())
        dialog.selectNameFilter(request.filters[request.filterIndex]);
    dialog.selectFile(request.initialName);
    CFileDialogResult result;
    // On cancel the result keeps its defaults: not accepted, empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return result;
    result.accepted = true;
    result.path = dialog.selectedFiles().first();
    // This is -1 when the selected filter is not among those requested.
    result.filterIndex = static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter()));
    return result;
}
