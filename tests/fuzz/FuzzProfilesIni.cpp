// profiles.ini as anyone may have written it: the locator either finds a
// places.sqlite path within its length limit or leaves the result alone.
#include "history/ProfileLocator.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A folder of this run's own, in memory where the system offers it.
std::string FirefoxFolder() {
    namespace fs = std::filesystem;
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "veltrane-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = FirefoxFolder();
    FILE* ini = std::fopen((folder + "/profiles.ini").c_str(), "wb");
    if (!ini || std::fwrite(data, 1, size, ini) != size || std::fclose(ini) != 0)
        std::abort();

    std::string result = "untouched";
    if (FindDefaultHistoryFileIn(folder, result)) {
        const std::string ending = std::string("/") + PLACES_FILE_NAME;
        if (result.size() > HISTORY_PATH_MAX_CHARS || result.size() < ending.size() ||
            result.compare(result.size() - ending.size(), ending.size(), ending) != 0 ||
            result.find('\n') != std::string::npos)
            std::abort();
    } else if (result != "untouched") {
        std::abort();
    }
    return 0;
}
