/*
 * Builds a home folder full of browser profiles and tells the caller what should be found there.
 * Folders() is a fixed table: each entry holds the text of a profiles.ini and, beside it, the
 * profiles expected from that text. MakeHomeOfEveryBrowser walks the table in order, writes the
 * ini files and one history database per profile, and returns a record for each. The ini text and
 * the expected profiles are written out separately, so a change to one needs the same change in
 * the other.
 */
#include "BrowserHomes.h"

#include "HistoryFixtures.h"
#include "TestFiles.h"

#include <algorithm>
#include <filesystem>

namespace {

struct CProfileSpec {
    const char* name;
    // Must equal the Path= line of the profile's section, since the history file is created there.
    const char* path; // relative to the folder, as profiles.ini writes it
    // Set by hand, not read from the ini text; more than one profile of a folder may have it.
    bool isDefault;
};

// One folder with a profiles.ini. A browser can have several entries, so browser alone does not
// identify one.
struct CFolderSpec {
    const char* browser;
    const char* folder; // below home
    // Written to disk as it stands; its paths keep '/' on Windows too.
    const char* ini;
    std::vector<CProfileSpec> profiles;
};

#ifdef _WIN32
// Both arguments must be string literals, as the prefix is joined to the second by literal
// concatenation.
#define FOLDER(linuxFolder, windowsFolder) "AppData\\Roaming\\" windowsFolder
#else
#define FOLDER(linuxFolder, windowsFolder) linuxFolder
#endif

// Each way a default is named: an install's Default= (two installs of
// Firefox: release and Developer Edition), a profile's Default=1, the name.
const std::vector<CFolderSpec>& Folders() {
    // The profiles of an entry follow the order of the sections in its ini text, not their
    // numbers: the first Firefox entry has Profile2, Profile1, Profile0. Its two Install sections
    // make two defaults and leave "work" without the mark. Floorp's "Flat & Co" has no Install
    // section, no Default=1 and no default name, so it expects false although it is the only
    // profile there.
    static const std::vector<CFolderSpec> folders{
        {"Firefox",
         FOLDER(".config/mozilla/firefox", "Mozilla\\Firefox"),
         "[Install4F96D1932A9F858E]\nDefault=Profiles/a.default-release\nLocked=1\n\n"
         "[Install46F492E0ACFF84D4]\nDefault=Profiles/d.dev-edition-default\nLocked=1\n\n"
         "[Profile2]\nName=dev-edition-default\nIsRelative=1\nPath=Profiles/"
         "d.dev-edition-default\n\n"
         "[Profile1]\nName=work\nIsRelative=1\nPath=Profiles/w.work\n\n"
         "[Profile0]\nName=default-release\nIsRelative=1\nPath=Profiles/a.default-release\n\n"
         "[General]\nStartWithLastProfile=1\nVersion=2\n",
         {{"dev-edition-default", "Profiles/d.dev-edition-default", true},
          {"work", "Profiles/w.work", false},
          {"default-release", "Profiles/a.default-release", true}}},
#ifndef _WIN32
        {"Firefox",
         "snap/firefox/common/.mozilla/firefox",
         "[Profile0]\nName=default\nIsRelative=1\nPath=s.default\n",
         {{"default", "s.default", true}}},
#endif
        {"LibreWolf",
         FOLDER(".librewolf", "librewolf"),
         "[Profile1]\nName=Work\nIsRelative=1\nPath=w.Work\nDefault=1\n\n"
         "[Profile0]\nName=Other\nIsRelative=1\nPath=o.Other\n",
         {{"Work", "w.Work", true}, {"Other", "o.Other", false}}},
#ifndef _WIN32
        {"LibreWolf",
         ".config/librewolf/librewolf",
         "[Install6C4A0A0B0AF1BC1A]\nDefault=x.default-default\n\n"
         "[Profile0]\nName=default-default\nIsRelative=1\nPath=x.default-default\n",
         {{"default-default", "x.default-default", true}}},
        {"LibreWolf",
         ".var/app/io.gitlab.librewolf-community/.librewolf",
         "[Profile0]\nName=sandboxed\nIsRelative=1\nPath=f.sandboxed\nDefault=1\n",
         {{"sandboxed", "f.sandboxed", true}}},
#endif
        {"Waterfox",
         FOLDER(".waterfox", "Waterfox"),
         "[Install2B2D6D8D1E2B4C7E]\nDefault=Profiles/r.68-edition-default\n\n"
         "[Profile0]\nName=68-edition-default\nIsRelative=1\nPath=Profiles/r.68-edition-default\n",
         {{"68-edition-default", "Profiles/r.68-edition-default", true}}},
#ifndef _WIN32
        {"Waterfox",
         ".var/app/net.waterfox.waterfox/.waterfox",
         "[Profile0]\nName=default-release\nIsRelative=1\nPath=p.default-release\n",
         {{"default-release", "p.default-release", true}}},
#endif
        {"Floorp",
         FOLDER(".floorp", "Floorp"),
         "[Profile0]\nName=Personal\nIsRelative=1\nPath=Profiles/q.Personal\nDefault=1\n",
         {{"Personal", "Profiles/q.Personal", true}}},
#ifndef _WIN32
        {"Floorp",
         ".var/app/one.ablaze.floorp/.floorp",
         "[Profile0]\nName=Flat & Co\nIsRelative=1\nPath=k.flat\n",
         {{"Flat & Co", "k.flat", false}}},
#endif
        {"Zen",
         FOLDER(".zen", "zen"),
         "[Install5A1C0E2B6F3D4A98]\nDefault=Profiles/z.Default (release)\n\n"
         "[Profile0]\nName=Default (release)\nIsRelative=1\nPath=Profiles/z.Default (release)\n",
         {{"Default (release)", "Profiles/z.Default (release)", true}}},
#ifndef _WIN32
        {"Zen",
         ".var/app/app.zen_browser.zen/.zen",
         "[Profile0]\nName=flat\nIsRelative=1\nPath=f.flat\nDefault=1\n",
         {{"flat", "f.flat", true}}},
        {"Zen",
         "snap/zen/common/.zen",
         "[Profile0]\nName=snapped\nIsRelative=1\nPath=n.snapped\n",
         {{"snapped", "n.snapped", false}}},
#endif
    };
    return folders;
}

// Only the table's own paths go through this; home is used as the caller gave it.
std::string Native(std::string path) {
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '/', '\\');
#endif
    return path;
}

