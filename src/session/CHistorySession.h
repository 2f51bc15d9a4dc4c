#pragma once

#include "history/EraseProgress.h"
#include "history/HistoryLoader.h"
#include "platform/CBackgroundTask.h"
#include "platform/FileIdentity.h"
#include "platform/ProfileLockHold.h"
#include "rows/CRowStore.h"
#include "session/SessionResults.h"
#include "stores/AddressMatch.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// One history file at a time, as the user works on it: the file shown, its
// load, every erase, closing Firefox, and what may run when. It asks the user
// nothing: the window asks between the steps and shows the typed results. It
// lives on a thread with an event loop, where every signal arrives.
class CHistorySession : public QObject, private CHistorySink {
    Q_OBJECT
public:
    // Rows travel to the list in batches of this many, or after this long.
    static constexpr int BATCH_ROWS = 4096;
    static constexpr auto BATCH_INTERVAL = std::chrono::milliseconds(30);
    // How often what an erase left is tried again while the session lives.
    static constexpr auto RETRY_INTERVAL = std::chrono::milliseconds(250);

    explicit CHistorySession(QObject* parent = nullptr);
    // Stops a load and waits for work under way.
    ~CHistorySession() override;
    CHistorySession(const CHistorySession&) = delete;
    CHistorySession& operator=(const CHistorySession&) = delete;

    // The one rule of what may run when: nothing but its cancel during a
    // load, nothing while work runs or the list sorts, and the commands on
    // rows only with some selected.
    bool CanRun(Command command, int selectedRows = 0) const;

    // The trimmed path of the last load.
    const std::string& ShownFile() const { return m_shownPath; }
    // The file that path named at the load, which every erase acts on.
    const platform::CFileIdentity& ShownIdentity() const { return m_shownIdentity; }
    // Something an erase left is still being tried again.
    bool HasRemainder() const { return !m_remainders.empty() || m_retryTask.Running(); }
    // Whether the path as typed names the file shown: rows of one file must
    // never be removed from another.
    bool IsShownFile(const std::string& pathText) const;
    // Whether the file shown is of a browser whose history can be erased;
    // every erase and its count on another is refused with
    // EraseFailure::NotSupported, before anything is closed or read.
    bool CanEraseShownFile(EraseKind kind) const;

    // Starts loading the file named by pathText: loadBegun now, then rows in
    // batches (none for LoadDepth::Count, whose report counts them), then
    // loadFinished.
    LoadStart Load(const std::string& pathText, LoadDepth depth = LoadDepth::Rows);
    void CancelLoad() { m_bCancelLoad = true; }
    // Rows are arriving: selection changes are not the user's.
    bool IsLoading() const { return m_bLoading.load() != 0; }

    // Work runs, or the list sorts.
    bool IsBusy() const { return m_busyDepth > 0 || m_sorting; }
    // The list sorts off the window's thread; a load's end waits for the sort.
    void SetSorting(bool sorting);
    // Keeps the session busy until the returned token goes, as while the
    // window shows what an erase did.
    std::shared_ptr<void> KeepBusy(BusyWork work);

    // Erases the places of these shown rows (ascending) from the file shown.
    bool RemoveRows(std::vector<CPlaceRef> places, std::vector<int> rows);
    // Counts what the site of host keeps, then siteCounted; ForgetSite erases
    // it. Firefox is closed first when asked. From the first count of an
    // erase to its last store, the profile's lock is held, so that no Firefox
    // starts on the profile between what the user was shown and the erase;
    // ReleaseProfile lets it go when the user goes no further.
    bool CountSite(const std::string& host, bool closeBrowserFirst = false);
    // Everything of the site counted: storedRows are the list's rows of the
    // site, selectAt the row selected now. Firefox is closed first when asked.
    bool ForgetSite(const CSiteCount& site, std::vector<int> storedRows, int selectAt,
                    bool closeBrowserFirst = false);
    // A Firefox holds the file shown: EraseAll and ForgetSite must close it first.
    bool NeedsBrowserClosed(EraseKind kind = EraseKind::All) const;
    // Every unbookmarked place, after closing Firefox when asked to.
    bool EraseAll(bool closeBrowserFirst);
    // Counts a time range's visits, then rangeCounted; EraseRange erases them,
    // after closing Firefox when asked to. The rule of Remove All says when.
    bool CountRange(const CVisitRange& range, bool closeBrowserFirst = false);
    bool EraseRange(const CVisitRange& range, bool closeBrowserFirst);
    // Says that the user would not let Firefox close: the erase ends unrun.
    void DeclineErase(EraseKind kind);
    // The user goes no further after a count: the profile's lock is let go.
    void ReleaseProfile();
    // Whether the profile's lock is held for an erase under way.
    bool HoldsProfile() const { return m_profileLease != nullptr; }

