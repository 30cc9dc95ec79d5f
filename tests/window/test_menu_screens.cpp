// The main menu drawn in a real window: each panel shows its own art and buttons where the layout
// puts them, the header's texts are drawn, and a dialog dims what is under it.
#include "WindowFixture.h"

#include "content/Game.h"
#include "content/menu/SettingsLayout.h"
#include "menus/GameController.h"
#include "menus/LevelSelection.h"
#include "menus/PopUp.h"
#include "stores/InappStore.h"

#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

using namespace platform;
using testing_support::Frame;

namespace {

bool Greenish(Frame::Rgb c) { return c.g > c.r + 30 && c.g > c.b + 30; }
bool Orangeish(Frame::Rgb c) { return c.r > 150 && c.r > c.g + 30 && c.g > c.b + 30; }

struct MenuScreensTest : testing_support::WindowTest {
    game::menus::GameController* gc = nullptr;

    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto& prefs = engine.prefs();
        prefs.SetInt("PheliDafa", 2);
        prefs.SetInt("curr_xp", 10);
        prefs.SetString("MK 11_status", "purchased");
        prefs.SetString("current_rifle", "MK 11");
        content::RegisterScenes(engine);
        ASSERT_TRUE(engine.scenes().LoadImmediately("Main"));
        RunFrames(3);
        gc = engine.FindObjectOfType<game::menus::GameController>();
        ASSERT_NE(gc, nullptr);
    }
    Frame Show(const std::string& panel) {
        gc->OpenMenu(panel);
        RunFrames(2);
        return Capture();
    }
    /// The frame pixel at a point of the 1280 x 720 canvas given from its bottom-left.
    static Frame::Rgb At(const Frame& f, float x, float y) {
        float k = float(f.width) / 1280.0f;
        return f.At(std::min(f.width - 1, int(x * k)), std::min(f.height - 1, int((720 - y) * k)));
    }
    /// Pixels satisfying `test` in a canvas box (centre, size) given from the canvas's bottom-left.
    template <class F>
    static int Count(const Frame& f, Vec2 centre, Vec2 size, F test) {
        float k = float(f.width) / 1280.0f;
        int x0 = int((centre.x - size.x / 2) * k), x1 = int((centre.x + size.x / 2) * k);
        int y0 = int((720 - centre.y - size.y / 2) * k), y1 = int((720 - centre.y + size.y / 2) * k);
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(f.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(f.width, x1); ++x) n += test(f.At(x, y)) ? 1 : 0;
        return n;
    }
    static int Bright(const Frame& f, Vec2 centre, Vec2 size, int level = 170) {
        return Count(f, centre, size, [level](Frame::Rgb c) { return Frame::Brightness(c) > level; });
    }
    static double MeanBrightness(const Frame& f, Vec2 centre, Vec2 size) {
        double sum = 0;
        int n = Count(f, centre, size, [&sum](Frame::Rgb c) {
            sum += Frame::Brightness(c);
            return true;
        });
        return n ? sum / n : 0;
    }
};

// Panels sit below the 84-unit header: a panel's centre is 318 units above the bottom.
constexpr float kPanelCentreY = 318;

TEST_F(MenuScreensTest, the_main_menu_shows_its_header_and_a_green_play_button) {
    Frame f = Show("MainMenu");
    // The face of PLAY, left of its label.
    EXPECT_TRUE(Greenish(At(f, 460, kPanelCentreY + 24))) << At(f, 460, kPanelCentreY + 24);
    // The header's balances are drawn in light ink.
    EXPECT_GT(Bright(f, {1280 - 426 - 75, 678}, {150, 50}), 20) << "cash";
    // The title is drawn.
    EXPECT_GT(Count(f, {640, kPanelCentreY + 196}, {500, 100}, Orangeish), 100);
}

TEST_F(MenuScreensTest, the_season_panel_shows_the_chosen_seasons_picture) {
    Frame autumn = Show("MissionSelection");
    Vec2 picture{640 + 170, kPanelCentreY + 60}, size{500, 280};
    double autumnLight = MeanBrightness(autumn, picture, size);
    auto* seasons = engine.FindObjectOfType<game::menus::LevelSelection>();
    ASSERT_NE(seasons, nullptr);
    seasons->selectSeason("snow");
    RunFrames(2);
    Frame snow = Capture();
    EXPECT_GT(MeanBrightness(snow, picture, size), autumnLight + 40) << "the snow picture is far lighter";
    // The conditions below it are drawn.
    EXPECT_GT(Bright(snow, {640 + 170 - 213, kPanelCentreY - 168}, {140, 48}), 20);
}

TEST_F(MenuScreensTest, the_series_and_gun_store_panels_show_a_gun_and_their_play_buttons) {
    for (const char* panel : {"LevelSelection", "GunStore"}) {
        SCOPED_TRACE(panel);
        Frame f = Show(panel);
        // PLAY at the bottom right.
        EXPECT_TRUE(Greenish(At(f, 1280 - 24 - 240, 24 + 20))) << At(f, 1280 - 24 - 240, 24 + 20);
        // A gun picture: light metal on the dark card.
        Vec2 gun =
            std::string(panel) == "GunStore" ? Vec2{640, kPanelCentreY + 80} : Vec2{640 - 250, kPanelCentreY + 60};
        EXPECT_GT(Bright(f, gun, {400, 150}, 90), 300);
    }
}

