/*
 * Tests the reader that turns the game data document into seasons, series and levels. The
 * component has the built-in catalogue loaded by the time a test body runs, and ReadingSeason
 * replaces it with the text it is given. Series and levels are then fetched by zero-based id,
 * while levelNo holds the number written in the document.
 */
#include "EngineFixture.h"

#include "data/GameDataReader.h"

using namespace game::data;
using testing_support::EngineTest;

struct GameDataReaderTest : EngineTest {
    // The engine's object owns the component, so this is a plain pointer that must not be deleted.
    GameDataReader* reader = engine.CreateObject("GameData").AddComponent<GameDataReader>();
};

TEST_F(GameDataReaderTest, the_built_in_catalogue_has_three_seasons_of_two_fourteen_level_series) {
    ASSERT_EQ(reader->AllSeason.size(), 3u);
    EXPECT_EQ(reader->AllSeason[0].Name, "Spring");
    EXPECT_EQ(reader->AllSeason[1].Name, "Snow");
    EXPECT_EQ(reader->AllSeason[2].Name, "Autumn");
    for (auto& season : reader->AllSeason) {
        ASSERT_EQ(season.listOfSeries.size(), 2u) << season.Name;
        EXPECT_EQ(season.getSeriesWithID(0).Name, "Rifle");
        EXPECT_EQ(season.getSeriesWithID(1).Name, "Shotgun");
        for (auto& series : season.listOfSeries) {
            ASSERT_EQ(series.listOfLevels.size(), 14u);
            for (int i = 0; i < 14; ++i) {
                const Levels& l = series.getLevelsWithId(i);
                // Ids count from 0 and level numbers from 1, so id 9 is level 10.
                EXPECT_EQ(l.levelNo, i + 1);
                EXPECT_GT(l.LevelTime, 0);
                EXPECT_FALSE(l.Gun.empty());
            }
        }
    }
    // The level information panel opens on spring, rifle, level 10.
    EXPECT_EQ(reader->AllSeason[0].getSeriesWithID(0).getLevelsWithId(9).levelNo, 10);
}

TEST_F(GameDataReaderTest, fields_are_matched_by_name_in_any_order_and_missing_ones_stay_empty) {
    // The first level lists its fields out of order, with an unknown one and a repeated deer; the
    // second leaves out its number. Unknown fields are passed over and missing numbers read as 0.
    reader->ReadingSeason(R"(<GameData><Seasons><Spring><List><Rifle><Levels>
        <L><xp>9</xp><number>2</number><weather>sunny</weather><unknown>x</unknown><deer>1</deer><deer>4</deer></L>
        <L><time>12.5</time><gun>MK 11</gun></L>
      </Levels></Rifle></List></Spring></Seasons></GameData>)");
    const Series& s = reader->AllSeason.at(0).getSeriesWithID(0);
    ASSERT_EQ(s.listOfLevels.size(), 2u);
    const Levels& a = s.getLevelsWithId(0);
    EXPECT_EQ(a.levelNo, 2);
    EXPECT_EQ(a.Xp, 9);
    EXPECT_EQ(a.Weather, "sunny");
    EXPECT_EQ(a.Deers, 4);  // a field given twice takes the later value
    EXPECT_EQ(a.LevelTime, 0);
    EXPECT_TRUE(a.Gun.empty());
    const Levels& b = s.getLevelsWithId(1);
    EXPECT_FLOAT_EQ(b.LevelTime, 12.5f);
    EXPECT_EQ(b.Gun, "MK 11");
    EXPECT_EQ(b.levelNo, 0);
}

TEST_F(GameDataReaderTest, a_malformed_number_ends_the_pass_and_keeps_what_was_read) {
    // Spring is complete before "x2" in Snow throws, so nothing is rolled back.
    EXPECT_THROW(reader->ReadingSeason(R"(<G><S>
        <Spring><L><Rifle><Levels><L><number>1</number></L></Levels></Rifle></L></Spring>
        <Snow><L><Rifle><Levels><L><number>x2</number></L></Levels></Rifle></L></Snow>
      </S></G>)"),
                 std::invalid_argument);
    // Snow is already in the list when its level number fails, which makes two seasons and not
    // one.
    ASSERT_EQ(reader->AllSeason.size(), 2u);
    EXPECT_EQ(reader->AllSeason[0].getSeriesWithID(0).getLevelsWithId(0).levelNo, 1);
    // An id beyond the series that were read throws, so callers can't get a reference to a missing
    // entry.
    EXPECT_THROW(reader->AllSeason[0].getSeriesWithID(3), std::out_of_range);
}
