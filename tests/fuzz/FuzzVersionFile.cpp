// Whatever a version server sends: a version is announced only when the file
// names the product and a short version element after it, and never our own.
#include "update/VersionFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <strings.h>

constexpr char OWN_VERSION[] = "1.0";

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::string version = "untouched";
    if (!CheckForNewVersion(body, OWN_VERSION, version)) {
        if (version != "untouched")
            std::abort();
        return 0;
    }
    const std::string text(body.c_str()); // the body is read up to a NUL
    const size_t name = text.find(VERSION_PRODUCT_NAME);
    if (name == std::string::npos ||
        text.find("<version>" + version + "</ve", name) == std::string::npos)
        std::abort();
    if (version.size() > 8 || version.find("</ve") != std::string::npos ||
        strcasecmp(version.c_str(), OWN_VERSION) == 0)
        std::abort();
    const std::string link = NewVersionText(version);
    if (link != "New Version " + version + " is Available, Download Now")
        std::abort();
    return 0;
}
