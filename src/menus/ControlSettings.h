#pragma once
// The settings panel's player options beyond sound: the bullet camera (on or off, and which shots it
// films) and the hunt's controls (left-handed layout, size, opacity, look and scoped sensitivity, fire
// on release, gyroscope aiming) and the analytics records kept on the device. Each widget shows its stored preference
// when the menu opens and stores every change at once; the hunt reads them when it starts.
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>
#include <vector>

namespace platform {
class Slider;
class Text;
class Toggle;
}  // namespace platform

namespace game::menus {

class ControlSettings : public platform::Component {
public:
    struct ShotsChoice {
        std::string value;  ///< "finishing", "head" or "long"
        platform::Ref<platform::Toggle> toggle;
    };

    platform::Ref<platform::Toggle> bulletCamera;
    std::vector<ShotsChoice> shots;
    platform::Ref<platform::Toggle> leftHanded;
    platform::Ref<platform::Slider> controlSize, controlOpacity, sensitivity, scopedSensitivity;
    platform::Ref<platform::Toggle> fireOnRelease;
    platform::Ref<platform::Toggle> gyro;
    platform::Ref<platform::Text> gyroLabel;
    platform::Ref<platform::Toggle> analytics;

    void Start() override;
    /// Keeps the gyroscope row in step with the device: greyed and marked when it has no sensor.
    void LateUpdate() override;

    void setBulletCamera(bool on);
    void setShots(const std::string& value);
    void setLeftHanded(bool on);
    void setControlSize(float value);
    void setControlOpacity(float value);
    void setSensitivity(float value);
    void setScopedSensitivity(float value);
    void setFireOnRelease(bool on);
    void setGyro(bool on);
    void setAnalytics(bool on);

    static constexpr const char* kGyroText = "Gyroscope aiming";
    static constexpr const char* kNoGyroText = "Gyroscope aiming (no sensor)";

private:
    /// Every widget from the stored preferences.
    void Load();
    void ShowShots(const std::string& value);

    bool gyroShownAvailable_ = true;
};

}  // namespace game::menus
