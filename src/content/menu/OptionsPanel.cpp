/*
 * Builds the player options of the settings panel and hands the switches and sliders to the
 * objects that answer them. `BuildPlayerOptions` adds the `ControlSettings` first, because the
 * card and footer builders store widgets in its fields and give the listeners a pointer to it.
 * Each card walks a `Column` from the top down, so the order of the calls is the order of the
 * rows. Rows are children of the panel, not of their card, which is why a column holds panel
 * coordinates. The builders here start widgets from fixed values and read no stored setting.
 */
#include "content/menu/OptionsPanel.h"

#include "content/menu/MenuWidgets.h"
#include "content/menu/TextRows.h"
#include "data/ControlOptions.h"
#include "data/GameConstants.h"
#include "menus/AboutPanel.h"
#include "menus/ButtonClickActions.h"
#include "menus/ControlSettings.h"
#include "menus/ProgressTransfer.h"

#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

#include <functional>
#include <string>

namespace content::menu {

using namespace platform;

namespace {

constexpr float kCardWidth = 580, kCardHeight = 420;
constexpr float kRowWidth = 520, kRowHeight = 50;
// Leaves 6 units between rows that are 50 high.
constexpr float kRowStep = 56;
constexpr int kFont = 24;

/// Rows of one card, top down, in panel coordinates.
struct Column {
    GameObject& panel;
    float x;
    float y;

