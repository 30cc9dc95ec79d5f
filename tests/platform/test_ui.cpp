/*
 * Drives the UI with queued touches and engine steps, and checks where rects land, which control
 * takes a touch and what its listeners hear. A typical test builds controls under the fixture's
 * canvas, hooks counters to their events, taps at positions read from the controls' screen rects
 * and then compares the counters. Queued input has no effect until the engine steps, whereas a
 * rect read after a change of screen size or insets already follows it. Among overlapping controls
 * of one canvas, the one made later lies on top.
 */
#include "EngineFixture.h"

#include "platform/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

using namespace platform;
using testing_support::EngineTest;

struct UiTest : EngineTest {
    // Members are initialised in the order they are declared, so the canvas has to stay above the
    // root that is taken from it.
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    GameObject& root = canvas.gameObject();

    // The down and the up are handled in steps of their own, so a control is pressed in one frame
    // and released in the next. Any click has been reported by the time this returns. The finger
    // number ties the up to its down.
    void Tap(Vec2 p, int finger = 1) {
        engine.input().QueueTouchDown(finger, p);
        Step();
        engine.input().QueueTouchUp(finger, p);
        Step();
    }
    // The rect is read at each call, so the point is right even after the screen or its insets
    // have changed. The component's object must have a RectTransform.
    static Vec2 Centre(Component& c) { return c.gameObject().GetComponent<RectTransform>()->ScreenRect().center(); }
};

TEST_F(UiTest, rects_follow_anchors_pivot_and_the_canvas_scale) {
    auto& o = ui::MakeRect(root, "corner", {1, 1}, {0, 0}, {100, 50});
    Rect r = ui::RectOf(o).ScreenRect();
    // Screen y grows upward: the anchor {1, 1} is the top-right corner, and the rect hangs inward
    // from it, starting at x 1180 and y 670.
    EXPECT_EQ(r, (Rect{1280 - 100, 720 - 50, 100, 50}));
    engine.screen() = {2560, 1440, 320, {}};
    r = ui::RectOf(o).ScreenRect();
    // At 1440 pixels of height a canvas unit is 1440 / 720 = 2 pixels, so the 100 x 50 rect
    // doubles while its corner stays at the screen's.
    EXPECT_EQ(r, (Rect{2560 - 200, 1440 - 100, 200, 100})) << "canvas scales with the screen height";
    auto& panel = ui::MakePanel(root, "panel");
    // The margins are left, bottom, right and top: the rect starts at (10, 20) and loses 10 + 30
    // of the width and 20 + 40 of the height, leaving 1240 x 660.
    ui::RectOf(panel.gameObject()).Stretch(10, 20, 30, 40);
    engine.screen() = {1280, 720, 160, {}};
    EXPECT_EQ(ui::RectOf(panel.gameObject()).ScreenRect(), (Rect{10, 20, 1280 - 40, 720 - 60}));
}

