/*
 * Tallies what an erase did to one store: Missing gives way to Unchanged or Changed, and Left
 * outranks them all, whatever the order of calls.
 */
#include "StoreOutcome.h"

void CStoreOutcome::Leave(const std::string& file, const std::string& reason) {
    // Tested before the push below, so error keeps the first file's reason.
    if (left.empty())
        error = reason;
    left.push_back(file);
    why.push_back(reason);
    state = StoreState::Left;
}

void CStoreOutcome::LeaveUnread() {
    ++unread;
    state = StoreState::Left;
}

void CStoreOutcome::Removed(long long count) {
    // Zero still shows that the store exists, so Missing becomes Unchanged; Changed and Left stay.
    if (count <= 0) {
        if (state == StoreState::Missing)
            state = StoreState::Unchanged;
        return;
    }
    removed += count;
    // After Leave, Removed(3) adds 3 to removed but the state stays Left.
    if (state != StoreState::Left)
        state = StoreState::Changed;
}

const char* StoreName(ProfileStore store) {
    switch (store) {
    case ProfileStore::SessionFiles:
        return "the session files";
    case ProfileStore::Cache:
        return "the cache";
    case ProfileStore::Cookies:
        return "cookies";
    case ProfileStore::Permissions:
        return "permissions";
    case ProfileStore::SitePreferences:
        return "site preferences";
    case ProfileStore::LocalStorage:
        return "local storage";
    case ProfileStore::SiteStorage:
        return "site data";
    case ProfileStore::SiteSecurity:
        return "HTTPS settings";
    case ProfileStore::AlternateServices:
        return "alternative services";
    case ProfileStore::Thumbnails:
        return "thumbnails";
    case ProfileStore::Previews:
        return "page previews";
    case ProfileStore::VisitedLinks:
        return "visited links";
    }
    // Reached only by a value outside the enumerators.
    return "";
}
