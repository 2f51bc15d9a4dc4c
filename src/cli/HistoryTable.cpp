/*
 * Serves report writers their cells from the row store that Take fills.
 */
#include "HistoryTable.h"

std::string_view CHistoryTable::itemText(int row, int col) const {
    return m_rows.Cell(row, col);
}
