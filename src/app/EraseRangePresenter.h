#pragma once

#include "ErasePresenter.h"

#include <QPointer>

#include <functional>

class CEraseByDateDlg;
struct CVisitRange;

// "Erase by &Date…": the user chooses a time range in a dialog that shows
// what it holds, Firefox is closed first when the user agrees, and the
// visits of the range are erased; the list then shows what is left.
class CEraseRangePresenter : public CErasePresenter {
    Q_OBJECT
public:
    // reload shows the file's history again once the range is gone.
    CEraseRangePresenter(CEraseView view, std::function<void()> reload, QWidget* window);
    void Run();
    // The dialog is open, and its counts are of visits.
    bool DialogOpen() const { return !m_eraseByDate.isNull(); }

private:
    void EraseChosenRange(const CVisitRange& range);
    void ShowDone(const CEraseReport& report) override;

    QWidget* const m_window;
    const std::function<void()> m_reload;
    // The open dialog, while there is one.
    QPointer<CEraseByDateDlg> m_eraseByDate;
};
