#include "wildlife/Blip.h"

#include "wildlife/Minimap.h"

#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"

namespace game::wildlife {

using namespace platform;

namespace {

constexpr double kFindDelay = 2;

}  // namespace

void Blip::Start() { StartRoutine(FindTargets()); }

Routine Blip::FindTargets() {
    co_await WaitSeconds(kFindDelay);
    Target.clear();
    if (player) {
        if (GameObject* p = engine().FindWithTag("Player")) Target.emplace_back(p);
    } else {
        temp.clear();
        for (GameObject* animal : engine().FindGameObjectsWithTag(tag)) temp.emplace_back(animal);
        Target = temp;
    }
    Transform* parent = transform().parent();
    map = parent ? parent->gameObject().GetComponentInParent<Minimap>() : nullptr;
    myRectTransform = gameObject().GetComponent<RectTransform>();
    if (auto* rect = myRectTransform.get(); rect && map) {
        if (auto* panel = map->gameObject().GetComponent<RectTransform>())
            rect->anchorMin = rect->anchorMax = panel->pivot;
    }
}

Vec2 Blip::HalfExtent(const Minimap& m) const {
    // The whole marker stays on the radar, not only its centre.
    auto* rect = myRectTransform.get();
    if (!rect) return {0, 0};
    Vec3 scale = LockScale ? transform().localScale : Vec3{m.zoomLevel, m.zoomLevel, 1};
    return glm::abs(rect->sizeDelta * Vec2{scale.x, scale.y}) * 0.5f;
}

void Blip::LateUpdate() {
    Minimap* m = map.get();
    if (!m) return;
    // The marker passes over the targets and rests on the last one before any killed animal (a
    // killed one ends the pass): only that one is worked out.
    GameObject* followed = nullptr;
    for (const auto& entry : Target) {
        if (!entry) break;
        followed = entry.get();
    }
    if (!followed) return;
    Vec2 q = m->TransformPosition(followed->transform().position());
    if (KeepInBounds) q = m->MoveInside(q, HalfExtent(*m));
    if (!LockScale) transform().localScale = {m->zoomLevel, m->zoomLevel, 1};
    if (!LockRotation) transform().localRotation = Euler(m->TranformRotation({q.x, q.y, 0}));
    transform().localPosition = {q.x, q.y, 0};
    if (auto* rect = myRectTransform.get()) rect->anchoredPosition = q;
}

}  // namespace game::wildlife
