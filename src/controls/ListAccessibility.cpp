/*
 * Presents the list to screen readers as a table whose headers and cells form one flat run of
 * children. The list's interface makes those items on demand, registers them with Qt and hands out
 * the same ones until it forgets them. An item keeps just its row and model column, and reads
 * text, position and state from the live list when asked. Model columns and shown places are
 * different numbers, and ShownColumns() translates between them. The functions at the end number
 * children the same way, so an event sent for a cell reaches the item that child() returns.
 */
#include "ListAccessibility.h"

#include "AccessibleFactory.h"
#include "CEnhancedListCtrl.h"

#include <QAccessibleWidget>
#include <QHeaderView>
#include <QPointer>

#include <algorithm>
#include <unordered_map>

namespace {

// A list without a model counts as empty, so row checks made against this count reject a cell
// before the model is read.
int RowCount(const CEnhancedListCtrl& list) {
    return list.model() ? list.model()->rowCount() : 0;
}

QString CellText(const CEnhancedListCtrl& list, int row, int col) {
    return list.model()->index(row, col).data(Qt::DisplayRole).toString();
}

QString Caption(const CEnhancedListCtrl& list, int col) {
    return list.model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
}

// A header or a cell, known by its row (-1 for the header) and the model's
// column; its place among the table's children follows the columns shown.
class CAccessibleListItem : public QAccessibleInterface {
public:
    CAccessibleListItem(CEnhancedListCtrl* list, int row, int col)
        : m_list(list), m_row(row), m_col(col) {}

