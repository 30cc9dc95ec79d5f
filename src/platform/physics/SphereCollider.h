/*
 * Gives the physics a sphere from the radius and centre at the call.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Shape MakeShape() const override { return Shape::Sphere(radius, center); }
};

}  // namespace platform