TEST_F(MenuScreensTest, the_currency_store_shows_three_packs_with_their_video_buttons) {
    Frame f = Show("GameStore");
    for (float x : {-340.0f, 0.0f, 340.0f}) {
        // The orange face of "WATCH VIDEO" at the bottom of each card, above its label.
        Vec2 button{640 + x, kPanelCentreY - 50 - 150 + 14 + 31 + 20};
        EXPECT_TRUE(Orangeish(At(f, button.x, button.y))) << x << ": " << At(f, button.x, button.y);
    }
}

TEST_F(MenuScreensTest, the_settings_panel_shows_sound_camera_and_control_options_with_their_marks) {
    Frame f = Show("Settings");
    SaveIfAsked(f, "settings-panel");
    auto* pages = engine.FindObjectOfType<content::menu::SettingsPages>();
    ASSERT_NE(pages, nullptr);
    // Check boxes: light, with the green mark inside exactly where the option is on (the defaults).
    struct Mark {
        const char* page;
        const char* name;
        bool on;
    };
    const Mark toggles[] = {{"SoundPage", "Sounds", true},
                            {"SoundPage", "Musics", true},
                            {"SoundPage", "BulletCamera", true},
                            {"SoundPage", "BulletCameraShots_finishing", true},
                            {"SoundPage", "BulletCameraShots_head", false},
                            {"ControlsPage", "LeftHanded", false},
                            {"ControlsPage", "FireOnRelease", false},
                            {"ControlsPage", "Gyro", false},
                            {"GamePage", "Analytics", true}};
    float toCanvas = 1280.0f / float(engine.screen().width);
    for (const Mark& t : toggles) {
        SCOPED_TRACE(t.name);
        if (pages->shown() != t.page) {
            pages->Show(t.page);
            RunFrames(2);
            f = Capture();
        }
        GameObject* box = engine.Find(std::string(t.name) + "Box");
        ASSERT_NE(box, nullptr);
        Rect r = box->GetComponent<RectTransform>()->ScreenRect();
        Vec2 centre = r.center() * toCanvas;
        int green = Count(f, centre, Vec2{r.width, r.height} * toCanvas * 0.6f, Greenish);
        if (t.on) EXPECT_GT(green, 20);
        else EXPECT_EQ(green, 0);
    }
}

TEST_F(MenuScreensTest, a_settings_slider_shows_its_handle_where_its_value_is) {
    Show("Settings");
    auto* volume = engine.Find("MusicVolume")->GetComponent<Slider>();
    ASSERT_NE(volume, nullptr);
    float toCanvas = 1280.0f / float(engine.screen().width);
    Rect track = volume->gameObject().GetComponent<RectTransform>()->ScreenRect();
    auto knobAt = [&](float t) {
        volume->SetValue(t);
        RunFrames(2);
        Frame f = Capture();
        // The light knob stands above the thin track: look just over the track, where only the knob is.
        Vec2 at{(track.x + track.width * t) * toCanvas, track.center().y * toCanvas + 13};
        return Bright(f, at, {16, 8}, 150);
    };
    EXPECT_GT(knobAt(0.25f), 10) << "the knob at a quarter";
    EXPECT_GT(knobAt(0.75f), 10) << "the knob at three quarters";
    Frame f = Capture();
    Vec2 quarter{(track.x + track.width * 0.25f) * toCanvas, track.center().y * toCanvas + 13};
    EXPECT_LT(Bright(f, quarter, {16, 8}, 150), 2) << "and no longer at a quarter";
}

TEST_F(MenuScreensTest, a_dialog_dims_the_menu_under_it) {
    // With a developer page to open, the more-games widget offers its button without a catalogue.
    engine.settings().Set("store.developer_page", "https://store.example/dev/maker");
    Frame before = Show("MainMenu");
    double light = MeanBrightness(before, {640, 200}, {1200, 200});
    game::menus::PopUp::Create(*gc, "Exit", "Exit", "Do you want to exit?", "Yes", "quit");
    RunFrames(2);
    Frame after = Capture();
    EXPECT_LT(MeanBrightness(after, {100, 650}, {150, 100}), MeanBrightness(before, {100, 650}, {150, 100}) - 5);
    EXPECT_NE(MeanBrightness(after, {640, 200}, {1200, 200}), light);
    // The header and the more-games widget are dimmed too: the balances' white digits go grey.
    EXPECT_LT(MeanBrightness(after, {745, 720 - 42}, {90, 30}), MeanBrightness(before, {745, 720 - 42}, {90, 30}) - 20);
    EXPECT_LT(MeanBrightness(after, {1180, 720 - 475}, {150, 40}),
              MeanBrightness(before, {1180, 720 - 475}, {150, 40}) - 20);
    // The dialog's title is drawn in the accent colour.
    EXPECT_GT(Count(after, {640, 360 + 220 - 24 - 30}, {300, 60}, Orangeish), 50);
}

}  // namespace
