// The window itself: taps through real SDL events, resizing, going to the background and back,
// screenshots, and the input hints that keep SDL from echoing touches as clicks.
#include "WindowFixture.h"
#include "content/Game.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <SDL.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <cstring>
#include <thread>

using namespace platform;

namespace {

// Feeds hand-built SDL events to a live backend and reads the outcome from the engine's input,
// clock, preferences and components. Finger, mouse, key and window events wait in SDL's queue
// until PumpEvents, which RunFrames calls before it ticks and draws. Lifecycle events take another
// path: a filter consumes them inside the push, and components hear of them at the next pump. The
// order is therefore push, pump, then assert, with a tick in between where a touch phase is
// checked.
struct SdlBackendTest : testing_support::WindowTest {
    void LoadDemo() {
        content::RegisterScenes(engine);
        ASSERT_TRUE(engine.scenes().LoadImmediately("Demo"));
        RunFrames(2);
    }
    /// Centre of a UI object in SDL window coordinates (points from the top-left).
    Vec2 WindowPointOf(const std::string& name) {
        GameObject* o = engine.Find(name);
        // A function that returns a value cannot use gtest's ASSERT macros, so a missing object is
        // recorded as a failure here and the point falls back to the origin.
        EXPECT_NE(o, nullptr) << name;
        if (!o) return {};
        Vec2 c = o->GetComponent<RectTransform>()->ScreenRect().center();
        // ScreenRect counts y from the bottom while SDL counts from the top: in a 360 high window
        // a centre at y 60 becomes 300.
        return {c.x, float(engine.screen().height) - c.y};
    }
    Uint32 WindowId() const { return SDL_GetWindowID(backend->window()); }

    // The touch and finger ids are fixed, so a later FINGERUP belongs to the same finger as the
    // FINGERDOWN before it.
    void PushFinger(Uint32 type, Vec2 point) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.timestamp = SDL_GetTicks();
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 42;
        // SDL finger positions are fractions of the window, unlike mouse positions: x 100 in a 640
        // wide window is sent as 0.15625.
        e.tfinger.x = point.x / float(engine.screen().width);
        e.tfinger.y = point.y / float(engine.screen().height);
        e.tfinger.pressure = 1;
        e.tfinger.windowID = WindowId();
        // SDL_PushEvent returns 1 when the event is queued, 0 when a filter took it and a negative
        // number on error.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void PushMouse(Uint32 type, Vec2 point) {
        SDL_Event e{};
        e.type = type;
        e.button.timestamp = SDL_GetTicks();
        e.button.windowID = WindowId();
        // A real mouse id. Clicks that SDL makes from touches carry SDL_TOUCH_MOUSEID instead.
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = int(point.x);
        e.button.y = int(point.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    /// A lifecycle event as the system sends it; the backend's filter takes it (0: never queued).
    void PushApp(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        ASSERT_EQ(SDL_PushEvent(&e), 0) << SDL_GetError();
    }
    /// The same from another thread, as Android's UI thread sends it while the game's is elsewhere.
    void PushAppFromAnotherThread(Uint32 type) {
        // Starts as SDL's error value. The join makes it fair to read afterwards, and the
        // assertion stays outside the lambda because there it would leave just the lambda, not
        // this helper.
        int pushed = -1;
        std::thread([&] {
            SDL_Event e{};
            e.type = type;
            pushed = SDL_PushEvent(&e);
        }).join();
        ASSERT_EQ(pushed, 0) << "the filter takes it: " << SDL_GetError();
    }
    // With a null buffer SDL_PeepEvents counts the matching events and leaves them queued. The
    // range works because SDL numbers its lifecycle events consecutively.
    static int QueuedLifecycleEvents() {
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_APP_TERMINATING, SDL_APP_DIDENTERFOREGROUND);
    }
};

class PauseRecorder : public Component {
public:
    // Kept as a list, not a flag, so that a repeated or missing pause shows up as well as a wrong
    // final state.
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

}  // namespace

TEST_F(SdlBackendTest, tapping_the_demo_button_through_sdl_finger_and_mouse_events_clicks_it) {
    enum class Via { Finger, Mouse };
    for (Via via : {Via::Finger, Via::Mouse}) {
        const char* what = via == Via::Finger ? "finger" : "mouse";
        // Clearing the count and reloading the scene give the mouse pass the same start as the
        // finger pass, so exactly 1 is right for both, and a tap counted twice would fail.
        engine.prefs().DeleteKey("demo_taps");
        LoadDemo();
        Vec2 next = WindowPointOf("next");
        if (via == Via::Finger) PushFinger(SDL_FINGERDOWN, next);
        else PushMouse(SDL_MOUSEBUTTONDOWN, next);
        // Press and release are pumped in separate frames, so the button sees a held press before
        // it ends.
        RunFrames(2);
        if (via == Via::Finger) PushFinger(SDL_FINGERUP, next);
        else PushMouse(SDL_MOUSEBUTTONUP, next);
        RunFrames(3);
        EXPECT_EQ(engine.prefs().GetInt("demo_taps"), 1) << what;
        auto* second = engine.FindIncludingInactive("SecondPanel")->GetComponent<CanvasGroup>();
        EXPECT_EQ(second->alpha, 1) << what << ": the second panel shows";
    }
}

TEST_F(SdlBackendTest, sdl_is_told_not_to_echo_touches_as_clicks_or_clicks_as_touches) {
    // A hint that was never set reads as null, which EXPECT_STREQ reports as a failure.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON), "1");
}

TEST_F(SdlBackendTest, the_phone_back_key_arrives_as_the_back_key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = WindowId();
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    RunFrames(1);
    EXPECT_TRUE(engine.input().backPressed());
}

TEST_F(SdlBackendTest, going_to_the_background_stops_the_game_and_coming_back_resumes_it) {
    auto* recorder = engine.CreateObject("recorder").AddComponent<PauseRecorder>();
    // No FINGERUP ever follows, so the touch is still live when the app leaves and has to be ended
    // by the backend.
    PushFinger(SDL_FINGERDOWN, {100, 100});
    RunFrames(1);
    ASSERT_EQ(engine.input().touchCount(), 1);

    PushApp(SDL_APP_WILLENTERBACKGROUND);
    backend->PumpEvents(engine);
    EXPECT_TRUE(backend->suspended());
    EXPECT_EQ(recorder->calls, std::vector<bool>{true});
    long frames = engine.time().frameCount;
    RunFrames(3);  // the loop neither ticks nor draws while away
    EXPECT_EQ(engine.time().frameCount, frames);

    PushApp(SDL_APP_DIDENTERFOREGROUND);
    // Pumped directly, not through RunFrames, which would tick and use up the first frame after
    // the return before it could be checked.
    backend->PumpEvents(engine);
    EXPECT_FALSE(backend->suspended());
    EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false}));
    double delta = backend->FrameDelta();
    EXPECT_LT(delta, 0.1) << "the time away is not one long frame";
    engine.Tick(delta);
    // The cancelled touch is still listed for this one tick, which is how game code learns that it
    // ended.
    ASSERT_EQ(engine.input().touchCount(), 1);
    EXPECT_EQ(engine.input().GetTouch(0).phase, TouchPhase::Canceled)
        << "the finger held when leaving is cancelled, never a tap";
}

