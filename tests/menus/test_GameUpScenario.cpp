// The result screen end to end: the game binary opens the main menu after a won hunt.
#include "EngineFixture.h"
#include "RunGame.h"

#include <gtest/gtest.h>

using testing_support::FreshDir;
using testing_support::RunGame;

// Stage 2 keeps the tutorial reward out, so a wallet of 1500 cash and 100 gold ends at 1500 + 500
// + 60 = 2060 and 105.
TEST(GameUpScenario, the_menu_after_a_won_hunt_pays_the_wallet_and_deletes_the_hand_over_keys) {
    std::string dir = FreshDir("gameup");
    // A failed ASSERT returns from the test at once; the destructor removes the directory on that
    // path too.
    struct Cleanup {
        std::string d;
        ~Cleanup() { std::filesystem::remove_all(d); }
    } cleanup{dir};
    // The 90 frames last 1.5 s at this time step. That covers the half-second wait and 30 points
    // at one a frame, so the collect button is showing when it is tapped. Another 30 frames let
    // the payment and the closing finish.
    auto run = RunGame(dir,
                       "set pref int PheliDafa 2\n"
                       "set pref string GameStatus GameUp\n"
                       "set pref int CashReward 500\n"
                       "set pref int GoldReward 5\n"
                       "set pref int XpReward 30\n"
                       "set pref int LevelBonus 60\n"
                       "set pref int PlayerGameScore 250\n"
                       "frames 5\n"
                       "print text LevelRewardCash\n"
                       "frames 90\n"
                       "tap CollectButtton\n"
                       "frames 30\n"
                       "print pref total_cash\n"
                       "print pref total_gold\n"
                       "print pref curr_xp\n"
                       "print pref player_score\n"
                       "print pref GameStatus\n"
                       "print pref CashReward\n"
                       "print pref LevelBonus\n",
                       "--scene Main --seed 3 --time-step 0.0166667");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.Value("LevelRewardCash"), "500");
    EXPECT_EQ(run.Value("total_cash"), "2060");
    EXPECT_EQ(run.Value("total_gold"), "105");
    EXPECT_EQ(run.Value("curr_xp"), "30");
    EXPECT_EQ(run.Value("player_score"), "250");
    // "<absent>" tells a deleted key from one merely set to zero or emptied.
    EXPECT_EQ(run.Value("GameStatus"), "<absent>");
    EXPECT_EQ(run.Value("CashReward"), "<absent>");
    EXPECT_EQ(run.Value("LevelBonus"), "<absent>");
    std::filesystem::remove_all(dir);
}
