#pragma once
// The hunt scene's bullet camera: its own camera, the five presets (the one chosen by the setting
// "hunt.bullet_camera_style" enabled), the head-up layers it hides, and its questions to the hunt.
#include <map>
#include <string>

namespace platform {
class Engine;
}
namespace game::bulletcam {
class AS_ActionCamera;
}  // namespace game::bulletcam
namespace game::hunt {
class GamePlayController;
}  // namespace game::hunt

namespace content::hunt {

/// The camera's settings: "hunt.bullet_camera_style" and "hunt.long_shot_distance".
std::map<std::string, std::string> BulletCameraDefaultSettings();

game::bulletcam::AS_ActionCamera& BuildBulletCamera(platform::Engine& engine,
                                                    game::hunt::GamePlayController& controller);

}  // namespace content::hunt
