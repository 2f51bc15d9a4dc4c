// The window in the language its environment names (German, French or
// Spanish): every text shown or read out is the catalogue's, each window's
// and menu's mnemonics are distinct, and nothing is cut off at the designed
// size.
#include "HistoryFixtures.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "WindowControls.h"
#include "app/CAboutDlg.h"
#include "app/CEraseByDateDlg.h"
#include "app/CProfileChooser.h"
#include "app/CQuillonDlg.h"
#include "controls/WinFont.h"
#include "platform/Translations.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>

#include <memory>

namespace {

// Each "&&" is parked as \x01 while the single marks are removed, then comes back as one "&":
// "&Save && Close" gives "Save & Close". Removing the marks first would lose the real ampersand as
// well. The text is taken by value because these calls change it in place.
QString WithoutMnemonic(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The English texts that the language's catalogue gives another text for,
// without their mnemonics.
QSet<QString> TranslatedSources(const QString& language) {
    QSet<QString> sources;
    QFile file(QStringLiteral(VELTRANE_TRANSLATIONS_DIR "/veltrane_%1.ts").arg(language));
    // Stops the whole run: with no sources to look for, the searches for English would find
    // nothing and pass.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no catalogue for %s", qPrintable(language));
    QXmlStreamReader xml(&file);
    // Keeps the latest source element. In a .ts file a message's source comes before its
    // translation, so the two belong together when the translation is reached.
    QString source;
    // Invalid is what the reader returns for malformed XML; it ends the loop just as the end of
    // the document does.
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        // A translation equal to its source is left out, since that text on screen is correct. An
        // empty one differs from its source, so the source goes in and is reported wherever it is
        // shown. Child elements are read as well because plural forms are kept in them.
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation") &&
                 xml.readElementText(QXmlStreamReader::IncludeChildElements) != source)
            sources.insert(WithoutMnemonic(source));
    }
    return sources;
}

// The letter after a single "&", in lower case; null when there is none.
QChar Mnemonic(const QString& text) {
    // Stops one short of the end, so a trailing "&" with no letter after it counts as no mnemonic.
    for (int at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != QLatin1Char('&'))
            continue;
        if (text[at + 1] != QLatin1Char('&'))
            return text[at + 1].toLower();
        // Steps over the second half of "&&", so that "A&&B &C" gives c and not b.
        ++at;
    }
    return {};
}

// What a person sees or hears of widget, each text without its mnemonic.
QStringList TextsOf(const QWidget& widget) {
    QStringList texts{widget.windowTitle(), widget.accessibleName(), widget.accessibleDescription(),
                      widget.toolTip()};
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        texts << label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        texts << button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
        texts << box->title();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        texts << edit->placeholderText() << edit->text();
    // Column titles are held by the header's model and not by child widgets, so they are asked for
    // section by section, without the hidden ones.
    if (const auto* header = qobject_cast<const QHeaderView*>(&widget))
        for (int section = 0; section < header->count(); ++section)
            if (!header->isSectionHidden(section))
                texts << header->model()->headerData(section, header->orientation()).toString();
    QStringList shown;
    for (const QString& text : texts)
        if (!text.isEmpty())
            shown << WithoutMnemonic(text);
    return shown;
}

QList<QWidget*> ShownWidgets(QWidget& window) {
    QList<QWidget*> widgets{&window};
    // isVisibleTo leaves out a child that is hidden itself or lies in a hidden parent, such as a
    // page not on show. The window is in the list in either case.
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->isVisibleTo(&window))
            widgets << child;
    return widgets;
}

// The texts of window and of what it shows that are still English.
QStringList EnglishLeft(QWidget& window, const QSet<QString>& english) {
    // Only a text that equals a catalogue source as a whole is reported, with the class name in
    // front to help find the control.
    QStringList left;
    for (QWidget* widget : ShownWidgets(window))
        for (const QString& text : TextsOf(*widget))
            if (english.contains(text))
                left << QStringLiteral("%1: %2").arg(widget->metaObject()->className(), text);
    return left;
}

// Goes down into submenus. Texts are compared without their mnemonics but reported with them, as
// they stand in the menu.
QStringList EnglishLeft(const QMenu& menu, const QSet<QString>& english) {
    QStringList left;
    if (english.contains(WithoutMnemonic(menu.accessibleName())))
        left << menu.accessibleName();
    for (const QAction* action : menu.actions()) {
        if (english.contains(WithoutMnemonic(action->text())))
            left << action->text();
        if (action->menu())
            left << EnglishLeft(*action->menu(), english);
    }
    return left;
}

