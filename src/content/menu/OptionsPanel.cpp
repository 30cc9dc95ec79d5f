/*
 * Lays out the player's options as two cards side by side and connects each row to a setter of one
 * `game::ControlSettings` on the panel. A `Column` hands out row positions from the top down,
 * `Switch` and `Range` turn them into toggles and sliders, and the card builders store the widgets
 * in the settings component. Sound and music are the exception: their toggles go back to the
 * caller, whose callbacks they run. Listeners are attached after a widget has its starting value,
 * so building the panel changes no setting.
 */
#include "content/menu/OptionsPanel.h"

#include "content/menu/MenuWidgets.h"
#include "data/ControlOptions.h"
#include "data/GameConstants.h"
#include "menus/ControlSettings.h"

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

// Each card's centre is 580 / 2 + 14 = 304 from the panel's middle, so the cards span 14 to 594 on
// either side with a gap of 28 between them. Rows are 30 narrower than the card at each side.
constexpr float kCardWidth = 580, kCardHeight = 420;
constexpr float kRowWidth = 520, kRowHeight = 50;
// Row height plus a gap of 6. Both cards hold seven rows, from y 165 downwards; an eighth would
// run past the card's bottom edge at -215.
constexpr float kRowStep = 56;
constexpr int kFont = 24;

/// Rows of one card, top down, in panel coordinates.
struct Column {
    GameObject& panel;
    float x;
    // The centre of the next free row, measured upwards from the panel's middle. Callers may lower
    // it to leave extra space between groups.
    float y;

    // Returns the current row and moves on by one step, so each call uses up a row and the order
    // of calls is the order on screen.
    Vec2 Next() {
        Vec2 at{x, y};
        y -= kRowStep;
        return at;
    }
};

/// One row high: the box at the left, the label right beside it in the panel's type size.
void FitToggle(Toggle& t) {
    // The parts are found by the names MakeToggle gives them: the toggle's name plus "Box",
    // "Check" or "Label", with the check inside the box. In a row 50 high the box is 40 and the
    // check 25. The label begins at 58 and is 462 wide, so it ends at the row's edge, 520.
    GameObject& o = t.gameObject();
    ui::RectOf(o).sizeDelta = {kRowWidth, kRowHeight};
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
        rect.anchoredPosition = {kRowHeight + 8, 0};
        rect.sizeDelta = {kRowWidth - kRowHeight - 8, kRowHeight};
    }
}

Toggle& Switch(Column& c, const std::string& name, const std::string& label, std::function<void(bool)> onChange,
               bool on = false) {
    Toggle& t = ui::MakeToggle(c.panel, name, label, {0.5f, 0.5f}, c.Next(), {kRowWidth, kRowHeight}, on);
    FitToggle(t);
    t.onValueChanged.AddListener(std::move(onChange));
    return t;
}

// Label and slider share one row, which reaches 260 to each side of its centre. The label covers
// about -260 to -21 and the slider -5 to 255. The slider starts at `min`, whatever the player's
// own value is, until something sets it.
Slider& Range(Column& c, const std::string& name, const std::string& label, float min, float max,
              std::function<void(float)> onChange) {
    Vec2 at = c.Next();
    Label(c.panel, name + "Label", label, {0.5f, 0.5f}, at - Vec2{kRowWidth * 0.27f, 0},
          {kRowWidth * 0.46f, kRowHeight}, kFont, TextAnchor::MiddleLeft);
    Slider& s = ui::MakeSlider(c.panel, name, {0.5f, 0.5f}, at + Vec2{kRowWidth * 0.24f, 0}, {kRowWidth * 0.5f, 30},
                               min, max, min);
    s.onValueChanged.AddListener(std::move(onChange));
    return s;
}

SoundToggles BuildCameraCard(MenuArt& art, GameObject& panel, game::ControlSettings& cs,
                             std::function<void(bool)> onSound, std::function<void(bool)> onMusic) {
    const float x = -(kCardWidth / 2 + 14);
    Card(art, panel, "soundCameraCard", {0.5f, 0.5f}, {x, -5}, {kCardWidth, kCardHeight});
    Column c{panel, x, -5 + kCardHeight / 2 - 40};
    SoundToggles sound;
    sound.sounds = &Switch(c, "Sounds", "Sound effects", std::move(onSound), true);
    sound.music = &Switch(c, "Musics", "Music", std::move(onMusic), true);
    // A little extra space sets the bullet camera apart from the sound rows. With it the last row
    // is centred at -179 and ends at -204, still 11 above the card's edge.
    c.y -= 8;
    // The listeners copy this pointer, so the settings component has to outlive the toggles' use
    // of them. Both belong to the same panel.
    game::ControlSettings* s = &cs;
    cs.bulletCamera = &Switch(c, "BulletCamera", "Bullet camera", [s](bool on) { s->setBulletCamera(on); });
    Label(panel, "bulletCameraShotsCaption", "It films", {0.5f, 0.5f}, c.Next(), {kRowWidth, kRowHeight}, kFont,
          TextAnchor::MiddleLeft, kDim);
    // The order matters to the reader: the second and third texts continue the sentence begun by
    // the first.
    const std::pair<const char*, const char*> choices[] = {
        {game::values::kShotsFinishing, "The shot that ends the level"},
        {game::values::kShotsHead, "... and every head shot"},
        {game::values::kShotsLong, "... and every long shot"}};
    for (auto& [value, text] : choices) {
        std::string v = value;
        // The listener ignores the toggle's new state and sends the row's value either way, so
        // tapping the chosen row again picks it again. The value is copied into a string for the
        // listener and for `cs.shots`, which pairs it with its toggle.
        Toggle& t = Switch(c, std::string("BulletCameraShots_") + value, text, [s, v](bool) { s->setShots(v); });
        cs.shots.push_back({v, &t});
    }
    return sound;
}

// The mirror image of the camera card, to the right of the middle. The slider limits come from
// `ControlOptions`, so the range a player can reach is changed there and not here.
void BuildControlsCard(MenuArt& art, GameObject& panel, game::ControlSettings& cs) {
    using game::ControlOptions;
    const float x = kCardWidth / 2 + 14;
    Card(art, panel, "controlsCard", {0.5f, 0.5f}, {x, -5}, {kCardWidth, kCardHeight});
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
    // The name searched for is that of the toggle above plus "Label"; renaming the toggle means
    // changing it here too, or `cs.gyroLabel` is not assigned.
    if (Transform* label = gyro.gameObject().transform().Find("GyroLabel"))
        cs.gyroLabel = label->gameObject().GetComponent<Text>();
}

}  // namespace

// The settings component is added first because both cards store their widgets in it and their
// listeners point to it.
SoundToggles BuildPlayerOptions(MenuArt& art, GameObject& panel, std::function<void(bool)> onSound,
                                std::function<void(bool)> onMusic) {
    auto* cs = panel.AddComponent<game::ControlSettings>();
    SoundToggles sound = BuildCameraCard(art, panel, *cs, std::move(onSound), std::move(onMusic));
    BuildControlsCard(art, panel, *cs);
    return sound;
}

}  // namespace content::menu
