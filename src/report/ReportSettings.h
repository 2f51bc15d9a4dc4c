#pragma once

#include "report/ReportTexts.h"

#include <string>

// The product settings that report footers print. They are the app's build
// settings, passed in so that report/ does not depend on the app.
struct CReportSettings {
    std::string version;        // PRODUCT_VERSION
    std::string productPageUrl; // PRODUCT_PAGE_URL
    std::string makerHostName;  // MAKER_HOST_NAME
    std::string makerSiteUrl;   // MAKER_SITE_URL
    CReportTexts texts;
};
