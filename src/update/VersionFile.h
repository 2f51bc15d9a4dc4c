#pragma once

#include <string>

// The maker's version file and what it says; no network here.
constexpr char VERSION_PRODUCT_NAME[] = "Veltrane";
constexpr char NEW_VERSION_FORMAT[] = "New Version %s is Available, Download Now";

// Whether the start-up check runs: built in (VELTRANE_VERSION_CHECK), and
// turned off neither for this run nor in the user's settings. When it does
// not run, the program sends no request at all.
bool VersionCheckEnabled(bool offForThisRun, bool offInSettings);

// Reads the version published for the product out of a version file's body;
// 1 with version set when it differs from ownVersion (ignoring ASCII case), else 0.
int CheckForNewVersion(const std::string& body, const char* ownVersion, std::string& version);

// The new-version link's text for a version.
std::string NewVersionText(const std::string& version);
