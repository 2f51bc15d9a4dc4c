#pragma once

#include "session/SessionResults.h"
#include "session/TimeRanges.h"

#include <QDialog>

#include <functional>
#include <optional>

class QButtonGroup;
class QDateEdit;
class QLabel;
class QPushButton;
class QVBoxLayout;

// "Erase by Date": the user picks a time range and sees how much of the
// history it holds before erasing it. The dialog never opens the history
// file: its owner counts each range asked for and passes the count back.
class CEraseByDateDlg : public QDialog {
    Q_OBJECT
public:
    // The dialog's identifiers of its controls, each control's objectName.
    enum {
        IDC_ERASE = 1, // the dialog's OK
        IDC_CANCEL = 2,
        IDC_OLDER_30_DAYS = 1001, // the choices, in the order of RangeChoice
        IDC_OLDER_90_DAYS = 1002,
        IDC_OLDER_A_YEAR = 1003,
        IDC_OLDER_THAN_DATE = 1004,
        IDC_LAST_HOUR = 1005,
        IDC_LAST_TWO_HOURS = 1006,
        IDC_LAST_FOUR_HOURS = 1007,
        IDC_TODAY = 1008,
        IDC_DATE = 1009,
        IDC_COUNT = 1010,
    };

    // Starts counting range; false when no count can start now.
    using CountRange = std::function<bool(const CVisitRange& range)>;

    CEraseByDateDlg(CountRange countRange, QWidget* parent = nullptr);

    // The range Erase accepted: the one last counted, as counted, so that
    // what goes is what the count named. None while nothing is to go.
    std::optional<CVisitRange> CountedRange() const { return m_counted; }

public slots:
    // A count has arrived; one of a range no longer chosen starts the next.
    void ShowCount(const CRangeCount& count);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void AddChoices(QVBoxLayout& layout);
    QDateEdit* CreateDateField();
    void AddButtons(QVBoxLayout& layout);
    void OnChoiceChanged();
    // Counts the range chosen now, unless a count is under way.
    void AskCount();
    CVisitRange ChosenRange() const;
    void ShowCountText(const QString& text, bool canErase);

    CountRange m_countRange;
    QButtonGroup* m_choices = nullptr;
    QDateEdit* m_date = nullptr;
    QLabel* m_countText = nullptr;
    QPushButton* m_erase = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_asking = false; // a count is under way
    bool m_stale = false;  // the choice changed since it was asked for
    // What Erase takes: the range counted last, when it holds visits.
    std::optional<CVisitRange> m_counted;
};
