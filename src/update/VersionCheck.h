#pragma once

#include "update/VersionFetch.h"
#include "update/VersionFile.h"

#include <functional>
#include <string>

// The request for the version file.
constexpr char VERSION_FILE_PATH[] = "/product_versions.xml";
constexpr int VERSION_CHECK_PORT = 80;
constexpr char VERSION_CHECK_USER_AGENT[] = "Veltrane Verion Checker";
constexpr size_t VERSION_FILE_MAX_BODY = 200000;
// The status line and headers together; a server's are a few kilobytes.
constexpr size_t VERSION_FILE_MAX_HEADER = 32768;
// The whole exchange, redirects included, ends within this; the window never waits for it.
constexpr int VERSION_CHECK_TIMEOUT_MS = 30000;

// Starts the request for the version file on host and port; done gets the
// body kept, empty when nothing usable arrived or the deadline came first.
void FetchVersionFile(CVersionFetch& fetch, const std::string& host, int port, int timeoutMs,
                      std::function<void(const std::string& body)> done);
