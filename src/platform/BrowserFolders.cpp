#include "BrowserFolders.h"

#include "FirefoxFolder.h"
#include "StrCase.h"

#include <cstdlib>

namespace platform {

namespace {

// Neither part is examined, so an empty folder gives a path that starts with the separator, not a
// relative name.
std::string Join(const std::string& folder, const std::string& name) {
    return folder + PATH_SEPARATOR + name;
}

struct CBrowserPrograms {
    const char* browser;
    std::vector<std::string> executables;
};

#ifdef _WIN32
// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<CBrowserPrograms>& KnownPrograms() {
    static const std::vector<CBrowserPrograms> programs{
        {FIREFOX_BROWSER, {"firefox.exe"}},
        {"LibreWolf", {"librewolf.exe"}},
        {"Waterfox", {"waterfox.exe"}},
        {"Floorp", {"floorp.exe"}},
        {"Zen", {"zen.exe"}},
    };
    return programs;
}

// Below %APPDATA%, each with its local half at the same place below %LOCALAPPDATA%.
struct CRoamingFolder {
    const char* browser;
    const char* folder;
};
// Below %LOCALAPPDATA%, except Opera's, below %APPDATA%.
struct CChromiumFolder {
    const char* browser;
    const char* folder;
    bool roaming;
};
constexpr CChromiumFolder CHROMIUM_FOLDERS[] = {
    {"Chrome", "Google\\Chrome\\User Data", false},
    {"Chromium", "Chromium\\User Data", false},
    {"Brave", "BraveSoftware\\Brave-Browser\\User Data", false},
    {"Edge", "Microsoft\\Edge\\User Data", false},
    {"Vivaldi", "Vivaldi\\User Data", false},
    {"Opera", "Opera Software\\Opera Stable", true},
};

constexpr CRoamingFolder FORK_FOLDERS[] = {
    {"LibreWolf", "librewolf"},
    {"Waterfox", "Waterfox"},
    {"Floorp", "Floorp"},
    {"Zen", "zen"},
};

// The Store's LocalCache\Roaming keeps its local half in LocalCache\Local.
std::string LocalRootOfFirefox(const std::string& folder) {
    const std::string roaming = RoamingAppDataFolder();
    // Compared as whole text, so only the exact spelling that Join builds here counts as the usual
    // folder.
    if (!roaming.empty() && folder == Join(roaming, WINDOWS_FIREFOX_FOLDER))
        return Join(LocalAppDataFolder(), WINDOWS_FIREFOX_FOLDER);
    const std::string store = std::string("\\") + STORE_ROAMING_FOLDER + "\\";
    const std::size_t at = folder.rfind(store);
    // Neither the usual place nor the Store's: no separate local root is known.
    if (at == std::string::npos)
        return std::string();
    // Only the Store part is swapped: X, the Store folder, then Mozilla\Firefox becomes
    // X\LocalCache\Local\Mozilla\Firefox.
    return folder.substr(0, at) + "\\LocalCache\\Local\\" + folder.substr(at + store.size());
}
#else
const std::vector<CBrowserPrograms>& KnownPrograms() {
    static const std::vector<CBrowserPrograms> programs{
        {FIREFOX_BROWSER, {"firefox", "firefox-bin", "firefox-esr"}},
        {"LibreWolf", {"librewolf", "librewolf-bin"}},
        {"Waterfox", {"waterfox", "waterfox-bin"}},
        {"Floorp", {"floorp", "floorp-bin"}},
        {"Zen", {"zen", "zen-bin"}},
    };
    return programs;
}

// What a folder lies below, which also says where its cache is.
enum class Base {
    Home,    // the home folder; the cache in XDG_CACHE_HOME, the path without its dot
    Config,  // the configuration folder; the cache in XDG_CACHE_HOME
    Snap,    // ~/snap/<package>/common, with its own .cache
    Flatpak, // ~/.var/app/<package>, with its own cache
};

// One row of the table below. The package is read for Snap and Flatpak alone and is empty in the
// other rows; path is relative to the folder that base stands for.
struct CFolderSpec {
    const char* browser;
    Base base;
    const char* package;
    const char* path;
};

// Firefox's first, in the order FirefoxFolderCandidates gives them.
constexpr CFolderSpec LINUX_FOLDERS[] = {
    {FIREFOX_BROWSER, Base::Config, "", XDG_FIREFOX_FOLDER},
    {FIREFOX_BROWSER, Base::Home, "", CLASSIC_FIREFOX_FOLDER},
    {FIREFOX_BROWSER, Base::Snap, "firefox", CLASSIC_FIREFOX_FOLDER},
    {FIREFOX_BROWSER, Base::Flatpak, "org.mozilla.firefox", CLASSIC_FIREFOX_FOLDER},
    {"LibreWolf", Base::Home, "", ".librewolf"},
    {"LibreWolf", Base::Config, "", "librewolf/librewolf"},
    {"LibreWolf", Base::Flatpak, "io.gitlab.librewolf-community", ".librewolf"},
    {"Waterfox", Base::Home, "", ".waterfox"},
    {"Waterfox", Base::Flatpak, "net.waterfox.waterfox", ".waterfox"},
    {"Floorp", Base::Home, "", ".floorp"},
    {"Floorp", Base::Flatpak, "one.ablaze.floorp", ".floorp"},
    {"Zen", Base::Home, "", ".zen"},
    {"Zen", Base::Flatpak, "app.zen_browser.zen", ".zen"},
    {"Zen", Base::Snap, "zen", ".zen"},
};

// Below the configuration folder, with the Snap and Flatpak packages that
// keep one of their own.
struct CChromiumSpec {
    const char* browser;
    const char* path;
    const char* snap;      // the Snap's name; empty for none
    const char* flatpak;   // the Flatpak's id; empty for none
    bool chromeConfigHome; // CHROME_CONFIG_HOME, when set, replaces the configuration folder
};
constexpr CChromiumSpec CHROMIUM_FOLDERS[] = {
    {"Chrome", "google-chrome", "", "com.google.Chrome", true},
    {"Chromium", "chromium", "chromium", "org.chromium.Chromium", true},
    {"Brave", "BraveSoftware/Brave-Browser", "", "com.brave.Browser", false},
    {"Edge", "microsoft-edge", "", "com.microsoft.Edge", false},
    {"Vivaldi", "vivaldi", "", "com.vivaldi.Vivaldi", false},
    {"Opera", "opera", "", "com.opera.Opera", false},
};
constexpr char CHROME_CONFIG_HOME_VARIABLE[] = "CHROME_CONFIG_HOME";

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// An XDG base folder; the rules ignore a relative one.
std::string XdgFolder(const char* variable, const std::string& home, const char* fallback) {
    const std::string value = Environment(variable);
    // Unset, empty and relative values all end below home: with home /home/u, XDG_CACHE_HOME=tmp
    // still gives /home/u/.cache.
    return !value.empty() && value[0] == '/' ? value : Join(home, fallback);
}

// Drops one leading dot of the whole path, so ".a/.b" becomes "a/.b".
std::string WithoutDot(const std::string& path) {
    return !path.empty() && path[0] == '.' ? path.substr(1) : path;
}

CBrowserFolder FolderOf(const CFolderSpec& spec, const std::string& home) {
    const std::string cache = XdgFolder("XDG_CACHE_HOME", home, ".cache");
    switch (spec.base) {
    case Base::Home:
        // With home /home/u and no XDG variables, ".librewolf" gives /home/u/.librewolf and the
        // cache /home/u/.cache/librewolf.
        return {spec.browser, Join(home, spec.path), Join(cache, WithoutDot(spec.path))};
    case Base::Config: {
        const std::string config = XdgFolder(XDG_CONFIG_HOME_VARIABLE, home, DEFAULT_CONFIG_FOLDER);
        return {spec.browser, Join(config, spec.path), Join(cache, spec.path)};
    }
    // A packaged browser has its own cache folder, so the XDG variables play no part: "zen" gives
    // /home/u/snap/zen/common/.zen and /home/u/snap/zen/common/.cache/zen.
    case Base::Snap: {
        const std::string base = home + "/snap/" + spec.package + "/common";
        return {spec.browser, Join(base, spec.path), base + "/.cache/" + WithoutDot(spec.path)};
    }
    // Here the package's cache folder has no dot: Floorp's lies in
    // /home/u/.var/app/one.ablaze.floorp/cache/floorp.
    case Base::Flatpak: {
        const std::string base = home + "/.var/app/" + spec.package;
        return {spec.browser, Join(base, spec.path), base + "/cache/" + WithoutDot(spec.path)};
    }
    }
    // Reached only by a value outside the enumeration, since each case above returns.
    return {};
}
#endif

} // namespace

