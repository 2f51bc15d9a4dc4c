// veltrane_bench [DATA-FOLDER] [SIZES] [RUNS]: each command of the window at
// 100,000 and 1,000,000 places, beside a reference measured in the same run,
// with the ratio and the target. Run it with QT_QPA_PLATFORM=offscreen where
// there is no display. The databases are made once in DATA-FOLDER (default
// ./bench-data) and kept for the next run.

#include "BenchSupport.h"
#include "HistoryFixtures.h"

#include "app/CDialogSeam.h"
#include "app/CQuillonDlg.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/WinFont.h"
#include "history/HistoryColumns.h"
#include "history/HistoryEraser.h"
#include "history/HistoryRow.h"
#include "history/Sqlite.h"
#include "platform/Shell.h"
#include "platform/StrCase.h"
#include "report/ReportTypes.h"
#include "rows/RowSort.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Times the history window's commands and the big erases on databases of chosen sizes, and prints
// each median beside a reference measured in the same loop. main prepares one database per size,
// and RunSize opens a window on a scratch copy of it and runs the sections asked for. The load
// must come first, as it fills the list that sorting, filtering, reports and the removals read.
// CWatchedWindow starts a command, turns the event loop until its closing signal, and yields the
// elapsed time and the longest gap between ticks. Erases timed outside the window get a fresh copy
// for each run.
constexpr int TICK_MS = 5;
// Fifteen minutes, 900,000 ms, for one watched command, not for the whole bench.
constexpr int WAIT_MS = 15 * 60 * 1000;

// Anonymous memory of this process: the heap, not mapped files.
double RssAnonMegaBytes() {
    // Linux only: where the file or its RssAnon line is missing, kib stays 0 and so does the
    // result.
    std::ifstream status("/proc/self/status");
    std::string key;
    long kib = 0;
    while (status >> key) {
        if (key == "RssAnon:") {
            status >> kib;
            break;
        }
        // Skips the rest of the line, so that the next read starts on a key and not on this line's
        // value.
        status.ignore(1 << 16, '\n');
    }
    // The kernel gives KiB: 51,200 becomes 50.0.
    return static_cast<double>(kib) / 1024.0;
}

void PrintHeader(int places, int rows, int runs) {
    std::printf("\n%d places (%d rows shown), median of %d runs\n", places, rows, runs);
    std::printf("%-34s %12s %12s %8s %10s\n", "what", "ours", "reference", "ratio", "target");
}

// The lines of text, each with its line break.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // With no line break left, find gives npos and the minimum falls to the last character.
        // "a\nbc" gives min(1, 3) + 1 = 2, so "a\n", then min(npos, 1) + 1 = 2, so "bc". The
        // loop's test for empty text keeps size() - 1 from wrapping round.
        const size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

void PrintStall(const char* what, double seconds, const char* target) {
    // Nine digits and " ms" fill the twelve characters of the "ours" column, and dashes stand
    // where a stall has no reference or ratio.
    std::printf("%-34s %9.0f ms %12s %8s %10s\n", what, seconds * 1000, "-", "-", target);
}

// Answers every box as a person who agrees would, and says what it was.
class CAgreeingSeam : public CDialogSeam {
public:
    // The low four bits of type hold the set of buttons, so a yes/no box is known whatever icon
    // flags come with it. Only the other boxes are printed, as a failure would show there.
    int MessageBox(QWidget*, const QString& text, const QString&, unsigned type) override {
        if ((type & 0xF) != MB_YESNO)
            std::printf("  box: %s\n", qUtf8Printable(text));
        return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
    }
    CFileDialogResult FileDialog(QWidget*, const CFileDialogRequest&) override { return next; }
    // What the next file dialog returns, whatever was requested; it must be set before the command
    // that opens the dialog.
    CFileDialogResult next;
};

