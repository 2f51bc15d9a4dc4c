#pragma once

#include <string>

// Environment variables and the time zone, the same way on every platform.

// Sets name to value for this process; unsets it when value is null.
void SetEnvironment(const char* name, const char* value);

// The variable's value; empty when unset.
std::string Environment(const char* name);

// Makes home this process's home folder: HOME, no XDG_CONFIG_HOME,
// XDG_CACHE_HOME or CHROME_CONFIG_HOME, and on
// Windows the application-data folders below it, so that Firefox's folders
// are looked for there and never among the user's own.
void UseHomeFolder(const std::string& home);

// Makes the C library's local time that of zone, in the TZ syntax of the
// platform's C library (on Windows "CET-1CEST", elsewhere also IANA names).
void SetTimeZone(const char* zone);
