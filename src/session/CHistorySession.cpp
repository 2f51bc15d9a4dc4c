#include "CHistorySession.h"

#include "history/BrowserControl.h"
#include "history/HistoryEraser.h"
#include "history/ProfileLock.h"
#include "history/SiteHost.h"
#include "platform/ColorRef.h"
#include "platform/FileOps.h"
#include "platform/PostStep.h"
#include "platform/Text.h"
#include "rows/RowColumns.h"
#include "session/EraseTexts.h"
#include "session/HistorySource.h"
#include "stores/ProfileFolders.h"
#include "stores/ProfileStores.h"
#include "stores/SiteDatabases.h"
#include "stores/SiteDomain.h"
#include "stores/SiteFiles.h"

#include <QCoreApplication>
#include <QPointer>

#include <utility>

namespace {

// What is left, and why, as one number to tell a change by.
int StateOf(const CEraseRemainder& left) {
    return (left.historyLog ? 1 : 0) | (left.icons ? 2 : 0) | (left.iconLog ? 4 : 0) |
           static_cast<int>(left.why) << 3;
}

// What an older erase of the same file left joins what a newer one left.
void AddOlder(CEraseRemainder& newer, const CEraseRemainder& older) {
    newer.historyLog = newer.historyLog || older.historyLog;
    newer.iconLog = newer.iconLog || older.iconLog;
    newer.icons = newer.icons || older.icons;
    newer.iconPages.insert(newer.iconPages.end(), older.iconPages.begin(), older.iconPages.end());
}

using ProfileLease = std::shared_ptr<platform::CProfileLockHold>;

// Holds the profile of the history file at path for an erase, unless lease
// holds it already: after its Firefox is closed, when asked. None once held.
EraseFailure HoldProfile(const std::string& path, bool closeBrowserFirst, ProfileLease& lease,
                         std::string& error) {
    if (lease)
        return EraseFailure::None;
    // 1. The browser asked to close, and ended when it will not.
    const CHistorySource& source = SourceOfHistoryFile(path);
    if (closeBrowserFirst)
        source.CloseBrowser(path);
    // 2. The lock, before anything is counted or erased, where the family has one.
    auto hold = std::make_shared<platform::CProfileLockHold>();
    const EraseFailure failure = source.HoldProfile(path, *hold, error);
    if (failure == EraseFailure::None && !hold->Folder().empty())
        lease = std::move(hold);
    return failure;
}

// Why a count failed: a file that is no longer the one shown says so first.
EraseFailure CountFailure(const platform::CFileIdentity& shown, EraseFailure failure) {
    platform::CFileIdentity now;
    if (shown.IsKnown() &&
        (!platform::ReadFileIdentity(shown.realPath, now) || !platform::SameFile(now, shown)))
        return EraseFailure::FileChanged;
    return failure == EraseFailure::None ? EraseFailure::Other : failure;
}

} // namespace

CHistorySession::CHistorySession(QObject* parent) : QObject(parent) {
    m_retryTimer.setInterval(RETRY_INTERVAL);
    connect(&m_retryTimer, &QTimer::timeout, this, &CHistorySession::RetryRemainders);
}

CHistorySession::~CHistorySession() {
    // The worker may still be reading; its rows go nowhere now.
    m_bCancelLoad = true;
    if (m_loadThread.joinable())
        m_loadThread.join();
}

bool CHistorySession::CanRun(Command command, int selectedRows) const {
    // 1. While a load runs, until its end state is shown, only its cancel.
    if (m_loadPhase != LoadPhase::Idle)
        return command == Command::CancelLoad;
    // 2. Nothing while work reads or changes the file or the rows.
    if (IsBusy())
        return false;
    // 3. The commands on rows need some selected.
    switch (command) {
    case Command::CancelLoad:
        return false;
    case Command::Remove:
    case Command::ForgetSite:
    case Command::OpenInBrowser:
    case Command::CopyAddress:
        return selectedRows > 0;
    case Command::Load:
    case Command::RemoveAll:
    case Command::Report:
    case Command::Sort:
        return true;
    }
    return false;
}

