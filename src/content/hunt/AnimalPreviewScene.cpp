#include "content/hunt/AnimalPreviewScene.h"

#include "content/hunt/AnimalTemplates.h"
#include "content/world/HuntingGround.h"
#include "data/AnimalKind.h"
#include "wildlife/Animal.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/Settings.h"
#include "platform/animation/Animation.h"
#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content::hunt {

using namespace platform;

namespace {

const game::data::AnimalKind& PreviewKind(Engine& engine) {
    std::string name = engine.settings().Get("preview.kind", "Deer");
    for (const game::data::AnimalKind& kind : game::data::AnimalKinds())
        if (kind.name == name) return kind;
    engine.log().Warning("preview.kind: no kind named \"" + name + "\"; showing the deer");
    return game::data::KindOf(game::data::Animals::Deer);
}

/// The box round every drawn part of `root`, in world space.
void DrawnBounds(GameObject& root, Vec3& low, Vec3& high) {
    low = Vec3(1e9f);
    high = Vec3(-1e9f);
    for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        Vec3 centre;
        float radius = 0;
        r->mesh->Bounds(centre, radius);
        Vec3 at = r->transform().TransformPoint(centre);
        low = glm::min(low, at - Vec3(radius));
        high = glm::max(high, at + Vec3(radius));
    }
}

}  // namespace

void BuildAnimalPreviewScene(Engine& engine) {
    HuntingGround& ground = HuntingGround::Build(engine);
    ground.ApplyScenery(engine.settings().Get("preview.scenery", "spring"));
    const game::data::AnimalKind& kind = PreviewKind(engine);
    std::string pose = engine.settings().Get("preview.pose", clips::kWalk);

    Vec3 spot = ground.spawnCentre();
    spot.y = ground.HeightAt(spot.x, spot.z);
    bool dead = pose == "dead";
    // Side on, walking to the right of a camera on its right side.
    GameObject& animal =
        engine.Instantiate(dead ? DeadBodyTemplate(kind.id) : AnimalTemplate(kind.id), spot, Identity());
    if (!dead) {
        // The clip on the spot: no waypoints, no agent to carry it away.
        animal.GetComponent<game::wildlife::Animal>()->SetEnabled(false);
        animal.GetComponent<NavMeshAgent>()->SetEnabled(false);
        // Played when it starts: while the scene is built the clips are not its player's yet.
        auto* anim = animal.GetComponent<Animation>();
        auto named = [&](const AnimationClipPtr& c) { return c->name == pose; };
        if (std::any_of(anim->clips.begin(), anim->clips.end(), named)) anim->clip = pose;
        else engine.log().Warning("preview.pose: no clip named \"" + pose + "\"");
    }

    Vec3 low, high;
    DrawnBounds(animal, low, high);
    Vec3 centre = (low + high) * 0.5f;
    float size = std::max({high.x - low.x, high.y - low.y, high.z - low.z}) * 0.5f;
    auto number = [&](const std::string& key, double fallback) {
        return static_cast<float>(engine.settings().GetNumber(key, fallback));
    };
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto* camera = cam.AddComponent<Camera>();
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 600;
    // Far enough that the whole animal fits the frame's height with a margin; a body lying down
    // spreads its legs toward the camera and is seen from higher up.
    float margin = dead ? 1.7f : 1.3f;
    float distance = std::max(1.0f, margin * size / std::tan(camera->fieldOfView * 0.5f * kDeg2Rad));
    Quat look = Euler(number("preview.pitch", dead ? 35 : 10), -90 - number("preview.yaw", 30), 0);
    cam.transform().localPosition = centre - look * Forward() * distance;
    cam.transform().localRotation = look;
}

}  // namespace content::hunt
