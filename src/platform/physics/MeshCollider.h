#pragma once
// Collides with a render mesh's triangles. Static or kinematic only: on a dynamic rigid body it is
// treated as kinematic. After editing the mesh in place, bump its version to have it re-read. A
// mesh the renderer freed (not readable) is made again through its `regenerate` for the collider.
// Colliders of one mesh share one copy of its triangles.
#include "platform/Render.h"
#include "platform/physics/Collider.h"

namespace platform {

class MeshCollider : public Collider {
public:
    MeshPtr sharedMesh;
    Shape MakeShape() const override;

private:
    mutable std::shared_ptr<const TriangleData> triangles_;
    mutable const Mesh* readFrom_ = nullptr;
    mutable int readVersion_ = -1;
};

}  // namespace platform
