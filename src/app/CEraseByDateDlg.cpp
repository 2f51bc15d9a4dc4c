#include "CEraseByDateDlg.h"

#include "MainWindowTexts.h"
#include "controls/WinFont.h"
#include "session/EraseTexts.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

#include <algorithm>

#include <iterator>
#include <utility>

namespace {

constexpr RangeChoice CHOICES[] = {
    RangeChoice::OlderThan30Days, RangeChoice::OlderThan90Days, RangeChoice::OlderThanAYear,
    RangeChoice::OlderThanDate,   RangeChoice::LastHour,        RangeChoice::LastTwoHours,
    RangeChoice::LastFourHours,   RangeChoice::Today,
};
static_assert(std::size(CHOICES) == std::size(RANGE_CHOICE_TEXTS));

// The widest text of any date of the box's year in its display format: each
// month, with each day of a week, in case the format names them.
int WidestDateText(const QDateEdit& box) {
    const QFontMetrics metrics(box.font());
    const int year = box.maximumDate().year();
    int widest = 0;
    for (int month = 1; month <= 12; ++month)
        for (int day = 22; day <= 28; ++day)
            widest = std::max(widest, metrics.horizontalAdvance(box.locale().toString(
                                          QDate(year, month, day), box.displayFormat())));
    return widest;
}

// How wide the box must be to show its widest date whole at this font and
// style: what the style draws around the edit field (the frame and the
// calendar's arrow), the edit's own margin of 2 pixels a side and its cursor,
// and the text. The box's own size hint leaves out the arrow's share on
// Windows, where the year was cut.
int DateBoxWidth(const QDateEdit& box) {
    constexpr int EDIT_MARGINS = 2 + 2 + 1;
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = true;
    option.rect = QRect(QPoint(), box.sizeHint());
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, &box);
    return option.rect.width() - field.width() + EDIT_MARGINS + WidestDateText(box);
}

} // namespace

CEraseByDateDlg::CEraseByDateDlg(CountRange countRange, QWidget* parent)
    : QDialog(parent), m_countRange(std::move(countRange)) {
    setWindowTitle(Tr(ERASE_BY_DATE_TITLE));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(
        CreateWinFont(QString::fromLatin1(DIALOG_FONT_FACE), -DIALOG_FONT_PIXELS, QFont::Normal));
    CreateControls();
}

// The choices, the date beside its own, the count, then the buttons.
void CEraseByDateDlg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Tr(ERASE_BY_DATE_PROMPT), this));
    AddChoices(*layout);
    m_countText = new QLabel(this);
    m_countText->setObjectName(QString::number(IDC_COUNT));
    m_countText->setWordWrap(true);
    m_countText->setMinimumWidth(m_countText->fontMetrics().averageCharWidth() * 48);
    layout->addSpacing(m_countText->fontMetrics().height() / 2);
    layout->addWidget(m_countText);
    AddButtons(*layout);
    ShowCountText(Tr(RANGE_COUNTING), false);
}

void CEraseByDateDlg::AddChoices(QVBoxLayout& layout) {
    m_choices = new QButtonGroup(this);
    for (size_t i = 0; i < std::size(CHOICES); ++i) {
        auto* choice = new QRadioButton(Tr(RANGE_CHOICE_TEXTS[i]), this);
        choice->setObjectName(QString::number(IDC_OLDER_30_DAYS + static_cast<int>(i)));
        m_choices->addButton(choice, static_cast<int>(CHOICES[i]));
        if (CHOICES[i] != RangeChoice::OlderThanDate) {
            layout.addWidget(choice);
            continue;
        }
        auto* row = new QHBoxLayout;
        row->addWidget(choice);
        row->addWidget(CreateDateField());
        row->addStretch();
        layout.addLayout(row);
    }
    m_choices->button(static_cast<int>(RangeChoice::OlderThan30Days))->setChecked(true);
    connect(m_choices, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            OnChoiceChanged();
    });
}

QDateEdit* CEraseByDateDlg::CreateDateField() {
    // Only a past day may be chosen; a month ago to begin with.
    const QDate today = QDate::currentDate();
    m_date = new QDateEdit(today.addMonths(-1), this);
    m_date->setObjectName(QString::number(IDC_DATE));
    m_date->setCalendarPopup(true);
    m_date->setMaximumDate(today);
    m_date->setAccessibleName(Tr(RANGE_DATE_NAME));
    m_date->setMinimumWidth(std::max(m_date->sizeHint().width(), DateBoxWidth(*m_date)));
    m_date->setEnabled(false);
    // Another day is another range only while the day is the choice.
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        if (m_date->isEnabled())
            OnChoiceChanged();
    });
    return m_date;
}

void CEraseByDateDlg::AddButtons(QVBoxLayout& layout) {
    // Enter alone never erases: Cancel is the default, Erase is pressed on purpose.
    m_erase = new QPushButton(Tr(ERASE_BUTTON_TEXT), this);
    m_erase->setObjectName(QString::number(IDC_ERASE));
    m_erase->setAutoDefault(false);
    m_cancel = new QPushButton(Tr(CANCEL_BUTTON_TEXT), this);
    m_cancel->setObjectName(QString::number(IDC_CANCEL));
    m_cancel->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_erase);
    buttons->addWidget(m_cancel);
    layout.addLayout(buttons);
    connect(m_erase, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_cancel->setFocus();
}

void CEraseByDateDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The first choice is counted once the owner can take the count.
    if (!m_asking && !m_counted)
        AskCount();
}

void CEraseByDateDlg::OnChoiceChanged() {
    m_date->setEnabled(m_choices->checkedId() == static_cast<int>(RangeChoice::OlderThanDate));
    // What was counted is no longer what Erase would erase.
    m_counted.reset();
    ShowCountText(Tr(RANGE_COUNTING), false);
    if (m_asking) {
        m_stale = true;
        return;
    }
    AskCount();
}

void CEraseByDateDlg::AskCount() {
    if (!m_countRange(ChosenRange())) {
        ShowCountText(Tr(RANGE_COUNT_REFUSED), false);
        return;
    }
    m_asking = true;
}

CVisitRange CEraseByDateDlg::ChosenRange() const {
    const auto choice = static_cast<RangeChoice>(m_choices->checkedId());
    return RangeOf(choice, QDateTime::currentDateTime(), m_date->date());
}

void CEraseByDateDlg::ShowCount(const CRangeCount& count) {
    // 1. Only the count this dialog asked for.
    if (!m_asking)
        return;
    m_asking = false;
    // 2. The choice changed meanwhile: the range chosen now is counted.
    if (std::exchange(m_stale, false)) {
        AskCount();
        return;
    }
    // 3. What Erase would take, and whether there is anything to take.
    if (!count.counted) {
        ShowCountText(Tr(RANGE_NOT_COUNTED).arg(QString::fromStdString(count.error)), false);
        return;
    }
    if (count.visits == 0) {
        ShowCountText(Tr(RANGE_EMPTY), false);
        return;
    }
    m_counted = count.range;
    // The count also chooses the verb's form where the language has several.
    ShowCountText(QCoreApplication::translate("MainWindow", RANGE_COUNT, nullptr, int(count.visits))
                      .arg(QString::fromStdString(CountText(count.visits, Counted::Visits)),
                           QString::fromStdString(CountText(count.places, Counted::Addresses))),
                  true);
}

void CEraseByDateDlg::ShowCountText(const QString& text, bool canErase) {
    m_countText->setText(text);
    m_erase->setEnabled(canErase);
}
