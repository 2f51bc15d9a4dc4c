#pragma once

#include "history/HistoryLoader.h"
#include "report/CellSource.h"
#include "rows/CRowStore.h"

// The rows of a load, kept as compactly as the window's list keeps them and
// read back by the report writers the same way, without a window.
class CHistoryTable : public CHistorySink, public CCellSource {
public:
    void AddHistoryRow(std::string_view url, std::string_view title, std::string_view visits,
                       std::string_view visitedDate, std::string_view rowId) override;

    int itemCount() const override { return m_rows.Count(); }
    std::string_view itemText(int row, int col) const override;

private:
    CRowStore m_rows;
};
