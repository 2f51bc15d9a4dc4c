// The filter field over the list, and the count of sites beside it.
#include "CQuillonDlg.h"

#include "MainWindowTexts.h"
#include "controls/CEnhancedListCtrl.h"
#include "history/HistoryRow.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

void CQuillonDlg::SetUpFilter() {
    m_editFilter->setPlaceholderText(QString::fromLatin1(FILTER_PLACEHOLDER));
    m_editFilter->setAccessibleName(QString::fromLatin1(FILTER_NAME));
    m_editFilter->setClearButtonEnabled(true);
    m_editFilter->installEventFilter(this);
    m_labelSites->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_listHistory->SetFilterColumns(HistoryColumnsWhere(&CHistoryColumnInfo::filtered));
    // Every keystroke filters anew; a long list is filtered between events.
    connect(m_editFilter, &QLineEdit::textChanged, m_listHistory, &CEnhancedListCtrl::SetFilter);
    // Ctrl+F goes to the field, its text selected.
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        m_editFilter->setFocus(Qt::ShortcutFocusReason);
        m_editFilter->selectAll();
    });
    // The count follows the rows shown and held.
    QAbstractItemModel* model = m_listHistory->model();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &CQuillonDlg::UpdateSiteCount);
    connect(model, &QAbstractItemModel::modelReset, this, &CQuillonDlg::UpdateSiteCount);
    UpdateSiteCount();
}

void CQuillonDlg::UpdateSiteCount() {
    const int held = m_listHistory->GetStoredCount();
    QString text = held == 1 ? QStringLiteral("1 site") : QStringLiteral("%1 sites").arg(held);
    if (m_listHistory->IsFiltered())
        text = QStringLiteral("%1 of %2").arg(m_listHistory->GetItemCount()).arg(text);
    else if (held == 0)
        text.clear();
    // Nothing to count before a history is shown.
    m_labelSites->setText(text);
    m_labelSites->setVisible(!text.isEmpty());
}

bool CQuillonDlg::eventFilter(QObject* watched, QEvent* event) {
    // Escape in the filter field clears it, rather than closing the window.
    if (watched == m_editFilter && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        !m_editFilter->text().isEmpty()) {
        m_editFilter->clear();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
