#pragma once

#include <QObject>

class CEnhancedListCtrl;
class QLabel;
class QLineEdit;
class QWidget;

// The filter field over the list, and the count of sites beside it: every
// keystroke filters anew, Ctrl+F goes to the field and Escape clears it.
class CFilterField : public QObject {
    Q_OBJECT
public:
    CFilterField(QLineEdit& field, QLabel& siteCount, CEnhancedListCtrl& list, QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateSiteCount();

    QLineEdit& m_field;
    QLabel& m_siteCount;
    CEnhancedListCtrl& m_list;
};
