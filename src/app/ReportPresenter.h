#pragma once

#include "CDialogSeam.h"

#include <QObject>

#include <functional>

class CEnhancedListCtrl;
class CHistorySession;
class QWidget;

// "Report": the save dialog, the writer of the chosen type off the window's
// thread, and the report in its viewer.
class CReportPresenter : public QObject {
    Q_OBJECT
public:
    CReportPresenter(QWidget& window, std::function<CDialogSeam&()> dialogs,
                     CHistorySession& session, CEnhancedListCtrl& list,
                     std::function<void()> finished);
    void Run();

private:
    QWidget& m_window;
    const std::function<CDialogSeam&()> m_dialogs;
    CHistorySession& m_session;
    CEnhancedListCtrl& m_list;
    const std::function<void()> m_finished;
};
