#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Message box styles and answers, with their Windows values.
enum : unsigned {
    MB_OK = 0x0,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100, // the second button (No) is the default one
};
enum { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct CFileDialogRequest {
    bool save = false;
    QString initialName;
    QString directory;       // where the dialog opens; empty: the toolkit's choice
    bool showHidden = false; // hidden files and folders are listed too
    QStringList filters;     // "Name (*.ext)" entries
    int filterIndex = 0;     // preselected entry
};

struct CFileDialogResult {
    bool accepted = false;
    QString path;
    int filterIndex = 0;
};

// Every message box and file dialog of a window goes through this seam, so
// that tests can answer them instead of a person.
class CDialogSeam {
public:
    virtual ~CDialogSeam() = default;
    // Shows a box with the given text, caption, buttons and icon; returns the answer.
    virtual int MessageBox(QWidget* owner, const QString& text, const QString& caption,
                           unsigned type);
    virtual CFileDialogResult FileDialog(QWidget* owner, const CFileDialogRequest& request);
};