// Mnemonics given to more than one control or item: "e: &Entfernen, &Erase".
QStringList Clashes(const QStringList& texts) {
    // Mnemonic returns lower case, so "&Save" and "&search" meet under s. The map is sorted by
    // key, which keeps the report in a steady order.
    QMap<QChar, QStringList> byKey;
    for (const QString& text : texts)
        if (const QChar key = Mnemonic(text); !key.isNull())
            byKey[key] << text;
    QStringList clashes;
    for (auto key = byKey.cbegin(); key != byKey.cend(); ++key)
        if (key.value().size() > 1)
            clashes << QString(key.key()) + QStringLiteral(": ") +
                           key.value().join(QLatin1String(", "));
    return clashes;
}

QStringList WindowClashes(QWidget& window) {
    QStringList texts;
    for (QWidget* widget : ShownWidgets(window)) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << button->text();
        // The mark in a label works as a key only when the label has a buddy to pass the focus to,
        // so other labels cannot clash.
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->buddy())
            texts << label->text();
    }
    return Clashes(texts);
}

// Each menu is checked by itself, since a key applies to the menu that is open: the same letter in
// a menu and in its submenu is no clash.
QStringList MenuClashes(const QMenu& menu) {
    QStringList texts;
    QStringList clashes;
    for (const QAction* action : menu.actions()) {
        texts << action->text();
        if (action->menu())
            clashes << MenuClashes(*action->menu());
    }
    return clashes << Clashes(texts);
}

// The labels and buttons of window whose text does not fit them. A button's
// text has its frame's room less its icon and a margin on each side; an
// icon-only button shows no text.
QStringList Clipped(QWidget& window) {
    QStringList clipped;
    for (QWidget* widget : ShownWidgets(window)) {
        const QFontMetrics metrics(widget->font());
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            const QString text = WithoutMnemonic(label->text());
            // Rich text is skipped because its tags would be measured as if they were shown, and a
            // label with a picture shows no text.
            if (text.isEmpty() || label->textFormat() == Qt::RichText || !label->pixmap().isNull())
                continue;
            const QRect room = label->contentsRect();
            // A wrapping label is measured at its real width, so its text grows in height, and in
            // width only when a single word is too long. Other labels get 100000 pixels, in effect
            // no limit, so the result is the text's full width.
            const QRect needed = metrics.boundingRect(
                QRect(0, 0, label->wordWrap() ? room.width() : 100000, 100000),
                label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine, text);
            if (needed.width() > room.width() || needed.height() > room.height())
                clipped << QStringLiteral("%1 (%2x%3 in %4x%5)")
                               .arg(text)
                               .arg(needed.width())
                               .arg(needed.height())
                               .arg(room.width())
                               .arg(room.height());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            const QString text = WithoutMnemonic(button->text());
            const auto* tool = qobject_cast<const QToolButton*>(button);
            if (text.isEmpty() || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
                continue;
            // The margin is one average character on each side. A 60 pixel text with 6 pixel
            // characters needs 72; a button 90 wide with a 16 pixel icon has room for 74, so it
            // passes.
            const int needed = metrics.horizontalAdvance(text) + 2 * metrics.averageCharWidth();
            const int room =
                button->width() - (button->icon().isNull() ? 0 : button->iconSize().width());
            if (needed > room)
                clipped << QStringLiteral("%1 (%2 in %3)").arg(text).arg(needed).arg(room);
        }
    }
    return clipped;
}

} // namespace

// What a check found, shown when it found anything.
#define VERIFY_NONE(found)                                                                         \
    do {                                                                                           \
        const QStringList list = (found);                                                          \
        QVERIFY2(list.isEmpty(), qPrintable(list.join(QLatin1String("; "))));                      \
    } while (false)

// Both tests depend on initTestCase: the translations must be installed before a window is built,
// and a shown text found in m_english counts as still English.
class TranslationTest : public QObject {
    Q_OBJECT

private:
    CScratchDir m_home;
    // Kept without mnemonics, the form in which TextsOf returns what is shown.
    QSet<QString> m_english;

