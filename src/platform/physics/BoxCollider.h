/*
 * Gives a collider a box shape placed at `center`.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    // Half sizes go in: {2, 1, 4} becomes {1, 0.5, 2}.
    Shape MakeShape() const override { return Shape::Box(size * 0.5f, center); }
};

}  // namespace platform
