#pragma once
// The physics world: colliders, rigid bodies and capsule character movers on Bullet, queried by ray
// casts that report every collider along a ray. Bullet stays behind this header.
//
// Colliders are addressed by id. Every collider has a pose (position and rotation of the object it
// belongs to), a tag, a layer 0..31 and an opaque user pointer that comes back with every hit.
// A collider with body parameters is a rigid body moved by the simulation; one without is static
// until its pose is first set, and kinematic (moved by its owner each step) from then on.
#include "platform/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

using ColliderId = std::uint32_t;
inline constexpr ColliderId kNoCollider = 0;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

/// Longest ray the world casts; longer (or infinite) rays are cut to this, since Bullet's float
/// precision falls apart well before.
inline constexpr float kMaxRayDistance = 100000.0f;

/// The fixed physics step the engine runs at.
inline constexpr float kFixedStep = 0.02f;

/// A regular grid of heights: sample (column, row) sits at local (column · cellSize, height,
/// row · cellSize), so the grid's first sample is at the collider's origin.
struct HeightGrid {
    int columns = 0;  ///< samples along x
    int rows = 0;     ///< samples along z
    float cellSize = 1;
    std::vector<float> heights;  ///< heights[row * columns + column]

    float At(int column, int row) const { return heights[static_cast<size_t>(row) * columns + column]; }
    /// Triangles of the grid split the way the collider splits them (each cell cut from
    /// (column, row + 1) to (column + 1, row)), in local coordinates: the navigation mesh builds from
    /// these so walking and colliding see the same ground.
    void ToTriangles(std::vector<Vec3>& vertices, std::vector<std::uint32_t>& indices) const;
};

struct TriangleData {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;  ///< three per triangle, either winding
};

struct Shape {
    /// None: a body with no surface (rays and contacts pass through it), for a rigid body that has
    /// no collider of its own.
    enum class Kind { Box, Sphere, Capsule, TriangleMesh, HeightField, None };
    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  ///< box
    float radius = 0.5f;                 ///< sphere, capsule
    float height = 2;                    ///< capsule: end to end along local y, caps included
    Vec3 center{0, 0, 0};                ///< offset of the shape from the pose, in local space
    /// Local scale: multiplies the sizes and the centre (sphere radius by the largest axis,
    /// capsule radius by the larger of x and z).
    Vec3 scale{1, 1, 1};
    std::shared_ptr<const TriangleData> mesh;
    std::shared_ptr<const HeightGrid> grid;

    static Shape Box(Vec3 halfExtents, Vec3 center = {0, 0, 0});
    static Shape Sphere(float radius, Vec3 center = {0, 0, 0});
    static Shape Capsule(float radius, float height, Vec3 center = {0, 0, 0});
    /// Static or kinematic only: a rigid body with a triangle mesh is treated as kinematic.
    static Shape Mesh(std::shared_ptr<const TriangleData> mesh);
    static Shape HeightField(std::shared_ptr<const HeightGrid> grid);
    static Shape Empty();
};

/// Rigid-body settings. Drag is per second: each 0.02 s step scales the velocity by
/// 1 / (1 + drag · 0.02); angular drag likewise for the spin.
struct BodyParams {
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  ///< moved only by SetPose, pushes dynamic bodies
    bool freezeRotation = false;
    bool operator==(const BodyParams&) const = default;
};

struct ColliderDesc {
    Shape shape;
    Vec3 position{0, 0, 0};
    Quat rotation = Identity();
    std::string tag = "Untagged";
    int layer = 0;
    void* user = nullptr;
    std::optional<BodyParams> body;  ///< present: a rigid body
};

struct RaycastHit {
    ColliderId collider = kNoCollider;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};  ///< unit, facing the ray's origin
    float distance = 0;    ///< from the ray's origin
    void* user = nullptr;
    int layer = 0;
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Two colliders that started touching during the last Step.
struct CollisionEvent {
    ColliderId a = kNoCollider;
    ColliderId b = kNoCollider;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};     ///< on b, pointing toward a
    float relativeSpeed = 0;  ///< closing speed of the two just before they met, m/s
};

