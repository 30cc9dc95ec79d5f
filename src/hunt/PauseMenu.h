#pragma once
// The pause menu: resume, replay or go home, and the look-sensitivity slider.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

namespace platform {
class Slider;
}

namespace game::player {
class MouseLooking;
}  // namespace game::player

namespace game::hunt {

using namespace game::player;

class PauseMenu : public platform::Component {
public:
    platform::AudioClipPtr click;
    platform::Ref<platform::Slider> SensitivitySlider;
    /// The scene's look controller, found when the menu opens.
    platform::Ref<MouseLooking> Mouse;
    /// Opened for a hunt coming back from the background: no advert, the player did not ask to pause.
    bool withoutAdvert = false;

    /// Opening: interstitial, find the look controller, put its sensitivity on the slider.
    void Awake() override;
    /// The slider: both look sensitivities and "sens".
    void setValue(float value);
    /// "resume", "replay" or "main"; the menu then closes.
    void ClickButton(const std::string& name);

private:
    void PlayClick();
};

}  // namespace game::hunt