// An address no other profile has: browser, folder and profile in its host.
std::string AddressOf(const CFolderSpec& folder, const CProfileSpec& profile, size_t index) {
    // The index tells apart entries of the same browser, the hashed path the profiles within one
    // folder. On Linux the first LibreWolf entry has index 2, so its host names begin with
    // LibreWolf-2-. The hash depends on the standard library, so a test should take the address
    // from CFoundProfile and not write it out.
    return std::string("https://") + folder.browser + "-" + std::to_string(index) + "-" +
           std::to_string(std::hash<std::string>()(profile.path) % 100000) + ".example/";
}

} // namespace

std::vector<CFoundProfile> MakeHomeOfEveryBrowser(const std::string& home) {
    std::vector<CFoundProfile> found;
    for (size_t i = 0; i < Folders().size(); ++i) {
        const CFolderSpec& spec = Folders()[i];
        const std::string folder = home + SEPARATOR + Native(spec.folder);
        std::filesystem::create_directories(U8(folder));
        WriteBytes(folder + SEPARATOR + "profiles.ini", spec.ini);
        for (const CProfileSpec& profile : spec.profiles) {
            const std::string profileFolder = folder + SEPARATOR + Native(profile.path);
            std::filesystem::create_directories(U8(profileFolder));
            const std::string history = profileFolder + SEPARATOR + "places.sqlite";
            const std::string address = AddressOf(spec, profile, i);
            std::string error;
            // The schema comes first, as the insert needs its moz_places table. last_visit_date
            // counts microseconds, so this value is 1700000000 seconds after the start of 1970.
            // The address needs no escaping inside the quotes, because its parts hold no quote.
            ExecSql(history,
                    std::string(CURRENT_SCHEMA) +
                        "INSERT INTO moz_places (url, title, visit_count, last_visit_date) "
                        "VALUES ('" +
                        address + "', 'A page', 1, 1700000000000000);",
                    error);
            found.push_back({spec.browser, profile.name, history, profile.isDefault, address});
        }
    }
    return found;
}
