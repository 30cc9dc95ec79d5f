#pragma once
// The ground of a landscape: a height grid whose first sample sits at the object's origin.
#include "platform/physics/Collider.h"

namespace platform {

class TerrainCollider : public Collider {
public:
    std::shared_ptr<const HeightGrid> terrainData;
    Shape MakeShape() const override {
        Shape s = Shape::HeightField(terrainData);
        s.center = center;
        return s;
    }
};

}  // namespace platform
