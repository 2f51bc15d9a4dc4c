// A whole site forgotten, after its addresses are counted and the user agrees;
// and the selected rows opened in the browser or copied.
#include "CQuillonDlg.h"

#include "MainWindowTexts.h"
#include "controls/CEnhancedListCtrl.h"
#include "history/HistoryRow.h"
#include "history/SiteHost.h"
#include "platform/Shell.h"
#include "session/CHistorySession.h"
#include "session/EraseTexts.h"
#include "stores/SiteDomain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

void CQuillonDlg::OnForgetSite() {
    const int row = m_listHistory->GetSelectedRow();
    if (!m_session->CanRun(Command::ForgetSite, row >= 0 ? 1 : 0))
        return;
    const std::string host = HostOfUrl(m_listHistory->GetItemText(row, COL_URL));
    if (host.empty())
        return;
    // A row of a public suffix itself (https://github.io/) is of no one site.
    if (const CSiteRule site = SiteOfHost(host); !site.IsSite()) {
        ShowMessage(QString::fromLatin1(MSG_NOT_A_SITE)
                        .arg(QString::fromStdString(NotASiteText(site, host))),
                    MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!ShownHistoryPath())
        return;
    // 1. No Firefox may hold the profile: it keeps the site's stores and
    // writes them back. It is closed before the count, which it would block.
    const bool closeFirefox = m_session->NeedsBrowserClosed();
    if (closeFirefox &&
        ShowMessage(QString::fromLatin1(MSG_CLOSE_FIREFOX), CONFIRM_REMOVAL) != IDYES) {
        m_session->DeclineErase(EraseKind::Site);
        return;
    }
    // 2. The file says how many addresses the site has now; the question
    // names them. The profile stays held until the site is forgotten.
    m_session->CountSite(host, closeFirefox);
}

bool CQuillonDlg::SelectedRowIsOfASite() const {
    const int row = m_listHistory->GetSelectedRow();
    return row >= 0 && SiteOfHost(HostOfUrl(m_listHistory->GetItemText(row, COL_URL))).IsSite();
}

void CQuillonDlg::ConfirmForgetSite(const CSiteCount& count) {
    // 1. The site, and what of it will go; the profile is let go when nothing will.
    if (!count.counted) {
        ShowCountFailure(count);
        emit commandFinished();
        return;
    }
    const QString name = QString::fromStdString(count.domain);
    if (count.places == 0) {
        m_session->ReleaseProfile();
        ShowMessage(QString::fromLatin1(MSG_SITE_HAS_NOTHING).arg(name),
                    MB_OK | MB_ICONINFORMATION);
        emit commandFinished();
        return;
    }
    const QString contents = QString::fromStdString(SiteContentsText(count));
    if (ShowMessage(QString::fromLatin1(MSG_CONFIRM_FORGET_SITE).arg(name, contents),
                    CONFIRM_REMOVAL) != IDYES) {
        m_session->ReleaseProfile();
        emit commandFinished();
        return;
    }
    // 2. Every row of the site goes from the list, shown under the filter or not.
    std::vector<int> rows =
        CHistorySession::RowsOfSite(count.domain, m_listHistory->GetStoredCount(), [this](int row) {
            return m_listHistory->CellView(row, COL_URL);
        });
    m_session->ForgetSite(count, std::move(rows), m_listHistory->GetSelectedRow());
}

void CQuillonDlg::ShowCountFailure(const CSiteCount& count) {
    // Firefox is blamed only where it is the cause, as after an erase.
    if (count.failure == EraseFailure::BrowserRunning)
        ShowMessage(QString::fromLatin1(MSG_FIREFOX_STILL_RUNNING), MB_OK | MB_ICONERROR);
    CEraseOutcome outcome;
    outcome.failure = count.failure;
    outcome.error = count.error;
    ShowUntitledMessage(
        QString::fromStdString(EraseFailureText(EraseKind::Site, EraseResult::Failed, outcome)),
        MB_OK);
}

void CQuillonDlg::FinishForgetSite(const CEraseReport& report) {
    if (report.result == EraseResult::BrowserStillRunning)
        ShowMessage(QString::fromLatin1(MSG_FIREFOX_STILL_RUNNING), MB_OK | MB_ICONERROR);
    if (report.result != EraseResult::Done) {
        ShowEraseFailure(report);
    } else {
        ShowEraseSummary(report.outcome, false, report.stores);
        RemoveListRows(report.removal);
    }
    emit commandFinished();
}

void CQuillonDlg::OnOpenInBrowser() {
    const int row = m_listHistory->GetSelectedRow();
    if (!m_session->CanRun(Command::OpenInBrowser, row >= 0 ? 1 : 0))
        return;
    // Only web addresses go to the browser: a history file may hold anything.
    const std::string url = m_listHistory->GetItemText(row, COL_URL);
    const QString scheme = QUrl(QString::fromStdString(url)).scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("ftp"))
        platform::ShellOpen(url, platform::Viewer::Browser);
}

void CQuillonDlg::OnCopyAddress() {
    if (!m_session->CanRun(Command::CopyAddress, SelectedCount()))
        return;
    QStringList urls;
    for (const int row : m_listHistory->GetSelectedRows())
        urls << QString::fromStdString(m_listHistory->GetItemText(row, COL_URL));
    if (!urls.isEmpty())
        QGuiApplication::clipboard()->setText(urls.join(QLatin1Char('\n')));
}