bool CHistorySession::IsShownFile(const std::string& pathText) const {
    return platform::Trim(pathText) == m_shownPath;
}

bool CHistorySession::CanEraseShownFile(EraseKind kind) const {
    return SourceOfHistoryFile(WorkingPath()).CanErase(kind);
}

bool CHistorySession::RefuseErase(EraseKind kind) {
    if (CanEraseShownFile(kind))
        return false;
    CEraseOutcome outcome;
    outcome.failure = EraseFailure::NotSupported;
    outcome.error =
        QCoreApplication::translate("EraseTexts", MSG_ERASE_NOT_SUPPORTED).toStdString();
    FinishErase(kind, EraseResult::Failed, outcome, {}, {}, {});
    return true;
}

bool CHistorySession::RefuseSiteCount(const std::string& host) {
    if (CanEraseShownFile(EraseKind::Site))
        return false;
    CSiteCount count;
    count.host = host;
    count.failure = EraseFailure::NotSupported;
    count.error = QCoreApplication::translate("EraseTexts", MSG_ERASE_NOT_SUPPORTED).toStdString();
    emit siteCounted(count);
    return true;
}

bool CHistorySession::RefuseRangeCount(const CVisitRange& range) {
    if (CanEraseShownFile(EraseKind::Range))
        return false;
    CRangeCount count;
    count.range = range;
    count.failure = EraseFailure::NotSupported;
    count.error = QCoreApplication::translate("EraseTexts", MSG_ERASE_NOT_SUPPORTED).toStdString();
    emit rangeCounted(count);
    return true;
}

// ---- Load ----

LoadStart CHistorySession::Load(const std::string& pathText, LoadDepth depth) {
    // One load at a time, even when Enter comes before the buttons are greyed.
    if (!CanRun(Command::Load))
        return LoadStart::NotNow;
    // 1. The path, trimmed; the text as typed goes to the loader.
    const std::string path(platform::Trim(pathText));
    if (path.empty())
        return LoadStart::NoPath;
    if (!platform::PathExists(path))
        return LoadStart::NoFile;
    // 2. The previous worker has finished: its end step has run.
    if (m_loadThread.joinable())
        m_loadThread.join();
    m_shownPath = path;
    ReleaseProfile();
    // 3. The file it names now: erases act on that file, and only while it is there.
    if (!platform::ReadFileIdentity(path, m_shownIdentity))
        m_shownIdentity = platform::CFileIdentity();
    m_bCancelLoad = false;
    m_loadPhase = LoadPhase::Loading;
    m_bLoading = 1;
    emit loadBegun();
    // 4. The rows, off this thread.
    m_loadThread = std::thread(&CHistorySession::LoadOnWorker, this, pathText, depth);
    return LoadStart::Started;
}

void CHistorySession::LoadOnWorker(std::string pathText, LoadDepth depth) {
    m_lastFlush = std::chrono::steady_clock::now();
    CLoadReport report;
    report.path = std::string(platform::Trim(pathText));
    // The file's family reads it.
    const CHistorySource& source = SourceOfHistoryFile(pathText);
    const int loaded = depth == LoadDepth::Rows ? source.Load(pathText, *this, report.outcome)
                                                : source.Count(pathText, report.outcome);
    FlushRows();
    report.result = !loaded                  ? LoadResult::Failed
                    : report.outcome.partial ? LoadResult::Partial
                                             : LoadResult::Done;
    // After the last batch, through the same queue.
    platform::PostStep(this, [this, report] { FinishLoad(report); });
}

void CHistorySession::AddHistoryRow(std::string_view url, std::string_view title,
                                    std::string_view visits, std::string_view visitedDate,
                                    std::string_view rowId) {
    if (url.empty())
        return;
    // A new row is white with black text.
    const CHistoryCells cells = HistoryCells(url, title, visits, visitedDate, rowId);
    m_pendingRows.Append(cells.data(), HISTORY_TEXT_CELLS, RGB(255, 255, 255), RGB(0, 0, 0));
    if (m_pendingRows.Count() >= BATCH_ROWS ||
        std::chrono::steady_clock::now() - m_lastFlush >= BATCH_INTERVAL)
        FlushRows();
}

