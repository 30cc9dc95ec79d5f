#include "platform/physics/MeshCollider.h"

namespace platform {

Shape MeshCollider::MakeShape() const {
    if (!sharedMesh) return Shape::Mesh(nullptr);
    if (readFrom_ != sharedMesh.get() || readVersion_ != sharedMesh->version || !triangles_) {
        auto t = std::make_shared<TriangleData>();
        if (sharedMesh->freed && sharedMesh->regenerate) {
            // Drawn and freed since: made again for the collider alone, the mesh stays freed.
            Mesh again;
            sharedMesh->regenerate(again);
            t->vertices = std::move(again.positions);
            t->indices = std::move(again.indices);
        } else {
            t->vertices = sharedMesh->positions;
            t->indices = sharedMesh->indices;
        }
        triangles_ = std::move(t);
        readFrom_ = sharedMesh.get();
        readVersion_ = sharedMesh->version;
    }
    Shape s = Shape::Mesh(triangles_);
    s.center = center;
    return s;
}

}  // namespace platform
