#include "HostileHistory.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "WindowControls.h"
#include "app/CQuillonDlg.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/CxShadeButton.h"
#include "history/HistoryLoader.h"
#include "platform/TempFolder.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const QString CAPTION = QStringLiteral("Veltrane");
const QString NO_DATA =
    QStringLiteral("No website data found in the specified Firefox history file.");
const QString PATH_MISSING = QStringLiteral(
    "Specified 'Firefox History File' does not exist.Make sure you have entered valid path.");
const QString PARTIAL = QString::fromLatin1(PARTIAL_LOAD_TEXT);
// No file may keep the window busy longer than this.
constexpr int LOAD_BOUND_MS = 30000;

// What the window must show for a case: its boxes, and the rows in the list.
QList<CShownMessage> ExpectedMessages(const CHostileCase& c) {
    if (c.message == LOAD_MSG_NOT_FOUND)
        return {{PATH_MISSING, CAPTION, MB_OK | MB_ICONERROR}};
    if (c.message)
        return {{QString::fromStdString(c.messageText), CAPTION, MB_OK | MB_ICONERROR}};
    if (c.partial)
        return {{PARTIAL, CAPTION, MB_OK | MB_ICONWARNING}};
    if (c.rows == 0)
        return {{NO_DATA, CAPTION, MB_OK | MB_ICONINFORMATION}};
    return {};
}

} // namespace

// Hostile history files through the real window, with its temporary folder
// watched: a message or rows, never a crash or a hang, nothing left behind.
class HostileFilesTest : public QObject {
    Q_OBJECT

private:
    CScratchDir m_home;
    CScratchDir m_temp;
    CScratchDir m_files;
    std::vector<CHostileCase> m_cases;
    std::unique_ptr<CQuillonDlg> m_dlg;
    CScriptedDialogs* m_dialogs = nullptr;

    template <class T> T* Control(int id) const { return FindControl<T>(*m_dlg, id); }
    // What the temporary folder holds besides our own, empty, private folder.
    QStringList LeftInTemp() const {
        QStringList left;
        for (const auto& entry : fs::recursive_directory_iterator(m_temp.Path())) {
            const std::string name = entry.path().filename().string();
            const bool ownFolder = entry.path().parent_path() == m_temp.Path() &&
                                   name.rfind("veltrane-" + std::to_string(getpid()) + "-", 0) == 0;
            if (!ownFolder)
                left << QString::fromStdString(entry.path().string());
        }
        return left;
    }

private slots:
    void initTestCase() {
        qputenv("HOME", QByteArray::fromStdString(m_home.Path()));
        qunsetenv("XDG_CONFIG_HOME");
        // Our temporary folder, so that what a load leaves there shows.
        qputenv("TMPDIR", QByteArray::fromStdString(m_temp.Path()));
        m_cases = MakeHostileHistoryFiles(m_files.Path());
        QVERIFY(m_cases.size() > 20);
    }
    void init() { m_dlg = OpenScriptedWindow(m_dialogs); }
    void cleanup() { m_dlg.reset(); }

    void eachFileGivesAMessageOrRows_data() {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < m_cases.size(); ++i)
            QTest::newRow(m_cases[i].name.c_str()) << static_cast<int>(i);
    }
    void eachFileGivesAMessageOrRows() {
        QFETCH(int, index);
        const CHostileCase& c = m_cases[static_cast<size_t>(index)];
        const auto before = SnapshotFiles(m_files.Path());
        Control<QLineEdit>(CQuillonDlg::IDC_PATH)->setText(QString::fromStdString(c.path));
        QSignalSpy loaded(m_dlg.get(), &CQuillonDlg::historyLoaded);
        {
            std::optional<CWithoutFileAccessOverride> noOverride;
            if (c.unreadable)
                noOverride.emplace();
            QTest::mouseClick(Control<CxShadeButton>(CQuillonDlg::IDC_SHOW_HISTORY),
                              Qt::LeftButton);
            // A refusal comes at once; a load ends with historyLoaded.
            if (m_dialogs->messages.isEmpty())
                QVERIFY(loaded.wait(LOAD_BOUND_MS));
        }
        QCOMPARE(m_dialogs->messages, ExpectedMessages(c));
        auto* list = Control<CEnhancedListCtrl>(CQuillonDlg::IDC_HISTORY_LIST);
        QCOMPARE(list->GetItemCount(), c.message ? 0 : c.rows);
        for (size_t col = 0; col < c.firstRow.size(); ++col)
            QCOMPARE(list->GetItemText(0, static_cast<int>(col)), c.firstRow[col]);
        QVERIFY(Control<CxShadeButton>(CQuillonDlg::IDC_SHOW_HISTORY)->isEnabled());
        QVERIFY2(SnapshotFiles(m_files.Path()) == before, "the user's files changed");
        QCOMPARE(LeftInTemp(), QStringList());
    }

    void startRemovesWhatAKilledRunLeft() {
        const std::string killed = FolderOfKilledProcess(m_temp.Path());
        QCOMPARE(LeftInTemp().size(), 2); // the folder and the copy in it
        m_dlg.reset();
        m_dlg = OpenScriptedWindow(m_dialogs);
        QCOMPARE(LeftInTemp(), QStringList());
        QVERIFY(!killed.empty());
    }
};

QTEST_MAIN(HostileFilesTest)
#include "HostileFilesTest.moc"
