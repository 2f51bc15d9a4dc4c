// veltrane_bench_window <path-or-rows>: loads a history file through the real
// main window and measures how long its event loop stalls meanwhile. Run it
// with QT_QPA_PLATFORM=offscreen where there is no display.

#include "BenchSupport.h"

#include "app/CQuillonDlg.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/WinFont.h"
#include "report/CsvReport.h"
#include "report/HtmlReport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int TICK_MS = 5;
constexpr int TIMEOUT_MS = 10 * 60 * 1000;
// A gap this long is a freeze a user notices.
constexpr double NOTICEABLE_STALL = 0.1;

// Answers every box as a person in a hurry would, and says what it was.
class CAnsweringSeam : public CDialogSeam {
public:
    explicit CAnsweringSeam(int& boxes) : m_boxes(boxes) {}
    int MessageBox(QWidget*, const QString& text, const QString& caption, unsigned type) override {
        ++m_boxes;
        std::printf("message box [%s] type 0x%x: %s\n", qUtf8Printable(caption), type,
                    qUtf8Printable(text));
        return (type & 0xF) == MB_YESNO ? IDNO : IDOK;
    }
    CFileDialogResult FileDialog(QWidget*, const CFileDialogRequest&) override {
        ++m_boxes;
        std::printf("file dialog, cancelled\n");
        return {};
    }

private:
    int& m_boxes;
};

// The event loop's ticks during a load: the longest gap between two of them is
// the longest the window was frozen.
class CLoadWatch {
public:
    explicit CLoadWatch(const CEnhancedListCtrl& list) : m_list(list) {}
    void Start() { m_start = m_lastTick = BenchClock::now(); }
    void Tick() {
        const auto now = BenchClock::now();
        Gap(now);
        if (m_firstRows < 0 && m_list.GetItemCount() > 0)
            m_firstRows = Seconds(now - m_start);
    }
    // A batch of rows has reached the list.
    void RowsArrived() {
        ++m_batches;
        m_lastRows = SecondsSince(m_start);
    }
    // The window has shown its end state.
    void Finish() {
        Tick();
        m_total = SecondsSince(m_start);
        if (m_firstRows < 0 && m_list.GetItemCount() > 0)
            m_firstRows = m_total;
    }
    const CEnhancedListCtrl& List() const { return m_list; }
    double Total() const { return m_total; }
    int Batches() const { return m_batches; }
    double LastRows() const { return m_lastRows; }
    double FirstRows() const { return m_firstRows; }
    double LongestStall() const { return m_longest; }
    // When the longest stall ended, from the click.
    double LongestStallEnd() const { return m_longestEnd; }
    int NoticeableStalls() const { return m_noticeable; }

private:
    static double Seconds(BenchClock::duration d) {
        return std::chrono::duration<double>(d).count();
    }
    void Gap(BenchClock::time_point now) {
        const double gap = Seconds(now - m_lastTick);
        m_lastTick = now;
        if (gap > m_longest) {
            m_longest = gap;
            m_longestEnd = Seconds(now - m_start);
        }
        m_noticeable += gap >= NOTICEABLE_STALL;
    }

    const CEnhancedListCtrl& m_list;
    BenchClock::time_point m_start;
    BenchClock::time_point m_lastTick;
    double m_firstRows = -1;
    double m_longest = 0;
    double m_longestEnd = 0;
    double m_total = 0;
    double m_lastRows = 0;
    int m_noticeable = 0;
    int m_batches = 0;
};

template <class T> T* Control(const QWidget& window, int id) {
    T* control = window.findChild<T*>(QString::number(id));
    if (!control)
        std::fprintf(stderr, "the window has no control %d\n", id);
    return control;
}

