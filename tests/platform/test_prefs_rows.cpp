// A store file written by something other than this game (an older build, a tool, a damaged disk):
// every row that does not hold a key and a value of its kind is skipped, the rest loads.
#include "EngineFixture.h"

#include "platform/Log.h"
#include "platform/Prefs.h"

#include <sqlite3.h>

using namespace platform;
using testing_support::FreshDir;

namespace {

/// A store whose table lacks the NOT NULL constraints, filled by plain SQL.
void WriteStore(const std::string& path, const std::string& rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::string sql = "BEGIN; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value);" + rows + "COMMIT;";
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

}  // namespace

struct PrefsRowsTest : ::testing::Test {
    std::string dir = FreshDir("prefs-rows");
    std::string path = dir + "prefs.sqlite";
    Log log;
    PrefsRowsTest() { log.SetEcho(false); }
    ~PrefsRowsTest() override { std::filesystem::remove_all(dir); }
};

TEST_F(PrefsRowsTest, bad_rows_are_skipped_with_a_log_line_and_the_rest_loads) {
    WriteStore(path,
               "INSERT INTO prefs VALUES(NULL, 0, 5);"                   // no key
               "INSERT INTO prefs VALUES('total_gold', 0, 'lots');"      // an int that is no number
               "INSERT INTO prefs VALUES('Timer', 1, 'soon');"           // a float that is no number
               "INSERT INTO prefs VALUES('curr_lvl', 0, 2.5);"           // an int that is a fraction
               "INSERT INTO prefs VALUES('XpReward', 0, 99999999999);"   // beyond an int
               "INSERT INTO prefs VALUES('CurrentSeries', 7, 'rifle');"  // a kind that does not exist
               "INSERT INTO prefs VALUES('CurrentSeason', NULL, 'snow');"
               "INSERT INTO prefs VALUES('Musics', 2, NULL);"  // a text with no value
               "INSERT INTO prefs VALUES('total_cash', 0, 1500);"
               "INSERT INTO prefs VALUES('sens', 1, 0.5);"
               "INSERT INTO prefs VALUES('Sounds', 2, 'True');"
               "INSERT INTO prefs VALUES('whole', 1, 3);");

    Prefs p(path, log);

    EXPECT_TRUE(p.persistent());
    EXPECT_EQ(p.GetInt("total_cash"), 1500);
    EXPECT_FLOAT_EQ(p.GetFloat("sens"), 0.5f);
    EXPECT_EQ(p.GetString("Sounds"), "True");
    EXPECT_FLOAT_EQ(p.GetFloat("whole"), 3.0f) << "a float stored as a whole number is still a number";
    for (const char* key :
         {"total_gold", "Timer", "curr_lvl", "XpReward", "CurrentSeries", "CurrentSeason", "Musics"}) {
        EXPECT_FALSE(p.HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(std::string("'") + key + "'", LogLevel::Warning)) << key;
    }
    EXPECT_TRUE(log.Contains("row without a key", LogLevel::Warning));

    // The store stays in use: a new write lands and the next start reads it.
    p.SetInt("total_gold", 40);
    Prefs again(path, log);
    EXPECT_EQ(again.GetInt("total_gold"), 40);
    EXPECT_EQ(again.GetInt("total_cash"), 1500);
}

TEST_F(PrefsRowsTest, a_flood_of_bad_rows_is_logged_in_a_few_lines) {
    std::string rows = "INSERT INTO prefs VALUES('total_cash', 0, 7);";
    for (int i = 0; i < 500; ++i) rows += "INSERT INTO prefs VALUES('k" + std::to_string(i) + "', 9, 1);";
    WriteStore(path, rows);

    Prefs p(path, log);

    EXPECT_EQ(p.GetInt("total_cash"), 7);
    EXPECT_LT(log.entries().size(), 20u);
    EXPECT_TRUE(log.Contains("500 bad rows", LogLevel::Warning));
}