    QString MakeHistory(int rows) {
        const std::string path = m_home.File("places.sqlite");
        std::string error;
        // QVERIFY returns without a value and so cannot be used in a function that returns a path;
        // a failure here ends the run instead.
        if (!ExecSql(path, std::string(CURRENT_SCHEMA) + PlacesSql(rows), error))
            qFatal("%s", error.c_str());
        return QString::fromStdString(path);
    }

private slots:
    void initTestCase() {
        SubstituteWindowsFaces();
        // The test's environment names the language (LANGUAGE on Linux, LC_ALL
        // under Wine), and VELTRANE_TEST_LANGUAGE which one it is.
        const QString language = qEnvironmentVariable("VELTRANE_TEST_LANGUAGE");
        QVERIFY(!language.isEmpty());
        // The language is picked from the environment, not passed in. If another one were picked,
        // the windows would be checked against the wrong catalogue.
        QCOMPARE(platform::InstallTranslations(), language);
        m_english = TranslatedSources(language);
        // One text known to be translated proves that the catalogue was really read; with an empty
        // set the later searches would pass without checking anything.
        QVERIFY(m_english.contains(QStringLiteral("Show History")));
    }

    void mainWindowIsTranslated() {
        CScriptedDialogs* dialogs = nullptr;
        const std::unique_ptr<CQuillonDlg> dlg = OpenScriptedWindow(dialogs);
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        QVERIFY(ShowHistoryOf(*dlg, MakeHistory(12)));
        // value(0) gives an empty message when the list is empty, so the description can be built
        // whether or not the check holds.
        QVERIFY2(dialogs->messages.isEmpty(), qPrintable(dialogs->messages.value(0).text));
        VERIFY_NONE(EnglishLeft(*dlg, m_english));
        VERIFY_NONE(WindowClashes(*dlg));
        VERIFY_NONE(Clipped(*dlg));
        // The list's menu and the window's own.
        const std::unique_ptr<QMenu> listMenu(dlg->CreateHistoryListMenu());
        VERIFY_NONE(EnglishLeft(*listMenu, m_english));
        VERIFY_NONE(MenuClashes(*listMenu));
        const std::unique_ptr<QMenu> systemMenu(dlg->CreateSystemMenu());
        VERIFY_NONE(EnglishLeft(*systemMenu, m_english));
        // A question in the language.
        dlg->findChild<QLineEdit*>(ControlName(CQuillonDlg::IDC_PATH))->clear();
        // With an empty path the button brings up a box instead of loading. The list of messages
        // was empty until now, so the single one below is this box.
        QTest::mouseClick(FindControl<QAbstractButton>(*dlg, CQuillonDlg::IDC_SHOW_HISTORY),
                          Qt::LeftButton);
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY2(!m_english.contains(dialogs->messages.front().text),
                 qPrintable(dialogs->messages.front().text));
        // The profile chooser, in a home without profiles: its one line says so.
        const QByteArray home = qgetenv("HOME");
        // HOME points at the scratch folder, which has a history file but no browser's folder,
        // just while the chooser opens. It is put back before the checks, as a failed one would
        // return with it still changed.
        qputenv("HOME", QByteArray::fromStdString(m_home.Path()));
        dlg->ProfileChooser().Open();
        qputenv("HOME", home);
        QMenu* const profiles = dlg->ProfileChooser().Menu();
        // Asked first because a menu without lines would pass the search for English.
        QVERIFY(profiles && !profiles->actions().isEmpty());
        VERIFY_NONE(EnglishLeft(*profiles, m_english));
        profiles->close();
    }

    void dialogsAreTranslated() {
        CAboutDlg about;
        // show returns at once where exec would wait for a person to close the dialog.
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        VERIFY_NONE(EnglishLeft(about, m_english));
        VERIFY_NONE(Clipped(about));
        // The callback erases nothing; the dialog is only shown and none of its buttons is
        // pressed.
        CEraseByDateDlg erase([](const CVisitRange&) { return true; });
        erase.show();
        QVERIFY(QTest::qWaitForWindowExposed(&erase));
        VERIFY_NONE(EnglishLeft(erase, m_english));
        VERIFY_NONE(WindowClashes(erase));
        VERIFY_NONE(Clipped(erase));
    }
};

// A run covers the one language its environment names, so each further language takes a run of its
// own.
QTEST_MAIN(TranslationTest)
#include "TranslationTest.moc"
