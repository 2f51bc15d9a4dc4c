// "&Remove", "Remove &All", and the "&Remove" button following the selection.
// The file work runs off the window's thread; the window tells it is busy.
#include "CQuillonDlg.h"

#include "ListColumns.h"
#include "MainWindowTexts.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/CStaticHyperLink.h"
#include "controls/CxShadeButton.h"
#include "history/BrowserControl.h"
#include "history/HistoryEraser.h"
#include "history/HistoryRow.h"
#include "platform/FileOps.h"
#include "platform/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

QString Count(long long count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

} // namespace

void CQuillonDlg::OnRemove() {
    if (IsBusy())
        return;
    // 1. The selected row; without one nothing is asked. Several go together.
    const std::vector<int> rows = m_listHistory->GetSelectedRows();
    if (rows.size() > 1) {
        RemoveSelectedRows(rows);
        return;
    }
    const int row = rows.empty() ? -1 : rows.front();
    if (row < 0)
        return;
    // 2. The id, and the address that proves the file still holds the row.
    const std::string id = m_listHistory->GetItemText(row, COL_ROW_ID);
    const std::string url = m_listHistory->GetItemText(row, COL_URL);
    // The file shown, before anything is asked about it.
    std::string path;
    if (!ShownHistoryPath(path))
        return;
    // 3. Warn once per run, whatever the answer.
    if (m_bWarnOnRemove) {
        m_bWarnOnRemove = 0;
        if (ShowMessage(QString::fromLatin1(MSG_CONFIRM_REMOVE), CONFIRM_REMOVAL) != IDYES)
            return;
    }
    // 4., 5. Remove the place from the file.
    BeginBusy(QString::fromLatin1(BUSY_REMOVING));
    m_task.Start([this, path, id, url, row] {
        auto outcome = std::make_shared<CEraseOutcome>();
        const int result = RemoveHistoryRow(path, id, url, *outcome);
        return [this, row, result, outcome] { FinishRemove(row, result, *outcome); };
    });
}

void CQuillonDlg::FinishRemove(int row, int result, const CEraseOutcome& outcome) {
    // 6. On failure, say so; the list stays as it was.
    if (!result) {
        EndBusy();
        ShowUntitledMessage(QString::fromLatin1(MSG_REMOVE_FAILED), MB_OK);
        emit commandFinished();
        return;
    }
    ShowEraseSummary(outcome);
    // 7. The row shows red for a moment, then goes; the next one is selected.
    m_listHistory->clearSelection();
    m_listHistory->SetRowColor(row, RGB(255, 0, 0));
    m_listHistory->viewport()->repaint();
    QTimer::singleShot(REMOVE_FLASH_MS, this, [this, row] {
        m_listHistory->DeleteItem(row);
        m_listHistory->RenumberItemData();
        const int count = m_listHistory->GetItemCount();
        if (count > 0) {
            m_listHistory->selectRow(std::min(row, count - 1));
            m_listHistory->setFocus();
        }
        EndBusy();
        emit commandFinished();
    });
}

void CQuillonDlg::OnRemoveAll() {
    if (IsBusy())
        return;
    // The file shown, before anything is asked about it.
    std::string path;
    if (!ShownHistoryPath(path))
        return;
    // 1. Asked every time.
    if (ShowMessage(QString::fromLatin1(MSG_CONFIRM_REMOVE_ALL), CONFIRM_REMOVAL) != IDYES)
        return;
    // 2.–4. Remove every unbookmarked place; FinishRemoveAll follows.
    RemoveAllHistory(path);
}

void CQuillonDlg::RemoveAllHistory(const std::string& path) {
    // 1. No Firefox may hold this profile: asked to close when the user agrees.
    if (!IsBrowserRunning(path)) {
        EraseAllHistory(path);
        return;
    }
    if (ShowMessage(QString::fromLatin1(MSG_CLOSE_FIREFOX), CONFIRM_REMOVAL) != IDYES) {
        FinishRemoveAll(0, CEraseOutcome());
        return;
    }
    BeginBusy(QString::fromLatin1(BUSY_CLOSING_FIREFOX));
    m_task.Start([this, path] {
        TerminateBrowser(path);
        const bool stillRunning = IsBrowserRunning(path) != 0;
        return [this, path, stillRunning] {
            EndBusy();
            if (stillRunning) {
                ShowMessage(QString::fromLatin1(MSG_FIREFOX_STILL_RUNNING), MB_OK | MB_ICONERROR);
                FinishRemoveAll(0, CEraseOutcome());
                return;
            }
            EraseAllHistory(path);
        };
    });
}

void CQuillonDlg::EraseAllHistory(const std::string& path) {
    // 2.–4. Every unbookmarked place, in one transaction on the file itself.
    BeginBusy(QString::fromLatin1(BUSY_REMOVING));
    m_task.Start([this, path] {
        auto outcome = std::make_shared<CEraseOutcome>();
        const int result = DeleteUnbookmarkedHistoryIn(path, *outcome);
        return [this, result, outcome] {
            EndBusy();
            FinishRemoveAll(result, *outcome);
        };
    });
}

void CQuillonDlg::FinishRemoveAll(int result, const CEraseOutcome& outcome) {
    // 4. On failure, say so; the list stays as it was.
    if (!result) {
        ShowUntitledMessage(QString::fromLatin1(MSG_REMOVE_ALL_FAILED), MB_OK);
        emit commandFinished();
        return;
    }
    ShowEraseSummary(outcome);
    // 5. An empty list, and the window as after a load without rows.
    m_listHistory->DeleteAllItems();
    m_listHistory->SetColumnWidth(COL_TITLE, TITLE_WIDTH);
    m_linkDownload->show();
    m_btnReport->hide();
    m_btnRemove->setEnabled(false);
    m_btnRemoveAll->setEnabled(false);
    emit commandFinished();
}

bool CQuillonDlg::ShownHistoryPath(std::string& path) {
    // Rows of one file must never be removed from another.
    path = std::string(platform::Trim(m_editPath->text().toStdString()));
    if (path == m_shownPath)
        return true;
    ShowMessage(QString::fromLatin1(MSG_SHOW_HISTORY_FIRST), MB_OK | MB_ICONWARNING);
    return false;
}

void CQuillonDlg::ShowEraseSummary(const CEraseOutcome& outcome) {
    m_labelStatus->setText(QStringLiteral("Removed %1 and %2 from the history file.")
                               .arg(Count(outcome.places, "address", "addresses"),
                                    Count(outcome.visits, "visit", "visits")));
    m_labelStatus->show();
}

void CQuillonDlg::OnHistoryItemChanged() {
    // Rows arriving during a load are not the user's doing.
    if (m_bLoading)
        return;
    m_btnRemove->setEnabled(m_listHistory->GetSelectedRow() >= 0);
}
