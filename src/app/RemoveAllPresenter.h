#pragma once

#include "ErasePresenter.h"

#include <functional>

// "Remove &All": every unbookmarked place, asked every time, Firefox closed
// first when the user agrees; the window then looks as after a load without rows.
class CRemoveAllPresenter : public CErasePresenter {
    Q_OBJECT
public:
    CRemoveAllPresenter(CEraseView view, std::function<void()> emptied, QObject* parent);
    void Run();

private:
    void ShowDone(const CEraseReport& report) override;

    const std::function<void()> m_emptied;
};
