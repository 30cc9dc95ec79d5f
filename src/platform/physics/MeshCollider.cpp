/*
 * Makes the mesh collider's shape from triangles kept per mesh pointer and version, so an unedited
 * mesh yields the same triangle pointer and its world entry is not rebuilt.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

Shape MeshCollider::MakeShape() const {
    if (!sharedMesh) return Shape::Mesh(nullptr);
    if (readFrom_ != sharedMesh.get() || readVersion_ != sharedMesh->version || !triangles_) {
        triangles_ = engine().Service<PhysicsSystem>().TrianglesOf(sharedMesh);
        readFrom_ = sharedMesh.get();
        readVersion_ = sharedMesh->version;
    }
    Shape s = Shape::Mesh(triangles_);
    s.center = center;
    return s;
}

}  // namespace platform
