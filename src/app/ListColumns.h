#pragma once

// Widths of the history list's columns, in pixels.
constexpr int URL_WIDTH = 310;
constexpr int TITLE_WIDTH = 210;
// The title column gives way to the vertical scroll bar.
constexpr int TITLE_WIDTH_SCROLLING = 193;
constexpr int VISITS_WIDTH = 60;
constexpr int VISITED_DATE_WIDTH = 135;
// More rows than this show the scroll bar.
constexpr int ROWS_WITHOUT_SCROLLBAR = 8;