    bool isValid() const override {
        // A header's row of -1 passes the row test even in an empty list, so a header stays valid
        // as long as its column is shown. A cell turns invalid once its row lies past the end or
        // its column is hidden.
        return m_list && m_row < RowCount(*m_list) && m_list->ShownColumns().contains(m_col);
    }
    // No QObject stands behind an item, so Qt can't find it through one; it is known by the id
    // that CAccessibleList::Item() gets when registering it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_list);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    int Row() const { return m_row; }
    int Column() const { return m_col; }

protected:
    // Turns null when the list is destroyed. Qt or a screen reader may still ask an item about
    // itself then, which is why the methods test this pointer first.
    QPointer<CEnhancedListCtrl> m_list;
    const int m_row;
    const int m_col;
};

class CAccessibleListHeader : public CAccessibleListItem, public QAccessibleActionInterface {
public:
    CAccessibleListHeader(CEnhancedListCtrl* list, int col) : CAccessibleListItem(list, -1, col) {}

    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && m_list ? Caption(*m_list, m_col) : QString();
    }
    QRect rect() const override {
        if (!m_list)
            return {};
        const QHeaderView* header = m_list->horizontalHeader();
        // The header takes the model's column as its logical index and answers in viewport
        // coordinates, so moved sections and sideways scrolling are already allowed for before the
        // mapping to the screen.
        const QRect section(header->sectionViewportPosition(m_col), 0, header->sectionSize(m_col),
                            header->height());
        return QRect(header->viewport()->mapToGlobal(section.topLeft()), section.size());
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !m_list || !m_list->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast must come before the conversion to void*: the action interface is a second base
        // at its own address, and a plain this would make Qt call through the wrong table of
        // functions.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }

    // A press is a click on the header: it sorts by the column.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && m_list)
            m_list->OnColumnClick(m_col);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

class CAccessibleListCell : public CAccessibleListItem, public QAccessibleTableCellInterface {
public:
    using CAccessibleListItem::CAccessibleListItem;

    QAccessible::Role role() const override { return QAccessible::Cell; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && m_list ? CellText(*m_list, m_row, m_col) : QString();
    }
    QRect rect() const override {
        if (!m_list)
            return {};
        const QRect cell = m_list->visualRect(m_list->model()->index(m_row, m_col));
        return QRect(m_list->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!m_list)
            return state;
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        const QModelIndex current = m_list->currentIndex();
        // The current index may lie in a hidden column. Comparing child indexes instead of columns
        // gives the focus to the row's first shown cell then: with columns 2, 0, 4 shown and
        // column 1 current, the cell of column 2 is the focused one.
        state.focused = m_list->hasFocus() && current.row() == m_row &&
                        AccessibleCellIndex(*m_list, m_row, current.column()) ==
                            AccessibleCellIndex(*m_list, m_row, m_col);
        state.invisible = !m_list->isVisible();
        const QRect cell = m_list->visualRect(m_list->model()->index(m_row, m_col));
        state.offscreen = !m_list->viewport()->rect().intersects(cell);
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override {
        // Selection is judged by whole rows, so all cells of a row report the same answer.
        return m_list && m_list->selectionModel()->isRowSelected(m_row, QModelIndex());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override {
        // The place among the shown columns, not the model's number; -1 once the column is hidden.
        return m_list ? static_cast<int>(m_list->ShownColumns().indexOf(m_col)) : -1;
    }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }
};

// The list itself: headers first, then the cells row by row.
class CAccessibleList : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit CAccessibleList(CEnhancedListCtrl* list)
        : QAccessibleWidget(list, QAccessible::Table) {}
    ~CAccessibleList() override { ForgetItems(); }

    CEnhancedListCtrl* List() const { return static_cast<CEnhancedListCtrl*>(widget()); }

    // An item asked for again is the one handed out before, so that screen
    // readers keep what they hold.
    QAccessibleInterface* Item(int row, int col) const {
        // Adding 1 puts the headers at row 0 of the key: row 2, column 5 gives 3 * 65536 + 5 =
        // 196613. Keys stay distinct while column numbers are below 65536. The column is the
        // model's, so an item survives a reordering of the shown columns.
        const qint64 key = (qint64(row + 1) << 16) | col;
        const auto known = m_items.find(key);
        if (known != m_items.end())
            return QAccessible::accessibleInterface(known->second);
        QAccessibleInterface* item =
            row < 0 ? static_cast<QAccessibleInterface*>(new CAccessibleListHeader(List(), col))
                    : new CAccessibleListCell(List(), row, col);
        // Registering hands the item to Qt's cache, which owns it from then on. The map therefore
        // holds ids only, and an item has to be released through QAccessible, as ForgetItems()
        // does, never with a plain delete.
        m_items.emplace(key, QAccessible::registerAccessibleInterface(item));
        return item;
    }

    // QAccessibleInterface
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return List()->accessibleName();
        case QAccessible::Description:
            return List()->AccessibleSummary();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    int childCount() const override { return columnCount() * (rowCount() + 1); }
    QAccessibleInterface* child(int index) const override {
        const QList<int> columns = List()->ShownColumns();
        if (columns.isEmpty() || index < 0 || index >= childCount())
            return nullptr;
        const int count = static_cast<int>(columns.size());
        // With three columns shown, index 8 gives row 8 / 3 - 1 = 1 and place 8 % 3 = 2, while
        // indexes 0 to 2 give row -1, the headers.
        return Item(index / count - 1, columns[index % count]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The reverse of child(): row 1 at place 2 of three columns gives (1 + 1) * 3 + 2 = 8.
        // Anything that isn't an item of this very list, or whose column is hidden, gives -1.
        const auto* item = dynamic_cast<const CAccessibleListItem*>(child);
        if (!item || child->parent() != this)
            return -1;
        const int place = columnOf(item->Column());
        return place < 0 ? -1 : (item->Row() + 1) * columnCount() + place;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QHeaderView* header = List()->horizontalHeader();
        const QPoint inHeader = header->viewport()->mapFromGlobal(QPoint(x, y));
        if (header->viewport()->rect().contains(inHeader)) {
            // Past the last section the header answers -1, which columnOf() doesn't find either,
            // so that spot has no child.
            const int col = header->logicalIndexAt(inHeader);
            return columnOf(col) < 0 ? nullptr : Item(-1, col);
        }
        const QModelIndex index = List()->indexAt(List()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), columnOf(index.column())) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = List()->currentIndex();
        if (!List()->hasFocus() || !current.isValid())
            return nullptr;
        // Going through the child index lets a current cell in a hidden column report the row's
        // first shown cell.
        return child(AccessibleCellIndex(*List(), current.row(), current.column()));
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Here and in the other table methods a column is a place among the shown ones; Item() needs
    // the model's column, so it is looked up once the range is checked.
    QAccessibleInterface* cellAt(int row, int column) const override {
        const QList<int> columns = List()->ShownColumns();
        if (row < 0 || row >= rowCount() || column < 0 || column >= columns.size())
            return nullptr;
        return Item(row, columns[column]);
    }
    int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (int row : selectedRows())
            for (int col = 0; col < columnCount(); ++col)
                cells.append(cellAt(row, col));
        return cells;
    }
    QString columnDescription(int column) const override {
        const QList<int> columns = List()->ShownColumns();
        return column >= 0 && column < columns.size() ? Caption(*List(), columns[column])
                                                      : QString();
    }
    QString rowDescription(int row) const override {
        return row >= 0 && row < rowCount() ? List()->AccessibleRowName(row) : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return static_cast<int>(List()->ShownColumns().size()); }
    int rowCount() const override { return RowCount(*List()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        QList<int> rows;
        // Qt lists only rows selected in full, in the order of its selection ranges, hence the
        // sort to give callers ascending rows.
        for (const QModelIndex& index : List()->selectionModel()->selectedRows())
            rows.append(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override {
        return List()->selectionModel()->isRowSelected(row, QModelIndex());
    }
    bool selectRow(int row) override {
        if (row < 0 || row >= rowCount())
            return false;
        List()->selectRow(row);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override {
        if (row < 0 || row >= rowCount())
            return false;
        // The Rows flag widens the index in column 0 to the entire row; other selected rows are
        // left as they are.
        List()->selectionModel()->select(List()->model()->index(row, 0),
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    // The items stand for places, not for rows' contents, so they stay valid
    // while texts change; rows that come, go or move renumber the places.
    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            ForgetItems();
    }

private:
    int columnOf(int col) const { return static_cast<int>(List()->ShownColumns().indexOf(col)); }
    // Deletes the items themselves, so pointers handed out earlier must not be used afterwards.
    // Emptying the map makes Item() build new ones on the next request.
    void ForgetItems() {
        for (const auto& item : m_items)
            QAccessible::deleteAccessibleInterface(item.second);
        m_items.clear();
    }

    mutable std::unordered_map<qint64, QAccessible::Id> m_items;
};

// Defined down here because it needs the complete CAccessibleList. If the list is gone, parent()
// is null, the cast gives null and the result is empty.
QList<QAccessibleInterface*> CAccessibleListCell::columnHeaderCells() const {
    auto* table = dynamic_cast<CAccessibleList*>(parent());
    return table ? QList<QAccessibleInterface*>{table->Item(-1, m_col)}
                 : QList<QAccessibleInterface*>();
}

} // namespace

void InstallListAccessibility() {
    InstallAccessibleFactory<CEnhancedListCtrl, CAccessibleList>();
}

int AccessibleCellIndex(const CEnhancedListCtrl& list, int row, int col) {
    const QList<int> columns = list.ShownColumns();
    if (row < 0 || row >= RowCount(list) || columns.isEmpty())
        return -1;
    // A hidden column is not found, and its -1 is raised to place 0. With columns 2, 0, 4 shown,
    // row 1 and column 4 give 2 * 3 + 2 = 8, and hidden column 1 gives 2 * 3 + 0 = 6. This formula
    // has to match child() and indexOfChild().
    const int place = std::max(static_cast<int>(columns.indexOf(col)), 0);
    return (row + 1) * static_cast<int>(columns.size()) + place;
}

void NotifyListCell(CEnhancedListCtrl& list, QAccessible::Event type, int row, int col) {
    // With no assistive client active, the index isn't even computed, which keeps frequent focus
    // and selection changes cheap.
    if (!QAccessible::isActive())
        return;
    const int index = AccessibleCellIndex(list, row, col);
    // An event whose child is -1 would speak for the list as a whole, so a row that doesn't exist
    // sends nothing.
    if (index < 0)
        return;
    QAccessibleEvent event(&list, type);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}
