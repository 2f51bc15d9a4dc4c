#include "RemoveRowsPresenter.h"

#include "MainWindowTexts.h"
#include "controls/CEnhancedListCtrl.h"
#include "history/HistoryRow.h"
#include "platform/ColorRef.h"
#include "session/CHistorySession.h"

#include <QTimer>

CRemoveRowsPresenter::CRemoveRowsPresenter(CEraseView view, QObject* parent)
    : CErasePresenter(EraseKind::Rows, std::move(view), parent) {}

void CRemoveRowsPresenter::Run() {
    // 1. The selected rows; without one nothing is asked. Several go together.
    const std::vector<int> rows = List().GetSelectedRows();
    if (!Session().CanRun(Command::Remove, static_cast<int>(rows.size())))
        return;
    // 2. The file shown, before anything is asked about it.
    if (!OnShownFile() || !ConfirmRemoval(rows.size()))
        return;
    // 4., 5. The ids, and the addresses that prove the file still holds the rows.
    std::vector<CPlaceRef> places;
    places.reserve(rows.size());
    for (const int row : rows)
        places.push_back({List().GetItemText(row, COL_ROW_ID), List().GetItemText(row, COL_URL)});
    Session().RemoveRows(std::move(places), rows);
}

bool CRemoveRowsPresenter::ConfirmRemoval(size_t rows) {
    if (rows > 1)
        return Ask(Tr(MSG_CONFIRM_REMOVE_ROWS).arg(rows), CONFIRM_REMOVAL) == IDYES;
    // 3. Warn once per run, whatever the answer.
    if (!m_bWarnOnRemove)
        return true;
    m_bWarnOnRemove = 0;
    return Ask(Tr(MSG_CONFIRM_REMOVE), CONFIRM_REMOVAL) == IDYES;
}

void CRemoveRowsPresenter::ShowDone(const CEraseReport& report) {
    if (report.removal.rows.size() > 1) {
        CErasePresenter::ShowDone(report);
        return;
    }
    ShowSummary(report);
    // 7. A single row shows red for a moment, then goes; the window stays busy.
    const int row = report.removal.rows.front();
    List().clearSelection();
    List().SetRowColor(row, RGB(255, 0, 0));
    List().viewport()->repaint();
    QTimer::singleShot(
        REMOVE_FLASH_MS, this,
        [this, removal = report.removal, busy = Session().KeepBusy(BusyWork::Removing)]() mutable {
            RemoveListRows(removal);
            busy.reset();
            Finished();
        });
}
