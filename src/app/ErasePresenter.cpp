/*
 * Takes one kind of erase through its questions and, once the session reports back, through its
 * outcome. The report arrives by the eraseFinished signal connected in the constructor, and both
 * success and failure end in Finished. The view's pointers are borrowed, so what they point to has
 * to outlive the presenter's use of them.
 */
#include "ErasePresenter.h"

#include "MainWindowTexts.h"
#include "controls/CEnhancedListCtrl.h"
#include "session/CHistorySession.h"
#include "session/EraseTexts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include <utility>

void ShowEraseSummary(QLabel& status, const CEraseOutcome& outcome, bool finishedLater,
                      const std::vector<CStoreOutcome>& stores) {
    std::string text = EraseSummaryText(outcome, finishedLater);
    if (const std::string beyond = StoresSummaryText(stores); !beyond.empty())
        text += " " + beyond;
    status.setText(QString::fromStdString(text));
    status.show();
}

CErasePresenter::CErasePresenter(EraseKind kind, CEraseView view, QObject* parent)
    : QObject(parent), m_kind(kind), m_view(std::move(view)) {
    connect(m_view.session, &CHistorySession::eraseFinished, this,
            &CErasePresenter::OnEraseFinished);
}

int CErasePresenter::Ask(const QString& text, unsigned type) const {
    return m_view.dialogs().MessageBox(m_view.window, text, QString::fromLatin1(MESSAGE_CAPTION),
                                       type);
}

// The user has already been told why when this returns false, so a caller just stops.
bool CErasePresenter::OnShownFile() const {
    if (!Session().IsShownFile(m_view.path->text().toStdString())) {
        Ask(Tr(MSG_SHOW_HISTORY_FIRST), MB_OK | MB_ICONWARNING);
        return false;
    }
    // Nothing is asked about an erase the session would refuse.
    if (!Session().CanEraseShownFile(m_kind)) {
        Ask(QCoreApplication::translate("EraseTexts", MSG_ERASE_NOT_SUPPORTED),
            MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

bool CErasePresenter::BrowserMayClose(bool mustClose) const {
    // When nothing must be closed, the question is skipped. An answer other than Yes declines the
    // erase in the session, so the caller must not start it afterwards.
    if (!mustClose || Ask(Tr(MSG_CLOSE_FIREFOX), CONFIRM_REMOVAL) == IDYES)
        return true;
    Session().DeclineErase(m_kind);
    return false;
}

void CErasePresenter::ShowFailure(const CEraseOutcome& outcome, EraseResult result,
                                  bool browserStillRunning) const {
    if (browserStillRunning)
        Ask(Tr(MSG_FIREFOX_STILL_RUNNING), MB_OK | MB_ICONERROR);
    m_view.dialogs().MessageBox(m_view.window,
                                QString::fromStdString(EraseFailureText(m_kind, result, outcome)),
                                QCoreApplication::applicationName(), MB_OK);
}

void CErasePresenter::RemoveListRows(const CListRemoval& removal) const {
    CEnhancedListCtrl& list = List();
    // Shown and Stored rows are numbered differently, so each goes to its own delete call; mixing
    // them up would drop the wrong rows.
    switch (removal.by) {
    case CListRemoval::Rows::Shown:
        list.DeleteItems(removal.rows);
        break;
    case CListRemoval::Rows::Stored:
        list.DeleteStoreRows(removal.rows);
        break;
    case CListRemoval::Rows::All:
        list.DeleteAllItems();
        break;
    }
    list.RenumberItemData();
    const int count = list.GetItemCount();
    // With selectAt 7 and 5 rows left, row 4 is selected. An empty list or a negative selectAt
    // leaves selection and focus alone.
    if (count > 0 && removal.selectAt >= 0) {
        list.selectRow(std::min(removal.selectAt, count - 1));
        list.setFocus();
    }
}

void CErasePresenter::ShowSummary(const CEraseReport& report) const {
    ShowEraseSummary(*m_view.status, report.outcome, false, report.stores);
}

// Finished comes last, so that the window shows its end state from the list as it is after the
// removal. A kind that overrides this has to call Finished itself.
void CErasePresenter::ShowDone(const CEraseReport& report) {
    ShowSummary(report);
    RemoveListRows(report.removal);
    Finished();
}

void CErasePresenter::OnEraseFinished(const CEraseReport& report) {
    // The signal reaches each presenter connected to the session, so a report of another kind is
    // left to its own presenter.
    if (report.kind != m_kind)
        return;
    // On failure, say so; the list stays as it was.
    if (report.result != EraseResult::Done) {
        ShowFailure(report.outcome, report.result,
                    report.result == EraseResult::BrowserStillRunning);
        Finished();
        return;
    }
    ShowDone(report);
}
