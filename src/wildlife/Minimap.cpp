/*
 * Maps world positions to points on a radar centred on the player and turned with them. LateUpdate
 * refreshes the two map axes that TransformPosition uses; MoveInside then keeps a point within the
 * panel.
 */
#include "wildlife/Minimap.h"

#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace game::wildlife {

using namespace platform;

void Minimap::Start() { target = engine().FindWithTag("Player"); }

void Minimap::LateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    Vec3 r = t->transform().right();
    Vec3 f = t->transform().forward();
    xRotation = {r.x, -r.z};
    yRotation = {-f.x, f.z};
}

Vec2 Minimap::TransformPosition(Vec3 position) const {
    GameObject* t = target.get();
    Vec3 d = t ? position - t->transform().position() : position;
    // With right (0, 0, -1) and forward (1, 0, 0), an offset of 10 along x gives (0, 10) times the
    // zoom: what lies ahead is drawn upward.
    return (d.x * xRotation + d.z * yRotation) * zoomLevel;
}

Vec3 Minimap::TranformRotation(Vec3 v) const {
    GameObject* t = target.get();
    float heading = t ? t->transform().eulerAngles().y : 0;
    return {0, 0, heading - v.y};
}

Vec2 Minimap::MoveInside(Vec2 point, Vec2 margin) const {
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return point;
    Rect r = rect->CanvasRect();
    Vec2 size{r.width, r.height};
    Vec2 min = -rect->pivot * size + margin;
    // Points count from the pivot: a centred pivot, width 200 and margin 10 allow -90 to 90.
    // Raising max to min keeps the clamp valid when the margin outgrows the panel.
    Vec2 max = glm::max((Vec2{1, 1} - rect->pivot) * size - margin, min);
    return {std::clamp(point.x, min.x, max.x), std::clamp(point.y, min.y, max.y)};
}

}  // namespace game::wildlife
