// SDL events into engine input, without a window: events are built by hand as SDL would deliver them.
#include "platform/Input.h"
#include "platform/sdl/SdlInput.h"

#include <gtest/gtest.h>

using platform::Input;
using platform::SdlInput;
using platform::TouchPhase;
using platform::Vec2;

namespace {

// Feeds hand-built SDL events to the translator, which passes them into the engine's input, and
// checks the touches, keys and axes that come out. Events only collect when fed; BeginFrame turns
// them into the state of the next frame, so each check follows a Feed and a BeginFrame. An ended
// touch is listed for one more frame and then dropped, which is why some tests begin two frames
// before they go on.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    // Derived from the type, so the two fields cannot disagree.
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

struct SdlInputTest : ::testing::Test {
    SdlInput sdl;
    Input input;
    // Window size in points, then drawable size in pixels. Equal sizes make one point one pixel,
    // so the expected values below need no scaling.
    void SetUp() override { sdl.SetSurface(640, 360, 640, 360); }
    // True means the event was recognised, not that it changed anything: the echoed events below
    // return true as well and add no touch.
    void Feed(const SDL_Event& e) { EXPECT_TRUE(sdl.Handle(e, input)); }
};

}  // namespace

TEST(SdlInputKeys, keys_are_named_in_lower_case_and_the_phone_back_key_is_escape) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    } cases[] = {
        {SDLK_ESCAPE, "escape"},
        {SDLK_AC_BACK, "escape"},
        {SDLK_SPACE, "space"},
        {SDLK_a, "a"},
        {SDLK_w, "w"},
        {SDLK_1, "1"},
        {SDLK_LSHIFT, "left shift"},
        {SDLK_LCTRL, "left ctrl"},
        {SDLK_UP, "up"},
        {SDLK_RETURN, "return"},
    };
    for (const auto& c : cases) EXPECT_EQ(SdlInput::KeyName(c.key), c.name) << c.key;
}

TEST_F(SdlInputTest, fingers_become_touches_in_pixels_from_the_bottom_left_tracked_by_finger_id) {
    Feed(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f));
    Feed(Finger(SDL_FINGERDOWN, 2002, 0.75f, 0.5f));
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    const auto& a = input.GetTouch(0);
    const auto& b = input.GetTouch(1);
    EXPECT_EQ(a.phase, TouchPhase::Began);
    // 0.25 of 640 pixels is 160.
    EXPECT_FLOAT_EQ(a.position.x, 160);
    EXPECT_FLOAT_EQ(a.position.y, 270);  // a quarter down from the top is three quarters up
    EXPECT_FLOAT_EQ(b.position.x, 480);
    EXPECT_FLOAT_EQ(b.position.y, 180);
    EXPECT_NE(a.fingerId, b.fingerId);
    // Kept as plain values, because the next BeginFrame changes the touches that a and b were read
    // from.
    int idA = a.fingerId, idB = b.fingerId;

    Feed(Finger(SDL_FINGERMOTION, 2002, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERUP, 1001, 0.25f, 0.25f));
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    // Matched by id, so the test does not depend on the order of the list.
    for (const auto& t : input.touches()) {
        if (t.fingerId == idA) {
            EXPECT_EQ(t.phase, TouchPhase::Ended);
        }
        if (t.fingerId == idB) {
            EXPECT_EQ(t.phase, TouchPhase::Moved);
            // From 0.75 to 0.5 of 640 is 480 to 320, a move of -160.
            EXPECT_FLOAT_EQ(t.deltaPosition.x, -160);
        }
    }
    // The lifted finger is gone now, and the other keeps its id although it may have moved to
    // another index.
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, idB);
}

