#pragma once

#include "history/ProfileLocator.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QLineEdit;

// The path box's drop-down list: every profile found of Firefox, Chromium and
// the browsers built on them, one line each (browser, profile name, a mark for
// defaults). Choosing one hands its history file to the window; the box
// stays editable. Opened by the arrow at the box's end, Alt+Down or F4.
class CProfileChooser : public QObject {
    Q_OBJECT
public:
    using Choose = std::function<void(const QString& historyFile)>;
    CProfileChooser(QLineEdit* pathBox, Choose choose);

    // Lists the profiles found now and shows them under the path box.
    void Open();
    // The list while it is shown (tests).
    QMenu* Menu() const { return m_menu; }

    // A profile's line in the list.
    static QString LineOf(const CFirefoxProfile& profile);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_pathBox;
    Choose m_choose;
    QAction* m_opener = nullptr;
    QPointer<QMenu> m_menu;
};