// The window's event loop, watched: how long until a signal, and the longest
// time it did not turn meanwhile.
class CWatchedWindow {
public:
    CWatchedWindow(QApplication& app, CQuillonDlg& dlg) : m_app(app), m_dlg(dlg) {
        // A coarse timer may be shifted to fire with others, which would show as a stall the
        // window did not have.
        m_ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] { Tick(); });
        m_ticks.start(TICK_MS);
        m_timeout.setSingleShot(true);
        QObject::connect(&m_timeout, &QTimer::timeout, [this] {
            // Quitting lets exec() return, so Run ends with the time waited and the bench goes on
            // to its next step.
            std::fprintf(stderr, "the window did not finish\n");
            m_app.quit();
        });
    }
    template <class Sender, class Signal>
    double Run(const std::function<void()>& start, Signal signal, const Sender* sender,
               double& stall) {
        // Set by the signal, which may come while start() is still running; the connection is
        // therefore made before start() is called.
        bool done = false;
        const QMetaObject::Connection connection = QObject::connect(sender, signal, &m_app, [&] {
            done = true;
            m_app.quit();
        });
        // Both are reset here so that time spent between two runs, such as on a reference, does
        // not count as a stall of this one.
        m_longest = 0;
        m_last = BenchClock::now();
        const auto begin = m_last;
        start();
        // Work that ended before the loop ran needs no loop.
        if (!done) {
            m_timeout.start(WAIT_MS);
            // A quit() called before exec() has no effect, so entering the loop after the signal
            // had already come would wait for the timeout.
            m_app.exec();
            // Left running, it could fire during a later command and cut that one short.
            m_timeout.stop();
        }
        // The lambda holds a reference to the local done, so it must not be called once this
        // method has returned.
        QObject::disconnect(connection);
        // Counts the stretch since the last timer tick. A start() that blocks for 80 ms and ends
        // the command itself never lets the timer fire, and this call alone records those 80 ms.
        Tick();
        stall = m_longest;
        return SecondsSince(begin);
    }
    // The controls carry their number as object name. The result is null when no child has both
    // that name and type T, and the callers use it unchecked.
    template <class T> T* Control(int id) const { return m_dlg.findChild<T*>(QString::number(id)); }

private:
    void Tick() {
        const auto now = BenchClock::now();
        // A loop that turns freely gives gaps of about TICK_MS, 0.005 s; anything that holds the
        // thread widens the gap by as long as it lasts.
        m_longest = std::max(m_longest, std::chrono::duration<double>(now - m_last).count());
        m_last = now;
    }
    QApplication& m_app;
    CQuillonDlg& m_dlg;
    QTimer m_ticks;
    QTimer m_timeout;
    BenchClock::time_point m_last;
    double m_longest = 0;
};

// SQLite's own scan of the query over a copy, reading the five fields: what
// any reader must do at least.
double ReferenceLoad(const std::string& path, const std::string& folder) {
    const std::string copy = folder + "/reference.sqlite";
    // Copying the file and deleting the copy are part of the time.
    return SecondsOf([&] {
        fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
        CSqliteDb db;
        // Declared after db so that it is destroyed first: a statement has to be finalized before
        // its connection closes.
        CSqliteStmt stmt;
        db.Open(copy, SQLITE_OPEN_READONLY);
        // Maps up to the whole file, so pages are read from the mapping and not copied into
        // SQLite's cache.
        db.Exec(("PRAGMA mmap_size=" + std::to_string(fs::file_size(copy)) + ";").c_str());
        stmt.Prepare(db.get(), HISTORY_QUERY, HISTORY_QUERY_LENGTH);
        const CHistoryColumns c = FindHistoryColumns(stmt.get());
        long long bytes = 0;
        // A NULL field has no text and adds nothing. Asking for the text before the length makes
        // the length that of the UTF-8 text.
        while (sqlite3_step(stmt.get()) == SQLITE_ROW)
            for (const int column : {c.id, c.url, c.title, c.visits, c.lastVisitDate})
                if (sqlite3_column_text(stmt.get(), column))
                    bytes += sqlite3_column_bytes(stmt.get(), column);
        (void)bytes;
        // The connection still has the file open; on Linux the name goes at once and the data when
        // the last user closes it.
        fs::remove(copy);
    });
}