// The text the list holds, to set the memory against.
double ListTextMegaBytes(const CEnhancedListCtrl& list) {
    long long bytes = 0;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        for (int col = 0; col < 5; ++col)
            bytes += static_cast<long long>(list.GetItemText(row, col).size());
    }
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void PrintResults(const CLoadWatch& watch, const CEnhancedListCtrl& list, long rssBefore) {
    const long rssAfter = PeakRssKiB();
    std::printf("load        %.3f s until the end state\n", watch.Total());
    std::printf("rows        %d in the list\n", list.GetItemCount());
    if (watch.FirstRows() < 0)
        std::printf("first rows  none\n");
    else
        std::printf("first rows  %.3f s; last rows at %.3f s, in %d batches\n", watch.FirstRows(),
                    watch.LastRows(), watch.Batches());
    std::printf("stalls      longest %.1f ms (ending at %.3f s), %d of %.0f ms or more\n",
                watch.LongestStall() * 1000, watch.LongestStallEnd(), watch.NoticeableStalls(),
                NOTICEABLE_STALL * 1000);
    std::printf("peak RSS    %ld KiB (%ld KiB before the load)\n", rssAfter, rssBefore);
    std::printf("list text   %.1f MB; peak RSS growth %.1f MB\n", ListTextMegaBytes(list),
                static_cast<double>(rssAfter - rssBefore) / 1024.0);
}

double SecondsOf(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// What the user does next with a full list, each run on the window's thread
// as the window runs it: header clicks and two reports.
void PrintCommandTimes(CEnhancedListCtrl& list, const std::string& folder) {
    const char* names[] = {"url", "title", "visits", "date"};
    for (int col = 0; col < 4; ++col)
        std::printf("sort        %-6s %.3f s\n", names[col],
                    SecondsOf([&] { list.OnColumnClick(col); }));
    const CReportSettings settings{"1.0", "http://product.example/", "host.example",
                                   "http://site.example/", {}};
    std::string error;
    std::printf("report      csv    %.3f s\n",
                SecondsOf([&] { WriteCsvReport(list, folder + "/bench.csv", settings, error); }));
    std::printf("report      html   %.3f s\n",
                SecondsOf([&] { WriteHtmlReport(list, folder + "/bench.html", settings, error); }));
}

// Clicks "Show History" with path in the box and runs the event loop until
// the window has finished. False when it never did.
bool RunLoad(QApplication& app, CQuillonDlg& dlg, const QString& path, CLoadWatch& watch) {
    auto* pathBox = Control<QLineEdit>(dlg, CQuillonDlg::IDC_PATH);
    auto* showHistory = Control<QAbstractButton>(dlg, CQuillonDlg::IDC_SHOW_HISTORY);
    if (!pathBox || !showHistory)
        return false;
    pathBox->setText(path);
    bool finished = false;
    QObject::connect(&dlg, &CQuillonDlg::historyLoaded, &app, [&] {
        watch.Finish();
        finished = true;
        app.quit();
    });
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] { watch.Tick(); });
    QObject::connect(watch.List().model(), &QAbstractItemModel::rowsInserted,
                     [&] { watch.RowsArrived(); });
    QTimer::singleShot(TIMEOUT_MS, &app, [&] { app.quit(); });
    ticks.start(TICK_MS);
    watch.Start();
    showHistory->click();
    app.exec();
    if (!finished)
        std::fprintf(stderr, "the window did not finish loading\n");
    return finished;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <history file | number of rows>\n", argv[0]);
        return 2;
    }
    CBenchDb db;
    if (!db.Prepare(argv[1]))
        return 1;
    QApplication app(argc, argv);
    SubstituteWindowsFaces();
    CQuillonDlg dlg;
    int boxes = 0;
    dlg.SetDialogSeam(std::make_unique<CAnsweringSeam>(boxes));
    dlg.show();
    QApplication::processEvents();
    auto* list = Control<CEnhancedListCtrl>(dlg, CQuillonDlg::IDC_HISTORY_LIST);
    if (!list)
        return 1;
    const long rssBefore = PeakRssKiB();
    CLoadWatch watch(*list);
    if (!RunLoad(app, dlg, QString::fromStdString(db.Path()), watch))
        return 1;
    PrintResults(watch, *list, rssBefore);
    const CScratchDir reports;
    if (!reports.Path().empty())
        PrintCommandTimes(*list, reports.Path());
    if (db.ExpectedRows() >= 0 && list->GetItemCount() != db.ExpectedRows()) {
        std::fprintf(stderr, "the list has %d rows, the database %d to show\n",
                     list->GetItemCount(), db.ExpectedRows());
        return 1;
    }
    return boxes == 0 ? 0 : 1;
}
