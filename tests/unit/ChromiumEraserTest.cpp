// Erasing addresses from a History file of Chromium's schema, as Chromium's
// own history backend deletes an address: what each table keeps of it goes,
// nothing of another address does, and no byte of it is left in the file.
#include "history/ChromiumEraser.h"

#include "ChromiumFixtures.h"
#include "HistoryFixtures.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

// Three addresses: a (visits 1 and 2), b (visit 3, reached from visit 2,
// and leading to visit 4), c (visit 4); b has a source, annotations, a
// cluster entry, duplicates, a visited link, a segment with its usage and a
// search term, each beside one of another address.
class ChromiumEraserTest : public ::testing::Test {
protected:
    // Runs before each test on a scratch folder of that test's own. The assertions are fatal ones,
    // so a fixture that could not be built fails the test here and its body is not run.
    void SetUp() override {
        // The third value is the number of visits. Rows are numbered in list order, so the
        // addresses get ids 1, 2 and 3, and their 2 + 1 + 1 visits get ids 1 to 4; the SQL below
        // and the expected values rely on these ids.
        ASSERT_TRUE(MakeChromiumHistory(
            history, {{"https://a.example/", "A", 2, ChromiumTime(1700000000)},
                      {"https://secret-b.example/page", "Secret B", 1, ChromiumTime(1700000100)},
                      {"https://c.example/", "C", 1, ChromiumTime(1700000200)}}));
        std::string error;
        // The visits form one chain, 1 to 2 to 3 to 4, with b's visit in the middle. Visit 3
        // stands on either side of a duplicate pair, (3, 4) and (4, 3), so an erase has to match
        // both columns. Visited link 2 counts 2 because visits 2 and 4 both use it.
        ASSERT_TRUE(ExecSql(
            history,
            "UPDATE visits SET from_visit = 2, visited_link_id = 1 WHERE id = 3;"
            "UPDATE visits SET from_visit = 3, visited_link_id = 2 WHERE id = 4;"
            "UPDATE visits SET from_visit = 1, visited_link_id = 2 WHERE id = 2;"
            "INSERT INTO visit_source VALUES (3, 1), (4, 1);"
            "INSERT INTO content_annotations (visit_id, annotation_flags, search_terms, "
            "has_url_keyed_image) VALUES (3, 0, 'secret-b terms', 0), (4, 0, 'c terms', 0);"
            "INSERT INTO context_annotations (visit_id, context_annotation_flags) VALUES (3, 0), "
            "(4, 0);"
            "INSERT INTO clusters_and_visits (cluster_id, visit_id, url_for_deduping, "
            "normalized_url, url_for_display) VALUES (1, 3, 'https://secret-b.example/page', "
            "'https://secret-b.example/page', 'secret-b.example'), (1, 4, 'c', 'c', 'c');"
            "INSERT INTO cluster_visit_duplicates VALUES (3, 4), (4, 3), (1, 2);"
            "INSERT INTO visited_links (id, link_url_id, top_level_url, frame_url, visit_count) "
            "VALUES (1, 2, 'https://secret-b.example/top', 'https://secret-b.example/frame', 1),"
            " (2, 3, 'https://c.example/', 'https://c.example/', 2);"
            "INSERT INTO segments VALUES (1, 'secret-b.example/', 2), (2, 'c.example/', 3);"
            "INSERT INTO segment_usage VALUES (1, 1, 1, 1), (2, 2, 1, 1);"
            "INSERT INTO keyword_search_terms VALUES (1, 2, 'Secret-B term', 'secret-b term'),"
            " (1, 3, 'c term', 'c term');",
            error))
            << error;
    }
    // Gives the rows of a one-column query as one string with spaces between them, such as "1 3"
    // for two ids.
    std::string Query(const std::string& sql) const { return QueryColumn(history, sql); }

    // Must stay declared before history: members are initialised in the order of declaration, and
    // history takes its path from this folder.
    CScratchDir dir;
    const std::string history = dir.File("History");
};

TEST_F(ChromiumEraserTest, AnAddressGoesWithAllItsVisitKeepsAndNothingElse) {
    CEraseOutcome outcome;
    // An address to erase is given as its row id in urls, written as text, together with the URL
    // that row is expected to hold.
    ASSERT_EQ(RemoveChromiumUrls(history, {{"2", "https://secret-b.example/page"}}, outcome), 1)
        << outcome.error;
    // Places counts addresses and visits counts their visits: b is one address with the single
    // visit 3.
    EXPECT_EQ(outcome.places, 1);
    EXPECT_EQ(outcome.visits, 1);
    // What b kept went; what a and c keep stayed.
    const struct {
        const char* sql;
        const char* left;
    } table[] = {
        {"SELECT id FROM urls ORDER BY id", "1 3"},
        {"SELECT id FROM visits ORDER BY id", "1 2 4"},
        // Visit 4 came from b's visit, which came from visit 2.
        {"SELECT from_visit FROM visits WHERE id = 4", "2"},
        {"SELECT id FROM visit_source", "4"},
        {"SELECT visit_id FROM content_annotations", "4"},
        {"SELECT visit_id FROM context_annotations", "4"},
        {"SELECT visit_id FROM clusters_and_visits", "4"},
        {"SELECT visit_id || '-' || duplicate_visit_id FROM cluster_visit_duplicates", "1-2"},
        {"SELECT id || ':' || visit_count FROM visited_links", "2:2"},
        {"SELECT id FROM segments", "2"},
        {"SELECT id FROM segment_usage", "2"},
        {"SELECT url_id FROM keyword_search_terms", "3"},
        {"PRAGMA integrity_check", "ok"},
    };
    for (const auto& row : table)
        EXPECT_EQ(Query(row.sql), row.left) << row.sql;
    // No byte of it in the file or its journal.
    for (const std::string& file : {history, history + "-journal"}) {
        // The search is case-sensitive, hence two spellings: "secret-b" finds the URL, the segment
        // name and the lower-case terms, "Secret" finds the title "Secret B" and the term
        // "Secret-B term".
        const std::string bytes = ReadBytes(file);
        EXPECT_EQ(bytes.find("secret-b"), std::string::npos) << file;
        EXPECT_EQ(bytes.find("Secret"), std::string::npos) << file;
    }
}