// std::stable_sort of row numbers by keys parsed beforehand.
double ReferenceSort(const CEnhancedListCtrl& list, int col) {
    const int rows = list.GetItemCount();
    std::vector<int> order(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i)
        order[i] = i;
    // Texts are compared without case at each step, while the other columns are turned into
    // integers first. Gathering views or keys stays outside the timing, so the reference is the
    // bare sort.
    if (col == COL_URL || col == COL_TITLE) {
        std::vector<std::string_view> texts(order.size());
        for (int i = 0; i < rows; ++i)
            texts[i] = list.CellView(i, col);
        return SecondsOf([&] {
            // Only the row numbers move; the list stays as it is, ready for the window's own sort.
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return platform::StrICmp(texts[a], texts[b]) < 0;
            });
        });
    }
    std::vector<int64_t> keys(order.size());
    for (int i = 0; i < rows; ++i)
        keys[i] =
            NumericSortKey(col == COL_VISITS ? SORT_NUMBER : SORT_DATE, list.CellView(i, col));
    return SecondsOf([&] {
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return keys[a] < keys[b]; });
    });
}

double TextMegaBytes(const CEnhancedListCtrl& list) {
    long long bytes = 0;
    for (int row = 0; row < list.GetItemCount(); ++row)
        for (int col = 0; col <= COL_ROW_ID; ++col)
            bytes += static_cast<long long>(list.CellView(row, col).size());
    // The same unit as RssAnonMegaBytes, since Loads divides one by the other.
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Runs the statements an erase ran, on another copy, with a page cache of a
// million KiB, as the sqlite3 shell would.
struct CSizeRun {
    // All places of the database, shown or not. It names the file and sets how many rows
    // SeveralAtOnce picks and marks.
    int places;
    std::string path;
    // The places the window should list, as counted by PrepareData.
    int rows;
};

class CBench {
public:
    CBench(QApplication& app, int runs, const std::string& scratch, std::string sections)
        : m_app(app), m_runs(runs), m_scratch(scratch), m_sections(std::move(sections)) {}
    void RunSize(const CSizeRun& size);

private:
    // Overwrites the last copy of that name, so each run starts from the same state and from is
    // never changed. A path returned earlier for the same name then holds the new copy.
    std::string FreshCopy(const std::string& from, const char* name) {
        const std::string to = m_scratch + "/" + name;
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        return to;
    }
    void Loads(CWatchedWindow& window, CQuillonDlg& dlg, const CSizeRun& size);
    void Sorts(CWatchedWindow& window, CEnhancedListCtrl& list);
    void Reports(CWatchedWindow& window, CQuillonDlg& dlg, CAgreeingSeam& seam);
    void Filters(CWatchedWindow& window);
    void SingleRemoval(CWatchedWindow& window, CQuillonDlg& dlg, const CSizeRun& size);
    void RemovalOfAll(CWatchedWindow& window, CQuillonDlg& dlg, const CSizeRun& size);
    void SeveralAtOnce(const CSizeRun& size);
    // Our erase against the statements it ran, run again on a fresh copy.
    void EraseAgainstShell(const char* what, const std::string& from,
                           const std::function<void(const std::string& path)>& erase);

    // Whether a section is asked for: all of them unless some are named.
    bool Wants(const char* section) const {
        // Commas around both sides make only whole names match: "sort,all" becomes ",sort,all,",
        // which holds ",all," but not ",al,". Spaces are not trimmed.
        return m_sections.empty() ||
               ("," + m_sections + ",").find(std::string(",") + section + ",") != std::string::npos;
    }

    QApplication& m_app;
    int m_runs;
    std::string m_scratch;
    std::string m_sections;
};

void CBench::Loads(CWatchedWindow& window, CQuillonDlg& dlg, const CSizeRun& size) {
    // Taken with the window already shown, so the difference further down is what the loads added
    // and not what Qt needs.
    const double anonBefore = RssAnonMegaBytes();
    std::vector<double> ours, reference, stalls;
    for (int i = 0; i < m_runs; ++i) {
        reference.push_back(ReferenceLoad(size.path, m_scratch));
        double stall = 0;
        ours.push_back(window.Run([&] { window.Control<QAbstractButton>(1009)->click(); },
                                  &CQuillonDlg::historyLoaded, &dlg, stall));
        stalls.push_back(stall);
    }
    PrintRatio("load, click to end state", Median(ours), Median(reference), "s", "<= 1.5x");
    // The worst run and not the median, which would hide a single freeze.
    PrintStall("  longest stall of the window", *std::max_element(stalls.begin(), stalls.end()),
               "<= 50 ms");
    const auto* list = window.Control<CEnhancedListCtrl>(1018);
    PrintRatio("  anonymous memory over text", RssAnonMegaBytes() - anonBefore,
               TextMegaBytes(*list), "MB", "<= 1.5x");
}

// One pass over the addresses and titles, ignoring ASCII case: what a filter must at least do.
double ReferenceFilter(const CEnhancedListCtrl& list, const std::string& needle) {
    // Only the character from the text is lowered, so needle must already be in lower case. The
    // casts matter because tolower is undefined for negative values, which UTF-8 bytes can be as
    // plain char.
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
    };
    size_t found = 0;
    const double seconds = SecondsOf([&] {
        for (int row = 0; row < list.GetStoredCount(); ++row)
            for (const int col : {COL_URL, COL_TITLE}) {
                const std::string_view text = list.CellView(row, col);
                if (std::search(text.begin(), text.end(), needle.begin(), needle.end(), same) !=
                    text.end()) {
                    ++found;
                    // A row whose address matches counts once and its title is not searched.
                    break;
                }
            }
    });
    // The count keeps the scan from being optimised away.
    return found == SIZE_MAX ? 0 : seconds;
}

