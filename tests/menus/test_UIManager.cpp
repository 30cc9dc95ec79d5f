// The level information panel: the series, level, objective, rewards and counts of the level chosen,
// from the game-data catalogue, on a bare panel with its texts.
#include "EngineFixture.h"

#include "data/GameDataReader.h"
#include "menus/UIManager.h"

#include "platform/Prefs.h"
#include "platform/ui/Graphic.h"

#include <map>
#include <string>

using namespace platform;

namespace {

// Builds the panel by hand, without a scene. The tests read each text by its field's name through
// `texts`, which Build fills, so Build comes first.
struct LevelInfoTest : testing_support::EngineTest {
    game::menus::UIManager* info = nullptr;
    std::map<std::string, Text*> texts;

    void Build(bool withCatalogue = true) {
        Engine::BuildScope scope(engine);
        if (withCatalogue) engine.CreateObject("GameData").AddComponent<game::data::GameDataReader>();
        GameObject& panel = engine.CreateObject("LevelInfo");
        info = panel.AddComponent<game::menus::UIManager>();
        // The two arrays are paired by index: fields[4] is WEATHER and gets the child named
        // names[4]. A new text goes to the same place in both, since the loop is bounded by
        // `names` alone.
        platform::Ref<Text>* fields[] = {&info->SEASON,  &info->SERIES,     &info->LEVEL, &info->OBJECTIVE,
                                         &info->WEATHER, &info->LEVEL_TIME, &info->GOLD,  &info->CASH,
                                         &info->XP,      &info->GUN,        &info->DEER,  &info->BEAR,
                                         &info->RABIT,   &info->RHINO};
        const char* names[] = {"SEASON", "SERIES", "LEVEL", "OBJECTIVE", "WEATHER", "LEVEL_TIME", "GOLD",
                               "CASH",   "XP",     "GUN",   "DEER",      "BEAR",    "RABIT",      "RHINO"};
        for (size_t i = 0; i < std::size(names); ++i) {
            *fields[i] = panel.AddChild(names[i]).AddComponent<Text>();
            texts[names[i]] = fields[i]->get();
        }
    }
    // An unknown name, or a call before Build, throws from at() and fails the test, where
    // operator[] would add a null pointer.
    std::string T(const std::string& n) { return texts.at(n)->text; }
};

}  // namespace

TEST_F(LevelInfoTest, starts_on_level_ten_of_the_spring_sniper_series) {
    Build();
    Step(1);
    auto* reader = engine.FindObjectOfType<game::data::GameDataReader>();
    // Ids count from zero and level numbers from one, so id 9 is level 10. The assertion below
    // holds that premise before the texts are compared.
    const game::data::Levels& ten = reader->AllSeason.at(0).getSeriesWithID(0).getLevelsWithId(9);
    ASSERT_EQ(ten.levelNo, 10);
    EXPECT_EQ(T("SEASON"), "Spring");
    EXPECT_EQ(T("SERIES"), "Rifle");
    EXPECT_EQ(T("LEVEL"), "10");
    EXPECT_EQ(T("OBJECTIVE"), ten.Objective);
    EXPECT_EQ(T("GOLD"), std::to_string(ten.GoldReward));
    EXPECT_EQ(T("CASH"), std::to_string(ten.CashReward));
    EXPECT_EQ(T("GUN"), ten.Gun);
    EXPECT_EQ(T("DEER"), std::to_string(ten.Deers));
    EXPECT_EQ(T("LEVEL_TIME"), game::menus::UIManager::TimeText(ten.LevelTime));
}

TEST_F(LevelInfoTest, an_entry_not_in_the_catalogue_changes_only_the_names) {
    Build();
    Step(1);
    // Level ten was drawn by the step above; its objective is what the failed lookups must leave
    // in place.
    std::string objective = T("OBJECTIVE");
    // Each entry misses on a different part: the season, then the series, then the level.
    for (auto [season, series, level] :
         {std::tuple{"Winter", "Rifle", 1}, std::tuple{"Spring", "Bow", 1}, std::tuple{"Spring", "Rifle", 99}}) {
        info->DrawUI(season, series, level);
        EXPECT_EQ(T("SEASON"), season);
        EXPECT_EQ(T("SERIES"), series);
        // Still "10" after asking for 1 or 99: the level text is taken from a found entry, not
        // from the argument.
        EXPECT_EQ(T("LEVEL"), "10");
        EXPECT_EQ(T("OBJECTIVE"), objective);
    }
}

TEST_F(LevelInfoTest, without_a_catalogue_only_the_names_are_drawn) {
    Build(false);
    Step(1);
    EXPECT_EQ(T("SEASON"), "Spring");
    // With no entry to read, the level text stays empty while the season's name is still written.
    EXPECT_EQ(T("LEVEL"), "");
}

// Whole numbers carry no ".0", and a fraction keeps just the digits it needs.
TEST(LevelInfoTime, the_level_time_is_written_in_its_shortest_decimal_form) {
    EXPECT_EQ(game::menus::UIManager::TimeText(150), "150");
    EXPECT_EQ(game::menus::UIManager::TimeText(92.5f), "92.5");
    EXPECT_EQ(game::menus::UIManager::TimeText(0), "0");
}
