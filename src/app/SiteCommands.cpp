// Several selected rows removed at once, and a whole site forgotten. Both
// erase in one transaction off the window's thread, as a single removal does.
#include "CQuillonDlg.h"

#include "MainWindowTexts.h"
#include "controls/CEnhancedListCtrl.h"
#include "history/HistoryEraser.h"
#include "history/HistoryRow.h"
#include "history/SiteHost.h"

#include "platform/Shell.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

#include <algorithm>

void CQuillonDlg::RemoveSelectedRows(const std::vector<int>& rows) {
    std::string path;
    if (!ShownHistoryPath(path))
        return;
    // One question names how many go.
    if (ShowMessage(QString::fromLatin1(MSG_CONFIRM_REMOVE_ROWS).arg(rows.size()),
                    CONFIRM_REMOVAL) != IDYES)
        return;
    std::vector<CPlaceRef> places;
    places.reserve(rows.size());
    for (const int row : rows)
        places.push_back({m_listHistory->GetItemText(row, COL_ROW_ID),
                          m_listHistory->GetItemText(row, COL_URL)});
    BeginBusy(QString::fromLatin1(BUSY_REMOVING));
    m_task.Start([this, path, places = std::move(places), rows] {
        auto outcome = std::make_shared<CEraseOutcome>();
        const int result = RemoveHistoryRows(path, places, *outcome);
        return [this, rows, result, outcome] { FinishRemoveRows(rows, result, *outcome); };
    });
}

void CQuillonDlg::FinishRemoveRows(const std::vector<int>& rows, int result,
                                   const CEraseOutcome& outcome) {
    EndBusy();
    if (!result) {
        ShowUntitledMessage(QString::fromLatin1(MSG_REMOVE_FAILED), MB_OK);
    } else {
        ShowEraseSummary(outcome);
        // The rows go; the one now where the first of them was is selected.
        m_listHistory->DeleteItems(rows);
        m_listHistory->RenumberItemData();
        const int count = m_listHistory->GetItemCount();
        if (count > 0) {
            m_listHistory->selectRow(std::min(rows.front(), count - 1));
            m_listHistory->setFocus();
        }
    }
    emit commandFinished();
}

void CQuillonDlg::OnForgetSite() {
    if (IsBusy())
        return;
    const int row = m_listHistory->GetSelectedRow();
    if (row < 0)
        return;
    const std::string host = HostOfUrl(m_listHistory->GetItemText(row, COL_URL));
    std::string path;
    if (host.empty() || !ShownHistoryPath(path))
        return;
    // The file says how many addresses the site has now; the question names them.
    BeginBusy(QString::fromLatin1(BUSY_COUNTING));
    m_task.Start([this, path, host] {
        long long count = 0;
        std::string error;
        const int counted = CountSitePlaces(path, host, count, error);
        return [this, path, host, counted, count] {
            EndBusy();
            if (!counted) {
                ShowUntitledMessage(QString::fromLatin1(MSG_FORGET_FAILED), MB_OK);
                emit commandFinished();
                return;
            }
            ConfirmForgetSite(path, host, count);
        };
    });
}

void CQuillonDlg::ConfirmForgetSite(const std::string& path, const std::string& host,
                                    long long count) {
    const QString name = QString::fromStdString(host);
    if (count == 0) {
        ShowMessage(QString::fromLatin1(MSG_SITE_HAS_NOTHING).arg(name),
                    MB_OK | MB_ICONINFORMATION);
        emit commandFinished();
        return;
    }
    if (ShowMessage(QString::fromLatin1(MSG_CONFIRM_FORGET_SITE).arg(name).arg(count),
                    CONFIRM_REMOVAL) != IDYES) {
        emit commandFinished();
        return;
    }
    BeginBusy(QString::fromLatin1(BUSY_REMOVING));
    m_task.Start([this, path, host] {
        auto outcome = std::make_shared<CEraseOutcome>();
        const int result = ForgetSiteHistory(path, host, *outcome);
        return [this, host, result, outcome] { FinishForgetSite(host, result, *outcome); };
    });
}

void CQuillonDlg::FinishForgetSite(const std::string& host, int result,
                                   const CEraseOutcome& outcome) {
    EndBusy();
    if (!result) {
        ShowUntitledMessage(QString::fromLatin1(MSG_FORGET_FAILED), MB_OK);
        emit commandFinished();
        return;
    }
    ShowEraseSummary(outcome);
    // Every row of the host goes from the list, shown under the filter or not.
    const int firstShown = m_listHistory->GetSelectedRow();
    std::vector<int> storeRows;
    for (int row = 0; row < m_listHistory->GetStoredCount(); ++row)
        if (HostOfUrl(m_listHistory->CellView(row, COL_URL)) == host)
            storeRows.push_back(row);
    m_listHistory->DeleteStoreRows(storeRows);
    m_listHistory->RenumberItemData();
    const int count = m_listHistory->GetItemCount();
    if (count > 0 && firstShown >= 0) {
        m_listHistory->selectRow(std::min(firstShown, count - 1));
        m_listHistory->setFocus();
    }
    emit commandFinished();
}

void CQuillonDlg::OnOpenInBrowser() {
    const int row = m_listHistory->GetSelectedRow();
    if (row < 0)
        return;
    // Only web addresses go to the browser: a history file may hold anything.
    const std::string url = m_listHistory->GetItemText(row, COL_URL);
    const QString scheme = QUrl(QString::fromStdString(url)).scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("ftp"))
        platform::ShellOpen(url, platform::Viewer::Browser);
}

void CQuillonDlg::OnCopyAddress() {
    QStringList urls;
    for (const int row : m_listHistory->GetSelectedRows())
        urls << QString::fromStdString(m_listHistory->GetItemText(row, COL_URL));
    if (!urls.isEmpty())
        QGuiApplication::clipboard()->setText(urls.join(QLatin1Char('\n')));
}
