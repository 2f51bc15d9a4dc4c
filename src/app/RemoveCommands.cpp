// "&Remove", "&Remove All", and the "&Remove" button following the selection.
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
#include "platform/Processes.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

QString Count(long long count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

// A busy cursor while the window waits for Firefox or the file.
struct CBusyCursor {
    CBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CBusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void CQuillonDlg::OnRemove() {
    // 1. The selected row; without one nothing is asked.
    const int row = m_listHistory->GetSelectedRow();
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
        if (ShowMessage(QString::fromLatin1(MSG_CONFIRM_REMOVE), MB_YESNO | MB_ICONWARNING) !=
            IDYES)
            return;
    }
    // 4.–6. Remove the place from the file, or say that it failed.
    CEraseOutcome outcome;
    if (!RemoveHistoryRow(path, id, url, outcome)) {
        ShowUntitledMessage(QString::fromLatin1(MSG_REMOVE_FAILED), MB_OK);
        return;
    }
    ShowEraseSummary(outcome);
    // 7. The row shows red for a moment, then goes; the next one is selected.
    m_listHistory->clearSelection();
    m_listHistory->SetRowColor(row, RGB(255, 0, 0));
    m_listHistory->viewport()->repaint();
    platform::SleepMilliseconds(REMOVE_FLASH_MS);
    m_listHistory->DeleteItem(row);
    m_listHistory->RenumberItemData();
    const int count = m_listHistory->GetItemCount();
    if (count > 0) {
        m_listHistory->selectRow(std::min(row, count - 1));
        m_listHistory->setFocus();
    }
}

void CQuillonDlg::OnRemoveAll() {
    // The file shown, before anything is asked about it.
    std::string path;
    if (!ShownHistoryPath(path))
        return;
    // 1. Asked every time.
    if (ShowMessage(QString::fromLatin1(MSG_CONFIRM_REMOVE_ALL), MB_YESNO | MB_ICONWARNING) !=
        IDYES)
        return;
    // 2.–4. Remove every unbookmarked place, or say that it failed.
    CEraseOutcome outcome;
    if (!RemoveAllHistory(path, outcome)) {
        ShowUntitledMessage(QString::fromLatin1(MSG_REMOVE_ALL_FAILED), MB_OK);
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
}

int CQuillonDlg::RemoveAllHistory(const std::string& path, CEraseOutcome& outcome) {
    // 1. No Firefox may hold this profile: it is asked to close when the user agrees.
    if (IsBrowserRunning(path)) {
        if (ShowMessage(QString::fromLatin1(MSG_CLOSE_FIREFOX), MB_YESNO | MB_ICONWARNING) != IDYES)
            return 0;
        {
            const CBusyCursor busy;
            TerminateBrowser(path);
        }
        if (IsBrowserRunning(path)) {
            ShowMessage(QString::fromLatin1(MSG_FIREFOX_STILL_RUNNING), MB_OK | MB_ICONERROR);
            return 0;
        }
    }
    // 2.–4. Every unbookmarked place, in one transaction on the file itself.
    const CBusyCursor busy;
    return DeleteUnbookmarkedHistoryIn(path, outcome);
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
