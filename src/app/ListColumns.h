#pragma once

#include "rows/RowColumns.h"

// Widths of the history list's columns, in pixels.
constexpr int URL_WIDTH = 310;
constexpr int TITLE_WIDTH = 210;
// The title column gives way to the vertical scroll bar.
constexpr int TITLE_WIDTH_SCROLLING = 193;
constexpr int VISITS_WIDTH = 60;
constexpr int VISITED_DATE_WIDTH = 135;
// A column's width as the list first shows it; 0 for a hidden one.
constexpr int InitialColumnWidth(HistoryColumn col) {
    switch (col) {
    case COL_URL:
        return URL_WIDTH;
    case COL_TITLE:
        return TITLE_WIDTH;
    case COL_VISITS:
        return VISITS_WIDTH;
    case COL_VISITED_DATE:
        return VISITED_DATE_WIDTH;
    default:
        return 0;
    }
}
// More rows than this show the scroll bar.
constexpr int ROWS_WITHOUT_SCROLLBAR = 8;