TEST_F(SdlBackendTest, resizing_the_window_resizes_the_screen_and_the_frame) {
    SDL_SetWindowSize(backend->window(), 800, 450);
    // The window system may apply a new size late, so this polls for up to 300 x 10 ms, about 3 s.
    // On a timeout the width check below fails.
    for (int i = 0; i < 300 && engine.screen().width != 800; ++i) {
        SDL_Delay(10);
        backend->PumpEvents(engine);
    }
    EXPECT_EQ(engine.screen().width, 800);
    EXPECT_EQ(engine.screen().height, 450);
    testing_support::Frame f = Capture();
    EXPECT_EQ(f.width, 800);
    EXPECT_EQ(f.height, 450);
}

TEST_F(SdlBackendTest, a_screenshot_is_a_png_of_the_frame) {
    LoadDemo();
    std::string path = dir + "shot.png";
    std::string error;
    ASSERT_TRUE(backend->Screenshot(engine, path, error)) << error;
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels gives RGBA whatever the file holds, the same layout as Frame::rgba.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // Nothing ticks between the screenshot and this capture and PNG is lossless, so the bytes must
    // match exactly.
    testing_support::Frame f = Capture();
    EXPECT_EQ(std::memcmp(pixels, f.rgba.data(), f.rgba.size()), 0) << "the file holds the frame";
    stbi_image_free(pixels);

    EXPECT_FALSE(backend->Screenshot(engine, dir + "no/such/dir/shot.png", error));
    EXPECT_NE(error.find("no/such/dir"), std::string::npos) << error;
}

TEST_F(SdlBackendTest, a_frame_reports_its_draw_calls_and_triangles_and_the_pacing_sleep_apart) {
    LoadDemo();
    // The fixture turns pacing off, so the rate must be set before the frames whose report is
    // read.
    engine.app().targetFrameRate = 4;  // a 250 ms period: the frame sleeps for most of it
    RunFrames(2);
    FrameReport r = backend->lastFrame();
    EXPECT_EQ(r.drawCalls, backend->drawCalls());
    EXPECT_GT(r.drawCalls, 0);
    EXPECT_GE(r.triangles, r.drawCalls) << "every draw call draws at least one triangle";
    EXPECT_GT(r.pacingWait, 0.0) << "the sleep is reported, so --stats can leave it out";
}

