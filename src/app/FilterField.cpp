#include "FilterField.h"

#include "MainWindowTexts.h"
#include "controls/CEnhancedListCtrl.h"
#include "history/HistoryRow.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

CFilterField::CFilterField(QLineEdit& field, QLabel& siteCount, CEnhancedListCtrl& list,
                           QWidget& window)
    : QObject(&window), m_field(field), m_siteCount(siteCount), m_list(list) {
    m_field.setPlaceholderText(Tr(FILTER_PLACEHOLDER));
    m_field.setAccessibleName(Tr(FILTER_NAME));
    m_field.setClearButtonEnabled(true);
    m_field.installEventFilter(this);
    m_siteCount.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list.SetFilterColumns(HistoryColumnsWhere(&CHistoryColumnInfo::filtered));
    // Every keystroke filters anew; a long list is filtered between events.
    connect(&m_field, &QLineEdit::textChanged, &m_list, &CEnhancedListCtrl::SetFilter);
    // Ctrl+F goes to the field, its text selected.
    auto* find = new QShortcut(QKeySequence::Find, &window);
    connect(find, &QShortcut::activated, this, [this] {
        m_field.setFocus(Qt::ShortcutFocusReason);
        m_field.selectAll();
    });
    // The count follows the rows shown and held.
    QAbstractItemModel* model = m_list.model();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &CFilterField::UpdateSiteCount);
    connect(model, &QAbstractItemModel::modelReset, this, &CFilterField::UpdateSiteCount);
    UpdateSiteCount();
}

void CFilterField::UpdateSiteCount() {
    const int held = m_list.GetStoredCount();
    QString text = held == 1 ? QCoreApplication::translate("MainWindow", "1 site")
                             : QCoreApplication::translate("MainWindow", "%1 sites").arg(held);
    if (m_list.IsFiltered())
        text = QCoreApplication::translate("MainWindow", "%1 of %2")
                   .arg(m_list.GetItemCount())
                   .arg(text);
    else if (held == 0)
        text.clear();
    // Nothing to count before a history is shown.
    m_siteCount.setText(text);
    m_siteCount.setVisible(!text.isEmpty());
}

bool CFilterField::eventFilter(QObject* watched, QEvent* event) {
    // Escape in the filter field clears it, rather than closing the window.
    if (watched == &m_field && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !m_field.text().isEmpty()) {
        m_field.clear();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
