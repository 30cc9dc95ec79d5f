/*
 * Start fills the widgets from the preference store through the Show helpers, which set values
 * without notifying, so loading the panel does not run the setters. Each setter writes one
 * preference; setShots also redraws its group of toggles. LateUpdate follows the gyroscope's
 * availability and redraws that row only when it changes.
 */
#include "menus/ControlSettings.h"

#include "data/ControlOptions.h"
#include "data/GameConstants.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace game::menus {

using namespace game::data;

using namespace platform;

namespace {

// An empty reference is skipped, so a panel may lack a widget. The graphic's alpha is set together
// with the state, keeping the mark and the value in step.
void Show(const Ref<Toggle>& ref, bool on) {
    Toggle* t = ref.get();
    if (!t) return;
    t->SetIsOnWithoutNotify(on);
    if (t->graphic) t->graphic->SetFadeAlpha(on ? 1.0f : 0.0f);
}

void Show(const Ref<Slider>& ref, float value) {
    if (auto* s = ref.get()) s->SetValueWithoutNotify(value);
}

}  // namespace

void ControlSettings::Start() { Load(); }

void ControlSettings::Load() {
    const Prefs& prefs = engine().prefs();
    Show(bulletCamera, prefs.GetString(keys::kBulletCamera, values::kTrue) == values::kTrue);
    ShowShots(prefs.GetString(keys::kBulletCameraShots, values::kShotsFinishing));
    ControlOptions o = ControlOptions::Load(prefs);
    Show(leftHanded, o.leftHanded);
    Show(controlSize, o.controlSize);
    Show(controlOpacity, o.controlOpacity);
    Show(sensitivity, o.lookSensitivity);
    Show(scopedSensitivity, o.scopedSensitivity);
    Show(fireOnRelease, o.fireOnRelease);
    // Without a sensor the toggle shows off, but the stored choice is left as it was.
    Show(gyro, o.gyro && engine().input().gyroAvailable());
    Show(analytics, IsOn(prefs, keys::kAnalytics, true));
}

// A stored value that matches no choice lights the finishing one: for "tail", known stays false
// and the second loop compares with kShotsFinishing instead. The preference itself is not
// corrected.
void ControlSettings::ShowShots(const std::string& value) {
    bool known = false;
    for (auto& c : shots) known = known || c.value == value;
    for (auto& c : shots) Show(c.toggle, known ? c.value == value : c.value == values::kShotsFinishing);
}

void ControlSettings::LateUpdate() {
    bool available = engine().input().gyroAvailable();
    // The flag starts true, so a device without a sensor differs on the first pass and gets its
    // row greyed then.
    if (available == gyroShownAvailable_) return;
    gyroShownAvailable_ = available;
    if (auto* t = gyro.get()) t->interactable = available;
    if (auto* label = gyroLabel.get()) label->text = available ? kGyroText : kNoGyroText;
    // Read from the store again, so a sensor that appears brings back the player's earlier choice.
    Show(gyro, available && IsOn(engine().prefs(), keys::kGyro));
}

void ControlSettings::setBulletCamera(bool on) { engine().prefs().SetString(keys::kBulletCamera, OnOffText(on)); }

void ControlSettings::setShots(const std::string& value) {
    engine().prefs().SetString(keys::kBulletCameraShots, value);
    ShowShots(value);  // one choice at a time: a tap on the chosen one keeps it chosen
}

void ControlSettings::setLeftHanded(bool on) { engine().prefs().SetString(keys::kLeftHanded, OnOffText(on)); }

void ControlSettings::setControlSize(float value) { engine().prefs().SetFloat(keys::kControlSize, value); }

void ControlSettings::setControlOpacity(float value) { engine().prefs().SetFloat(keys::kControlOpacity, value); }

void ControlSettings::setSensitivity(float value) { engine().prefs().SetFloat(keys::kSens, value); }

void ControlSettings::setScopedSensitivity(float value) { engine().prefs().SetFloat(keys::kScopeSens, value); }

void ControlSettings::setFireOnRelease(bool on) { engine().prefs().SetString(keys::kFireOnRelease, OnOffText(on)); }

void ControlSettings::setAnalytics(bool on) { engine().prefs().SetString(keys::kAnalytics, OnOffText(on)); }

void ControlSettings::setGyro(bool on) {
    // Returning before the write keeps the stored choice from being overwritten while there is no
    // sensor.
    if (!engine().input().gyroAvailable()) return;
    engine().prefs().SetString(keys::kGyro, OnOffText(on));
}

}  // namespace game::menus
