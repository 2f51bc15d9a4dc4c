#pragma once

#include "platform/HttpGet.h"

#include <string>

constexpr char VERSION_FILE_PATH[] = "/product_versions.xml";
constexpr int VERSION_CHECK_PORT = 80;
constexpr char VERSION_CHECK_USER_AGENT[] = "Veltrane Verion Checker";
constexpr size_t VERSION_FILE_MAX_BODY = 200000;
// The status line and headers together; a server's are a few kilobytes.
constexpr size_t VERSION_FILE_MAX_HEADER = 32768;
// The whole exchange, redirects included, ends within this; the window never waits for it.
constexpr int VERSION_CHECK_TIMEOUT_MS = 30000;
constexpr char VERSION_PRODUCT_NAME[] = "Veltrane";
constexpr char NEW_VERSION_FORMAT[] = "New Version %s is Available, Download Now";

// Whether the start-up check runs: built in (VELTRANE_VERSION_CHECK), and
// turned off neither for this run nor in the user's settings. When it does
// not run, the program sends no request at all.
bool VersionCheckEnabled(bool offForThisRun, bool offInSettings);

// Reads the version published for the product out of a version file's body;
// 1 with version set when it differs from ownVersion (ignoring ASCII case), else 0.
int CheckForNewVersion(const std::string& body, const char* ownVersion, std::string& version);

// Starts the request for the version file on host and port; done gets the body.
void FetchVersionFile(platform::CHttpGet& http, const std::string& host, int port, int timeoutMs,
                      platform::CHttpGet::Done done);

// The new-version link's text for a version.
std::string NewVersionText(const std::string& version);