void CBench::Filters(CWatchedWindow& window) {
    auto* list = window.Control<CEnhancedListCtrl>(1018);
    auto* field = window.Control<QLineEdit>(1023);
    double worstStall = 0;
    // A few keystrokes as a user types them, each a new filter.
    for (const char* text : {"w", "wi", "wik", "wiki"}) {
        std::vector<double> ours, reference;
        for (int i = 0; i < m_runs; ++i) {
            // Scans the stored rows for the same text just before the window is timed.
            reference.push_back(ReferenceFilter(*list, text));
            double stall = 0;
            ours.push_back(window.Run([&] { field->setText(QString::fromLatin1(text)); },
                                      &CEnhancedListCtrl::filterApplied, list, stall));
            worstStall = std::max(worstStall, stall);
            // Setting a text the field already holds changes nothing and would start no filter, so
            // the next run needs it empty.
            field->clear();
        }
        const std::string what = std::string("filter \"") + text + "\"";
        PrintRatio(what.c_str(), Median(ours), Median(reference), "s", "<= 2x");
    }
    PrintStall("  longest stall of the window", worstStall, "<= 100 ms");
}

void CBench::Sorts(CWatchedWindow& window, CEnhancedListCtrl& list) {
    const struct {
        const char* name;
        int col;
    } columns[] = {{"sort by visits", COL_VISITS},
                   {"sort by date", COL_VISITED_DATE},
                   {"sort by url", COL_URL},
                   {"sort by title", COL_TITLE}};
    double worstStall = 0;
    for (const auto& column : columns) {
        std::vector<double> ours, reference;
        for (int i = 0; i < m_runs; ++i) {
            // Measured before the click, so that it starts from the list as the previous click
            // left it, as the window's sort does.
            reference.push_back(ReferenceSort(list, column.col));
            double stall = 0;
            ours.push_back(window.Run([&] { list.OnColumnClick(column.col); },
                                      &CEnhancedListCtrl::sorted, &list, stall));
            worstStall = std::max(worstStall, stall);
        }
        PrintRatio(column.name, Median(ours), Median(reference), "s", "<= 1.5x");
    }
    PrintStall("  longest stall of the window", worstStall, "<= 100 ms");
}

