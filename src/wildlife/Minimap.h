#pragma once
// A heading-up radar panel: maps world positions around the player onto the panel's own 2D
// coordinates (origin at the panel's pivot), turned so the player's forward points up.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace game::wildlife {

class Minimap : public platform::Component {
public:
    /// The player, found by its tag before the first frame.
    platform::Ref<platform::GameObject> target;
    /// Map units per world unit.
    float zoomLevel = 10;
    /// Map images of the world's x and z axes.
    platform::Vec2 xRotation{1, 0};
    platform::Vec2 yRotation{0, 1};

    void Start() override;
    /// After everything has moved: follow the player's heading.
    void LateUpdate() override;

    /// Map point of a world point; height is ignored.
    platform::Vec2 TransformPosition(platform::Vec3 position) const;
    /// Local angles of a marker at map point (v.x, v.y): (0, 0, heading − v.y).
    platform::Vec3 TranformRotation(platform::Vec3 v) const;
    /// Clamps a map point into the panel's rectangle, `margin` inside its edges.
    platform::Vec2 MoveInside(platform::Vec2 point, platform::Vec2 margin = {0, 0}) const;
};

}  // namespace game::wildlife
