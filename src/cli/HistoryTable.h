#pragma once

#include "report/CellSource.h"
#include "rows/CRowStore.h"

// The rows of a load, kept as the window's list keeps them, batch by batch
// as the session sends them, and read back by the report writers the same way.
class CHistoryTable : public CCellSource {
public:
    // Appends a batch of rows; rows is left empty.
    void Take(CRowStore& rows) { m_rows.Splice(std::move(rows)); }

    int itemCount() const override { return m_rows.Count(); }
    std::string_view itemText(int row, int col) const override;

private:
    CRowStore m_rows;
};
