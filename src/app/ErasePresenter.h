#pragma once

#include "CDialogSeam.h"
#include "session/SessionResults.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class CEnhancedListCtrl;
class CHistorySession;
class QLabel;
class QLineEdit;
class QWidget;

// What an erase's presenter asks and shows through: the window's parts.
struct CEraseView {
    QWidget* window = nullptr;
    std::function<CDialogSeam&()> dialogs; // the window's seam, which tests replace
    CHistorySession* session = nullptr;
    CEnhancedListCtrl* list = nullptr;
    QLineEdit* path = nullptr;
    QLabel* status = nullptr;
    std::function<void()> finished; // the command has ended: the window shows its end state
};

// Every question before a removal has No as its default answer, so that
// Enter alone never erases.
constexpr unsigned CONFIRM_REMOVAL = MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2;

// The summary line of an erase, or of what it had left once that is gone.
void ShowEraseSummary(QLabel& status, const CEraseOutcome& outcome, bool finishedLater = false,
                      const std::vector<CStoreOutcome>& stores = {});

// One kind of erase as the window presents it: the questions before it, the
// session's erase, and its outcome shown. What every kind shares is here.
class CErasePresenter : public QObject {
    Q_OBJECT
public:
    CErasePresenter(EraseKind kind, CEraseView view, QObject* parent);

protected:
    CHistorySession& Session() const { return *m_view.session; }
    CEnhancedListCtrl& List() const { return *m_view.list; }
    // A box captioned with the application's name.
    int Ask(const QString& text, unsigned type) const;
    // Whether the path box names the file shown; says so when it does not.
    bool OnShownFile() const;
    // When a Firefox must be closed first, whether the user lets it be; the
    // erase ends unrun when not.
    bool BrowserMayClose(bool mustClose) const;
    // Why the erase failed, in a box captioned as boxes without a caption
    // are; Firefox is blamed first only where it is the cause.
    void ShowFailure(const CEraseOutcome& outcome, EraseResult result,
                     bool browserStillRunning) const;
    // What an erase took from the list goes, and the next row is selected.
    void RemoveListRows(const CListRemoval& removal) const;
    void Finished() const { m_view.finished(); }
    // A Done erase: its summary, the list without what it took, the end.
    virtual void ShowDone(const CEraseReport& report);
    void ShowSummary(const CEraseReport& report) const;

private:
    void OnEraseFinished(const CEraseReport& report);

    const EraseKind m_kind;
    const CEraseView m_view;
};