void CBench::Reports(CWatchedWindow& window, CQuillonDlg& dlg, CAgreeingSeam& seam) {
    double worstStall = 0;
    for (const CReportType& type : REPORT_TYPES) {
        const std::string path = m_scratch + "/report" + type.extension;
        std::vector<double> ours, reference;
        for (int i = 0; i < m_runs; ++i) {
            // Set before the click, because the command asks the seam for its path while it runs.
            seam.next = {true, QString::fromStdString(path), type.type - 1};
            double stall = 0;
            ours.push_back(window.Run([&] { window.Control<QAbstractButton>(1011)->click(); },
                                      &CQuillonDlg::commandFinished, &dlg, stall));
            worstStall = std::max(worstStall, stall);
            // One buffered stream writing the same bytes, a line at a time as a writer would.
            const std::string bytes = ReadBytes(path);
            // Reading the report back and splitting it stays outside the timing; the views need
            // bytes to live until the writing is over.
            const std::vector<std::string_view> lines = SplitLines(bytes);
            const std::string plain = m_scratch + "/plain" + type.extension;
            reference.push_back(SecondsOf([&] {
                // Closed at the end of the timed lambda, so the last flush is counted.
                std::ofstream out(plain, std::ios::binary | std::ios::trunc);
                for (const std::string_view line : lines)
                    out << line;
            }));
        }
        const std::string what = std::string("report ") + type.name;
        PrintRatio(what.c_str(), Median(ours), Median(reference), "s", "<= 2x");
    }
    PrintStall("  longest stall of the window", worstStall, "<= 100 ms");
}

void CBench::SingleRemoval(CWatchedWindow& window, CQuillonDlg& dlg, const CSizeRun& size) {
    auto* list = window.Control<CEnhancedListCtrl>(1018);
    const int row = list->GetItemCount() / 2;
    // Taken from the window's list but used on copies of size.path; they fit because the window's
    // own file began as a copy of it too.
    const std::string id = list->GetItemText(row, COL_ROW_ID);
    const std::string url = list->GetItemText(row, COL_URL);
    std::vector<double> ours, reference;
    for (int i = 0; i < m_runs; ++i) {
        const std::string copy = FreshCopy(size.path, "removal.sqlite");
        CEraseOutcome outcome;
        ours.push_back(SecondsOf([&] { RemoveHistoryRow(copy, id, url, outcome); }));
        // The reference is a plain copy of the whole file, not another erase.
        reference.push_back(SecondsOf([&] { FreshCopy(size.path, "cp.sqlite"); }));
    }
    PrintRatio("remove one site", Median(ours), Median(reference), "s", "<= 3x");
    // Through the window, flash included: how long it stays still.
    list->selectRow(row);
    double stall = 0;
    // Done once, on the window's own file. The seam agrees to any question, and only the stall is
    // kept.
    window.Run([&] { window.Control<QAbstractButton>(1012)->click(); },
               &CQuillonDlg::commandFinished, &dlg, stall);
    PrintStall("  longest stall of the window", stall, "<= 100 ms");
}