TEST_F(ChromiumEraserTest, ARowThatNoLongerHoldsItsAddressErasesNothing) {
    CEraseOutcome outcome;
    // Row 2 holds b, not c, and "x" is no row id, so neither pair matches. Finding nothing to
    // erase still returns 1, a success; only the count of places shows that nothing went.
    ASSERT_EQ(RemoveChromiumUrls(
                  history, {{"2", "https://c.example/"}, {"x", "https://a.example/"}}, outcome),
              1);
    EXPECT_EQ(outcome.places, 0);
    EXPECT_EQ(Query("SELECT id FROM urls ORDER BY id"), "1 2 3");
}

TEST_F(ChromiumEraserTest, RemoveAllKeepsTheBookmarkedUnvisitedAndNothingElse) {
    CEraseOutcome outcome;
    // The list names the addresses to keep. One that has no row in urls, like the second, must not
    // get one.
    ASSERT_EQ(RemoveAllChromiumUrls(history, {"https://c.example/", "https://elsewhere.example/"},
                                    outcome),
              1)
        << outcome.error;
    EXPECT_EQ(outcome.places, 2);
    // All four visits go, c's included, though c's address stays and is not among the two places
    // counted above.
    EXPECT_EQ(outcome.visits, 4);
    // c keeps its id 3 and its URL, but both counters and the last visit time are set to 0. The
    // one expected row also shows that a and b are gone.
    EXPECT_EQ(Query("SELECT id || ' ' || url || ' ' || visit_count || ' ' || typed_count || ' ' "
                    "|| last_visit_time FROM urls"),
              "3 https://c.example/ 0 0 0");
    for (const char* table :
         {"visits", "visit_source", "content_annotations", "context_annotations",
          "clusters_and_visits", "cluster_visit_duplicates", "visited_links", "segments",
          "segment_usage", "keyword_search_terms"})
        EXPECT_EQ(Query(std::string("SELECT count(*) FROM ") + table), "0") << table;
    // New visits are numbered from 1 again, as in the tables Chromium makes anew.
    EXPECT_EQ(Query("SELECT count(*) FROM sqlite_sequence WHERE name = 'visits'"), "0");
    EXPECT_EQ(Query("PRAGMA integrity_check"), "ok");
    // A page on SQLite's free list can still hold the content of deleted rows, so none may remain.
    EXPECT_EQ(Query("PRAGMA freelist_count"), "0");
    const std::string bytes = ReadBytes(history);
    // "c terms" is searched for as well: it belonged to c's visit, not to its address, so keeping
    // the bookmark does not keep it.
    for (const char* gone : {"secret-b", "Secret", "a.example", "c terms"})
        EXPECT_EQ(bytes.find(gone), std::string::npos) << gone;
}

TEST_F(ChromiumEraserTest, TablesAnOlderChromiumLacksAreSkipped) {
    std::string error;
    // The column visited_link_id goes with the visited_links table it points into. The segments
    // table stays while segment_usage goes, so each table has to be looked for by itself.
    ASSERT_TRUE(ExecSql(history,
                        "DROP TABLE cluster_visit_duplicates; DROP TABLE clusters_and_visits;"
                        "DROP TABLE visited_links; ALTER TABLE visits DROP COLUMN visited_link_id;"
                        "DROP TABLE segment_usage;",
                        error))
        << error;
    CEraseOutcome outcome;
    ASSERT_EQ(RemoveChromiumUrls(history, {{"2", "https://secret-b.example/page"}}, outcome), 1)
        << outcome.error;
    EXPECT_EQ(Query("SELECT id FROM urls ORDER BY id"), "1 3");
    // b's segment 1 is still erased, although the table of its usage is missing.
    EXPECT_EQ(Query("SELECT id FROM segments"), "2");
}

TEST_F(ChromiumEraserTest, AFileTheBrowserHoldsIsLeftAsItWas) {
    sqlite3* browser = nullptr;
    ASSERT_EQ(sqlite3_open(history.c_str(), &browser), SQLITE_OK);
    // Setting the locking mode takes no lock by itself; BEGIN EXCLUSIVE takes it at once, without
    // waiting for a first write.
    ASSERT_EQ(sqlite3_exec(browser, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const std::string before = ReadBytes(history);
    CEraseOutcome outcome;
    EXPECT_EQ(RemoveAllChromiumUrls(history, {}, outcome), 0);
    // The return value 0 says only that the erase failed; the reason is in failure.
    EXPECT_EQ(outcome.failure, EraseFailure::FileInUse);
    EXPECT_EQ(ReadBytes(history), before);
    // Closing the connection also rolls back the transaction left open above.
    sqlite3_close(browser);

    // Neither is a file that holds no Chromium history.
    const std::string other = dir.File("other.sqlite");
    // This is a sound SQLite database with tables of another schema. The error string of outcome
    // only serves ExecSql here.
    ASSERT_TRUE(ExecSql(other, CURRENT_SCHEMA, outcome.error));
    EXPECT_EQ(RemoveAllChromiumUrls(other, {}, outcome), 0);
    // The same outcome held FileInUse from the call before, so this also shows that each failing
    // call sets its own reason.
    EXPECT_EQ(outcome.failure, EraseFailure::NotDatabase);
}

} // namespace
