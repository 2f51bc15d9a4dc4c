#include "ReportTestSupport.h"

#include "report/XmlReport.h"

#include <QString>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct TextCase {
    const char* name;
    std::string text;
    std::string expected;
};

const TextCase TEXT_CASES[] = {
    {"markup", "a=1&b=<2>", "a=1&amp;b=&lt;2&gt;"},
    {"quotes stay", "'\"", "'\""},
    {"tab, LF and CR stay", "a\tb\nc\rd", "a\tb\nc\rd"},
    {"other controls go", std::string("a\x01\x08\x0B\x0C\x1B\x1F", 7) + "b", "ab"},
    {"NUL goes", std::string("a\0b", 3), "ab"},
    {"DEL and C1 stay", "\x7F\xC2\x85", "\x7F\xC2\x85"},
    {"non-ASCII stays", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD",
     "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD"},
    {"U+FFFE and U+FFFF go",
     "a\xEF\xBF\xBE\xEF\xBF\xBF"
     "b",
     "ab"},
    {"stray bytes go",
     "a\xFF\x80\xC3"
     "b",
     "ab"},
    {"surrogate goes",
     "a\xED\xA0\x80"
     "b",
     "ab"},
    {"overlong goes",
     "a\xC0\xAF\xE0\x80\xAF"
     "b",
     "ab"},
    {"beyond U+10FFFF goes",
     "a\xF4\x90\x80\x80"
     "b",
     "ab"},
    {"cut character at the end goes", "a\xE2\x82", "a"},
};

// Every website's texts as a parser reads them; error names what the parser
// found wrong, if anything.
std::vector<std::vector<QString>> ParseWebsites(const std::string& xml, QString& error) {
    std::vector<std::vector<QString>> websites;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() == QStringLiteral("history_list"))
            continue;
        if (reader.name() == QStringLiteral("website"))
            websites.emplace_back();
        else if (!websites.empty())
            websites.back().push_back(reader.readElementText());
    }
    error = reader.hasError() ? reader.errorString() : QString();
    return websites;
}

} // namespace

TEST(xml_report, ElementTextKeepsOnlyWhatXmlAllows) {
    for (const TextCase& c : TEXT_CASES) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        WriteXmlText(out, c.text);
        EXPECT_EQ(out.str(), c.expected);
    }
}

TEST(xml_report, ParserReadsEveryRowBack) {
    std::vector<CTestRow> rows = TrickyRows();
    rows.push_back({"https://c.example/\x01\x1B", "bell\x07 and \xEF\xBF\xBF\xFF", "1", "a=1&b=2"});
    for (const bool onDisk : {false, true}) {
        SCOPED_TRACE(onDisk ? "with CR LF" : "with LF");
        const std::string xml = onDisk ? CrLf(Render(WRITERS[2], rows)) : Render(WRITERS[2], rows);
        QString error;
        const auto websites = ParseWebsites(xml, error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_EQ(websites.size(), rows.size());
        for (size_t i = 0; i < 3; ++i) {
            ASSERT_EQ(websites[i].size(), 4u);
            for (size_t col = 0; col < 4; ++col) {
                // A parser hands back every line end as LF.
                EXPECT_EQ(websites[i][col].toStdString(), rows[i][col]);
            }
        }
        EXPECT_EQ(websites[3][0].toStdString(), "https://c.example/");
        EXPECT_EQ(websites[3][1].toStdString(), "bell and ");
        EXPECT_EQ(websites[3][3].toStdString(), "a=1&b=2");
    }
}
