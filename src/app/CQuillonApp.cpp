#include "CQuillonApp.h"

#include "CQuillonDlg.h"
#include "MainWindowTexts.h"

#include <QFont>
#include <QFontDatabase>

int CQuillonApp::InitInstance() {
    // 1., 2. The Windows dialog faces become the system's own sans font.
    const QString sans = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QFont::insertSubstitution(QString::fromLatin1(DIALOG_FONT_FACE), sans);
    QFont::insertSubstitution(QStringLiteral("Verdana"), sans);
    // 3. The main window, modal; its result is not used.
    CQuillonDlg dlg;
    dlg.exec();
    // 4. The window is gone, and with it any load still running.
    return 0;
}
