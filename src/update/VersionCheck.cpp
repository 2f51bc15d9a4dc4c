/*
 * Builds the version file's request from the header's constants and starts it on the caller's
 * fetch.
 */
#include "VersionCheck.h"

void FetchVersionFile(CVersionFetch& fetch, const std::string& host, int port, int timeoutMs,
                      std::function<void(const std::string& body)> done) {
    CFetchRequest request;
    request.host = host;
    request.port = port;
    request.path = VERSION_FILE_PATH;
    request.userAgent = VERSION_CHECK_USER_AGENT;
    request.maxBody = VERSION_FILE_MAX_BODY;
    request.maxHeader = VERSION_FILE_MAX_HEADER;
    request.timeoutMs = timeoutMs;
    request.noCache = true;
    // The outcome is dropped here, so done cannot tell a failed exchange from an empty file.
    fetch.Start(request,
                [done = std::move(done)](FetchOutcome, const std::string& body) { done(body); });
}
