#include "ForgetSitePresenter.h"

#include "LayerTexts.h"
#include "MainWindowTexts.h"
#include "controls/CEnhancedListCtrl.h"
#include "history/HistoryRow.h"
#include "history/SiteHost.h"
#include "session/CHistorySession.h"
#include "session/EraseTexts.h"
#include "stores/SiteDomain.h"

#include <string>
#include <utility>

CForgetSitePresenter::CForgetSitePresenter(CEraseView view, QObject* parent)
    : CErasePresenter(EraseKind::Site, std::move(view), parent) {
    connect(&Session(), &CHistorySession::siteCounted, this,
            &CForgetSitePresenter::ConfirmForgetSite);
}

bool CForgetSitePresenter::IsOfASite(std::string_view url) {
    return SiteOfHost(HostOfUrl(url)).IsSite();
}

void CForgetSitePresenter::Run() {
    const int row = List().GetSelectedRow();
    if (!Session().CanRun(Command::ForgetSite, row >= 0 ? 1 : 0))
        return;
    const std::string host = HostOfUrl(List().GetItemText(row, COL_URL));
    if (host.empty())
        return;
    // A row of a public suffix itself (https://github.io/) is of no one site.
    if (const CSiteRule site = SiteOfHost(host); !site.IsSite()) {
        Ask(Tr(MSG_NOT_A_SITE).arg(NotASiteMessage(site, host)), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!OnShownFile())
        return;
    // 1. No Firefox may hold the profile: it keeps the site's stores and
    // writes them back. It is closed before the count, which it would block.
    const bool closeFirefox = Session().NeedsBrowserClosed();
    if (!BrowserMayClose(closeFirefox))
        return;
    // 2. The file says how many addresses the site has now; the question
    // names them. The profile stays held until the site is forgotten.
    Session().CountSite(host, closeFirefox);
}

void CForgetSitePresenter::ConfirmForgetSite(const CSiteCount& count) {
    // 1. The site, and what of it will go; the profile is let go when nothing will.
    if (!count.counted) {
        // Why the site could not be counted, in the words of a failed erase.
        CEraseOutcome outcome;
        outcome.failure = count.failure;
        outcome.error = count.error;
        ShowFailure(outcome, EraseResult::Failed, count.failure == EraseFailure::BrowserRunning);
        Finished();
        return;
    }
    const QString name = QString::fromStdString(count.domain);
    if (count.places == 0) {
        Session().ReleaseProfile();
        Ask(Tr(MSG_SITE_HAS_NOTHING).arg(name), MB_OK | MB_ICONINFORMATION);
        Finished();
        return;
    }
    const QString contents = QString::fromStdString(SiteContentsText(count));
    if (Ask(Tr(MSG_CONFIRM_FORGET_SITE).arg(name, contents), CONFIRM_REMOVAL) != IDYES) {
        Session().ReleaseProfile();
        Finished();
        return;
    }
    // 2. Every row of the site goes from the list, shown under the filter or not.
    std::vector<int> rows =
        CHistorySession::RowsOfSite(count.domain, List().GetStoredCount(),
                                    [this](int row) { return List().CellView(row, COL_URL); });
    Session().ForgetSite(count, std::move(rows), List().GetSelectedRow());
}
