// "&Remove", "Remove &All", and the "&Remove" button following the selection.
// The session erases off the window's thread; the window asks first and shows
// what the session reports.
#include "CQuillonDlg.h"

#include "ListColumns.h"
#include "MainWindowTexts.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/CStaticHyperLink.h"
#include "controls/CxShadeButton.h"
#include "history/HistoryRow.h"
#include "session/CHistorySession.h"
#include "session/EraseTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

void CQuillonDlg::OnRemove() {
    // 1. The selected rows; without one nothing is asked. Several go together.
    const std::vector<int> rows = m_listHistory->GetSelectedRows();
    if (!m_session->CanRun(Command::Remove, static_cast<int>(rows.size())))
        return;
    // 2. The file shown, before anything is asked about it.
    if (!ShownHistoryPath() || !ConfirmRemoval(rows.size()))
        return;
    // 4., 5. The ids, and the addresses that prove the file still holds the rows.
    std::vector<CPlaceRef> places;
    places.reserve(rows.size());
    for (const int row : rows)
        places.push_back({m_listHistory->GetItemText(row, COL_ROW_ID),
                          m_listHistory->GetItemText(row, COL_URL)});
    m_session->RemoveRows(std::move(places), rows);
}

bool CQuillonDlg::ConfirmRemoval(size_t rows) {
    if (rows > 1)
        return ShowMessage(QString::fromLatin1(MSG_CONFIRM_REMOVE_ROWS).arg(rows),
                           CONFIRM_REMOVAL) == IDYES;
    // 3. Warn once per run, whatever the answer.
    if (!m_bWarnOnRemove)
        return true;
    m_bWarnOnRemove = 0;
    return ShowMessage(QString::fromLatin1(MSG_CONFIRM_REMOVE), CONFIRM_REMOVAL) == IDYES;
}

void CQuillonDlg::OnEraseFinished(const CEraseReport& report) {
    switch (report.kind) {
    case EraseKind::Rows:
        FinishRemoveRows(report);
        break;
    case EraseKind::Site:
        FinishForgetSite(report);
        break;
    case EraseKind::All:
        FinishRemoveAll(report);
        break;
    case EraseKind::Range:
        FinishEraseRange(report);
        break;
    }
}

void CQuillonDlg::FinishRemoveRows(const CEraseReport& report) {
    // 6. On failure, say so; the list stays as it was.
    if (report.result != EraseResult::Done) {
        ShowEraseFailure(report);
        emit commandFinished();
        return;
    }
    ShowEraseSummary(report.outcome, false, report.stores);
    if (report.removal.rows.size() > 1) {
        RemoveListRows(report.removal);
        emit commandFinished();
        return;
    }
    // 7. A single row shows red for a moment, then goes; the window stays busy.
    const int row = report.removal.rows.front();
    m_listHistory->clearSelection();
    m_listHistory->SetRowColor(row, RGB(255, 0, 0));
    m_listHistory->viewport()->repaint();
    QTimer::singleShot(
        REMOVE_FLASH_MS, this,
        [this, removal = report.removal, busy = m_session->KeepBusy(BusyWork::Removing)]() mutable {
            RemoveListRows(removal);
            busy.reset();
            emit commandFinished();
        });
}

void CQuillonDlg::RemoveListRows(const CListRemoval& removal) {
    switch (removal.by) {
    case CListRemoval::Rows::Shown:
        m_listHistory->DeleteItems(removal.rows);
        break;
    case CListRemoval::Rows::Stored:
        m_listHistory->DeleteStoreRows(removal.rows);
        break;
    case CListRemoval::Rows::All:
        m_listHistory->DeleteAllItems();
        break;
    }
    m_listHistory->RenumberItemData();
    const int count = m_listHistory->GetItemCount();
    if (count > 0 && removal.selectAt >= 0) {
        m_listHistory->selectRow(std::min(removal.selectAt, count - 1));
        m_listHistory->setFocus();
    }
}

void CQuillonDlg::OnRemoveAll() {
    if (!m_session->CanRun(Command::RemoveAll))
        return;
    // The file shown, before anything is asked about it.
    if (!ShownHistoryPath())
        return;
    // 1. Asked every time.
    if (ShowMessage(QString::fromLatin1(MSG_CONFIRM_REMOVE_ALL), CONFIRM_REMOVAL) != IDYES)
        return;
    // 2. No Firefox may hold this profile: asked to close when the user agrees.
    if (!m_session->NeedsBrowserClosed()) {
        m_session->EraseAll(false);
        return;
    }
    if (ShowMessage(QString::fromLatin1(MSG_CLOSE_FIREFOX), CONFIRM_REMOVAL) != IDYES) {
        m_session->DeclineErase(EraseKind::All);
        return;
    }
    // 3., 4. Every unbookmarked place, in one transaction; FinishRemoveAll follows.
    m_session->EraseAll(true);
}

void CQuillonDlg::FinishRemoveAll(const CEraseReport& report) {
    // 4. On failure, say so; the list stays as it was.
    if (report.result == EraseResult::BrowserStillRunning)
        ShowMessage(QString::fromLatin1(MSG_FIREFOX_STILL_RUNNING), MB_OK | MB_ICONERROR);
    if (report.result != EraseResult::Done) {
        ShowEraseFailure(report);
        emit commandFinished();
        return;
    }
    ShowEraseSummary(report.outcome, false, report.stores);
    // 5. An empty list, and the window as after a load without rows.
    RemoveListRows(report.removal);
    m_listHistory->SetColumnWidth(COL_TITLE, TITLE_WIDTH);
    m_linkDownload->show();
    m_btnReport->hide();
    m_btnRemove->setEnabled(false);
    m_btnRemoveAll->setEnabled(false);
    emit commandFinished();
}

bool CQuillonDlg::ShownHistoryPath() {
    if (!m_session->IsShownFile(m_editPath->text().toStdString())) {
        ShowMessage(QString::fromLatin1(MSG_SHOW_HISTORY_FIRST), MB_OK | MB_ICONWARNING);
        return false;
    }
    // Nothing is asked about an erase the session would refuse.
    if (!m_session->CanEraseShownFile()) {
        ShowMessage(QString::fromLatin1(MSG_ERASE_NOT_SUPPORTED), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void CQuillonDlg::ShowEraseFailure(const CEraseReport& report) {
    ShowUntitledMessage(
        QString::fromStdString(EraseFailureText(report.kind, report.result, report.outcome)),
        MB_OK);
}

void CQuillonDlg::ShowEraseSummary(const CEraseOutcome& outcome, bool finishedLater,
                                   const std::vector<CStoreOutcome>& stores) {
    std::string text = EraseSummaryText(outcome, finishedLater);
    if (const std::string beyond = StoresSummaryText(stores); !beyond.empty())
        text += " " + beyond;
    m_labelStatus->setText(QString::fromStdString(text));
    m_labelStatus->show();
}

void CQuillonDlg::OnHistoryItemChanged() {
    // Rows arriving during a load are not the user's doing.
    if (m_session->IsLoading())
        return;
    m_btnRemove->setEnabled(m_listHistory->GetSelectedRow() >= 0);
}

int CQuillonDlg::SelectedCount() const {
    return static_cast<int>(m_listHistory->GetSelectedRows().size());
}
