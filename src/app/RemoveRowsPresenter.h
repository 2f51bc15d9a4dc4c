#pragma once

#include "ErasePresenter.h"

#include <cstddef>

// "&Remove": the selected rows, after a question, erased together; a single
// row shows red for a moment before it goes.
class CRemoveRowsPresenter : public CErasePresenter {
    Q_OBJECT
public:
    CRemoveRowsPresenter(CEraseView view, QObject* parent);
    void Run();

private:
    // One row warns once per run; several are named by their count.
    bool ConfirmRemoval(size_t rows);
    void ShowDone(const CEraseReport& report) override;

    // The first single removal of the run warns.
    int m_bWarnOnRemove = 1;
};