void CBench::RemovalOfAll(CWatchedWindow& window, CQuillonDlg& dlg, const CSizeRun& size) {
    std::vector<double> ours, reference;
    for (int i = 0; i < m_runs; ++i) {
        std::vector<std::string> statements;
        // The tracer holds a reference to this run's statements, so it has to be cleared before
        // the vector goes, and before the reference runs.
        SetEraseTracer([&](const std::string& sql) { statements.push_back(sql); });
        const std::string copy = FreshCopy(size.path, "all.sqlite");
        CEraseOutcome outcome;
        ours.push_back(SecondsOf([&] { DeleteUnbookmarkedHistoryIn(copy, outcome); }));
        SetEraseTracer(nullptr);
        const std::string other = FreshCopy(size.path, "shell.sqlite");
        reference.push_back(ReferenceStatements(other, statements));
    }
    PrintRatio("remove all", Median(ours), Median(reference), "s", "<= 1.2x");
    double stall = 0;
    // Erases the window's own file, which can be done only once; the timed runs above used
    // separate copies.
    window.Run([&] { window.Control<QAbstractButton>(1016)->click(); },
               &CQuillonDlg::commandFinished, &dlg, stall);
    PrintStall("  longest stall of the window", stall, "<= 100 ms");
}

// The erase runs on one fresh copy while its statements are recorded, then SQLite alone runs them
// on another. Both copies come from the same file, so the statements meet the same rows.
void CBench::EraseAgainstShell(const char* what, const std::string& from,
                               const std::function<void(const std::string& path)>& erase) {
    std::vector<double> ours, reference;
    for (int i = 0; i < m_runs; ++i) {
        std::vector<std::string> statements;
        SetEraseTracer([&](const std::string& sql) { statements.push_back(sql); });
        const std::string copy = FreshCopy(from, "several.sqlite");
        ours.push_back(SecondsOf([&] { erase(copy); }));
        SetEraseTracer(nullptr);
        reference.push_back(ReferenceStatements(FreshCopy(from, "shell.sqlite"), statements));
    }
    PrintRatio(what, Median(ours), Median(reference), "s", "<= 2x");
}

void CBench::SeveralAtOnce(const CSizeRun& size) {
    // One place in a hundred becomes a page of one site; a thousand rows are
    // picked across the file.
    const std::string marked = FreshCopy(size.path, "marked.sqlite");
    std::string error;
    // 100,000 places give 1,000 pages and 1,000,000 give 10,000.
    const int sitePages = size.places / 100;
    // Firefox stores the host reversed with a dot at the end, so this value is the form of
    // site.example, the name given to ForgetSiteHistory below.
    ExecSql(marked,
            "UPDATE moz_places SET rev_host = 'elpmaxe.etis.' WHERE id IN (SELECT id FROM "
            "moz_places WHERE url LIKE 'http%' ORDER BY id LIMIT " +
                std::to_string(sitePages) + ");",
            error);
    std::vector<CPlaceRef> rows;
    CSqliteDb db;
    db.Open(marked, SQLITE_OPEN_READONLY);
    CSqliteStmt stmt;
    // Takes one id in every places / 1000: with 100,000 places the step is 100 and the ids are 7,
    // 107, 207 and so on. A remainder of 7 needs a step of at least 8, thus 8,000 places or more.
    const std::string pick = "SELECT id, url FROM moz_places WHERE id % " +
                             std::to_string(std::max(1, size.places / 1000)) + " = 7;";
    stmt.Prepare(db.get(), pick.c_str(), static_cast<int>(pick.size()));
    while (stmt && sqlite3_step(stmt.get()) == SQLITE_ROW)
        rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1))});
    // Names the number of rows really found, which depends on the ids present.
    const std::string rowsWhat = "remove " + std::to_string(rows.size()) + " rows";
    EraseAgainstShell(rowsWhat.c_str(), marked, [&](const std::string& path) {
        CEraseOutcome outcome;
        RemoveHistoryRows(path, rows, outcome);
    });
    const std::string siteWhat = "forget a site of " + std::to_string(sitePages) + " pages";
    EraseAgainstShell(siteWhat.c_str(), marked, [&](const std::string& path) {
        CEraseOutcome outcome;
        ForgetSiteHistory(path, "site.example", outcome);
    });
}

