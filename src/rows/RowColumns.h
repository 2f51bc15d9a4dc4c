#pragma once

#include "RowSort.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

// The columns of a history row, described once: where each lives in the
// list and in a row's cells, its caption, how it sorts, and who reads it.
// The window's list, the reports, the filter and the command line all take
// their column numbers from here.
enum HistoryColumn {
    COL_URL = 0,
    COL_TITLE = 1,
    COL_VISITS = 2,
    COL_VISITED_DATE = 3,
    COL_ROW_ID = 4,
    COL_BACK_COLOR = 5,
    COL_TEXT_COLOR = 6,
};
constexpr int HISTORY_COLUMN_COUNT = 7;

struct CHistoryColumnInfo {
    HistoryColumn index;
    const char* caption; // as the list's header shows it
    int sortKind;        // SORT_NONE: a click on its header changes nothing
    bool shown;          // the list shows it; the others are hidden
    bool reported;       // the reports write it
    bool filtered;       // the filter looks in it
};

constexpr std::array<CHistoryColumnInfo, HISTORY_COLUMN_COUNT> HISTORY_COLUMNS = {{
    {COL_URL, "Website URL", SORT_TEXT, true, true, true},
    {COL_TITLE, "Website Title", SORT_TEXT, true, true, true},
    {COL_VISITS, "Visits", SORT_NUMBER, true, true, false},
    {COL_VISITED_DATE, "Visited Date", SORT_DATE, true, true, false},
    // The row's id in moz_places, which a removal names.
    {COL_ROW_ID, "", SORT_NONE, false, false, false},
    // Colours, kept by the list as numbers: a row's cells stop before them.
    {COL_BACK_COLOR, "Back Color Code", SORT_NONE, false, false, false},
    {COL_TEXT_COLOR, "Text Color Code", SORT_NONE, false, false, false},
}};

// The text cells of a row as a loader or a table stores them: every column
// before the colours, in column order.
constexpr int HISTORY_TEXT_CELLS = COL_BACK_COLOR;

// A loaded row's text cells in their columns, as a row store appends them.
using CHistoryCells = std::array<std::string_view, HISTORY_TEXT_CELLS>;
constexpr CHistoryCells HistoryCells(std::string_view url, std::string_view title,
                                     std::string_view visits, std::string_view visitedDate,
                                     std::string_view rowId) {
    CHistoryCells cells{};
    cells[COL_URL] = url;
    cells[COL_TITLE] = title;
    cells[COL_VISITS] = visits;
    cells[COL_VISITED_DATE] = visitedDate;
    cells[COL_ROW_ID] = rowId;
    return cells;
}

constexpr const CHistoryColumnInfo& HistoryColumnInfo(HistoryColumn col) {
    return HISTORY_COLUMNS[static_cast<size_t>(col)];
}

// Each entry describes the column of its own index.
constexpr bool ColumnsInOrder() {
    for (size_t i = 0; i < HISTORY_COLUMNS.size(); ++i)
        if (static_cast<size_t>(HISTORY_COLUMNS[i].index) != i)
            return false;
    return true;
}
static_assert(ColumnsInOrder(), "HISTORY_COLUMNS lists the columns by their index");

// The columns whose flag is set, such as &CHistoryColumnInfo::filtered, in
// column order.
inline std::vector<int> HistoryColumnsWhere(bool CHistoryColumnInfo::*flag) {
    std::vector<int> columns;
    for (const CHistoryColumnInfo& column : HISTORY_COLUMNS)
        if (column.*flag)
            columns.push_back(column.index);
    return columns;
}
