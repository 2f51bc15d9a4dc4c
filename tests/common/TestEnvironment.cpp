/*
 * Changes this process's environment through one setter, in which null removes a variable, so that
 * home folders and local time follow the test's choice.
 */
#include "TestEnvironment.h"

#include <cstdlib>
#include <ctime>

void SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
    // An empty value removes the variable.
    _putenv_s(name, value ? value : "");
#else
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
#endif
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // Set but empty reads the same as unset.
    return value ? std::string(value) : std::string();
}

void UseHomeFolder(const std::string& home) {
    SetEnvironment("HOME", home.c_str());
    SetEnvironment("XDG_CONFIG_HOME", nullptr);
    SetEnvironment("CHROME_CONFIG_HOME", nullptr);
    SetEnvironment("XDG_CACHE_HOME", nullptr);
#ifdef _WIN32
    SetEnvironment("APPDATA", (home + "\\AppData\\Roaming").c_str());
    SetEnvironment("LOCALAPPDATA", (home + "\\AppData\\Local").c_str());
#endif
}

void SetTimeZone(const char* zone) {
    SetEnvironment("TZ", zone);
#ifdef _WIN32
    _tzset();
#else
    // Applies the new TZ at once; localtime_r need not reread it by itself.
    tzset();
#endif
}
