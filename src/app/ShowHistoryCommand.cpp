// "Show History": the session loads; the window asks for a path and shows the
// load's first and end states.
#include "CQuillonDlg.h"

#include "LayerTexts.h"
#include "ListColumns.h"
#include "MainWindowTexts.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/CStaticHyperLink.h"
#include "controls/CxShadeButton.h"
#include "history/HistoryRow.h"
#include "session/CHistorySession.h"

#include <QLabel>
#include <QLineEdit>

void CQuillonDlg::OnShowHistory() {
    // The box keeps its text; the session trims it.
    switch (m_session->Load(m_ui.editPath->text().toStdString())) {
    case LoadStart::NoPath:
        ShowMessage(Tr(MSG_ENTER_PATH), MB_OK | MB_ICONINFORMATION);
        break;
    case LoadStart::NoFile:
        ShowMessage(Tr(MSG_PATH_MISSING), MB_OK | MB_ICONERROR);
        break;
    case LoadStart::Started:
    case LoadStart::NotNow:
        break;
    }
}

void CQuillonDlg::BeginLoad() {
    // 1. An empty list; selection changes are the loader's from now on.
    m_ui.listHistory->DeleteAllItems();
    // 3. No command but the links while the rows arrive.
    UpdateCommands();
    // 4. "Loading..." on the button; what an earlier removal erased is no news now.
    m_ui.btnShowHistory->setText(Tr(LOADING_TEXT));
    m_ui.labelStatus->hide();
}

void CQuillonDlg::FinishLoad(const CLoadReport& report) {
    // The loader's own message comes first, as the load ends.
    if (report.result == LoadResult::Failed)
        ShowMessage(LoadMessage(report.outcome), MB_OK | MB_ICONERROR);
    // 7. "Show History" and Browse back once the load has ended.
    m_ui.btnShowHistory->setText(Tr(SHOW_HISTORY_TEXT));
    int titleWidth = TITLE_WIDTH;
    const bool hasRows = m_ui.listHistory->GetItemCount() > 0;
    if (hasRows) {
        // 8. Rows: "Report" in the download link's place, "Remove &All" enabled.
        ShowHistoryCommands(true);
        titleWidth = m_ui.listHistory->GetItemCount() > ROWS_WITHOUT_SCROLLBAR
                         ? TITLE_WIDTH_SCROLLING
                         : TITLE_WIDTH;
    } else {
        // 9. No rows: say so (a damaged file says that instead), the download link back.
        if (report.result == LoadResult::Partial)
            ShowMessage(TrFixed(PARTIAL_LOAD_TEXT), MB_OK | MB_ICONWARNING);
        else if (report.result == LoadResult::Done)
            ShowMessage(Tr(MSG_NO_WEBSITE_DATA), MB_OK | MB_ICONINFORMATION);
        ShowHistoryCommands(false);
    }
    // 10. The title column leaves room for a scroll bar when there is one.
    m_ui.listHistory->SetColumnWidth(COL_TITLE, titleWidth);
    if (hasRows && report.result == LoadResult::Partial)
        ShowMessage(TrFixed(PARTIAL_LOAD_TEXT), MB_OK | MB_ICONWARNING);
}