void CHistorySession::FlushRows() {
    m_lastFlush = std::chrono::steady_clock::now();
    if (m_pendingRows.Count() == 0)
        return;
    auto batch = std::make_shared<CRowStore>(std::move(m_pendingRows));
    m_pendingRows.Clear();
    platform::PostStep(this, [this, batch] { emit rowsArrived(*batch); });
}

void CHistorySession::FinishLoad(const CLoadReport& report) {
    // The last rows wait for a sort under way: the end follows it.
    if (m_sorting) {
        m_deferredFinish = std::make_unique<CLoadReport>(report);
        return;
    }
    m_bLoading = 0;
    m_loadPhase = LoadPhase::Ending;
    emit loadFinished(report);
    m_loadPhase = LoadPhase::Idle;
    emit loadEnded();
}

// ---- Busy ----

void CHistorySession::SetSorting(bool sorting) {
    if (sorting == m_sorting)
        return;
    m_sorting = sorting;
    emit busyChanged(BusyWork::Sorting, sorting);
    if (!sorting && m_deferredFinish) {
        const std::unique_ptr<CLoadReport> report = std::move(m_deferredFinish);
        FinishLoad(*report);
    }
}

void CHistorySession::BeginBusy(BusyWork work) {
    ++m_busyDepth;
    emit busyChanged(work, true);
}

void CHistorySession::EndBusy(BusyWork work) {
    --m_busyDepth;
    emit busyChanged(work, false);
}

std::shared_ptr<void> CHistorySession::KeepBusy(BusyWork work) {
    BeginBusy(work);
    QPointer<CHistorySession> session(this);
    return std::shared_ptr<void>(nullptr, [session, work](void*) {
        if (session)
            session->EndBusy(work);
    });
}

bool CHistorySession::StartWork(BusyWork what, std::function<std::function<void()>()> work) {
    if (m_task.Running())
        return false;
    BeginBusy(what);
    // The busy state ends before what follows the work, which may start more.
    return m_task.Start([this, what, work = std::move(work)] {
        std::function<void()> then = work();
        return [this, what, then = std::move(then)] {
            EndBusy(what);
            then();
        };
    });
}

// ---- Erase ----

bool CHistorySession::RemoveRows(std::vector<CPlaceRef> places, std::vector<int> rows) {
    if (!CanRun(Command::Remove, static_cast<int>(rows.size())) || places.empty())
        return false;
    if (RefuseErase(EraseKind::Rows))
        return true;
    // The row now where the first of them was is selected afterwards.
    CListRemoval removal{CListRemoval::Rows::Shown, std::move(rows), 0};
    removal.selectAt = removal.rows.front();
    std::vector<std::string> urls;
    for (const CPlaceRef& place : places)
        urls.push_back(place.url);
    Erase(
        EraseKind::Rows, std::move(removal),
        [places = std::move(places)](const platform::CFileIdentity& file, CEraseOutcome& outcome) {
            return SourceOfHistoryFile(file.realPath).RemoveRows(file, places, outcome);
        },
        [urls = std::move(urls)](const platform::CFileIdentity&) {
            return CAddressMatch::Addresses(urls);
        });
    return true;
}

std::string CHistorySession::WorkingPath() const {
    return m_shownIdentity.IsKnown() ? m_shownIdentity.realPath : m_shownPath;
}

