#include "StoreOutcome.h"

void CStoreOutcome::Leave(const std::string& file, const std::string& why) {
    if (left.empty())
        error = why;
    left.push_back(file);
    state = StoreState::Left;
}

void CStoreOutcome::Removed(long long count) {
    if (count <= 0) {
        if (state == StoreState::Missing)
            state = StoreState::Unchanged;
        return;
    }
    removed += count;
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
    }
    return "";
}