/// A capsule mover that slides along colliders, upright whatever its pose's rotation.
struct CharacterDesc {
    float radius = 0.5f;
    float height = 2;         ///< end to end, caps included
    Vec3 center{0, 0, 0};     ///< capsule centre relative to the position
    float slopeLimit = 45;    ///< degrees: steeper ground is a wall
    float stepOffset = 0.3f;  ///< steps up to this high are climbed
    float skinWidth = 0.01f;  ///< gap kept to the surfaces touched
    std::uint32_t collideWith = kAllLayers;
    Vec3 position{0, 0, 0};
    std::string tag = "Untagged";
    int layer = 0;
    void* user = nullptr;
};

struct MoveFlags {
    bool below = false;  ///< touched ground (the character is grounded)
    bool sides = false;
    bool above = false;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Adds a collider; kNoCollider (and `error` filled) when the shape is unusable.
    ColliderId AddCollider(const ColliderDesc& desc, std::string* error = nullptr);
    /// Returns false for an unknown id.
    bool RemoveCollider(ColliderId id);
    bool Contains(ColliderId id) const;
    std::size_t colliderCount() const;

    /// Moves a collider now (rays see it at once). A static collider becomes kinematic; a dynamic
    /// body is teleported and keeps its velocity.
    void SetPose(ColliderId id, Vec3 position, Quat rotation);
    Vec3 Position(ColliderId id) const;
    Quat Rotation(ColliderId id) const;

    void SetTag(ColliderId id, const std::string& tag);
    void SetLayer(ColliderId id, int layer);
    void SetUser(ColliderId id, void* user);
    /// Tag of a collider; empty for an unknown id.
    const std::string& Tag(ColliderId id) const;
    int Layer(ColliderId id) const;
    void* User(ColliderId id) const;

    // --- rigid bodies (ignored for colliders without body parameters)
    bool IsBody(ColliderId id) const;
    /// Gives a collider body parameters (a static collider becomes a rigid body) or new ones.
    void SetBodyParams(ColliderId id, const BodyParams& params);
    /// Makes a rigid body a plain collider again (kinematic from then on).
    void RemoveBody(ColliderId id);
    Vec3 Velocity(ColliderId id) const;
    void SetVelocity(ColliderId id, Vec3 velocity);
    Vec3 AngularVelocity(ColliderId id) const;  ///< radians per second
    void SetAngularVelocity(ColliderId id, Vec3 radiansPerSecond);
    void AddForce(ColliderId id, Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(ColliderId id, Vec3 torque, ForceMode mode = ForceMode::Force);
    bool IsSleeping(ColliderId id) const;

    // --- characters (also colliders: rays hit them)
    ColliderId AddCharacter(const CharacterDesc& desc);
    /// Moves by `delta` now, sliding along what it meets. Returns what it touched.
    MoveFlags MoveCharacter(ColliderId id, Vec3 delta);
    /// Touched ground during the last move.
    bool IsGrounded(ColliderId id) const;
    /// New size and movement settings for a character; its position stays.
    void UpdateCharacter(ColliderId id, const CharacterDesc& desc);

    // --- queries
    /// Every collider on the layers of `layerMask` that the ray meets within `maxDistance`, once
    /// each (its nearest point), nearest first.
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       std::uint32_t layerMask = kAllLayers) const;
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      std::uint32_t layerMask = kAllLayers) const;

    // --- simulation
    Vec3 gravity() const;
    void SetGravity(Vec3 gravity);
    /// Advances the simulation by `dt` seconds in one step (the engine calls it with the fixed step).
    void Step(float dt);
    /// Pairs that began touching during the last Step.
    const std::vector<CollisionEvent>& collisionsEntered() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
