// The hunt while the bullet camera films: its clock holds.
#include "HuntedWeaponsFixture.h"
#include "bulletcam/ActionCameraFixture.h"

using namespace platform;

using HuntFilmTest = bulletcam_test::ActionCameraFixture<weapons_test::HuntedWeaponsTest>;

TEST_F(HuntFilmTest, the_hunt_clock_stands_still_while_it_plays_and_runs_again_after) {
    MakeCamera();
    // Marks the coming shot as the one that finishes the level, which gives the camera a reason to
    // film it.
    finishing = true;
    Hunt();
    float before = c->hud.time;
    Shoot(100, false, 100);
    ASSERT_TRUE(action->playing());
    float during = c->hud.time;
    EXPECT_NEAR(during, before, 0.25f) << "only the bullet's own flight of 100 m";
    StepSeconds(1.5);
    // The comparison is exact: while the film plays not even one frame may be taken off the clock.
    // Counting resumes only after the view has been given back.
    EXPECT_EQ(c->hud.time, during);
    RunUntilDone(10);
    ExpectViewGivenBack();
    float after = c->hud.time;
    StepSeconds(1);
    EXPECT_NEAR(c->hud.time, after - 1, 0.05f);
}
