#include "update/VersionFile.h"

#include <gtest/gtest.h>

namespace {

std::string VersionFile(const std::string& version) {
    return "<?xml version=\"1.0\"?>\n<products>\n<Other><version>9.9</version></Other>\n"
           "<Veltrane><version>" +
           version + "</version></Veltrane>\n</products>\n";
}

TEST(VersionCheckTest, ReadsThePublishedVersion) {
    const struct {
        std::string body;
        int announced;
        const char* version;
    } cases[] = {
        {VersionFile("1.1"), 1, "1.1"},
        {VersionFile("1.0"), 0, ""},
        {VersionFile("0.9"), 1, "0.9"},
        {VersionFile(""), 1, ""},
        {VersionFile("1.0.0.123"), 0, ""}, // the end tag lies beyond 12 bytes
        {VersionFile("12345678"), 1, "12345678"},
        {"<version>1.1</version><Veltrane/>", 0, ""}, // the name after the last <version>
        {"<veltrane><version>1.1</version>", 0, ""},  // the name's case counts
        {"Veltrane <VERSION>1.1</version>", 0, ""},
        {"Veltrane<version>1.1", 0, ""},
        {"", 0, ""},
        {std::string("Veltrane\0<version>1.1</version>", 31), 0, ""}, // text ends at NUL
        {"Veltrane<version>1.0</VE", 0, ""},
    };
    for (const auto& c : cases) {
        std::string version = "untouched";
        EXPECT_EQ(CheckForNewVersion(c.body, "1.0", version), c.announced) << c.body;
        EXPECT_EQ(version, c.announced ? c.version : "untouched") << c.body;
    }
    std::string version;
    EXPECT_EQ(CheckForNewVersion(VersionFile("1.0"), "1.0", version), 0);
    EXPECT_EQ(CheckForNewVersion("Veltrane<version>V1.0</version>", "v1.0", version), 0);
}

TEST(VersionCheckTest, LinkText) {
    EXPECT_EQ(NewVersionText("1.1"), "New Version 1.1 is Available, Download Now");
    EXPECT_EQ(NewVersionText(""), "New Version  is Available, Download Now");
}

} // namespace