#ifdef _WIN32
std::vector<CBrowserFolder> BrowserFolders() {
    std::vector<CBrowserFolder> folders;
    for (const std::string& firefox : FirefoxFolderCandidates())
        folders.push_back({FIREFOX_BROWSER, firefox, LocalRootOfFirefox(firefox)});
    const std::string roaming = RoamingAppDataFolder();
    const std::string local = LocalAppDataFolder();
    if (roaming.empty())
        return folders;
    for (const CRoamingFolder& fork : FORK_FOLDERS)
        folders.push_back({fork.browser, Join(roaming, fork.folder),
                           local.empty() ? std::string() : Join(local, fork.folder)});
    return folders;
}
#else
std::vector<CBrowserFolder> BrowserFolders() {
    const std::string home = Environment(HOME_VARIABLE);
    if (home.empty())
        return {};
    std::vector<CBrowserFolder> folders;
    for (const CFolderSpec& spec : LINUX_FOLDERS)
        folders.push_back(FolderOf(spec, home));
    return folders;
}
#endif

#ifdef _WIN32
std::vector<CBrowserFolder> ChromiumFolders() {
    const std::string roaming = RoamingAppDataFolder();
    const std::string local = LocalAppDataFolder();
    std::vector<CBrowserFolder> folders;
    for (const CChromiumFolder& spec : CHROMIUM_FOLDERS) {
        const std::string& base = spec.roaming ? roaming : local;
        if (!base.empty())
            folders.push_back({spec.browser, Join(base, spec.folder), std::string()});
    }
    return folders;
}
#else
std::vector<CBrowserFolder> ChromiumFolders() {
    const std::string home = Environment(HOME_VARIABLE);
    if (home.empty())
        return {};
    const std::string config = XdgFolder(XDG_CONFIG_HOME_VARIABLE, home, DEFAULT_CONFIG_FOLDER);
    // Chromium's own variable; like the XDG ones, only when absolute.
    const std::string chromeConfigHome = Environment(CHROME_CONFIG_HOME_VARIABLE);
    const std::string chromeConfig =
        !chromeConfigHome.empty() && chromeConfigHome[0] == '/' ? chromeConfigHome : config;
    const std::string cache = XdgFolder("XDG_CACHE_HOME", home, ".cache");
    std::vector<CBrowserFolder> folders;
    for (const CChromiumSpec& spec : CHROMIUM_FOLDERS) {
        // 1. The configuration folder, with the cache in XDG_CACHE_HOME;
        // Chrome and Chromium take CHROME_CONFIG_HOME before it.
        folders.push_back({spec.browser,
                           Join(spec.chromeConfigHome ? chromeConfig : config, spec.path),
                           Join(cache, spec.path)});
        // 2. A Snap keeps both in its common folder.
        if (*spec.snap) {
            const std::string base = home + "/snap/" + spec.snap + "/common";
            folders.push_back({spec.browser, Join(base, spec.path), base + "/.cache/" + spec.path});
        }
        // 3. A Flatpak in its own config and cache folders.
        if (*spec.flatpak) {
            const std::string base = home + "/.var/app/" + spec.flatpak;
            folders.push_back(
                {spec.browser, base + "/config/" + spec.path, base + "/cache/" + spec.path});
        }
    }
    return folders;
}
#endif

int FindBrowserFolder(std::string& folder) {
    std::vector<std::string> candidates;
    // Table order is kept, which makes it the order of preference when several browsers are
    // installed.
    for (const CBrowserFolder& candidate : BrowserFolders())
        candidates.push_back(candidate.folder);
    return FindFolderWithProfilesIni(candidates, folder);
}

std::vector<std::string> BrowserExecutables(const std::string& browser) {
    std::vector<std::string> names;
    for (const CBrowserPrograms& programs : KnownPrograms())
        if (StrICmp(programs.browser, browser.c_str()) == 0)
            return programs.executables;
    // No name matched, so the lists are joined: on Linux "ZEN" gives zen and zen-bin, while an
    // empty name gives all eleven names.
    for (const CBrowserPrograms& programs : KnownPrograms())
        names.insert(names.end(), programs.executables.begin(), programs.executables.end());
    return names;
}

} // namespace platform
