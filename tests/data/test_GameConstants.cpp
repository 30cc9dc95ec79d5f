/*
 * Tests the counters and flags kept in Prefs and the helpers of GameConstants that work on them.
 * Constructing a GameConstants fills in missing counters; the other helpers are static and take
 * the Prefs to use, so state passes between calls only through stored keys. Daily and lifetime
 * kills have separate keys, and a reset touches only the daily ones and the daily task flag.
 */
#include "EngineFixture.h"

#include "data/GameConstants.h"
#include "platform/Prefs.h"

using namespace game::data;
using testing_support::EngineTest;

struct GameConstantsTest : EngineTest {
    platform::Prefs& prefs = engine.prefs();
};

TEST_F(GameConstantsTest, construction_seeds_missing_counters_and_keeps_existing_ones) {
    prefs.SetInt(keys::kGameBearKills, 5);
    // The constructor does the seeding; the object isn't used afterwards.
    GameConstants seed(prefs);
    for (const char* key :
         {keys::kDailyDeerKills, keys::kDailyBearKills, keys::kDailyRhinoKills, keys::kDailyRabitKills,
          keys::kGameDeerKills, keys::kGameRhinoKills, keys::kGameRabitKills}) {
        EXPECT_TRUE(prefs.HasKey(key)) << key;
        // The default of -1 tells a stored 0 from a missing key, which would otherwise look alike.
        EXPECT_EQ(prefs.GetInt(key, -1), 0) << key;
    }
    for (const char* key : {"Daily_Fox_kills", "Game_Fox_kills"}) EXPECT_EQ(prefs.GetInt(key, -1), 0) << key;
    EXPECT_EQ(GameConstants::getGameBear(prefs), 5);
    EXPECT_FALSE(prefs.HasKey(keys::kPlayerScore));
}

TEST_F(GameConstantsTest, reset_daily_brings_the_four_day_counters_to_zero_and_leaves_lifetime_ones) {
    GameConstants::setDailyDeer(prefs, 3);
    GameConstants::setDailyRhino(prefs, 7);
    GameConstants::setDailyRabit(prefs, 1);
    // Takes no amount and adds one, so two calls make the lifetime count 2.
    GameConstants::setGameDeer(prefs);
    GameConstants::setGameDeer(prefs);
    // Raises both the daily and the lifetime fox counter; after the reset the first is 0 and the
    // second still 1.
    GameConstants::AddKill(prefs, "Fox");
    GameConstants::resetDailyPrefs(prefs);
    EXPECT_EQ(prefs.GetInt("Daily_Fox_kills"), 0);
    EXPECT_EQ(prefs.GetInt("Game_Fox_kills"), 1);
    EXPECT_EQ(GameConstants::getDailyDeer(prefs), 0);
    EXPECT_EQ(GameConstants::getDailyBear(prefs), 0);
    EXPECT_EQ(GameConstants::getDailyRhino(prefs), 0);
    EXPECT_EQ(GameConstants::getDailyRabit(prefs), 0);
    EXPECT_EQ(prefs.GetString(keys::kDailyTaskAll), values::kNotDone);
    EXPECT_EQ(GameConstants::getGameDeer(prefs), 2);
}

TEST_F(GameConstantsTest, daily_setters_add_their_argument_including_negative_ones) {
    // Despite the name the value is added to what is stored: 4 and then -1 leave 3.
    GameConstants::setDailyBear(prefs, 4);
    GameConstants::setDailyBear(prefs, -1);
    EXPECT_EQ(GameConstants::getDailyBear(prefs), 3);
    EXPECT_EQ(prefs.GetInt(keys::kDailyBearKills), 3);
}

TEST_F(GameConstantsTest, only_exactly_True_counts_as_on) {
    struct Case {
        const char* stored;
        bool on;
    };
    // Case and trailing spaces matter, so "true" and "True " are both off.
    for (Case c :
         {Case{"True", true}, Case{"true", false}, Case{"False", false}, Case{"", false}, Case{"True ", false}}) {
        prefs.SetString(keys::kSounds, c.stored);
        EXPECT_EQ(IsOn(prefs, keys::kSounds), c.on) << "'" << c.stored << "'";
    }
    prefs.DeleteKey(keys::kSounds);
    EXPECT_FALSE(IsOn(prefs, keys::kSounds));
}

TEST(GameConstantsKeys, derived_keys_follow_their_exact_patterns) {
    EXPECT_EQ(keys::GunStatusKey("MK 11"), "MK 11_status");
    // The middle part is joined on without a further separator: "timer", "_Task" and "day_1" run
    // together.
    EXPECT_EQ(keys::DailyTaskKey("timer", "day_1"), "timer_Taskday_1");
    EXPECT_EQ(keys::AchievementKey("deer"), "deer_Achi");
    EXPECT_EQ(keys::VersionKey("Tasks"), "Tasks_version");
}