// A notch or the system's bars take the edges: the canvas and every rect in it keep inside what is
// left, scaled to it; a canvas that covers the insets (a scope's mask) and insets too large to be
// true take the whole screen.
TEST_F(UiTest, canvases_keep_inside_the_safe_insets_unless_they_cover_them) {
    auto& corner = ui::MakeRect(root, "corner", {1, 1}, {0, 0}, {100, 50});
    auto& tap = ui::MakeButton(root, "tap", "Tap", {0, 0}, {50, 25}, {100, 50});
    int taps = 0;
    tap.onClick.AddListener([&] { ++taps; });
    Canvas& mask = ui::MakeCanvas(engine, "Mask");
    // The mask's corner rect is the control of the experiment: it must read the same in each case
    // below, while the other canvas moves.
    mask.coversInsets = true;
    auto& maskCorner = ui::MakeRect(mask.gameObject(), "maskCorner", {1, 1}, {0, 0}, {100, 50});
    struct Case {
        Insets insets;
        Rect corner;
    };
    // Insets are given as left, bottom, right, top. In the third case 36 pixels at the top leave
    // 720 - 36 = 684, so a unit is 684 / 720 = 0.95 pixels and the 100 x 50 rect becomes 95 x
    // 47.5, hanging from y 684.
    const Case cases[] = {
        {{}, {1180, 670, 100, 50}},
        // 90 px a side and 72 at the bottom: 1100 x 648 left, so 0.9 pixels a canvas unit.
        {{90, 72, 90, 0}, {1190 - 90, 720 - 45, 90, 45}},
        {{0, 0, 0, 36}, {1280 - 95, 684 - 47.5f, 95, 47.5f}},
        {{700, 0, 0, 0}, {1180, 670, 100, 50}},  // more than half the width: ignored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.insets.left + c.insets.bottom + c.insets.top);
        engine.screen().safeInsets = c.insets;
        Rect r = ui::RectOf(corner).ScreenRect();
        EXPECT_NEAR(r.x, c.corner.x, 0.01f);
        EXPECT_NEAR(r.y, c.corner.y, 0.01f);
        EXPECT_NEAR(r.width, c.corner.width, 0.01f);
        EXPECT_NEAR(r.height, c.corner.height, 0.01f);
        EXPECT_EQ(ui::RectOf(maskCorner).ScreenRect(), (Rect{1180, 670, 100, 50}));
        int before = taps;
        Tap(Centre(tap));
        EXPECT_EQ(taps, before + 1) << "a tap lands where the button is drawn";
    }
}

// A control drawn smaller than a fingertip is pressed from around it: the nearest of those whose
// grown area holds the touch, never one under a panel and never instead of the control right under the
// finger; at an edge the area grows inward. 96 canvas units are 96 pixels on this 720-pixel screen.
TEST_F(UiTest, small_controls_are_pressed_from_a_fingertip_around_them) {
    int left = 0, right = 0, corner = 0;
    // On this screen a covers x 590 to 630 and b x 650 to 690, both y 340 to 380; c covers x 1230
    // to 1270 and y 670 to 710.
    auto& a = ui::MakeButton(root, "a", "A", {0.5f, 0.5f}, {-30, 0}, {40, 40});
    auto& b = ui::MakeButton(root, "b", "B", {0.5f, 0.5f}, {30, 0}, {40, 40});
    auto& c = ui::MakeButton(root, "c", "C", {1, 1}, {-10, -10}, {40, 40});
    a.onClick.AddListener([&] { ++left; });
    b.onClick.AddListener([&] { ++right; });
    c.onClick.AddListener([&] { ++corner; });
    Vec2 mid{640, 360};
    Tap(mid + Vec2{-75, 0});   // 25 beyond a's left edge, inside its 96-unit area
    // The point (638, 390) is 8 right of a and 10 above it, about 12.8 away; b is 12 and 10 off,
    // about 15.6. Both grown areas hold the point, so the distance decides.
    Tap(mid + Vec2{-2, 30});   // between the two, nearer a
    Tap(mid + Vec2{5, -35});   // nearer b
    Tap(mid + Vec2{-120, 0});  // beyond every area
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 1);
    auto& events = engine.Service<EventSystem>();
    // Isolated in the corner: the full 96 units, inward from the edges.
    EXPECT_EQ(events.TouchExtent(c), Vec2(96, 96));
    // An area merely centred on c would begin at x 1202 and y 642 and miss the point (1190, 640).
    // Pushed inward from the screen's edges it covers x 1184 to 1280 and y 624 to 720, and holds
    // it.
    Tap({1280 - 90, 720 - 80});  // 40 left of c and 30 below it
    EXPECT_EQ(corner, 1);
    // The two neighbours share what lies between them; across, each reaches 96.
    Vec2 ea = events.TouchExtent(a);
    // From a's centre at x 610 the area reaches the full 48 to the left, but to the right only the
    // 30 up to x 640, halfway to b.
    EXPECT_NEAR(ea.x, 48 + 30, 0.5f);
    EXPECT_NEAR(ea.y, 96, 0.5f);

    // A panel over them takes the touches around them too; a bigger button right under the finger
    // beats a small one that is nearer.
    auto& panel = ui::MakePanel(root, "panel", {0, 0, 0, 0.5f});
    // This is the same point that counted for a in the first tap, so the panel is the only thing
    // that changed.
    Tap(mid + Vec2{-75, 0});
    EXPECT_EQ(left, 2) << "the panel is under the finger and above the button";
    EXPECT_EQ(events.TouchExtent(a), Vec2(0, 0));
    // With the panel still up, a would be out of reach anyway, and the last tap would say nothing
    // about the choice between a and the wide button.
    panel.gameObject().SetActive(false);
    int big = 0;
    auto& wide = ui::MakeButton(root, "wide", "Wide", {0.5f, 0.5f}, {0, -70}, {300, 60});
    wide.onClick.AddListener([&] { ++big; });
    // The point (610, 319) lies in a's grown area, y 312 to 408, but also within the wide button
    // itself, y 260 to 320. A control's own rect goes before any grown area.
    Tap(mid + Vec2{-30, -41});  // on wide's top edge, 21 units below a
    EXPECT_EQ(big, 1);
    EXPECT_EQ(left, 2);
}

