// "&Remove", "&Remove All", and the "&Remove" button following the selection.
#include "CQuillonDlg.h"

#include "MainWindowTexts.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/CStaticHyperLink.h"
#include "controls/CxShadeButton.h"
#include "history/BrowserControl.h"
#include "history/HistoryEraser.h"
#include "history/HistoryRow.h"
#include "platform/FileOps.h"
#include "platform/Processes.h"

#include <QCoreApplication>
#include <QLineEdit>

void CQuillonDlg::OnRemove() {
    // 1.
    const int row = m_listHistory->GetSelectedRow();
    if (row < 0)
        return;
    // 2. The id, and the address that proves the row is in the file named now.
    const std::string id = m_listHistory->GetItemText(row, COL_ROW_ID);
    const std::string url = m_listHistory->GetItemText(row, COL_URL);
    // 3. Once per run, whatever the answer.
    if (m_bWarnOnRemove) {
        m_bWarnOnRemove = 0;
        if (ShowMessage(QString::fromLatin1(MSG_CONFIRM_REMOVE), MB_YESNO | MB_ICONWARNING) !=
            IDYES)
            return;
    }
    // 4.
    const std::string path(platform::Trim(m_editPath->text().toStdString()));
    // 5., 6.
    if (!RemoveHistoryRow(path, id, url)) {
        ShowUntitledMessage(QString::fromLatin1(MSG_REMOVE_FAILED), MB_OK);
        return;
    }
    // 7.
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
    // 1. Asked every time.
    if (ShowMessage(QString::fromLatin1(MSG_CONFIRM_REMOVE_ALL), MB_YESNO | MB_ICONWARNING) !=
        IDYES)
        return;
    // 2.
    const std::string path(platform::Trim(m_editPath->text().toStdString()));
    // 3., 4.
    if (!RemoveAllHistory(path)) {
        ShowUntitledMessage(QString::fromLatin1(MSG_REMOVE_ALL_FAILED), MB_OK);
        return;
    }
    // 5.
    m_listHistory->DeleteAllItems();
    m_listHistory->SetColumnWidth(COL_TITLE, TITLE_WIDTH);
    m_linkDownload->show();
    m_btnReport->hide();
    m_btnRemove->setEnabled(false);
    m_btnRemoveAll->setEnabled(false);
}

int CQuillonDlg::RemoveAllHistory(const std::string& path) {
    // 1. Firefox must not hold the file.
    if (IsBrowserRunning()) {
        if (ShowMessage(QString::fromLatin1(MSG_CLOSE_FIREFOX), MB_YESNO | MB_ICONWARNING) != IDYES)
            return 0;
        TerminateBrowser();
        if (IsBrowserRunning()) {
            ShowMessage(QString::fromLatin1(MSG_FIREFOX_STILL_RUNNING), MB_OK | MB_ICONERROR);
            return 0;
        }
    }
    // 2.–4. In the file itself, in one statement.
    return DeleteUnbookmarkedHistoryIn(path);
}

void CQuillonDlg::OnHistoryItemChanged() {
    // Rows arriving during a load are not the user's doing.
    if (m_bLoading)
        return;
    m_btnRemove->setEnabled(m_listHistory->GetSelectedRow() >= 0);
}
