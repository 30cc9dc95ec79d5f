// The gyroscope through SDL: readings turned from the device's axes into the screen's for each way the
// phone is held, and a desktop (the test display) reported as having none.
#include "WindowFixture.h"

#include "platform/Input.h"
#include "platform/sdl/SdlGyro.h"

#include <SDL.h>

using namespace platform;

TEST(SdlGyro, a_reading_is_turned_into_the_screens_axes_for_each_way_the_phone_is_held) {
    // The device turning about its own x (right in portrait), y (top) and z (toward the viewer) axes.
    const float aboutX[3] = {1, 0, 0}, aboutY[3] = {0, 1, 0}, aboutZ[3] = {0, 0, 1};
    struct Case {
        int orientation;
        Vec3 x, y;  ///< the screen-axis rates for aboutX and aboutY
    } cases[] = {
        {SDL_ORIENTATION_PORTRAIT, {1, 0, 0}, {0, 1, 0}},
        {SDL_ORIENTATION_PORTRAIT_FLIPPED, {-1, 0, 0}, {0, -1, 0}},
        // Right side up: the device's x axis points up the screen, its y axis to the screen's left.
        {SDL_ORIENTATION_LANDSCAPE, {0, 1, 0}, {-1, 0, 0}},
        {SDL_ORIENTATION_LANDSCAPE_FLIPPED, {0, -1, 0}, {1, 0, 0}},
        {SDL_ORIENTATION_UNKNOWN, {0, 1, 0}, {-1, 0, 0}},  // the game's usual way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        EXPECT_EQ(SdlGyro::ToScreen(aboutX, c.orientation), c.x);
        EXPECT_EQ(SdlGyro::ToScreen(aboutY, c.orientation), c.y);
        EXPECT_EQ(SdlGyro::ToScreen(aboutZ, c.orientation), Vec3(0, 0, 1)) << "a roll stays a roll";
    }
}

struct SdlGyroWindowTest : testing_support::WindowTest {};

TEST_F(SdlGyroWindowTest, a_desktop_has_no_gyroscope_and_asking_for_one_turns_nothing) {
    EXPECT_FALSE(engine.input().gyroAvailable());
    engine.input().EnableGyro(true);
    RunFrames(2);
    EXPECT_EQ(engine.input().gyroRate(), Vec3(0, 0, 0));
}
