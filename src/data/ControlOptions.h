#pragma once
// The player's options for the hunt's on-screen controls, as the settings panel stores them. Missing
// keys read as the defaults, which are the game's behaviour without options.
namespace platform {
class Prefs;
}

namespace game::data {

struct ControlOptions {
    /// The default layout leaves room for a tenth more before the fire control meets the zoom slider.
    static constexpr float kMinSize = 0.8f, kMaxSize = 1.1f;
    static constexpr float kMinOpacity = 0.3f, kMaxOpacity = 1;
    static constexpr float kMinSens = 0.1f, kMaxSens = 2;
    static constexpr float kMinScopeSens = 0.02f, kMaxScopeSens = 1;

    /// Controls and the look area mirrored: the controls on the left, look with the right thumb.
    bool leftHanded = false;
    /// Scale of every on-screen control, about its own centre (a slider keeps its length).
    float controlSize = 1;
    /// Opacity of the controls layer.
    float controlOpacity = 1;
    /// Look sensitivity, "sens" (also set from the pause menu).
    float lookSensitivity = 0.4f;
    /// Look sensitivity while scoped; the plain one until the player sets it.
    float scopedSensitivity = 0.4f;
    /// Fire when the finger lifts from the fire control (inside it), instead of while it is held.
    bool fireOnRelease = false;
    /// Turn the view by turning the device, where it has a gyroscope.
    bool gyro = false;

    /// Reads the stored options; values out of range are brought into range.
    static ControlOptions Load(const platform::Prefs& prefs);
};

}  // namespace game::data
