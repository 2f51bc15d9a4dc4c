#include "HistoryTable.h"

#include "rows/RowColumns.h"

#include <string>

void CHistoryTable::AddHistoryRow(std::string_view url, std::string_view title,
                                  std::string_view visits, std::string_view visitedDate,
                                  std::string_view rowId) {
    // The window leaves out rows without an address too.
    if (url.empty())
        return;
    const CHistoryCells cells = HistoryCells(url, title, visits, visitedDate, rowId);
    m_rows.Append(cells.data(), HISTORY_TEXT_CELLS);
}

std::string_view CHistoryTable::itemText(int row, int col) const {
    return m_rows.Cell(row, col);
}