bool CHistorySession::CountSite(const std::string& host, bool closeBrowserFirst) {
    if (!CanRun(Command::ForgetSite, 1) || host.empty())
        return false;
    if (RefuseSiteCount(host))
        return true;
    return StartWork(BusyWork::CountingSite, [this, path = WorkingPath(), shown = m_shownIdentity,
                                              host, closeBrowserFirst, lease = m_profileLease,
                                              epoch = m_leaseEpoch] {
        auto count = std::make_shared<CSiteCount>();
        count->host = host;
        const CSiteRule rule = SiteOfHost(host);
        count->domain = rule.domain;
        auto held = std::make_shared<ProfileLease>(lease);
        // 1. No site, no count: a public suffix would take every site under it.
        if (!rule.IsSite()) {
            count->error = NotASiteText(rule, host);
            count->failure = EraseFailure::Other;
        } else {
            // 2. Firefox closed when asked, and the profile held from now on.
            count->failure = HoldProfile(path, closeBrowserFirst, *held, count->error);
        }
        // 3. Its places in the history file.
        if (count->failure == EraseFailure::None) {
            count->counted =
                ListSitePlaces(path, count->domain, count->urls, count->error, &count->failure);
            count->places = static_cast<long long>(count->urls.size());
            if (!count->counted)
                count->failure = CountFailure(shown, count->failure);
        }
        // 4. What the profile keeps of it besides.
        const CProfileFolders folders = FoldersOfHistoryFile(path);
        const CAddressMatch site = CAddressMatch::Site(count->domain);
        count->cookies = CountSiteCookies(folders.profile, site);
        count->siteData = HasSiteStorage(folders.profile, site);
        if (!count->counted)
            held->reset();
        return [this, count, held, epoch] {
            KeepLease(std::move(*held), epoch);
            emit siteCounted(*count);
        };
    });
}

bool CHistorySession::ForgetSite(const CSiteCount& site, std::vector<int> storedRows, int selectAt,
                                 bool closeBrowserFirst) {
    if (!CanRun(Command::ForgetSite, 1) || site.domain.empty())
        return false;
    if (RefuseErase(EraseKind::Site))
        return true;
    const auto forget = [this, site, storedRows = std::move(storedRows), selectAt] {
        Erase(
            EraseKind::Site, {CListRemoval::Rows::Stored, storedRows, selectAt},
            [domain = site.domain](const platform::CFileIdentity& file, CEraseOutcome& outcome) {
                return ForgetSiteHistory(file, domain, outcome);
            },
            [site](const platform::CFileIdentity&) {
                return CAddressMatch::Site(site.domain, site.urls);
            });
    };
    return CloseBrowserThen(EraseKind::Site, closeBrowserFirst, forget);
}

bool CHistorySession::NeedsBrowserClosed(EraseKind kind) const {
    // Nothing is closed for an erase that is refused.
    return CanEraseShownFile(kind) &&
           SourceOfHistoryFile(WorkingPath()).IsBrowserRunning(m_shownPath) != 0;
}

bool CHistorySession::EraseAll(bool closeBrowserFirst) {
    if (!CanRun(Command::RemoveAll))
        return false;
    if (RefuseErase(EraseKind::All))
        return true;
    const auto eraseAll = [this] {
        Erase(
            EraseKind::All, {CListRemoval::Rows::All, {}, -1},
            [](const platform::CFileIdentity& file, CEraseOutcome& outcome) {
                return SourceOfHistoryFile(file.realPath).EraseAll(file, outcome);
            },
            [](const platform::CFileIdentity& file) {
                return SourceOfHistoryFile(file.realPath).ErasedByAll(file.realPath);
            });
    };
    return CloseBrowserThen(EraseKind::All, closeBrowserFirst, eraseAll);
}

bool CHistorySession::CountRange(const CVisitRange& range, bool closeBrowserFirst) {
    if (!CanRun(Command::RemoveAll))
        return false;
    if (RefuseRangeCount(range))
        return true;
    return StartWork(BusyWork::CountingSite, [this, path = WorkingPath(), shown = m_shownIdentity,
                                              range, closeBrowserFirst, lease = m_profileLease,
                                              epoch = m_leaseEpoch] {
        auto count = std::make_shared<CRangeCount>();
        count->range = range;
        // 1. Firefox closed when asked, and the profile held from now on.
        auto held = std::make_shared<ProfileLease>(lease);
        count->failure = HoldProfile(path, closeBrowserFirst, *held, count->error);
        // 2. The range's visits.
        if (count->failure == EraseFailure::None) {
            count->counted = CountVisitsBetween(path, range, count->visits, count->places,
                                                count->error, &count->failure) != 0;
            if (!count->counted)
                count->failure = CountFailure(shown, count->failure);
        }
        if (!count->counted)
            held->reset();
        return [this, count, held, epoch] {
            KeepLease(std::move(*held), epoch);
            emit rangeCounted(*count);
        };
    });
}

