#pragma once
#include "platform/physics/Collider.h"

namespace platform {

/// Upright along the object's y axis.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;  ///< end to end, caps included
    Shape MakeShape() const override { return Shape::Capsule(radius, height, center); }
};

}  // namespace platform
