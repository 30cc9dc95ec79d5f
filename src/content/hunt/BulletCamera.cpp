/*
 * Puts together one object that films shots: a camera, five presets and the action component that
 * drives them. The settings are read once, while building, so a later change to them does not
 * reach a camera already made. Presets, canvas groups and the score label are handed over as
 * references, and the hunt is asked through two callbacks.
 */
#include "content/hunt/BulletCamera.h"

#include "bulletcam/AP_BulletFollowPreset.h"
#include "bulletcam/AP_FastHit.h"
#include "bulletcam/AP_HitSlowPreset.h"
#include "bulletcam/AP_SlowHitPreset.h"
#include "bulletcam/AP_Slowmotion.h"
#include "bulletcam/AS_ActionCamera.h"
#include "content/hunt/PlayerRig.h"
#include "hunt/GamePlayController.h"
#include "wildlife/ScoreManager.h"

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Settings.h"
#include "platform/ui/Canvas.h"

#include <string>
#include <utility>

namespace content::hunt {

using namespace platform;

namespace {

// Used when the setting is absent. BulletCameraDefaultSettings spells the same distance as text,
// so change both together.
constexpr float kDefaultLongShot = 60;
constexpr const char* kDefaultStyle = "follow";

// Gives null for a canvas the scene lacks, which the caller skips. An existing group is reused, so
// the canvas does not end up with two.
CanvasGroup* GroupOf(GameObject* canvas) {
    if (!canvas) return nullptr;
    if (auto* g = canvas->GetComponent<CanvasGroup>()) return g;
    return canvas->AddComponent<CanvasGroup>();
}

}  // namespace

std::map<std::string, std::string> BulletCameraDefaultSettings() {
    return {{"hunt.bullet_camera_style", kDefaultStyle}, {"hunt.long_shot_distance", "60"}};
}

game::bulletcam::AS_ActionCamera& BuildBulletCamera(Engine& engine, game::hunt::GamePlayController& controller) {
    GameObject& obj = engine.CreateObject("ActionCamera");
    auto* camera = obj.AddComponent<Camera>();
    camera->fieldOfView = 45;
    camera->nearClipPlane = 0.05f;
    camera->depth = 2;
    camera->clearFlags = CameraClear::Skybox;
    // Inverting the single bit leaves every layer visible except the gun view's.
    camera->cullingMask = ~(1u << kGunViewLayer);
    auto* action = obj.AddComponent<game::bulletcam::AS_ActionCamera>();
    action->view = camera;

    // Which style films the shots; a maintainer's choice, the follow camera unless set.
    std::string chosen = engine.settings().Get("hunt.bullet_camera_style", kDefaultStyle);
    std::pair<const char*, game::weapons::AS_ActionPreset*> presets[] = {
        {"follow", obj.AddComponent<game::bulletcam::AP_BulletFollowPreset>()},
        {"slowhit", obj.AddComponent<game::bulletcam::AP_SlowHitPreset>()},
        {"hitslow", obj.AddComponent<game::bulletcam::AP_HitSlowPreset>()},
        {"fasthit", obj.AddComponent<game::bulletcam::AP_FastHit>()},
        {"slowmotion", obj.AddComponent<game::bulletcam::AP_Slowmotion>()},
    };
    bool any = false;
    // The match is exact, so "Follow" with a capital selects nothing. Disabled presets are handed
    // over too, in array order.
    for (auto& [name, preset] : presets) {
        bool on = chosen == name;
        any = any || on;
        preset->SetEnabled(on);
        action->Presets.emplace_back(preset);
    }
    if (!any) {
        engine.log().Warning("hunt.bullet_camera_style '" + chosen + "' is not a style; using follow");
        // The fallback goes by position: "follow" has to stay first in the array.
        presets[0].second->SetEnabled(true);
    }
    action->longShotDistance =
        static_cast<float>(engine.settings().GetNumber("hunt.long_shot_distance", kDefaultLongShot));

    for (const char* name : {"Canvas", "ScopeCanvas"})
        if (auto* group = GroupOf(engine.Find(name))) action->hideWhilePlaying.emplace_back(group);
    if (auto* label = engine.FindObjectOfType<game::wildlife::ScoreManager>())
        action->quietWhilePlaying.emplace_back(label);
    // The callbacks outlive this call, so they hold a Ref and answer false once it yields no
    // controller.
    Ref<game::hunt::GamePlayController> hunt = &controller;
    action->huntRunning = [hunt] {
        auto* c = hunt.get();
        return c && c->running();
    };
    action->finishesHunt = [hunt](const GameObject& animal) {
        auto* c = hunt.get();
        return c && c->wouldComplete(animal.tag);
    };
    return *action;
}

}  // namespace content::hunt
