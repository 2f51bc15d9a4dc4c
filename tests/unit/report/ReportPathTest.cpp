#include "report/ReportPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct PathCase {
    const char* chosen;
    int typeIndex;
    const char* expected; // written with "/" where the system's separator goes
};

const PathCase PATH_CASES[] = {
    {"/home/u/FirefoxHistoryList", 1, "/home/u/FirefoxHistoryList.html"},
    {"/home/u/report.txt", 1, "/home/u/report.html"},
    {"/home/u/report.html", 1, "/home/u/report.html"},
    {"/home/u/my.report", 1, "/home/u/my.html"},
    {"/home/u/a.b.c", 1, "/home/u/a.b.html"},
    {"/home/u.v/w.x/report", 1, "/home/u.v/w.x/report.html"},
    {"/home/u.v/report.csv", 2, "/home/u.v/report.txt"},
    {"/tmp/r.html", 3, "/tmp/r.xml"},
    {"/tmp/r.html", 4, "/tmp/r.csv"},
    {"/r.txt", 1, "/r.html"},
    {"/home/\xC3\xBC/\xE5\x90\x8D.txt", 1, "/home/\xC3\xBC/\xE5\x90\x8D.html"},
    // A bare name stays in the current folder instead of moving to the root.
    {"report.txt", 2, "report.txt"},
    {"/tmp/r", 0, ""},
    {"/tmp/r", 5, ""},
    {"/tmp/r", -1, ""},
#ifndef _WIN32
    // A backslash is part of a name here.
    {"/home/u/a\\b.txt", 1, "/home/u/a\\b.html"},
#else
    // Windows' own separator, alone or mixed with "/", and a drive's root.
    {"C:\\Users\\J\xC3\xBCrgen\\My Reports\\a.b.c", 1,
     "C:\\Users\\J\xC3\xBCrgen\\My Reports\\a.b.html"},
    {"C:/Users/u.v\\report.txt", 3, "C:\\Users\\u.v\\report.xml"},
    // As Qt's dialog hands it back: the user sees the path, so it is made native.
    {"C:/users/root/Documents/history", 4, "C:\\users\\root\\Documents\\history.csv"},
    {"D:\\Reports/history", 4, "D:\\Reports\\history.csv"},
    {"C:\\list.txt", 2, "C:\\list.txt"},
    {"\\\\server\\share\\list", 1, "\\\\server\\share\\list.html"},
#endif
};

// Every separator of the final path is the system's.
std::string Native(std::string path) {
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '/', '\\');
#endif
    return path;
}

} // namespace

TEST(report_path, FinalPathKeepsFolderAndNameAndTakesTheTypesExtension) {
    for (const PathCase& c : PATH_CASES) {
        SCOPED_TRACE(std::string(c.chosen) + " as type " + std::to_string(c.typeIndex));
        EXPECT_EQ(BuildReportPath(c.chosen, c.typeIndex), Native(c.expected));
    }
}

TEST(report_path, FilterStringListsTheTypeTableInOrder) {
    std::string filter;
    for (const CReportType& type : REPORT_TYPES)
        filter += std::string(type.label) + "|" + type.pattern + "|";
    EXPECT_EQ(filter + "|", REPORT_FILTER);
    EXPECT_STREQ(REPORT_TYPES[REPORT_TYPE_HTML - 1].label, "HTML File (*.html)");
    EXPECT_STREQ(REPORT_TYPES[REPORT_TYPE_CSV - 1].extension, ".csv");
}