TEST_F(UiTest, a_tap_clicks_the_topmost_interactable_button) {
    int below = 0, above = 0;
    // Both buttons have the same rect, so the centre of one is the centre of the other and only
    // their order decides.
    auto& b1 = ui::MakeButton(root, "below", "Below", {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto& b2 = ui::MakeButton(root, "above", "Above", {0.5f, 0.5f}, {0, 0}, {200, 100});
    b1.onClick.AddListener([&] { ++below; });
    b2.onClick.AddListener([&] { ++above; });
    Tap(Centre(b1));
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    b2.interactable = false;
    Tap(Centre(b1));
    EXPECT_EQ(below, 0) << "a disabled button on top still takes the touch";
}

TEST_F(UiTest, a_hidden_panel_lets_taps_through_and_its_buttons_never_click) {
    int under = 0, hidden = 0;
    auto& back = ui::MakeButton(root, "under", "Under", {0.5f, 0.5f}, {0, 0}, {300, 150});
    back.onClick.AddListener([&] { ++under; });
    auto& panel = ui::MakePanel(root, "Settings", {0, 0, 0, 0.8f});
    // The button in the panel covers exactly the one underneath, so the same tap point serves for
    // both states of the panel.
    auto& inPanel = ui::MakeButton(panel.gameObject(), "close", "Close", {0.5f, 0.5f}, {0, 0}, {300, 150});
    inPanel.onClick.AddListener([&] { ++hidden; });
    panel.Show(false);
    Tap(Centre(back));
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(under, 1);
    panel.Show(true);
    Tap(Centre(back));
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(under, 1);
}

TEST_F(UiTest, a_layer_that_is_not_drawn_takes_no_tap) {
    int under = 0;
    auto& back = ui::MakeButton(root, "under", "Under", {0.5f, 0.5f}, {0, 0}, {300, 150});
    back.onClick.AddListener([&] { ++under; });
    // The cover is larger than the button on every side, so a tap reaches the button only if the
    // cover as a whole is passed over.
    auto& cover = ui::MakeImage(root, "cover", {0.5f, 0.5f}, {0, 0}, {600, 400}, {0, 0, 0, 0.6f});
    auto* group = cover.gameObject().AddComponent<CanvasGroup>();
    struct Case {
        const char* name;
        float colourAlpha, fadeAlpha, groupAlpha;
        // The clicks expected on the button underneath: 0 where the cover takes the tap. Any one
        // of the three alphas at 0 opens the cover, while a faint one does not: 0.6 x 0.05 = 0.03
        // still blocks.
        int clicks;
    } cases[] = {
        {"drawn", 0.6f, 1, 1, 0},
        {"clear colour", 0, 1, 1, 1},
        {"faded out", 0.6f, 0, 1, 1},
        {"group at alpha 0", 0.6f, 1, 0, 1},
        {"barely drawn", 0.6f, 0.05f, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // All three alphas are set for every case, so nothing is left over from the case before.
        cover.color.a = k.colourAlpha;
        cover.SetFadeAlpha(k.fadeAlpha);
        group->alpha = k.groupAlpha;
        under = 0;
        Tap(Centre(back));
        EXPECT_EQ(under, k.clicks);
    }
}

TEST_F(UiTest, a_press_released_outside_does_not_click) {
    int clicks = 0;
    auto& b = ui::MakeButton(root, "b", "B", {0.5f, 0.5f}, {0, 0}, {200, 100});
    b.onClick.AddListener([&] { ++clicks; });
    engine.input().QueueTouchDown(3, Centre(b));
    Step();
    EXPECT_TRUE(b.pressed());
    // The press began on the button, yet the place of the release decides: the finger is far off
    // when it lifts, so the press ends without a click.
    engine.input().QueueTouchMove(3, {5, 5});
    Step();
    engine.input().QueueTouchUp(3, {5, 5});
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b.pressed());
}

TEST_F(UiTest, a_touch_cancelled_by_the_system_does_not_click) {
    int clicks = 0;
    auto& b = ui::MakeButton(root, "b", "B", {0.5f, 0.5f}, {0, 0}, {200, 100});
    b.onClick.AddListener([&] { ++clicks; });
    engine.input().QueueTouchDown(2, Centre(b));
    Step();
    // The finger is still over the button, where lifting it would click, so it is the cancel alone
    // that keeps the click away. It must also end the pressed state, or the button would stay
    // down.
    engine.input().QueueTouchCancel(2);
    Step(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b.pressed());
}

TEST_F(UiTest, toggle_reports_only_real_changes) {
    auto& t = ui::MakeToggle(root, "sound", "Sound", {0.5f, 0.5f}, {0, 0}, {300, 60}, true);
    std::vector<bool> events;
    t.onValueChanged.AddListener([&](bool on) { events.push_back(on); });
    // The toggle was made on, so setting it on again is no change and reports nothing.
    t.SetIsOn(true);
    EXPECT_TRUE(events.empty());
    t.SetIsOn(false);
    Tap(Centre(t));
    // The call reports false and the tap flips it back, reporting true; SetIsOnWithoutNotify then
    // changes the state and leaves the list at two.
    EXPECT_EQ(events, (std::vector<bool>{false, true}));
    t.SetIsOnWithoutNotify(false);
    EXPECT_EQ(events.size(), 2u);
    Rect whole = ui::RectOf(t.gameObject()).ScreenRect();
    // The factory names the label after the toggle: "sound" gives "soundLabel". The sliders'
    // "Fill" and "Handle" objects below are found in the same way, so these names are relied on.
    Rect label = ui::RectOf(*engine.Find("soundLabel")).ScreenRect();
    EXPECT_NEAR(label.x + label.width, whole.x + whole.width, 0.5f) << "the label stays inside the toggle";
}

TEST_F(UiTest, slider_follows_a_drag_and_clamps) {
    auto& s = ui::MakeSlider(root, "sensitivity", {0.5f, 0.5f}, {0, 0}, {400, 40}, 0.1f, 1.0f, 0.4f);
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    Rect r = ui::RectOf(s.gameObject()).ScreenRect();
    engine.input().QueueTouchDown(1, {r.x + r.width * 0.5f, r.center().y});
    Step();
    // Halfway along the track of 0.1 to 1.0 is 0.1 + 0.5 x 0.9 = 0.55. The value jumps there on
    // the touch itself, before any drag.
    EXPECT_NEAR(s.value(), 0.55f, 1e-4);
    // The finger leaves the slider's rect, but the slider holds the touch it took: the position,
    // twice the width, is cut to the end of the track.
    engine.input().QueueTouchMove(1, {r.x + r.width * 2, r.center().y});
    Step();
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    engine.input().QueueTouchUp(1, {r.x + r.width * 2, r.center().y});
    Step();
    // One report for the touch and one for the move; the release at the same place changes nothing
    // and adds none.
    EXPECT_EQ(seen.size(), 2u);
    s.SetValue(-5);
    EXPECT_FLOAT_EQ(s.value(), 0.1f);
}

TEST_F(UiTest, a_sliders_fill_shows_its_value_however_it_was_set) {
    auto& s = ui::MakeSlider(root, "sensitivity", {0.5f, 0.5f}, {0, 0}, {400, 40}, 0, 2, 0.5f);
    auto* fill = engine.Find("sensitivityFill")->GetComponent<Image>();
    // The fill is the value's share of the range, here 0.5 / 2 = 0.25, and it is right from the
    // start, before any step.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
    s.SetValueWithoutNotify(1.5f);  // a menu showing a stored value
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.75f);
    s.SetValue(1);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
}

TEST_F(UiTest, a_sliders_handle_sits_at_its_value_along_the_track_either_way_up) {
    auto& across = ui::MakeSlider(root, "volume", {0.5f, 0.5f}, {0, 0}, {400, 40}, 0, 2, 0.5f);
    auto& up = ui::MakeSlider(root, "zoom", {0.5f, 0.5f}, {300, 0}, {40, 300}, 0, 1, 0);
    // The factory has already placed the handle for a slider lying flat, so changing this flag
    // takes a step before the handle is where an upright slider has it.
    up.vertical = true;
    Step();  // a slider turned upright after it was made shows its value so from its first frame
    auto centre = [&](const char* name) { return ui::RectOf(*engine.Find(name)).ScreenRect().center(); };
    Rect a = ui::RectOf(across.gameObject()).ScreenRect(), u = ui::RectOf(up.gameObject()).ScreenRect();
    EXPECT_NEAR(centre("volumeHandle").x, a.x + a.width * 0.25f, 0.5f);
    EXPECT_NEAR(centre("volumeHandle").y, a.center().y, 0.5f);
    // At the lowest value the handle's centre sits on the bottom edge of an upright track; values
    // rise upward.
    EXPECT_NEAR(centre("zoomHandle").y, u.y, 0.5f);
    across.SetValue(2);
    up.SetValueWithoutNotify(0.5f);
    // No step lies between setting the values and these checks: both setters move the handle at
    // once, the silent one too.
    EXPECT_NEAR(centre("volumeHandle").x, a.x + a.width, 0.5f);
    EXPECT_NEAR(centre("zoomHandle").y, u.y + u.height * 0.5f, 0.5f);
    EXPECT_NEAR(centre("zoomHandle").x, u.center().x, 0.5f);
    EXPECT_FALSE(engine.Find("volumeHandle")->GetComponent<Image>()->raycastTarget) << "a touch on it moves the slider";
}

TEST_F(UiTest, cross_fade_can_ignore_the_time_scale) {
    auto& real = ui::MakeImage(root, "real", {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto& scaled = ui::MakeImage(root, "scaled", {0.5f, 0.5f}, {0, 0}, {10, 10});
    Step();
    engine.time().timeScale = 0;
    // The last argument makes the fade run on real time, so it goes on while the time scale is 0;
    // the other fade stands still.
    real.CrossFadeAlpha(0, 1.0f, true);
    scaled.CrossFadeAlpha(0, 1.0f, false);
    StepSeconds(0.5);
    // Half of a one-second fade from 1 to 0 is 0.5; the margin allows for time passing in whole
    // frames.
    EXPECT_NEAR(real.fadeAlpha(), 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(scaled.fadeAlpha(), 1.0f);
    // Now 1.1 seconds have passed, more than the fade lasts, and the alpha rests at exactly 0
    // instead of running below it.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(real.fadeAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(real.EffectiveAlpha(), 0.0f);
}

TEST_F(UiTest, canvas_sorting_order_decides_what_is_on_top) {
    int low = 0, high = 0;
    // The popup's button is made before the other one, so the order of making would put "play" on
    // top; the canvas's sorting order of 10 has to outweigh it.
    Canvas& top = ui::MakeCanvas(engine, "Popup", 10);
    auto& b2 = ui::MakeButton(top.gameObject(), "ok", "OK", {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto& b1 = ui::MakeButton(root, "play", "Play", {0.5f, 0.5f}, {0, 0}, {200, 100});
    b1.onClick.AddListener([&] { ++low; });
    b2.onClick.AddListener([&] { ++high; });
    Tap(Centre(b1));
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
}
