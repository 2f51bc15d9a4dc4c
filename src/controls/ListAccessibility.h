#pragma once

#include <QAccessible>

class CEnhancedListCtrl;

// What a screen reader finds in a CEnhancedListCtrl: a table of the columns
// the list shows, in the order it shows them, one header per column and one
// cell per shown cell. Hidden columns (the row id, the colours) do not exist
// there; Qt's own table would number every column of the model. Rows and
// texts are read through the view's model, so a model that shows some of the
// rows only is read as it shows them.
//
// Registers, once per process, the factory that gives each list this table.
void InstallListAccessibility();

// The child index of a cell in that table; -1 when the row does not exist.
// A cell of a hidden column stands for its row's first shown cell.
int AccessibleCellIndex(const CEnhancedListCtrl& list, int row, int col);

// Tells screen readers that something happened to a cell of the list (focus,
// selection).
void NotifyListCell(CEnhancedListCtrl& list, QAccessible::Event event, int row, int col);
