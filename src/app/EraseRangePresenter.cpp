#include "EraseRangePresenter.h"

#include "CEraseByDateDlg.h"
#include "MainWindowTexts.h"
#include "session/CHistorySession.h"

#include <utility>

CEraseRangePresenter::CEraseRangePresenter(CEraseView view, std::function<void()> reload,
                                           QWidget* window)
    : CErasePresenter(EraseKind::Range, std::move(view), window), m_window(window),
      m_reload(std::move(reload)) {}

void CEraseRangePresenter::Run() {
    // 1. On the file shown; one dialog at a time.
    if (m_eraseByDate || !OnShownFile())
        return;
    // 2. No Firefox may hold this profile: it would block the count. It is
    // closed, when the user agrees, by the first count.
    bool closeFirefox = Session().NeedsBrowserClosed();
    if (!BrowserMayClose(closeFirefox))
        return;
    // 3. The dialog counts through the session; the window goes on meanwhile.
    // From the first count the profile is held, until the erase or the
    // dialog's end.
    CHistorySession* session = &Session();
    auto* dialog = new CEraseByDateDlg(
        [session, closeFirefox](const CVisitRange& range) mutable {
            return session->CountRange(range, std::exchange(closeFirefox, false));
        },
        m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(session, &CHistorySession::rangeCounted, dialog, &CEraseByDateDlg::ShowCount);
    // 4. Erase takes what the dialog counted last.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        if (const std::optional<CVisitRange> range = dialog->CountedRange())
            EraseChosenRange(*range);
        else
            Session().ReleaseProfile();
    });
    connect(dialog, &QDialog::rejected, session, &CHistorySession::ReleaseProfile);
    m_eraseByDate = dialog;
    dialog->open();
}

void CEraseRangePresenter::EraseChosenRange(const CVisitRange& range) {
    if (!Session().CanRun(Command::RemoveAll)) {
        Session().ReleaseProfile();
        return;
    }
    // 1. No Firefox may hold this profile: asked to close when the user
    // agrees, unless the profile is held since the count.
    const bool closeFirefox = !Session().HoldsProfile() && Session().NeedsBrowserClosed();
    if (!BrowserMayClose(closeFirefox))
        return;
    // 2. The range's visits, in one transaction; ShowDone follows.
    Session().EraseRange(range, closeFirefox);
}

void CEraseRangePresenter::ShowDone(const CEraseReport& report) {
    // What is left is the file's to say: the list is loaded again.
    m_reload();
    ShowSummary(report);
    Finished();
}