TEST_F(SdlInputTest, left_mouse_button_is_a_touch_when_no_finger_is_down) {
    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 60));
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 100);
    // 60 points down from the top of 360 is 300 up from the bottom.
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 300);
    EXPECT_TRUE(input.GetButton("Fire1"));  // the button is also "mouse 0"

    SDL_Event drag{};
    drag.type = SDL_MOUSEMOTION;
    drag.motion.x = 110;
    drag.motion.y = 50;
    drag.motion.xrel = 10;
    // SDL's y grows downward, so -10 is a move up: the position goes from 300 to 310.
    drag.motion.yrel = -10;
    drag.motion.state = SDL_BUTTON_LMASK;
    Feed(drag);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 310);
    EXPECT_GT(input.GetAxis("Mouse Y"), 0);  // moving up the screen is positive

    Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 50));
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(input.GetButton("Fire1"));
}

TEST_F(SdlInputTest, nothing_is_handled_twice_when_sdl_echoes_touch_as_mouse_or_mouse_as_touch) {
    // A finger with SDL's mouse echo of it, then a click with SDL's touch echo of it.
    Feed(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    // SDL_TOUCH_MOUSEID marks a mouse event made from a touch. It must add neither a second touch
    // nor a held "mouse 0".
    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 180, SDL_TOUCH_MOUSEID));
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_FALSE(input.GetKey("mouse 0"));
    Feed(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 320, 180, SDL_TOUCH_MOUSEID));
    // The first frame reports the touch as ended, the second removes it.
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);

    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 180));
    // The reverse case: SDL_MOUSE_TOUCHID marks a finger made from the mouse, so the one touch
    // left is the click's own.
    Feed(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(SdlInputTest, the_mouse_is_not_a_finger_while_a_real_finger_is_down) {
    Feed(Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f));
    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 180));
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    // 0.1 of 640 is 64, the finger's place; the mouse would have given 320.
    EXPECT_NEAR(input.GetTouch(0).position.x, 64, 0.01);
}

TEST_F(SdlInputTest, a_high_dpi_window_maps_points_to_drawable_pixels) {
    sdl.SetSurface(640, 360, 1280, 720);
    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 90));
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    // Two pixels to a point: x is 320 * 2 = 640, and y is 720 - 90 * 2 = 540.
    EXPECT_EQ(input.GetTouch(0).position, Vec2(640, 540));
    EXPECT_EQ(input.mousePosition(), Vec2(640, 540));
    // The mouse's touch has to end and leave the list first, or it would be counted along with the
    // finger below.
    Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 320, 90));
    input.BeginFrame();
    input.BeginFrame();

    Feed(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f));  // fingers are fractions of the window either way
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    // 0.5 of 1280 is 640, and 720 - 0.25 * 720 is 540, the same spot as the click.
    EXPECT_EQ(input.GetTouch(0).position, Vec2(640, 540));
}

TEST_F(SdlInputTest, key_repeats_are_not_presses_and_releases_end_the_hold) {
    Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    input.BeginFrame();
    EXPECT_TRUE(input.backPressed());
    // A repeat of 1 is the system's auto-repeat: it keeps the key held without counting as another
    // press.
    Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1));
    input.BeginFrame();
    EXPECT_FALSE(input.backPressed());
    EXPECT_TRUE(input.GetKey("escape"));
    Feed(Key(SDL_KEYUP, SDLK_ESCAPE));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp("escape"));
    EXPECT_FALSE(input.GetKey("escape"));
}

TEST_F(SdlInputTest, wheel_scrolls_and_releasing_everything_cancels_held_touches) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Feed(wheel);
    Feed(Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
    input.BeginFrame();
    EXPECT_GT(input.GetAxis("Mouse ScrollWheel"), 0);
    ASSERT_EQ(input.touchCount(), 1);

    // The translator forgets its fingers at once, but the engine shows the cancellation only from
    // the next BeginFrame.
    sdl.ReleaseAll(input);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(sdl.activeTouches(), 0);
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    // Window events are not input, so Handle returns false and leaves them to the caller.
    EXPECT_FALSE(sdl.Handle(other, input));
}
