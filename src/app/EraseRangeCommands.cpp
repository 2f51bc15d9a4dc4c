// The visits of a time range erased, after the user chose the range and saw
// what it holds; the list then shows what is left.
#include "CQuillonDlg.h"

#include "session/CHistorySession.h"
#include "session/EraseTexts.h"

void CQuillonDlg::FinishEraseRange(const CEraseReport& report) {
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
