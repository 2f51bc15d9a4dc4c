#include "HistoryTable.h"

#include "rows/RowColumns.h"

#include <string>

void CHistoryTable::AddHistoryRow(std::string_view url, std::string_view title,
                                  std::string_view visits, std::string_view visitedDate,
                                  std::string_view rowId) {
    // The window leaves out rows without an address too.
    if (url.empty())
        return;
    std::string_view cells[HISTORY_TEXT_CELLS];
    cells[COL_URL] = url;
    cells[COL_TITLE] = title;
    cells[COL_VISITS] = visits;
    cells[COL_VISITED_DATE] = visitedDate;
    cells[COL_ROW_ID] = rowId;
    m_rows.Append(cells, HISTORY_TEXT_CELLS);
}

std::string_view CHistoryTable::itemText(int row, int col) const {
    return m_rows.Cell(row, col);
}