bool CHistorySession::EraseRange(const CVisitRange& range, bool closeBrowserFirst) {
    if (!CanRun(Command::RemoveAll))
        return false;
    if (RefuseErase(EraseKind::Range))
        return true;
    const auto eraseRange = [this, range] {
        // The places the range leaves with no visit, for the other stores.
        auto erased = std::make_shared<std::vector<std::string>>();
        Erase(
            EraseKind::Range, {CListRemoval::Rows::All, {}, -1},
            [range, erased](const platform::CFileIdentity& file, CEraseOutcome& outcome) {
                return EraseVisitsBetween(file, range, outcome, erased.get());
            },
            [erased](const platform::CFileIdentity&) { return CAddressMatch::Addresses(*erased); });
    };
    return CloseBrowserThen(EraseKind::Range, closeBrowserFirst, eraseRange);
}

bool CHistorySession::CloseBrowserThen(EraseKind kind, bool closeBrowserFirst,
                                       std::function<void()> erase) {
    if (!closeBrowserFirst || m_profileLease) {
        erase();
        return true;
    }
    // 1. Firefox asked to close, and ended when it will not; the erase only
    // once it is gone, with the profile held from then on.
    return StartWork(
        BusyWork::ClosingBrowser, [this, kind, path = WorkingPath(), erase, epoch = m_leaseEpoch] {
            auto held = std::make_shared<ProfileLease>();
            auto outcome = std::make_shared<CEraseOutcome>();
            outcome->failure = HoldProfile(path, true, *held, outcome->error);
            return [this, kind, held, outcome, erase, epoch] {
                KeepLease(std::move(*held), epoch);
                if (outcome->failure == EraseFailure::BrowserRunning)
                    FinishErase(kind, EraseResult::BrowserStillRunning, {}, {}, {}, {});
                else if (outcome->failure != EraseFailure::None)
                    FinishErase(kind, EraseResult::Failed, *outcome, {}, {}, {});
                else
                    erase();
            };
        });
}

void CHistorySession::ReleaseProfile() {
    m_profileLease.reset();
    ++m_leaseEpoch;
}

void CHistorySession::KeepLease(ProfileLease lease, int epoch) {
    if (epoch == m_leaseEpoch)
        m_profileLease = std::move(lease);
}

void CHistorySession::DeclineErase(EraseKind kind) {
    ReleaseProfile();
    FinishErase(kind, EraseResult::Declined, {}, {}, {}, {});
}

void CHistorySession::Erase(EraseKind kind, CListRemoval removal, HistoryErase erase,
                            ErasedAddresses erased) {
    // Every erase is one transaction on the file shown, off this thread; then
    // the profile's other stores, each in a step of its own.
    // The profile stays held from the history file to the last store.
    StartWork(BusyWork::Removing, [this, kind, file = m_shownIdentity, removal = std::move(removal),
                                   erase = std::move(erase), erased = std::move(erased),
                                   fileWork = m_fileWork, lease = m_profileLease]() mutable {
        auto outcome = std::make_shared<CEraseOutcome>();
        auto stores = std::make_shared<std::vector<CStoreOutcome>>();
        EraseResult result = EraseResult::Failed;
        // Each step reaches this thread through its queue, before the end.
        const CEraseProgressScope progress([this](EraseStep step) {
            platform::PostStep(this, [this, step] { emit eraseProgress(step); });
        });
        {
            const std::lock_guard<std::mutex> turn(*fileWork);
            outcome->failure = HoldProfile(file.realPath, false, lease, outcome->error);
            const platform::CProfileLockScope scope(lease.get());
            if (outcome->failure == EraseFailure::None)
                result = erase(file, *outcome) ? EraseResult::Done : EraseResult::Failed;
            if (result == EraseResult::Done) {
                CEraseProgressScope::Report(EraseStep::OtherStores);
                *stores =
                    SourceOfHistoryFile(file.realPath).EraseStores(file.realPath, erased(file));
            }
        }
        lease.reset();
        return [this, kind, result, outcome, stores, removal, file] {
            ReleaseProfile();
            FinishErase(kind, result, *outcome, std::move(*stores), removal, file);
        };
    });
}

