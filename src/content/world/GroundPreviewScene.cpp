/*
 * Sets up a scene for looking at the hunting ground: it builds the ground, applies the scenery
 * named in the settings and puts a camera at a chosen start point. A component on the camera then
 * changes the scenery while the scene runs. The ground comes first, because the camera's place and
 * the stepper both depend on it.
 */
#include "content/world/GroundPreviewScene.h"

#include "content/world/HuntingGround.h"
#include "content/world/Sceneries.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Settings.h"

#include <algorithm>
#include <cstdlib>

namespace content {

using namespace platform;

namespace {

constexpr float kEyeHeight = 1.7f;

float SettingFloat(Engine& engine, const std::string& key, float fallback) {
    return static_cast<float>(engine.settings().GetNumber(key, fallback));
}

/// Steps through the sceneries with the number keys, as the hunt's debug keys do.
class SceneryStepper : public Component {
public:
    HuntingGround* ground = nullptr;
    int index = 0;

    void Update() override {
        if (!ground) return;
        auto& in = engine().input();
        int step = in.GetKeyUp("1") ? -1 : in.GetKeyUp("2") ? 1 : 0;
        if (step == 0) return;
        // Stops at the first and last scenery instead of wrapping round.
        index = std::clamp(index + step, 0, static_cast<int>(Sceneries().size()) - 1);
        ground->ApplyScenery(std::string(Sceneries()[static_cast<size_t>(index)].name));
    }
};

}  // namespace

void BuildGroundPreviewScene(Engine& engine) {
    HuntingGround& ground = HuntingGround::Build(engine);
    std::string scenery = engine.settings().Get("preview.scenery", "spring");
    if (!ground.ApplyScenery(scenery)) scenery = "spring";

    auto points = ground.startPoints();
    int start = static_cast<int>(SettingFloat(engine, "preview.start", 0));
    // The inner max keeps the upper bound at 0 when there are no start points, since std::clamp
    // needs low <= high. The eye then stays on the stand's deck.
    start = std::clamp(start, 0, std::max(0, static_cast<int>(points.size()) - 1));
    Vec3 eye = ground.standPosition() + Vec3(0, ground.layout().standHeight, 0);
    float yaw = 0;
    if (!points.empty()) {
        eye = points[static_cast<size_t>(start)]->position();
        yaw = points[static_cast<size_t>(start)]->eulerAngles().y;
    }

    GameObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto* camera = cam.AddComponent<Camera>();
    camera->farClipPlane = 600;
    cam.transform().localPosition = eye + Vec3(0, kEyeHeight, 0);
    // Added to the start point's heading, so a setting of 0 looks the way the point faces.
    yaw += SettingFloat(engine, "preview.yaw", 0);
    cam.transform().localRotation = Euler(SettingFloat(engine, "preview.pitch", 8), yaw, 0);

    auto* stepper = cam.AddComponent<SceneryStepper>();
    stepper->ground = &ground;
    // Starts the stepper at the scenery in use, so the first key press moves to its neighbour.
    for (size_t i = 0; i < Sceneries().size(); ++i)
        if (Sceneries()[i].name == ground.scenery()) stepper->index = static_cast<int>(i);
}

}  // namespace content
