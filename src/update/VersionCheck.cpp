#include "VersionCheck.h"

void FetchVersionFile(platform::CHttpGet& http, const std::string& host, int port, int timeoutMs,
                      platform::CHttpGet::Done done) {
    platform::CHttpRequest request;
    request.host = host;
    request.port = port;
    request.path = VERSION_FILE_PATH;
    request.userAgent = VERSION_CHECK_USER_AGENT;
    request.maxBody = VERSION_FILE_MAX_BODY;
    request.maxHeader = VERSION_FILE_MAX_HEADER;
    request.timeoutMs = timeoutMs;
    request.noCache = true;
    http.Start(request, std::move(done));
}