    // Gives the centre of the current row and moves down one step: a card's column starts at y
    // 165, then 109, then 53. Call it once per row, even when two widgets share that row.
    Vec2 Next() {
        Vec2 at{x, y};
        y -= kRowStep;
        return at;
    }
};

/// One row high: the box at the left, the label right beside it in the panel's type size.
void FitToggle(Toggle& t, float width = kRowWidth) {
    GameObject& o = t.gameObject();
    ui::RectOf(o).sizeDelta = {width, kRowHeight};
    // The parts are looked up by names made from the toggle's own name, so after a rename they
    // would not be found and would silently keep the layout they were made with. In a 50 high row
    // the box becomes 40 square, 5 in from the side, and its check 25.
    if (Transform* box = o.transform().Find(o.name + "Box")) {
        auto& rect = ui::RectOf(box->gameObject());
        rect.anchoredPosition = {kRowHeight * 0.1f, 0};
        rect.sizeDelta = Vec2{kRowHeight * 0.8f};
        if (Transform* check = box->Find(o.name + "Check"))
            ui::RectOf(check->gameObject()).sizeDelta = Vec2{kRowHeight * 0.5f};
    }
    if (Transform* label = o.transform().Find(o.name + "Label")) {
        label->gameObject().GetComponent<Text>()->fontSize = kFont;
        auto& rect = ui::RectOf(label->gameObject());
        // The label starts at 58, just past the square that holds the box, and gets the rest of
        // the width: 462 of 520.
        rect.anchoredPosition = {kRowHeight + 8, 0};
        rect.sizeDelta = {width - kRowHeight - 8, kRowHeight};
    }
}

Toggle& Switch(Column& c, const std::string& name, const std::string& label, std::function<void(bool)> onChange,
               bool on = false) {
    Toggle& t = ui::MakeToggle(c.panel, name, label, {0.5f, 0.5f}, c.Next(), {kRowWidth, kRowHeight}, on);
    FitToggle(t);
    // Added after the toggle has its starting value, so building the row cannot call `onChange`.
    t.onValueChanged.AddListener(std::move(onChange));
    return t;
}

/// A switch with a volume slider beside it on the same row: the switch turns the sound on or off, the
/// slider sets how loud it is.
Slider& SwitchWithVolume(Column& c, const std::string& name, const std::string& label,
                         std::function<void(bool)> onSwitch, const std::string& sliderName,
                         std::function<void(float)> onVolume, Toggle*& toggle) {
    // Both widgets share one row, so the column advances once. Measured from the row's centre, the
    // switch covers -260 to 0 and the slider about 16 to 255, so they don't overlap.
    Vec2 at = c.Next();
    const float switchWidth = kRowWidth * 0.5f;
    // The slider is the return value, so the switch goes back through `toggle`. The switch starts
    // on and the slider at 1, the top of its range.
    toggle = &ui::MakeToggle(c.panel, name, label, {0.5f, 0.5f}, at - Vec2{kRowWidth * 0.25f, 0},
                             {switchWidth, kRowHeight}, true);
    FitToggle(*toggle, switchWidth);
    toggle->onValueChanged.AddListener(std::move(onSwitch));
    Slider& s = ui::MakeSlider(c.panel, sliderName, {0.5f, 0.5f}, at + Vec2{kRowWidth * 0.26f, 0},
                               {kRowWidth * 0.46f, 30}, 0, 1, 1);
    s.onValueChanged.AddListener(std::move(onVolume));
    return s;
}

Slider& Range(Column& c, const std::string& name, const std::string& label, float min, float max,
              std::function<void(float)> onChange) {
    // From the row's centre the label covers -260 to about -21 and the slider about -5 to 255,
    // ending level with the volume sliders.
    Vec2 at = c.Next();
    Label(c.panel, name + "Label", label, {0.5f, 0.5f}, at - Vec2{kRowWidth * 0.27f, 0},
          {kRowWidth * 0.46f, kRowHeight}, kFont, TextAnchor::MiddleLeft);
    Slider& s = ui::MakeSlider(c.panel, name, {0.5f, 0.5f}, at + Vec2{kRowWidth * 0.24f, 0}, {kRowWidth * 0.5f, 30},
                               min, max, min);
    s.onValueChanged.AddListener(std::move(onChange));
    return s;
}

void BuildCameraCard(MenuArt& art, GameObject& panel, game::ControlSettings& cs, game::ButtonClickActions& sound) {
    // The card centres lie at -304 and 304, so the two 580 wide cards leave a gap of 28.
    const float x = -(kCardWidth / 2 + 14);
    Card(art, panel, "soundCameraCard", {0.5f, 0.5f}, {x, -5}, {kCardWidth, kCardHeight});
    Column c{panel, x, -5 + kCardHeight / 2 - 40};
    // The listeners outlive this call, so they copy a pointer instead of referring to a local;
    // `sound` has to live as long as the widgets do.
    game::ButtonClickActions* b = &sound;
    Toggle* toggle = nullptr;
    sound.EffectsVolume = &SwitchWithVolume(
        c, "Sounds", "Sound effects", [b](bool on) { b->setSound(on); }, "EffectsVolume",
        [b](float v) { b->setEffectsVolume(v); }, toggle);
    // Read before the next `SwitchWithVolume` call, which overwrites `toggle` with the music
    // switch.
    sound.Sounds = toggle;
    sound.MusicVolume = &SwitchWithVolume(
        c, "Musics", "Music", [b](bool on) { b->setMusic(on); }, "MusicVolume", [b](float v) { b->setMusicVolume(v); },
        toggle);
    sound.Musics = toggle;
    // Sets the bullet camera rows apart from the sound rows. The last row then centres at -179 and
    // ends at -204, still above the card's lower edge at -215.
    c.y -= 8;
    game::ControlSettings* s = &cs;
    cs.bulletCamera = &Switch(c, "BulletCamera", "Bullet camera", [s](bool on) { s->setBulletCamera(on); });
    Label(panel, "bulletCameraShotsCaption", "It films", {0.5f, 0.5f}, c.Next(), {kRowWidth, kRowHeight}, kFont,
          TextAnchor::MiddleLeft, kDim);
    const std::pair<const char*, const char*> choices[] = {
        {game::values::kShotsFinishing, "The shot that ends the level"},
        {game::values::kShotsHead, "... and every head shot"},
        {game::values::kShotsLong, "... and every long shot"}};
    for (auto& [value, text] : choices) {
        std::string v = value;
        // The listener ignores the new state and passes this row's value whether the switch went
        // on or off, so touching the chosen row again sends the same choice.
        Toggle& t = Switch(c, std::string("BulletCameraShots_") + value, text, [s, v](bool) { s->setShots(v); });
        cs.shots.push_back({v, &t});
    }
}

void BuildControlsCard(MenuArt& art, GameObject& panel, game::ControlSettings& cs) {
    using game::ControlOptions;
    const float x = kCardWidth / 2 + 14;
    Card(art, panel, "controlsCard", {0.5f, 0.5f}, {x, -5}, {kCardWidth, kCardHeight});
    // Seven rows fit, from y 165 down to -171. An eighth would centre at -227, below the card's
    // lower edge at -215.
    Column c{panel, x, -5 + kCardHeight / 2 - 40};
    game::ControlSettings* s = &cs;
    cs.leftHanded = &Switch(c, "LeftHanded", "Left-handed controls", [s](bool on) { s->setLeftHanded(on); });
    cs.controlSize = &Range(c, "ControlSize", "Control size", ControlOptions::kMinSize, ControlOptions::kMaxSize,
                            [s](float v) { s->setControlSize(v); });
    cs.controlOpacity = &Range(c, "ControlOpacity", "Control opacity", ControlOptions::kMinOpacity,
                               ControlOptions::kMaxOpacity, [s](float v) { s->setControlOpacity(v); });
    cs.sensitivity = &Range(c, "LookSensitivity", "Look sensitivity", ControlOptions::kMinSens,
                            ControlOptions::kMaxSens, [s](float v) { s->setSensitivity(v); });
    cs.scopedSensitivity = &Range(c, "ScopedSensitivity", "Scoped sensitivity", ControlOptions::kMinScopeSens,
                                  ControlOptions::kMaxScopeSens, [s](float v) { s->setScopedSensitivity(v); });
    cs.fireOnRelease = &Switch(c, "FireOnRelease", "Fire on release", [s](bool on) { s->setFireOnRelease(on); });
    Toggle& gyro = Switch(c, "Gyro", game::ControlSettings::kGyroText, [s](bool on) { s->setGyro(on); });
    cs.gyro = &gyro;
    // `FitToggle` relies on the same "Label" suffix. If the child is not found, `gyroLabel` is
    // left as it was.
    if (Transform* label = gyro.gameObject().transform().Find("GyroLabel"))
        cs.gyroLabel = label->gameObject().GetComponent<Text>();
}

/// Below the cards, beside the panel's back button: the analytics switch, the About page, and the
/// export and import of progress, with a line above the cards saying what the last of those did.
void BuildFooter(MenuArt& art, GameObject& panel, game::ControlSettings& cs) {
    constexpr float kY = -257;  // level with the back button
    constexpr float kAnalyticsWidth = 310;
    game::ControlSettings* s = &cs;
    // The footer is placed by hand, left to right: this switch covers x -410 to -100, and the
    // buttons follow at -85 to 55, 70 to 320 and 335 to 585, each 15 from its neighbour. Widening
    // one means moving the others.
    Toggle& analytics = ui::MakeToggle(panel, "Analytics", "Local analytics", {0.5f, 0.5f},
                                       {-410 + kAnalyticsWidth / 2, kY}, {kAnalyticsWidth, kRowHeight}, true);
    FitToggle(analytics, kAnalyticsWidth);
    analytics.onValueChanged.AddListener([s](bool on) { s->setAnalytics(on); });
    cs.analytics = &analytics;

    auto* transfer = panel.AddComponent<game::ProgressTransfer>();
    // As wide as both cards with their gap, 1188. At y 224 and 30 high it ends 4 above the cards'
    // top edge at 205.
    transfer->status = &Label(panel, "progressStatus", "", {0.5f, 0.5f}, {0, -5 + kCardHeight / 2 + 19},
                              {kCardWidth * 2 + 28, 30}, 20, TextAnchor::MiddleCenter, kDim);
    transfer->status->bestFit = true;
    auto* about = panel.AddComponent<game::AboutPanel>();
    const Face face{Look::Blue, 20};
    FaceButton(art, panel, "about", "ABOUT", {{0.5f, 0.5f}, {-15, kY}, {140, 60}}, face, [about] { about->Open(); });
    FaceButton(art, panel, "exportProgress", "EXPORT PROGRESS", {{0.5f, 0.5f}, {195, kY}, {250, 60}}, face,
               [transfer] { transfer->Export(); });
    FaceButton(art, panel, "importProgress", "IMPORT PROGRESS", {{0.5f, 0.5f}, {460, kY}, {250, 60}}, face,
               [transfer] { transfer->Import(); });
}

}  // namespace

void BuildPlayerOptions(MenuArt& art, GameObject& panel, game::ButtonClickActions& sound) {
    auto* cs = panel.AddComponent<game::ControlSettings>();
    BuildCameraCard(art, panel, *cs, sound);
    BuildControlsCard(art, panel, *cs);
    BuildFooter(art, panel, *cs);
    BuildTextRows(art, panel);
}

}  // namespace content::menu