void CBench::RunSize(const CSizeRun& size) {
    PrintHeader(size.places, size.rows, m_runs);
    // The window works on a copy: its removals erase.
    const std::string shown = FreshCopy(size.path, "places.sqlite");
    CQuillonDlg dlg;
    auto seam = std::make_unique<CAgreeingSeam>();
    // Taken before the move, which leaves the pointer empty; the dialog then owns the seam, and
    // Reports sets its answers through this reference.
    CAgreeingSeam& answers = *seam;
    dlg.SetDialogSeam(std::move(seam));
    dlg.show();
    // Lets the window finish showing itself, so that this work does not fall into the first load.
    QApplication::processEvents();
    dlg.findChild<QLineEdit*>(QStringLiteral("1003"))->setText(QString::fromStdString(shown));
    // Declared after dlg, to which it holds a reference, and so destroyed before it.
    CWatchedWindow window(m_app, dlg);
    // The load comes first whatever is asked: the other sections need its rows.
    Loads(window, dlg, size);
    if (Wants("sort"))
        Sorts(window, *window.Control<CEnhancedListCtrl>(1018));
    if (Wants("report"))
        Reports(window, dlg, answers);
    if (Wants("filter"))
        Filters(window);
    if (Wants("remove"))
        SingleRemoval(window, dlg, size);
    if (Wants("several"))
        SeveralAtOnce(size);
    // Last, because it takes away the rows the other sections work on.
    if (Wants("all"))
        RemovalOfAll(window, dlg, size);
}

// The database of this many places in the data folder, made when missing.
bool PrepareData(const std::string& folder, int places, CSizeRun& size) {
    size.places = places;
    // The name carries only the number of places, and a file already there is used as it is;
    // delete it to have it made again.
    size.path = folder + "/places-" + std::to_string(places) + ".sqlite";
    std::error_code ec;
    if (!fs::exists(size.path, ec)) {
        fs::create_directories(folder, ec);
        std::string error;
        CGeneratedHistory summary;
        // Generated under another name and renamed when complete, so an interrupted run leaves no
        // half-made file that the next would take for finished. A partial file left behind is
        // removed first.
        const std::string partial = size.path + ".partial";
        fs::remove(partial, ec);
        if (!GenerateHistoryDb(partial, places, 1, &summary, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        fs::rename(partial, size.path, ec);
    }
    // Counted from the file on each run, as a database kept from an earlier run comes with no
    // summary. It takes the http and ftp addresses that no bookmark points to.
    size.rows = std::stoi(QueryColumn(
        size.path, "SELECT count(*) FROM moz_places WHERE id NOT IN (SELECT fk FROM moz_bookmarks "
                   "WHERE fk != 0) AND (url LIKE 'http%' OR url LIKE 'ftp%')"));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "bench-data";
    std::vector<int> sizes = {100000, 1000000};
    if (argc > 2) {
        sizes.clear();
        std::stringstream list(argv[2]);
        // "1000,5000" gives two sizes, run in that order. An item that does not start with a
        // number makes std::stoi throw.
        for (std::string item; std::getline(list, item, ',');)
            sizes.push_back(std::stoi(item));
    }
    // atoi gives 0 for text that is no number; at least one run is needed for a median and a
    // longest stall to exist.
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    // A list separated by commas of sort, report, filter, remove, several and all; empty means all
    // of them. The load runs in any case.
    const std::string sections = argc > 4 ? argv[4] : "";
    // Must exist before any widget. It may take Qt's own options out of argv, but the bench's
    // arguments have been read by then.
    QApplication app(argc, argv);
    SubstituteWindowsFaces();
    // Replaces the opener with one that does nothing, so that no command starts an outside program
    // during the bench.
    platform::SetShellOpener([](const std::string&, platform::Viewer) { return 1; });
    const CScratchDir scratch;
    CBench bench(app, runs, scratch.Path(), sections);
    for (const int places : sizes) {
        CSizeRun size;
        // A size that cannot be prepared ends the bench; the figures of earlier sizes are already
        // printed.
        if (!PrepareData(folder, places, size))
            return 1;
        bench.RunSize(size);
    }
    return 0;
}
