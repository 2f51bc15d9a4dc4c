#include "RemoveAllPresenter.h"

#include "MainWindowTexts.h"
#include "session/CHistorySession.h"

#include <utility>

CRemoveAllPresenter::CRemoveAllPresenter(CEraseView view, std::function<void()> emptied,
                                         QObject* parent)
    : CErasePresenter(EraseKind::All, std::move(view), parent), m_emptied(std::move(emptied)) {}

void CRemoveAllPresenter::Run() {
    // The file shown, before anything is asked about it.
    if (!Session().CanRun(Command::RemoveAll) || !OnShownFile())
        return;
    // 1. Asked every time.
    if (Ask(Tr(MSG_CONFIRM_REMOVE_ALL), CONFIRM_REMOVAL) != IDYES)
        return;
    // 2. No Firefox may hold this profile: asked to close when the user agrees.
    const bool closeFirefox = Session().NeedsBrowserClosed();
    if (!BrowserMayClose(closeFirefox))
        return;
    // 3., 4. Every unbookmarked place, in one transaction; ShowDone follows.
    Session().EraseAll(closeFirefox);
}

void CRemoveAllPresenter::ShowDone(const CEraseReport& report) {
    // 5. An empty list, and the window as after a load without rows.
    ShowSummary(report);
    RemoveListRows(report.removal);
    m_emptied();
    Finished();
}
