#include "VersionFile.h"

#include "platform/StrCase.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char VERSION_START_TAG[] = "<version>";
constexpr char VERSION_END_TAG_START[] = "</ve";
// The closing tag must begin within this many bytes after "<version>".
constexpr size_t VERSION_WINDOW = 12;

} // namespace

bool VersionCheckEnabled(bool offForThisRun, bool offInSettings) {
#if VELTRANE_VERSION_CHECK
    return !offForThisRun && !offInSettings;
#else
    (void)offForThisRun;
    (void)offInSettings;
    return false;
#endif
}

int CheckForNewVersion(const std::string& body, const char* ownVersion, std::string& version) {
    // 1. Nothing read, nothing to say. Text stops at a NUL, as the buffer's string did.
    const std::string text(body.c_str());
    if (text.empty())
        return 0;
    // 2. The product's name.
    const size_t name = text.find(VERSION_PRODUCT_NAME);
    if (name == std::string::npos)
        return 0;
    // 3. The first "<version>" after it.
    const size_t start = text.find(VERSION_START_TAG, name);
    if (start == std::string::npos)
        return 0;
    // 4. At most 12 bytes after the tag.
    const std::string window = text.substr(start + sizeof VERSION_START_TAG - 1, VERSION_WINDOW);
    // 5. The closing tag within them.
    const size_t end = window.find(VERSION_END_TAG_START);
    if (end == std::string::npos)
        return 0;
    const std::string published = window.substr(0, end);
    // 6. Any other text than ours counts as new.
    if (platform::StrICmp(published.c_str(), ownVersion) == 0)
        return 0;
    // 7. The version to announce.
    version = published;
    return 1;
}

std::string NewVersionText(const std::string& version) {
    char text[1000];
    std::snprintf(text, sizeof text, NEW_VERSION_FORMAT, version.c_str());
    return text;
}
