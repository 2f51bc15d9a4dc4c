// The XML report read back by Qt's parser, as other programs would read it.
#include "ReportTestSupport.h"

#include <QString>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
