// A deer hunted through the game binary as a player would: drag onto it, raise the scope, fire.
#include "EngineFixture.h"
#include "RunGame.h"

#include <filesystem>

using testing_support::FreshDir;
using testing_support::RunGame;

namespace {

const char* kRiflePlayer =
    "set pref int PheliDafa 2\n"
    "set pref string CurrentSeries rifle\n"
    "set pref int CurrentRifleLevel 1\n"
    "set pref string \"MK 11_status\" purchased\n"
    "set pref string current_rifle \"MK 11\"\n"
    "set pref string Sounds True\n";

}  // namespace

struct AimScript : ::testing::Test {
    std::string dir = FreshDir("aim-script");
    ~AimScript() override { std::filesystem::remove_all(dir); }
};

TEST_F(AimScript, a_deer_aimed_at_through_the_scope_and_shot_in_the_head_is_booked) {
    auto setup = RunGame(dir, kRiflePlayer, "--scene Demo");
    ASSERT_EQ(setup.status, 0) << setup.out;
    auto run = RunGame(dir,
                       "wait 2\n"
                       "print count Deer\n"
                       "aim Deer head\n"
                       "tap SCOPE\n"
                       "wait 1\n"
                       "aim Deer head\n"  // again through the scope, on the deer as it is now
                       "tap FIRE\n"
                       "wait 1\n"
                       "print count Deer\n"
                       "print pref Game_Deer_kills\n"
                       "print pref Daily_Deer_kills\n"
                       "print text targetText\n"
                       "print text hitText\n"
                       "print pref PlayerGameScore\n",
                       "--scene GamePlay --seed 3");
    EXPECT_EQ(run.status, 0) << run.out;
    // Level 1: two deer.
    EXPECT_NE(run.out.find("Deer=2\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.Value("Deer"), "1");
    EXPECT_EQ(run.Value("Game_Deer_kills"), "1");
    EXPECT_EQ(run.Value("Daily_Deer_kills"), "1");
    EXPECT_EQ(run.Value("targetText"), "1");
    EXPECT_EQ(run.Value("hitText"), "Head Shot");
    // Five-fold for a head shot: a deer's 10 points or a stag's 15.
    std::string score = run.Value("PlayerGameScore");
    EXPECT_TRUE(score == "50" || score == "75") << score;
}

TEST_F(AimScript, aim_reports_what_it_cannot_do) {
    auto setup = RunGame(dir, kRiflePlayer, "--scene Demo");
    ASSERT_EQ(setup.status, 0) << setup.out;
    auto hunt = RunGame(dir, "frames 5\naim Unicorn\naim Deer tail\n", "--scene GamePlay");
    EXPECT_EQ(hunt.status, 1);
    EXPECT_NE(hunt.out.find("error: line 2: aim: no live object tagged 'Unicorn'"), std::string::npos) << hunt.out;
    EXPECT_NE(hunt.out.find("error: line 3: aim: expected"), std::string::npos) << hunt.out;
    auto menu = RunGame(dir, "aim Deer\n", "--scene Demo");
    EXPECT_EQ(menu.status, 1);
    EXPECT_NE(menu.out.find("aim: no view to turn"), std::string::npos) << menu.out;
}
