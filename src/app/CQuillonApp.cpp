#include "CQuillonApp.h"

#include "CQuillonDlg.h"
#include "controls/WinFont.h"

int CQuillonApp::InitInstance(const CStartOptions& options) {
    // 1., 2. The Windows dialog faces become fonts of this system.
    SubstituteWindowsFaces();
    // 3. The main window, modal; its result is not used.
    CQuillonDlg dlg(options);
    dlg.exec();
    // 4. The window is gone, and with it any load still running.
    return 0;
}
