// "Show History": the path check, the loading thread, and the rows it sends.
#include "CQuillonDlg.h"

#include "ListColumns.h"
#include "MainWindowTexts.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/CStaticHyperLink.h"
#include "controls/CxShadeButton.h"
#include "history/HistoryRow.h"
#include "platform/FileOps.h"
#include "platform/PostStep.h"
#include "platform/Text.h"

#include <QLineEdit>

namespace {

// Rows travel to the list in batches of this many, or after this long.
constexpr int BATCH_ROWS = 4096;
constexpr auto BATCH_INTERVAL = std::chrono::milliseconds(30);

} // namespace

void CQuillonDlg::OnShowHistory() {
    // One load at a time, even when Enter comes before the buttons are greyed;
    // none while other work reads or changes the list.
    if (m_bLoadRunning || IsBusy())
        return;
    // 1. The path, trimmed; the box keeps its text.
    const std::string text = m_editPath->text().toStdString();
    const std::string path(platform::Trim(text));
    // 2. Nothing typed.
    if (path.empty()) {
        ShowMessage(QString::fromLatin1(MSG_ENTER_PATH), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // 3. Nothing there.
    if (!platform::PathExists(path)) {
        ShowMessage(QString::fromLatin1(MSG_PATH_MISSING), MB_OK | MB_ICONERROR);
        return;
    }
    // 4. The worker; the previous one has finished.
    if (m_loadThread.joinable())
        m_loadThread.join();
    m_loadPath = text;
    m_shownPath = path;
    m_bCancelLoad = false;
    m_bLoadRunning = true;
    m_loadThread = std::thread(ShowHistoryThreadProc, this);
}

unsigned CQuillonDlg::ShowHistoryThreadProc(CQuillonDlg* dlg) {
    // 1.–4. On the window's thread, before any row arrives.
    dlg->PostToWindow([dlg] { dlg->BeginLoad(); });
    // 5. The load itself, its rows sent in batches.
    dlg->m_bLoading = 1;
    CLoadOutcome outcome;
    const int result = dlg->LoadHistory(outcome);
    // 6.–10. Once the last rows are in the list.
    dlg->PostToWindow([dlg, result, outcome] { dlg->FinishLoad(result, outcome); });
    return 1;
}

// Runs on the worker: the rows go to the list through AddHistoryRow.
int CQuillonDlg::LoadHistory(CLoadOutcome& outcome) {
    m_lastFlush = std::chrono::steady_clock::now();
    const int result = LoadHistoryFile(m_loadPath, *this, outcome);
    FlushRows();
    return result;
}

void CQuillonDlg::BeginLoad() {
    // 1. An empty list.
    m_listHistory->DeleteAllItems();
    // 2. Selection changes are the loader's from now on.
    m_bLoading = 1;
    // 3. No command but the links while the rows arrive.
    for (CxShadeButton* button : {m_btnBrowse, m_btnShowHistory, m_btnRemove, m_btnReport,
                                  m_btnShowPassword, m_btnRemoveAll})
        button->setEnabled(false);
    // 4. "Loading..." on the button; what an earlier removal erased is no news now.
    m_btnShowHistory->setText(QString::fromLatin1(LOADING_TEXT));
    m_labelStatus->hide();
}

void CQuillonDlg::FinishLoad(int result, const CLoadOutcome& outcome) {
    // The last rows wait for a sort under way: the end state follows it.
    if (m_listHistory->IsSorting()) {
        auto once = std::make_shared<QMetaObject::Connection>();
        *once =
            connect(m_listHistory, &CEnhancedListCtrl::sorted, this, [this, once, result, outcome] {
                disconnect(*once);
                FinishLoad(result, outcome);
            });
        return;
    }
    // The loader's own message comes first, as the load ends.
    if (result == 0)
        ShowMessage(QString::fromStdString(LoadMessageText(outcome)), MB_OK | MB_ICONERROR);
    // 6. Selection changes are the user's again.
    m_bLoading = 0;
    // 7. "Show History" and Browse back.
    m_btnShowHistory->setText(QString::fromLatin1(SHOW_HISTORY_TEXT));
    m_btnBrowse->setEnabled(true);
    m_btnShowHistory->setEnabled(true);
    int titleWidth = TITLE_WIDTH;
    const bool hasRows = m_listHistory->GetItemCount() > 0;
    if (hasRows) {
        // 8. Rows: "Report" in the download link's place, "Remove &All" enabled.
        m_linkDownload->hide();
        m_btnReport->show();
        m_btnReport->setEnabled(true);
        m_btnRemoveAll->setEnabled(true);
        titleWidth = m_listHistory->GetItemCount() > ROWS_WITHOUT_SCROLLBAR ? TITLE_WIDTH_SCROLLING
                                                                            : TITLE_WIDTH;
    } else {
        // 9. No rows: say so (a damaged file says that instead), the download link back.
        if (result == 1 && outcome.partial)
            ShowMessage(QString::fromLatin1(PARTIAL_LOAD_TEXT), MB_OK | MB_ICONWARNING);
        else if (result == 1)
            ShowMessage(QString::fromLatin1(MSG_NO_WEBSITE_DATA), MB_OK | MB_ICONINFORMATION);
        m_linkDownload->show();
        m_btnReport->hide();
    }
    // 10. The title column leaves room for a scroll bar when there is one.
    m_listHistory->SetColumnWidth(COL_TITLE, titleWidth);
    m_bLoadRunning = false;
    if (hasRows && outcome.partial)
        ShowMessage(QString::fromLatin1(PARTIAL_LOAD_TEXT), MB_OK | MB_ICONWARNING);
    emit historyLoaded();
}

void CQuillonDlg::AddHistoryRow(std::string_view url, std::string_view title,
                                std::string_view visits, std::string_view visitedDate,
                                std::string_view rowId) {
    if (url.empty())
        return;
    // A new row is white with black text.
    std::string_view cells[HISTORY_TEXT_CELLS];
    cells[COL_URL] = url;
    cells[COL_TITLE] = title;
    cells[COL_VISITS] = visits;
    cells[COL_VISITED_DATE] = visitedDate;
    cells[COL_ROW_ID] = rowId;
    m_pendingRows.Append(cells, HISTORY_TEXT_CELLS, RGB(255, 255, 255), RGB(0, 0, 0));
    if (m_pendingRows.Count() >= BATCH_ROWS ||
        std::chrono::steady_clock::now() - m_lastFlush >= BATCH_INTERVAL)
        FlushRows();
}

void CQuillonDlg::FlushRows() {
    m_lastFlush = std::chrono::steady_clock::now();
    if (m_pendingRows.Count() == 0)
        return;
    auto batch = std::make_shared<CRowStore>(std::move(m_pendingRows));
    m_pendingRows.Clear();
    PostToWindow([this, batch] { AppendHistoryRows(*batch); });
}

void CQuillonDlg::AppendHistoryRows(CRowStore& rows) {
    m_listHistory->AppendRows(std::move(rows));
}

void CQuillonDlg::PostToWindow(std::function<void()> step) {
    platform::PostStep(this, std::move(step));
}
