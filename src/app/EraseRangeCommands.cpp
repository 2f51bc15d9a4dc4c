// "Erase by Date": the user chooses a time range in a dialog that shows what
// it holds, Firefox is closed first when the user agrees, and the visits of
// the range are erased; the list then shows what is left.
#include "CQuillonDlg.h"

#include "CEraseByDateDlg.h"
#include "CommandActions.h"
#include "MainWindowTexts.h"
#include "controls/CxShadeButton.h"
#include "session/CHistorySession.h"
#include "session/EraseTexts.h"

#include <QAction>

#include <utility>

void CQuillonDlg::OnEraseByDate() {
    // 1. Allowed as "Remove All" is, on the file shown; one dialog at a time.
    if (!m_actions->eraseByDate->isEnabled() || m_eraseByDate || !ShownHistoryPath())
        return;
    // 2. No Firefox may hold this profile: it would block the count. It is
    // closed, when the user agrees, by the first count.
    bool closeFirefox = m_session->NeedsBrowserClosed();
    if (closeFirefox &&
        ShowMessage(QString::fromLatin1(MSG_CLOSE_FIREFOX), CONFIRM_REMOVAL) != IDYES) {
        m_session->DeclineErase(EraseKind::Range);
        return;
    }
    // 3. The dialog counts through the session; the window goes on meanwhile.
    // From the first count the profile is held, until the erase or the
    // dialog's end.
    auto* dialog = new CEraseByDateDlg(
        [this, closeFirefox](const CVisitRange& range) mutable {
            return m_session->CountRange(range, std::exchange(closeFirefox, false));
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_session.get(), &CHistorySession::rangeCounted, dialog, &CEraseByDateDlg::ShowCount);
    // 4. Erase takes what the dialog counted last.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        if (const std::optional<CVisitRange> range = dialog->CountedRange())
            EraseChosenRange(*range);
        else
            m_session->ReleaseProfile();
    });
    connect(dialog, &QDialog::rejected, m_session.get(), &CHistorySession::ReleaseProfile);
    m_eraseByDate = dialog;
    dialog->open();
}

void CQuillonDlg::EraseChosenRange(const CVisitRange& range) {
    if (!m_session->CanRun(Command::RemoveAll)) {
        m_session->ReleaseProfile();
        return;
    }
    // 1. No Firefox may hold this profile: asked to close when the user
    // agrees, unless the profile is held since the count.
    const bool closeFirefox = !m_session->HoldsProfile() && m_session->NeedsBrowserClosed();
    if (closeFirefox &&
        ShowMessage(QString::fromLatin1(MSG_CLOSE_FIREFOX), CONFIRM_REMOVAL) != IDYES) {
        m_session->DeclineErase(EraseKind::Range);
        return;
    }
    // 2. The range's visits, in one transaction; FinishEraseRange follows.
    m_session->EraseRange(range, closeFirefox);
}

void CQuillonDlg::FinishEraseRange(const CEraseReport& report) {
    if (report.result == EraseResult::BrowserStillRunning)
        ShowMessage(QString::fromLatin1(MSG_FIREFOX_STILL_RUNNING), MB_OK | MB_ICONERROR);
    if (report.result != EraseResult::Done) {
        ShowEraseFailure(report);
        emit commandFinished();
        return;
    }
    // What is left is the file's to say: the list is loaded again.
    OnShowHistory();
    ShowEraseSummary(report.outcome, false, report.stores);
    emit commandFinished();
}