void CHistorySession::FinishErase(EraseKind kind, EraseResult result, CEraseOutcome outcome,
                                  std::vector<CStoreOutcome> stores, CListRemoval removal,
                                  const platform::CFileIdentity& file) {
    CEraseReport report{kind, result, std::move(outcome), std::move(stores), std::move(removal)};
    if (result != EraseResult::Done)
        report.removal = {};
    // What the erase could not finish yet is tried again from now on.
    if (result == EraseResult::Done && report.outcome.left.Any())
        KeepRemainder({file, report.outcome, ++m_eraseCount, StateOf(report.outcome.left)});
    else if (result == EraseResult::Done)
        ++m_eraseCount;
    emit eraseFinished(report);
}

// ---- What an erase left ----

void CHistorySession::KeepRemainder(CRemainder remainder) {
    // One record per file: a later erase's adds to what an earlier one left.
    for (CRemainder& kept : m_remainders) {
        if (!platform::SameFile(kept.file, remainder.file))
            continue;
        if (kept.eraseNumber > remainder.eraseNumber) {
            AddOlder(kept.outcome.left, remainder.outcome.left);
        } else {
            AddOlder(remainder.outcome.left, kept.outcome.left);
            kept = std::move(remainder);
        }
        return;
    }
    m_remainders.push_back(std::move(remainder));
    if (!m_retryTimer.isActive())
        m_retryTimer.start();
}

void CHistorySession::RetryRemainders() {
    if (m_retryTask.Running())
        return;
    if (m_remainders.empty()) {
        m_retryTimer.stop();
        return;
    }
    // The records go to the worker; erases meanwhile start new ones.
    auto retried = std::make_shared<std::vector<CRemainder>>(std::move(m_remainders));
    m_remainders.clear();
    // Each retry takes the profile's lock, or works under an erase's that holds it now.
    m_retryTask.Start([this, retried, fileWork = m_fileWork, lease = m_profileLease] {
        {
            const std::lock_guard<std::mutex> turn(*fileWork);
            const platform::CProfileLockScope scope(lease.get());
            for (CRemainder& remainder : *retried)
                ::FinishErase(remainder.file, remainder.outcome.left);
        }
        return [this, retried] { TakeRetried(std::move(*retried)); };
    });
}

void CHistorySession::TakeRetried(std::vector<CRemainder> retried) {
    for (CRemainder& remainder : retried) {
        const CEraseRemainder& left = remainder.outcome.left;
        // The last erase's record says how it stands, each time it changes.
        if (remainder.eraseNumber == m_eraseCount && StateOf(left) != remainder.shownState) {
            remainder.shownState = StateOf(left);
            emit remainderChanged(remainder.outcome);
        }
        // A file that is no longer the one erased is not written any more.
        if (left.Any() && left.why != EraseFailure::FileChanged)
            KeepRemainder(std::move(remainder));
    }
}

std::vector<int> CHistorySession::RowsOfSite(const std::string& domain, int storedCount,
                                             const std::function<std::string_view(int)>& urlAt) {
    const CAddressMatch site = CAddressMatch::Site(domain);
    std::vector<int> rows;
    for (int row = 0; row < storedCount; ++row)
        if (site.HostMatches(HostOfUrl(urlAt(row))))
            rows.push_back(row);
    return rows;
}

// ---- Report ----

bool CHistorySession::WriteReport(std::function<bool(std::string& error)> write,
                                  std::function<void(bool, const std::string&)> done) {
    if (!CanRun(Command::Report))
        return false;
    // The rows stay as they are meanwhile: no sort, load or removal starts.
    return StartWork(BusyWork::SavingReport, [write = std::move(write), done = std::move(done)] {
        auto error = std::make_shared<std::string>();
        const bool written = write(*error);
        return [done, written, error] { done(written, *error); };
    });
}
