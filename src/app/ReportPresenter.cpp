#include "ReportPresenter.h"

#include "DialogFolders.h"
#include "LayerTexts.h"
#include "MainWindowTexts.h"
#include "ProductSettings.h"
#include "controls/CEnhancedListCtrl.h"
#include "platform/Shell.h"
#include "report/ReportFile.h"
#include "report/ReportPath.h"
#include "session/CHistorySession.h"
#include "session/TranslatedReportTexts.h"

#include <utility>

CReportPresenter::CReportPresenter(QWidget& window, std::function<CDialogSeam&()> dialogs,
                                   CHistorySession& session, CEnhancedListCtrl& list,
                                   std::function<void()> finished)
    : QObject(&window), m_window(window), m_dialogs(std::move(dialogs)), m_session(session),
      m_list(list), m_finished(std::move(finished)) {}

void CReportPresenter::Run() {
    if (!m_session.CanRun(Command::Report))
        return;
    // 1. The save dialog, HTML first, in the folder last saved to or else in
    // Documents; an existing file is replaced without a question.
    CFileDialogRequest request;
    request.save = true;
    request.directory = RememberedFolder(SETTING_REPORT_FOLDER);
    if (request.directory.isEmpty())
        request.directory = DocumentsFolder();
    request.initialName = QString::fromLatin1(REPORT_INITIAL_NAME);
    for (const CReportType& type : REPORT_TYPES)
        request.filters << TrFixed(type.label);
    const CFileDialogResult chosen = m_dialogs().FileDialog(&m_window, request);
    // 2. Nothing when the user cancels.
    if (!chosen.accepted)
        return;
    // 3., 4. The chosen type's extension always replaces the typed one.
    const int type = chosen.filterIndex + 1;
    const std::string path = BuildReportPath(chosen.path.toStdString(), type);
    // 5. No file for a type the dialog does not list.
    if (path.empty())
        return;
    // 6. The chosen type's writer, with the rows in the order shown.
    const CReportSettings settings{PRODUCT_VERSION, PRODUCT_PAGE_URL, MAKER_HOST_NAME,
                                   MAKER_SITE_URL, TranslatedReportTexts()};
    const auto write = FindReportType(type)->writeFile;
    // The rows stay as they are meanwhile: no sort, load or removal starts.
    m_session.WriteReport(
        [this, write, path, settings](std::string& error) {
            return write(m_list, path, settings, error) != 0;
        },
        [this, path, type](bool written, const std::string& error) {
            if (!written) {
                m_dialogs().MessageBox(&m_window, TrFixed(error),
                                       QString::fromLatin1(REPORT_ERROR_CAPTION),
                                       MB_OK | MB_ICONERROR);
            } else {
                RememberFolderOf(SETTING_REPORT_FOLDER, QString::fromStdString(path));
                // 7. HTML in the browser; the others in a text editor, never a spreadsheet.
                platform::ShellOpen(path, type == REPORT_TYPE_HTML ? platform::Viewer::Browser
                                                                   : platform::Viewer::TextEditor);
            }
            m_finished();
        });
}
