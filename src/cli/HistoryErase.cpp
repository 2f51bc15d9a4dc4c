#include "HistoryErase.h"

#include "session/CHistorySession.h"
#include "session/TimeRanges.h"

#include <QEventLoop>

#include <optional>

namespace {

using Target = CEraseRequest::Target;

// Starts work on the session, then runs an event loop until signal brings
// its result; nothing when the work would not start.
template <class Result, class Start>
std::optional<Result> Await(CHistorySession& session,
                            void (CHistorySession::*signal)(const Result&), Start start) {
    QEventLoop loop;
    std::optional<Result> result;
    QObject::connect(&session, signal, &loop, [&](const Result& value) {
        result = value;
        loop.quit();
    });
    if (!start())
        return std::nullopt;
    if (!result)
        loop.exec();
    return result;
}

// The file taken as the window loads it, its rows counted by a query
// rather than read.
bool Load(CHistorySession& session, const std::string& historyFile, CCommandErase& erase) {
    const std::optional<CLoadReport> report = Await(session, &CHistorySession::loadFinished, [&] {
        return session.Load(historyFile, LoadDepth::Count) == LoadStart::Started;
    });
    if (!report) {
        erase.load.message = LOAD_MSG_NOT_FOUND;
        return false;
    }
    erase.load = report->outcome;
    erase.rows = report->outcome.rows;
    return report->result == LoadResult::Done;
}

// How a count that failed ends the command.
CCommandErase::End CountFailed(EraseFailure failure, bool closeFirst) {
    if (failure != EraseFailure::BrowserRunning)
        return CCommandErase::End::CountFailed;
    return closeFirst ? CCommandErase::End::BrowserStayed : CCommandErase::End::BrowserRunning;
}

// What a dry run would take.
CCommandErase::End Preview(CHistorySession& session, const CEraseRequest& request,
                           const QDateTime& now, bool closeFirst, CCommandErase& erase) {
    // All's count is the load's, a site's was made before.
    if (request.target == Target::All || request.target == Target::Site)
        return CCommandErase::End::Previewed;
    const CVisitRange range = RangeOfRequest(request, now);
    const std::optional<CRangeCount> count = Await(session, &CHistorySession::rangeCounted, [&] {
        return session.CountRange(range, closeFirst);
    });
    if (!count)
        return CCommandErase::End::NotStarted;
    erase.range = *count;
    return count->counted ? CCommandErase::End::Previewed : CountFailed(count->failure, closeFirst);
}

// The erase itself, Firefox closed first when closeFirst.
CCommandErase::End Erase(CHistorySession& session, const CEraseRequest& request,
                         const QDateTime& now, bool closeFirst, CCommandErase& erase) {
    const std::optional<CEraseReport> report = Await(session, &CHistorySession::eraseFinished, [&] {
        switch (request.target) {
        case Target::All:
            return session.EraseAll(closeFirst);
        case Target::Site:
            return session.ForgetSite(erase.site, {}, -1, closeFirst);
        case Target::OlderThan:
        case Target::Since:
            break;
        }
        return session.EraseRange(RangeOfRequest(request, now), closeFirst);
    });
    if (!report)
        return CCommandErase::End::NotStarted;
    erase.report = *report;
    return CCommandErase::End::Erased;
}

// The session's erase that runs the request.
EraseKind KindOfRequest(const CEraseRequest& request) {
    switch (request.target) {
    case Target::All:
        return EraseKind::All;
    case Target::Site:
        return EraseKind::Site;
    case Target::OlderThan:
    case Target::Since:
        break;
    }
    return EraseKind::Range;
}

} // namespace

CVisitRange RangeOfRequest(const CEraseRequest& request, const QDateTime& now) {
    switch (request.target) {
    case Target::OlderThan:
        return OlderThanDays(request.days, now);
    case Target::Since:
        return SinceDate(request.date, now);
    case Target::All:
    case Target::Site:
        break;
    }
    return {};
}

CCommandErase EraseHistory(const std::string& historyFile, const CEraseRequest& request,
                           const QDateTime& now, const EraseProgress& progress) {
    CCommandErase erase;
    CHistorySession session;
    if (progress)
        QObject::connect(&session, &CHistorySession::eraseProgress, progress);
    // 1. The file, as the window shows it: every erase acts on the file loaded.
    if (!Load(session, historyFile, erase)) {
        erase.end = CCommandErase::End::LoadFailed;
        return erase;
    }
    // 2. Nothing is counted, closed or erased where no erase exists yet.
    const EraseKind kind = KindOfRequest(request);
    if (!session.CanEraseShownFile(kind)) {
        erase.end = CCommandErase::End::NotSupported;
        return erase;
    }
    // 3. No Firefox may hold the profile, unless it may be closed.
    const bool browserRunning = session.NeedsBrowserClosed(kind);
    if (browserRunning && !request.closeFirefox) {
        erase.end = CCommandErase::End::BrowserRunning;
        return erase;
    }
    // 4. A site is counted first, once Firefox is closed: what the profile's
    // other stores are searched for. From that count on, the profile is held.
    if (request.target == Target::Site) {
        const std::optional<CSiteCount> site = Await(session, &CHistorySession::siteCounted, [&] {
            return session.CountSite(request.host.toStdString(), browserRunning);
        });
        if (!site) {
            erase.end = CCommandErase::End::NotStarted;
            return erase;
        }
        erase.site = *site;
        if (!site->counted) {
            erase.end = CountFailed(site->failure, browserRunning);
            return erase;
        }
    }
    // 5. What would go, or the erase.
    erase.end = request.dryRun ? Preview(session, request, now, browserRunning, erase)
                               : Erase(session, request, now, browserRunning, erase);
    return erase;
}
