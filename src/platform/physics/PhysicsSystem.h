#pragma once
// The engine's physics service: owns the world, pushes object transforms into it, steps it on the
// fixed step, writes rigid-body poses back and tells components about new contacts.
#include "platform/System.h"
#include "platform/physics/PhysicsWorld.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class Collider;
struct Mesh;
class Engine;
class GameObject;
class Rigidbody;

class PhysicsSystem : public System {
public:
    explicit PhysicsSystem(Engine& engine) : engine_(engine) {}

    PhysicsWorld& world() { return world_; }

    /// Moves the world's colliders to where their objects are now, with their tags, layers, sizes
    /// and meshes. Runs at every physics step and once a frame (colliders at a cadence only at the
    /// first after their turns); code that moves or resizes an object and casts a ray at it within
    /// the same Update can call it in between.
    void SyncTransforms() { Sync(false); }
    /// Poses, tags and layers only, once per phase of the frame (fixed step, update): queries call
    /// it so an object moved earlier in the frame is seen where it is.
    void SyncIfStale();
    /// Brings one collider's pose, tag and layer up to date.
    void SyncPose(Collider& collider);
    void FixedStep(double dt) override;
    /// Once a frame, before the components' Update: takes shape edits made since the last frame.
    void EarlyUpdate() override { Sync(true); }

    /// The triangles of `mesh` at its version, one copy shared by every mesh collider using it
    /// (many rocks share a model). A mesh the renderer freed is made again through `regenerate`,
    /// for the colliders alone: the mesh stays freed.
    std::shared_ptr<const TriangleData> TrianglesOf(const std::shared_ptr<Mesh>& mesh);

    // Used by the components as they are enabled and disabled.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

private:
    /// `byCadence`: colliders at a cadence are left out but at the first sync after their turns.
    void Sync(bool byCadence);
    bool CreateEntry(Collider& c);
    void Bind(Rigidbody& body);
    Rigidbody* BodyOf(const GameObject& object) const;
    bool SyncShape(Collider& c);
    /// Takes the collider's entry out of the world (handing its body to another collider or to
    /// an entry of its own) without dropping it from the list.
    void Detach(Collider& c);
    void SyncBodies();
    void WriteBack(Rigidbody& body);
    void Dispatch(const CollisionEvent& ev);

    struct MeshTriangles {
        std::weak_ptr<const Mesh> mesh;
        int version = 0;
        std::weak_ptr<const TriangleData> triangles;
    };

    Engine& engine_;
    PhysicsWorld world_;
    std::unordered_map<const Mesh*, MeshTriangles> meshTriangles_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    long fixedSteps_ = 0;
    struct Stamp {
        long frame = -1;
        long fixedSteps = -1;
        bool inFixedStep = false;
        bool operator==(const Stamp&) const = default;
    } synced_;
    Stamp Now() const;
};

}  // namespace platform