TEST_F(SdlBackendTest, a_page_or_window_hidden_and_shown_again_pauses_and_resumes_with_no_finger_left_down) {
    // A browser tab that another tab covers (an address opened in a new tab) is hidden, not minimised.
    auto* recorder = engine.CreateObject("recorder").AddComponent<PauseRecorder>();
    PushFinger(SDL_FINGERDOWN, {100, 100});
    RunFrames(1);
    ASSERT_EQ(engine.input().touchCount(), 1);

    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    e.window.event = SDL_WINDOWEVENT_HIDDEN;
    // Window events are not taken by the lifecycle filter: they are queued, hence 1 here.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    backend->PumpEvents(engine);
    EXPECT_TRUE(backend->suspended());
    EXPECT_EQ(recorder->calls, std::vector<bool>{true});

    // SDL copied the event when it was pushed, so the same struct can be altered and sent again.
    e.window.event = SDL_WINDOWEVENT_SHOWN;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    backend->PumpEvents(engine);
    EXPECT_FALSE(backend->suspended());
    EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false}));
    engine.Tick(backend->FrameDelta());
    ASSERT_EQ(engine.input().touchCount(), 1);
    EXPECT_EQ(engine.input().GetTouch(0).phase, TouchPhase::Canceled);
    // Further frames drop the cancelled touch from the list.
    RunFrames(2);
    EXPECT_EQ(engine.input().touchCount(), 0) << "a tap after coming back starts afresh";
}

TEST_F(SdlBackendTest, lifecycle_events_from_another_thread_are_taken_by_the_filter_and_acted_on_by_the_frame_loop) {
    auto* recorder = engine.CreateObject("recorder").AddComponent<PauseRecorder>();
    RunFrames(1);
    auto* sound = dynamic_cast<SdlAudioDevice*>(&engine.audio());
    ASSERT_NE(sound, nullptr) << "the fixture opens SDL's dummy audio device";
    ASSERT_EQ(SDL_GetAudioDeviceStatus(sound->deviceId()), SDL_AUDIO_PLAYING);
    PushAppFromAnotherThread(SDL_APP_WILLENTERBACKGROUND);
    // Checked before any pump, so the pause can only have come from the push on the other thread.
    EXPECT_EQ(SDL_GetAudioDeviceStatus(sound->deviceId()), SDL_AUDIO_PAUSED)
        << "sound stops at once, before the game's thread gets round to it";
    EXPECT_EQ(QueuedLifecycleEvents(), 0) << "nothing is left for the poll loop";
    EXPECT_TRUE(recorder->calls.empty()) << "components hear it on the game's own thread";
    ASSERT_TRUE(backend->PumpEvents(engine));
    EXPECT_TRUE(backend->suspended());
    EXPECT_EQ(recorder->calls, std::vector<bool>{true});
    PushAppFromAnotherThread(SDL_APP_DIDENTERFOREGROUND);
    ASSERT_TRUE(backend->PumpEvents(engine));
    EXPECT_FALSE(backend->suspended());
    EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(SDL_GetAudioDeviceStatus(sound->deviceId()), SDL_AUDIO_PLAYING);

    // Away and back while the game's thread was blocked: it still pauses once, then resumes.
    PushAppFromAnotherThread(SDL_APP_WILLENTERBACKGROUND);
    PushAppFromAnotherThread(SDL_APP_DIDENTERBACKGROUND);
    PushAppFromAnotherThread(SDL_APP_WILLENTERFOREGROUND);
    PushAppFromAnotherThread(SDL_APP_DIDENTERFOREGROUND);
    // All four events arrive between two pumps. Looking at the final state alone would show no
    // change, yet the recorder must gain one true and one false.
    EXPECT_EQ(QueuedLifecycleEvents(), 0);
    ASSERT_TRUE(backend->PumpEvents(engine));
    EXPECT_FALSE(backend->suspended());
    EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false, true, false}));

    PushAppFromAnotherThread(SDL_APP_LOWMEMORY);
    // Low memory must not end the loop: PumpEvents returns false for termination, as below.
    ASSERT_TRUE(backend->PumpEvents(engine));
    PushAppFromAnotherThread(SDL_APP_TERMINATING);
    EXPECT_FALSE(backend->PumpEvents(engine)) << "the app is ending: the loop stops and the store is closed";
}
