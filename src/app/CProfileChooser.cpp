#include "CProfileChooser.h"

#include "MainWindowTexts.h"
#include "session/HistorySource.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

constexpr char OPENER_TEXT[] = QT_TRANSLATE_NOOP("MainWindow", "Profiles Found");
constexpr char NONE_FOUND_TEXT[] = QT_TRANSLATE_NOOP("MainWindow", "No profile found");
constexpr char DEFAULT_MARK[] = QT_TRANSLATE_NOOP("MainWindow", " (default)");
// Between the browser and the profile's name: an en dash.
constexpr char SEPARATOR_UTF8[] = " \xE2\x80\x93 ";

// The style's own drop-down arrow, as a drop-down list draws it.
QIcon DropDownArrow(const QWidget& box) {
    QPixmap arrow(12, 12);
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    QStyleOption option;
    option.initFrom(&box);
    option.rect = arrow.rect();
    box.style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, &box);
    return QIcon(arrow);
}

} // namespace

CProfileChooser::CProfileChooser(QLineEdit* pathBox, Choose choose)
    : QObject(pathBox), m_pathBox(pathBox), m_choose(std::move(choose)) {
    // 1. The arrow at the end of the box, as a drop-down list has.
    m_opener = pathBox->addAction(DropDownArrow(*pathBox), QLineEdit::TrailingPosition);
    m_opener->setText(Tr(OPENER_TEXT));
    m_opener->setToolTip(Tr(OPENER_TEXT));
    connect(m_opener, &QAction::triggered, this, &CProfileChooser::Open);
    // 2. The keys that open a drop-down list, while the box has the focus.
    pathBox->installEventFilter(this);
}

bool CProfileChooser::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_pathBox || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool opens = (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) ||
                       (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier);
    if (opens)
        Open();
    return opens;
}

QString CProfileChooser::LineOf(const CFirefoxProfile& profile) {
    // A default that no section names has only its folder's name.
    const QString name =
        profile.name.empty()
            ? QFileInfo(QFileInfo(QString::fromStdString(profile.historyFile)).path()).fileName()
            : QString::fromStdString(profile.name);
    QString line =
        QString::fromStdString(profile.browser) + QString::fromUtf8(SEPARATOR_UTF8) + name;
    if (profile.isDefault)
        line += Tr(DEFAULT_MARK);
    // "&" would otherwise mark a key.
    return line.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void CProfileChooser::Open() {
    // 1. The profiles as they are now, one line each.
    delete m_menu;
    m_menu = new QMenu(m_pathBox);
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menu->setAccessibleName(Tr(OPENER_TEXT));
    const std::vector<CBrowserProfile> profiles = ListBrowserProfiles();
    for (const CBrowserProfile& profile : profiles) {
        QAction* line = m_menu->addAction(LineOf(profile));
        line->setToolTip(QDir::toNativeSeparators(QString::fromStdString(profile.historyFile)));
        const QString file = QString::fromStdString(profile.historyFile);
        connect(line, &QAction::triggered, this, [this, file] { m_choose(file); });
    }
    if (profiles.empty())
        m_menu->addAction(Tr(NONE_FOUND_TEXT))->setEnabled(false);
    m_menu->setToolTipsVisible(true);
    // 2. Under the box, as wide as it is.
    m_menu->setMinimumWidth(m_pathBox->width());
    m_menu->popup(m_pathBox->mapToGlobal(QPoint(0, m_pathBox->height())));
}