    // Writes a report off the window's thread; write returns false with error
    // set. done follows on this thread.
    bool WriteReport(std::function<bool(std::string& error)> write,
                     std::function<void(bool written, const std::string& error)> done);

    // The list's rows (stored, any order) whose address is of the site, a
    // registrable domain.
    static std::vector<int> RowsOfSite(const std::string& domain, int storedCount,
                                       const std::function<std::string_view(int)>& urlAt);

signals:
    // A load has begun: the list is to be emptied.
    void loadBegun();
    // The next rows of the load, in query order; take them.
    void rowsArrived(CRowStore& rows);
    // Every row is in the list; the window shows the end state meanwhile.
    void loadFinished(const CLoadReport& report);
    // The end state is shown, and other commands may run.
    void loadEnded();
    void busyChanged(BusyWork work, bool busy);
    void siteCounted(const CSiteCount& count);
    void rangeCounted(const CRangeCount& count);
    // An erase's next step begins: the steps come in order, each once, and
    // eraseFinished follows the last.
    void eraseProgress(EraseStep step);
    void eraseFinished(const CEraseReport& report);
    // What the last erase left has changed: outcome.left says what is still
    // left, and nothing left says that all is gone now.
    void remainderChanged(const CEraseOutcome& outcome);

private:
    enum class LoadPhase {
        Idle,
        Loading, // rows arrive
        Ending,  // every row is in; the end state is being shown
    };

    // The load's steps, on the worker.
    void LoadOnWorker(std::string pathText, LoadDepth depth);
    void AddHistoryRow(std::string_view url, std::string_view title, std::string_view visits,
                       std::string_view visitedDate, std::string_view rowId) override;
    bool IsCancelled() const override { return m_bCancelLoad.load(); }
    void FlushRows();
    void FinishLoad(const CLoadReport& report);

    void BeginBusy(BusyWork work);
    void EndBusy(BusyWork work);
    // Runs work off this thread while busy with what; then finishes.
    bool StartWork(BusyWork what, std::function<std::function<void()>()> work);
    // The profile's lock, held from an erase's first count to its last store.
    using ProfileLease = std::shared_ptr<platform::CProfileLockHold>;
    // The file erases and counts act on.
    std::string WorkingPath() const;
    using HistoryErase = std::function<int(const platform::CFileIdentity&, CEraseOutcome&)>;
    // The addresses an erase took, once it is done, for the other stores.
    using ErasedAddresses = std::function<CAddressMatch(const platform::CFileIdentity&)>;
    void Erase(EraseKind kind, CListRemoval removal, HistoryErase erase, ErasedAddresses erased);
    // Refuses an erase of the file shown when CanEraseShownFile says no: its
    // end (or its count's) is reported at once. True when refused.
    bool RefuseErase(EraseKind kind);
    bool RefuseSiteCount(const std::string& host);
    bool RefuseRangeCount(const CVisitRange& range);
    // Runs erase now, or once Firefox is asked to close and gone.
    bool CloseBrowserThen(EraseKind kind, bool closeBrowserFirst, std::function<void()> erase);
    void FinishErase(EraseKind kind, EraseResult result, CEraseOutcome outcome,
                     std::vector<CStoreOutcome> stores, CListRemoval removal,
                     const platform::CFileIdentity& file);

    // What an erase left of a file, tried again until it is gone.
    struct CRemainder {
        platform::CFileIdentity file;
        CEraseOutcome outcome; // of the erase, with what is still left
        int eraseNumber = 0;   // which erase it was
        int shownState = 0;    // what was last said of it
    };
    void KeepRemainder(CRemainder remainder);
    void RetryRemainders();
    void TakeRetried(std::vector<CRemainder> retried);

    std::string m_shownPath;
    platform::CFileIdentity m_shownIdentity;
    LoadPhase m_loadPhase = LoadPhase::Idle;
    // Set from the load's start until its rows are all in the list.
    std::atomic<int> m_bLoading{0};
    std::atomic<bool> m_bCancelLoad{false};
    std::thread m_loadThread;
    // The worker's own while it runs.
    CRowStore m_pendingRows;
    std::chrono::steady_clock::time_point m_lastFlush;
    // A load's end that waits for a sort under way.
    std::unique_ptr<CLoadReport> m_deferredFinish;

    int m_busyDepth = 0;
    bool m_sorting = false;
    // Erases and their retries write files one at a time.
    std::shared_ptr<std::mutex> m_fileWork = std::make_shared<std::mutex>();
    ProfileLease m_profileLease;
    // Counts the releases: a count that ends after one keeps no lock.
    int m_leaseEpoch = 0;
    // Keeps what a count took, unless the profile was let go meanwhile.
    void KeepLease(ProfileLease lease, int epoch);
    std::vector<CRemainder> m_remainders;
    int m_eraseCount = 0;
    QTimer m_retryTimer;
    CBackgroundTask m_retryTask{this};
    CBackgroundTask m_task{this};
};
