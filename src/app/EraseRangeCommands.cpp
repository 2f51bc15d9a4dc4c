// "Erase by Date": the user chooses a time range in a dialog that shows what
// it holds, Firefox is closed first when the user agrees, and the visits of
// the range are erased; the list then shows what is left.
#include "CQuillonDlg.h"

#include "CEraseByDateDlg.h"
#include "MainWindowTexts.h"
#include "controls/CxShadeButton.h"
#include "session/CHistorySession.h"
#include "session/EraseTexts.h"

#include <QEvent>
#include <QPointer>

#include <utility>

namespace {

// Keeps a control in step with two others: enabled when one is, shown when
// the other is, whatever changes them.
class CStateFollower : public QObject {
public:
    CStateFollower(QWidget* follower, QWidget* enabledLike, QWidget* shownLike)
        : QObject(follower), m_follower(follower), m_enabledLike(enabledLike),
          m_shownLike(shownLike) {
        enabledLike->installEventFilter(this);
        shownLike->installEventFilter(this);
        Follow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::EnabledChange:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            Follow();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Follow() const {
        // The window's controls go one by one as it is destroyed.
        if (!m_follower || !m_enabledLike || !m_shownLike)
            return;
        m_follower->setEnabled(m_enabledLike->isEnabled());
        m_follower->setVisible(!m_shownLike->isHidden());
    }

    QPointer<QWidget> m_follower;
    QPointer<QWidget> m_enabledLike;
    QPointer<QWidget> m_shownLike;
};

} // namespace

// Enabled when "Remove All" is, which needs a history with rows shown; shown
// where "Report" is, so that a window without rows looks as designed.
void CQuillonDlg::SetUpEraseByDate() {
    new CStateFollower(m_btnEraseByDate, m_btnRemoveAll, m_btnReport);
}

bool CQuillonDlg::CanEraseByDate() const {
    return m_session->CanRun(Command::RemoveAll) && m_btnRemoveAll->isEnabled();
}

void CQuillonDlg::OnEraseByDate() {
    // 1. Allowed as "Remove All" is, on the file shown; one dialog at a time.
    if (!CanEraseByDate() || m_eraseByDate || !ShownHistoryPath())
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
