/*
 * Runs the pause menu from opening to closing. Awake links the slider to the scene's look
 * controller and the stored sensitivity, setValue writes slider changes to both, and ClickButton
 * passes the choice to the hunt controller and destroys the menu.
 */
#include "hunt/PauseMenu.h"

#include "data/GameConstants.h"
#include "hunt/GamePlayController.h"
#include "player/MouseLooking.h"
#include "services/AdsManager.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/ui/Selectable.h"

namespace game::hunt {

using namespace game::data;
using namespace game::services;

using namespace platform;

void PauseMenu::Awake() {
    if (auto* ads = AdsManager::Instance(engine()); ads && !withoutAdvert) ads->ShowInterstitial(false);
    auto found = engine().FindObjectsOfType<MouseLooking>();
    Mouse = found.empty() ? nullptr : found.front();
    auto* slider = SensitivitySlider.get();
    if (!slider) return;
    // Without a look controller the slider shows the stored sensitivity, so opening changes nothing.
    float current = Mouse ? Mouse->sensitivityX : engine().prefs().GetFloat(keys::kSens, values::kDefaultSens);
    // Set without notifying, so that showing the value does not count as the player moving the
    // slider.
    slider->SetValueWithoutNotify(current);
    // Stores what the slider now holds rather than `current`, so the preference and the slider
    // agree.
    engine().prefs().SetFloat(keys::kSens, slider->value());
}

void PauseMenu::setValue(float value) {
    if (auto* look = Mouse.get()) look->sensitivityX = look->sensitivityY = value;
    engine().prefs().SetFloat(keys::kSens, value);
}

void PauseMenu::PlayClick() {
    if (!IsOn(engine().prefs(), keys::kSounds)) return;
    // The controller's source plays it: the menu closes at once and would cut its own sound short.
    auto* controller = engine().FindObjectOfType<GamePlayController>();
    auto* src = controller ? controller->gameObject().GetComponent<AudioSource>() : nullptr;
    if (src) src->PlayOneShot(click);
}

void PauseMenu::ClickButton(const std::string& name) {
    PlayClick();
    auto* controller = engine().FindObjectOfType<GamePlayController>();
    if (name == "resume") {
        if (controller) controller->setPauseStatus(false);
        // Outside the controller check: time runs again even in a scene without one.
        engine().time().timeScale = 1;
    } else if (name == "replay" || name == "main") {
        engine().time().timeScale = 1;
        if (controller) controller->pauseButtonsAction(name);
    }
    // Reached for every name, so an unknown one closes the menu too.
    engine().Destroy(&gameObject());
}

}  // namespace game::hunt
