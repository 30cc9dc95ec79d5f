/*
 * Builds the settings panel and its three pages, and ties widgets to settings in both directions.
 * Row callbacks call a setter or action on a component, while the components keep pointers to the
 * widgets they were given. BuildSettings adds ControlSettings before any page, because all three
 * page builders store widgets in it; the sound rows use the ButtonClickActions that MenuBuild
 * already holds. Within a column, the order of the calls is the order of the rows from the top
 * down.
 */
#include "content/menu/MenuPanels.h"

#include "content/menu/AboutPage.h"
#include "content/menu/MenuBuild.h"
#include "content/menu/SettingsLayout.h"
#include "content/menu/TextRows.h"
#include "data/ControlOptions.h"
#include "data/GameConstants.h"
#include "menus/AboutPanel.h"
#include "menus/ButtonClickActions.h"
#include "menus/ControlSettings.h"
#include "menus/ProgressTransfer.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

#include <string>
#include <utility>

namespace content::menu {

using namespace platform;

namespace {

// A setting is one row on a page below: a Switch, a Range, a SwitchWithSlider, an Action or a Caption,
// wired to the component that stores it (ButtonClickActions for sound, ControlSettings for the rest).

void BuildSoundPage(SettingsLayout::Page page, game::menus::ButtonClickActions& sound,
                    game::menus::ControlSettings& cs) {
    // The callbacks run long after this function returns, so they capture a copy of the
    // component's pointer and not a local by reference. The component must therefore live as long
    // as the rows do.
    game::menus::ButtonClickActions* b = &sound;
    // One variable serves both rows: each SwitchWithSlider call overwrites it, so it has to be
    // stored in the component before the next call.
    Toggle* toggle = nullptr;
    sound.EffectsVolume = &page.left.SwitchWithSlider(
        "Sounds", "Sound effects", [b](bool on) { b->setSound(on); }, "EffectsVolume",
        [b](float v) { b->setEffectsVolume(v); }, toggle);
    sound.Sounds = toggle;
    sound.MusicVolume = &page.left.SwitchWithSlider(
        "Musics", "Music", [b](bool on) { b->setMusic(on); }, "MusicVolume", [b](float v) { b->setMusicVolume(v); },
        toggle);
    sound.Musics = toggle;

    game::menus::ControlSettings* s = &cs;
    cs.bulletCamera = &page.right.Switch("BulletCamera", "Bullet camera", [s](bool on) { s->setBulletCamera(on); });
    page.right.Caption("bulletCameraShotsCaption", "It films");
    const std::pair<const char*, const char*> choices[] = {
        {game::data::values::kShotsFinishing, "The shot that ends the level"},
        {game::data::values::kShotsHead, "... and every head shot"},
        {game::data::values::kShotsLong, "... and every long shot"}};
    // The three boxes act as one choice. Each callback ignores the box's new state and passes its
    // own value to setShots, so ticking and unticking a box send the same value.
    for (auto& [value, text] : choices) {
        // The lambda keeps its own string, so each box still has its own value once the loop has
        // moved on.
        std::string v = value;
        Toggle& t =
            page.right.Switch(std::string("BulletCameraShots_") + value, text, [s, v](bool) { s->setShots(v); });
        // Pairs the value with its box, in the order of the choices above, so that the component
        // can tell which box stands for which value.
        cs.shots.push_back({v, &t});
    }
}

void BuildControlsPage(SettingsLayout::Page page, game::menus::ControlSettings& cs) {
    using game::data::ControlOptions;
    game::menus::ControlSettings* s = &cs;
    cs.leftHanded = &page.left.Switch("LeftHanded", "Left-handed controls", [s](bool on) { s->setLeftHanded(on); });
    // The slider's ends come from ControlOptions, as they do for the other ranges on this page, so
    // a limit changed there moves the slider's end as well.
    cs.controlSize = &page.left.Range("ControlSize", "Control size", ControlOptions::kMinSize, ControlOptions::kMaxSize,
                                      [s](float v) { s->setControlSize(v); });
    cs.controlOpacity = &page.left.Range("ControlOpacity", "Control opacity", ControlOptions::kMinOpacity,
                                         ControlOptions::kMaxOpacity, [s](float v) { s->setControlOpacity(v); });
    cs.fireOnRelease = &page.left.Switch("FireOnRelease", "Fire on release", [s](bool on) { s->setFireOnRelease(on); });
    cs.sensitivity = &page.right.Range("LookSensitivity", "Look sensitivity", ControlOptions::kMinSens,
                                       ControlOptions::kMaxSens, [s](float v) { s->setSensitivity(v); });
    cs.scopedSensitivity =
        &page.right.Range("ScopedSensitivity", "Scoped sensitivity", ControlOptions::kMinScopeSens,
                          ControlOptions::kMaxScopeSens, [s](float v) { s->setScopedSensitivity(v); });
    Toggle& gyro = page.right.Switch("Gyro", game::menus::ControlSettings::kGyroText, [s](bool on) { s->setGyro(on); });
    cs.gyro = &gyro;
    // The caption is looked up by the row's name plus "Label", so renaming the "Gyro" row means
    // changing this string too. If there is no such child, gyroLabel is left as it was.
    if (Transform* label = gyro.gameObject().transform().Find("GyroLabel"))
        cs.gyroLabel = label->gameObject().GetComponent<Text>();
}

/// The game's own options on the left; the About page and the progress file on the right, with a line
/// under them saying what the last export or import did.
void BuildGamePage(SettingsLayout::Page page, GameObject& panel, game::menus::ControlSettings& cs) {
    game::menus::ControlSettings* s = &cs;
    // The final true starts this box ticked; the other switches in this file take the default,
    // false.
    cs.analytics = &page.left.Switch(
        "Analytics", "Local analytics", [s](bool on) { s->setAnalytics(on); }, true);
    // The column is passed by reference, so the language and text size rows continue below the
    // analytics row.
    BuildTextRows(page.left, panel);

    // Both components are created before the buttons because the click callbacks capture their
    // pointers.
    auto* about = panel.AddComponent<game::menus::AboutPanel>();
    auto* transfer = panel.AddComponent<game::menus::ProgressTransfer>();
    page.right.Action("about", "ABOUT", [about] { about->Open(); });
    page.right.Action("exportProgress", "EXPORT PROGRESS", [transfer] { transfer->Export(); });
    page.right.Action("importProgress", "IMPORT PROGRESS", [transfer] { transfer->Import(); });
    // Taken after the three buttons so that it lands beneath them; it starts empty, and the text
    // is fitted to the row because its length varies.
    transfer->status = &page.right.Caption("progressStatus", "");
    transfer->status->bestFit = true;
    transfer->status->alignment = TextAnchor::MiddleCenter;
}

}  // namespace

GameObject& BuildSettings(MenuBuild& m) {
    GameObject& panel = MenuPanel(*m.root, "Settings").gameObject();
    game::menus::ButtonClickActions* buttons = m.buttons;
    // Captures the component's pointer and not `m`, so a tab's click does not depend on the
    // builder still being there.
    SettingsLayout layout(m.Art(), panel, m.engine.log(), [buttons] { buttons->click(); });
    auto* cs = panel.AddComponent<game::menus::ControlSettings>();
    // Added first, which makes it the page shown when the panel is built.
    BuildSoundPage(layout.AddPage("SoundPage", "SOUND & CAMERA"), *m.buttons, *cs);
    BuildControlsPage(layout.AddPage("ControlsPage", "CONTROLS"), *cs);
    BuildGamePage(layout.AddPage("GamePage", "GAME"), panel, *cs);
    m.BackButton(panel);
    BuildAboutPage(m.engine, m.Art(), panel);
    return panel;
}

}  // namespace content::menu
