/*
 * Wraps a Bullet dynamics world behind integer ids. Each entry owns one btRigidBody, and its
 * parameters, flags and shape decide whether that is static, kinematic, dynamic or a character.
 * Adding builds the shape, places the body and inserts it through Configure, which runs again when
 * the kind changes. Step rests unmoved kinematic entries, advances Bullet once and gathers the
 * contacts that began. Queries read the layer from the body's user index and reach the entry
 * through its user pointer, so both must agree with the entry.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <utility>

namespace platform {

namespace {

// Bullet's default pools hold 4,096 contact manifolds and pair algorithms, every one of them
// touched when the pool is made (about 4 MB). A hunt keeps well under a thousand pairs in contact;
// past the pools Bullet allocates on the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Normalized on the way in, so rounding drift in an object's rotation does not reach Bullet.
// btQuaternion takes w last, whereas the Quat constructor below takes it first.
btQuaternion ToBt(const Quat& q) {
    Quat n = glm::normalize(q);
    return {n.x, n.y, n.z, n.w};
}
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Contacts closer than this count as touching for the enter events; Bullet keeps manifold points
// up to its breaking threshold (2 cm) apart, which would report bodies that never met.
constexpr float kTouchDistance = 0.005f;

// Per-step velocity factor Bullet applies is (1 - damping)^dt; this picks the damping that gives
// 1 / (1 + drag · step) over one fixed step.
float DampingFor(float drag) {
    if (drag <= 0) return 0;
    // With a step of 0.02 s and a drag of 1, perStep is 1 / 1.02, about 0.980, and damping is 1 -
    // 0.980^50, about 0.63. Raising to 1 / step cancels Bullet's own power of dt.
    float perStep = 1.0f / (1.0f + drag * kFixedStep);
    float damping = 1.0f - std::pow(perStep, 1.0f / kFixedStep);
    return std::clamp(damping, 0.0f, 1.0f);
}

}  // namespace

void HeightGrid::ToTriangles(std::vector<Vec3>& vertices, std::vector<std::uint32_t>& indices) const {
    vertices.clear();
    indices.clear();
    // A grid too small for one cell, or with the wrong number of heights, leaves both lists empty.
    if (columns < 2 || rows < 2 || heights.size() != static_cast<size_t>(columns) * rows) return;
    vertices.reserve(heights.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) vertices.push_back({c * cellSize, At(c, r), r * cellSize});
    indices.reserve(static_cast<size_t>(columns - 1) * (rows - 1) * 6);
    // Samples are laid out row by row. In a grid of 3 columns and 2 rows the first cell gives the
    // triangles 0, 3, 1 and 1, 3, 4, and the two cells fill the 12 indices reserved above.
    auto v = [&](int c, int r) { return static_cast<std::uint32_t>(r * columns + c); };
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            // Bullet's default split of a heightfield cell.
            indices.insert(indices.end(), {v(c, r), v(c, r + 1), v(c + 1, r)});
            indices.insert(indices.end(), {v(c + 1, r), v(c, r + 1), v(c + 1, r + 1)});
        }
    }
}

Shape Shape::Box(Vec3 halfExtents, Vec3 center) {
    Shape s;
    s.kind = Kind::Box;
    s.halfExtents = halfExtents;
    s.center = center;
    return s;
}
Shape Shape::Sphere(float radius, Vec3 center) {
    Shape s;
    s.kind = Kind::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}
Shape Shape::Capsule(float radius, float height, Vec3 center) {
    Shape s;
    s.kind = Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.center = center;
    return s;
}
Shape Shape::Mesh(std::shared_ptr<const TriangleData> mesh) {
    Shape s;
    s.kind = Kind::TriangleMesh;
    s.mesh = std::move(mesh);
    return s;
}
Shape Shape::Empty() {
    Shape s;
    s.kind = Kind::None;
    return s;
}
Shape Shape::HeightField(std::shared_ptr<const HeightGrid> grid) {
    Shape s;
    s.kind = Kind::HeightField;
    s.grid = std::move(grid);
    return s;
}

struct PhysicsWorld::Impl {
    /// One triangle mesh's tree, shared by every collider made from the same triangles (rocks of
    /// one model): each scales it in a shape of its own.
    struct MeshTree {
        std::shared_ptr<const TriangleData> triangles;  ///< read in place by `triangleArray`
        std::unique_ptr<btTriangleIndexVertexArray> triangleArray;
        // Declared after the array it reads, which comes after the triangles that array points
        // into, so each is destroyed before its source.
        std::unique_ptr<btBvhTriangleMeshShape> tree;
    };

    // Must keep its address for life: the Bullet body's user pointer and the `awake` list both
    // point at it, which is why the map holds it by unique_ptr.
    struct Entry {
        ColliderId id = kNoCollider;
        std::string tag;
        int layer = 0;
        void* user = nullptr;
        // Bullet shape and what it reads from (which outlives it).
        std::shared_ptr<MeshTree> meshTree;
        std::unique_ptr<btCollisionShape> shape;
        std::shared_ptr<const HeightGrid> grid;
        // Declared after the shape it points to, and therefore destroyed before it.
        std::unique_ptr<btRigidBody> body;
        btTransform offset = btTransform::getIdentity();  ///< shape relative to the pose
        bool concave = false;
        bool empty = false;  ///< no surface: inertia of a 0.5 m ball
        std::optional<BodyParams> params;
        // Set by the first SetPose on an entry that is not dynamic, and by RemoveBody. It stays
        // set, so from then on the entry is kinematic whenever it is not dynamic.
        bool kinematicMoved = false;
        // A kinematic entry not moved since the last step rests (Bullet leaves it out of the
        // step's bookkeeping) until it is moved again.
        bool posed = false;    ///< moved since the last step
        bool resting = false;  ///< asleep in Bullet
        bool listed = false;   ///< in `awake`
        // Kept because the solver changes velocities during the step, and a contact event should
        // report the speed before the bounce.
        btVector3 preStepVelocity{0, 0, 0};
        // Characters.
        bool character = false;
        CharacterDesc characterDesc;
        // Outcome of the last MoveCharacter; nothing else refreshes it, so a character that is not
        // moved keeps its old answer.
        bool grounded = false;

        // Bullet's triangle mesh and height field shapes are meant for bodies that are not
        // simulated, so parameters alone do not make a concave entry dynamic.
        bool dynamic() const { return params && !params->isKinematic && (!concave || empty); }
        bool restable() const {
            return !dynamic() && !character && (kinematicMoved || (params && params->isKinematic));
        }
    };

    // The world points at the four objects before it. Members are destroyed in reverse order, so
    // it must stay declared after them.
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::unordered_map<ColliderId, std::unique_ptr<Entry>> entries;
    // Weak, so a tree is freed together with the last collider that uses it.
    std::unordered_map<const TriangleData*, std::weak_ptr<MeshTree>> meshTrees;
    // Counts up and does not take back the ids of removed entries, so an old id finds nothing
    // instead of a stranger.
    ColliderId nextId = 1;
    // Pairs in contact after the last step, smaller id first.
    std::set<std::pair<ColliderId, ColliderId>> touching;
    std::vector<CollisionEvent> entered;
    btVector3 gravity{0, -9.81f, 0};
    std::vector<Entry*> awake;  ///< kinematic entries that are not resting

    Impl() { world.setGravity(gravity); }

    ~Impl() {
        // `entries` is declared after `world` and so is destroyed first; without this the world
        // would be left with pointers to freed bodies.
        for (auto& [id, e] : entries) world.removeRigidBody(e->body.get());
    }

    Entry* Find(ColliderId id) const {
        auto it = entries.find(id);
        return it == entries.end() ? nullptr : it->second.get();
    }
    static Entry* Of(const btCollisionObject* o) { return o ? static_cast<Entry*>(o->getUserPointer()) : nullptr; }

    bool BuildShape(Entry& e, const Shape& s, std::string& error);
    std::shared_ptr<MeshTree> TreeOf(const std::shared_ptr<const TriangleData>& triangles);
    void Configure(Entry& e);
    // The body sits at pose * offset, so the inverse offset leads back to the object. An unrotated
    // object at (10, 0, 0) with its shape centred at (0, 1, 0) has its body at (10, 1, 0), and
    // this returns (10, 0, 0).
    btTransform PoseTransform(const Entry& e) const { return e.body->getWorldTransform() * e.offset.inverse(); }
    // A kinematic move keeps the last step's transform as the interpolation start, so Bullet
    // derives the object's velocity from the move and pushes bodies accordingly.
    void SetPoseTransform(Entry& e, const btTransform& pose, bool teleport = true) {
        btTransform t = pose * e.offset;
        e.body->setWorldTransform(t);
        if (teleport) e.body->setInterpolationWorldTransform(t);
        // Refreshed at once so that a query before the next step finds the body at its new place.
        // A body not inserted yet has no broadphase handle; addRigidBody gives it one.
        if (e.body->getBroadphaseHandle()) world.updateSingleAabb(e.body.get());
    }
    void CollectContacts();

    /// A kinematic entry was moved (or configured): awake for the next step.
    void Moved(Entry& e) {
        if (!e.restable()) return;
        e.posed = true;
        if (e.resting) e.body->forceActivationState(DISABLE_DEACTIVATION);
        e.resting = false;
        if (!e.listed) awake.push_back(&e);
        e.listed = true;
    }
    // Before a step: an entry not moved since the last one would be found standing still, its
    // velocity none; it rests with that velocity until it is moved. Entries stepped every few
    // frames (a thinned herd's hit zones) thus cost Bullet nothing in between.
    void RestUnmoved() {
        std::size_t kept = 0;
        // An entry moved before step 1 is kept with `posed` cleared, so that step still sees its
        // velocity. If it has not moved again before step 2, it is put to rest there. One that
        // became dynamic or otherwise cannot rest just leaves the list, its velocity untouched.
        for (Entry* e : awake) {
            if (!e->restable()) {
                e->listed = false;
            } else if (e->posed) {
                e->posed = false;
                awake[kept++] = e;
            } else {
                btVector3 none(0, 0, 0);
                e->body->setLinearVelocity(none);
                e->body->setAngularVelocity(none);
                e->body->setInterpolationLinearVelocity(none);
                e->body->setInterpolationAngularVelocity(none);
                // Forced, because setActivationState does not replace DISABLE_DEACTIVATION, the
                // state an awake kinematic body is in.
                e->body->forceActivationState(ISLAND_SLEEPING);
                e->resting = true;
                e->listed = false;
            }
        }
        awake.resize(kept);
    }

    // Character movement.
    struct SweepHit {
        float fraction = 1;
        btVector3 normal{0, 1, 0};
        btVector3 point{0, 0, 0};
    };
    std::optional<SweepHit> Sweep(const Entry& e, const btVector3& from, const btVector3& to) const;
    btVector3 SlidePass(Entry& e, btVector3 pos, btVector3 motion, MoveFlags& flags, bool downPass) const;
    btVector3 Depenetrate(Entry& e, btVector3 pos);
    bool WalkableUnder(const Entry& e, const btVector3& contact, const btVector3& centre) const;
};

std::shared_ptr<PhysicsWorld::Impl::MeshTree> PhysicsWorld::Impl::TreeOf(
    const std::shared_ptr<const TriangleData>& triangles) {
    std::weak_ptr<MeshTree>& slot = meshTrees[triangles.get()];
    auto tree = slot.lock();
    if (tree && tree->triangles == triangles) return tree;
    // This may erase the slot found above, which is expired or new at this point, so `slot` must
    // not be used afterwards and the tree is stored under a fresh lookup.
    std::erase_if(meshTrees, [](const auto& kv) { return kv.second.expired(); });
    tree = std::make_shared<MeshTree>();
    tree->triangles = triangles;
    // Bullet reads the triangles where they are (it never writes them): no copy per collider.
    static_assert(sizeof(Vec3) == 3 * sizeof(btScalar) && sizeof(std::uint32_t) == sizeof(int));
    // BuildShape has already refused meshes without triangles or with indices out of range, so
    // there is a first vertex to take the address of and Bullet stays within both arrays.
    auto* indices = reinterpret_cast<int*>(const_cast<std::uint32_t*>(triangles->indices.data()));
    auto* vertices = const_cast<btScalar*>(&triangles->vertices[0].x);
    tree->triangleArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangles->indices.size() / 3), indices, 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(triangles->vertices.size()), vertices, static_cast<int>(sizeof(Vec3)));
    tree->tree = std::make_unique<btBvhTriangleMeshShape>(tree->triangleArray.get(), true);
    meshTrees[triangles.get()] = tree;
    return tree;
}

// Fills in the shape and offset, or returns false with `error` set. The offset is written before
// the checks, so a caller that wants to keep its old shape must put the old offset back, as
// UpdateCharacter does.
bool PhysicsWorld::Impl::BuildShape(Entry& e, const Shape& s, std::string& error) {
    Vec3 scale = glm::abs(s.scale);
    // The centre takes the signed scale while sizes take its absolute value. A box with half
    // extent 0.5 and centre x 1 under an x scale of -2 becomes 1 wide each way around x -2.
    Vec3 center = s.center * s.scale;
    e.offset = btTransform(btQuaternion::getIdentity(), ToBt(center));
    switch (s.kind) {
        case Shape::Kind::Box: {
            Vec3 h = glm::abs(s.halfExtents) * scale;
            // Finite is tested first, since a comparison with a NaN is false and could let it
            // through.
            if (!Finite(h) || std::min({h.x, h.y, h.z}) <= 0) {
                error = "box with an empty size";
                return false;
            }
            // A plate 0.04 thick has a smallest half extent of 0.02 and gets a margin of 0.005;
            // from a half extent of 0.16 up the margin is the full 0.04.
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // Bullet keeps its margin inside the box; a thin box needs a thinner one.
            box->setMargin(std::min(0.04f, 0.25f * std::min({h.x, h.y, h.z})));
            e.shape = std::move(box);
            return true;
        }
        case Shape::Kind::Sphere: {
            // A Bullet sphere stays round, so the largest axis scale decides: radius 0.5 under
            // scale (1, 3, 2) becomes 1.5. Writing the test below as !(r > 0) refuses a NaN as
            // well.
            float r = std::abs(s.radius) * std::max({scale.x, scale.y, scale.z});
            if (!(r > 0) || !std::isfinite(r)) {
                error = "sphere with no radius";
                return false;
            }
            e.shape = std::make_unique<btSphereShape>(r);
            return true;
        }
        case Shape::Kind::Capsule: {
            float r = std::abs(s.radius) * std::max(scale.x, scale.z);
            float h = std::abs(s.height) * scale.y;
            if (!(r > 0) || !std::isfinite(r) || !std::isfinite(h)) {
                error = "capsule with no radius";
                return false;
            }
            // Bullet's capsule height is only the cylinder between the caps, so both radii come
            // off: radius 0.5 and height 2 leave 1. A height below two radii leaves 0, which is a
            // sphere.
            e.shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2 * r));
            return true;
        }
        case Shape::Kind::TriangleMesh: {
            if (!s.mesh || s.mesh->indices.size() < 3 || s.mesh->indices.size() % 3 != 0) {
                error = "triangle mesh without whole triangles";
                return false;
            }
            // Bullet follows these indices without checking them, so a single bad one would make
            // it read outside the vertices.
            for (auto i : s.mesh->indices) {
                if (i >= s.mesh->vertices.size()) {
                    error = "triangle mesh index out of range";
                    return false;
                }
            }
            for (const Vec3& v : s.mesh->vertices) {
                if (!Finite(v)) {
                    error = "triangle mesh vertex is not a number";
                    return false;
                }
            }
            e.meshTree = TreeOf(s.mesh);
            e.shape = std::make_unique<btScaledBvhTriangleMeshShape>(e.meshTree->tree.get(), ToBt(scale));
            e.concave = true;
            return true;
        }
        case Shape::Kind::None:
            e.shape = std::make_unique<btEmptyShape>();
            // Without a surface there is nothing to compute inertia from, so Configure uses a
            // fixed ball for such entries.
            e.empty = true;
            return true;
        case Shape::Kind::HeightField: {
            const HeightGrid* g = s.grid.get();
            if (!g || g->columns < 2 || g->rows < 2 || g->heights.size() != static_cast<size_t>(g->columns) * g->rows ||
                !(g->cellSize > 0)) {
                error = "height field needs at least 2 x 2 samples, a cell size and one height per sample";
                return false;
            }
            // Bullet takes the lowest and highest height as the field's vertical bounds, and the
            // centre computed below depends on the same two numbers.
            float lo = g->heights.front(), hi = g->heights.front();
            for (float h : g->heights) {
                if (!std::isfinite(h)) {
                    error = "height field height is not a number";
                    return false;
                }
                lo = std::min(lo, h);
                hi = std::max(hi, h);
            }
            // The Bullet shape reads the heights in place, so the entry has to hold on to the
            // grid.
            e.grid = s.grid;
            auto shape = std::make_unique<btHeightfieldTerrainShape>(g->columns, g->rows, e.grid->heights.data(), lo,
                                                                     hi, 1, false);
            // The field is created with samples one unit apart; the scaling stretches x and z by
            // the cell size, while heights take the object's y scale alone.
            shape->setLocalScaling(btVector3(g->cellSize * scale.x, scale.y, g->cellSize * scale.z));
            shape->buildAccelerator();
            e.shape = std::move(shape);
            // Bullet centres the grid on its bounds; our grid starts at the origin.
            Vec3 gridCentre{(g->columns - 1) * g->cellSize * 0.5f, (lo + hi) * 0.5f,
                            (g->rows - 1) * g->cellSize * 0.5f};
            // At scale 1, a 5 x 5 grid with cells of 2 and heights from 0 to 10 has its middle at
            // (4, 5, 4). Shifting by that puts sample (0, 0) back over the collider's own centre.
            e.offset.setOrigin(ToBt(center + gridCentre * scale));
            e.concave = true;
            return true;
        }
    }
    error = "unknown shape";
    return false;
}

// (Re)inserts the body with the mass, flags and gravity its parameters call for.
void PhysicsWorld::Impl::Configure(Entry& e) {
    btRigidBody& b = *e.body;
    // addRigidBody chooses the body's collision group and its place in Bullet's lists from its
    // kind, so the body is taken out before the kind changes and put in again at the end.
    if (b.isInWorld()) world.removeRigidBody(&b);
    // The entry may be changing from one kind to another, so marks of the old kind are cleared
    // first.
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    if (e.dynamic()) {
        const BodyParams& p = *e.params;
        // Bullet reads a mass of zero as immovable, so a dynamic body is given a tiny positive
        // mass instead.
        float mass = p.mass > 0 ? p.mass : 1e-3f;
        btVector3 inertia(0, 0, 0);
        // A solid ball has inertia 2/5 m r², and 0.25 is the square of the 0.5 m radius: a mass of
        // 10 gives 1 on each axis.
        if (e.empty) inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.25f);
        else e.shape->calculateLocalInertia(mass, inertia);
        b.setMassProps(mass, inertia);
        b.setCollisionFlags(flags);
        b.setDamping(DampingFor(p.drag), DampingFor(p.angularDrag));
        b.setAngularFactor(p.freezeRotation ? 0.0f : 1.0f);
        // A zero angular factor keeps contacts from adding spin but does not stop the spin a body
        // already has.
        if (p.freezeRotation) b.setAngularVelocity(btVector3(0, 0, 0));
        // The world-space inertia follows from the values just set and the current rotation;
        // AddTorque may need it before the next step.
        b.updateInertiaTensor();
        // Forced, since an earlier spell as a kinematic body leaves DISABLE_DEACTIVATION, which
        // the ordinary setter would not replace.
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0);
        if (!p.useGravity) b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // Small fast bodies (spent cases, thrown parts) would pass through thin ground between two
        // steps; a swept sphere inside the shape catches them.
        if (!e.empty) {
            btVector3 lo, hi;
            e.shape->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 size = hi - lo;
            // A part whose smallest side is 0.1 m is swept once it moves more than 0.05 m in a
            // step, with a sphere of radius 0.04 m.
            float smallest = std::min({size.x(), size.y(), size.z()});
            b.setCcdMotionThreshold(0.5f * smallest);
            b.setCcdSweptSphereRadius(0.4f * smallest);
        }
    } else {
        // setMassProps marks a massless body as static by itself, so the collision flags have to
        // be set after it for a kinematic body to come out right.
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        bool kinematic = e.character || e.kinematicMoved || (e.params && e.params->isKinematic);
        b.setCollisionFlags(flags |
                            (kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
        // Bullet must not put a kinematic body to sleep on its own, as RestUnmoved decides that; a
        // static one is parked as sleeping.
        b.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
    // The activation state has just been rewritten, so an earlier rest no longer holds. Moved then
    // lists the entry for the next step if it is one that can rest.
    e.resting = false;
    Moved(e);
    world.addRigidBody(&b);
    // Comes last because addRigidBody may assign the world's gravity, and because Bullet stores
    // gravity as a force computed from the mass set above.
    if (e.dynamic()) b.setGravity(e.params->useGravity ? gravity : btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::CollectContacts() {
    entered.clear();
    std::set<std::pair<ColliderId, ColliderId>> now;
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int best = -1;
        // Distances are negative where shapes overlap, so the smallest is the deepest. Of points
        // at 0.01, 0.003 and -0.002 the first is too far to count and the third is chosen.
        for (int p = 0; p < m->getNumContacts(); ++p)
            if (m->getContactPoint(p).getDistance() <= kTouchDistance &&
                (best < 0 || m->getContactPoint(p).getDistance() < m->getContactPoint(best).getDistance()))
                best = p;
        if (best < 0) continue;
        Entry* a = Of(m->getBody0());
        Entry* b = Of(m->getBody1());
        if (!a || !b) continue;
        // Sorting the ids makes (7, 3) and (3, 7) one pair, whichever body Bullet names first.
        auto key = std::minmax(a->id, b->id);
        // Recorded before the test below, so that a lasting contact is still known at the next
        // step and raises no second event.
        now.insert(key);
        if (touching.count(key)) continue;
        const btManifoldPoint& pt = m->getContactPoint(best);
        CollisionEvent ev;
        ev.a = a->id;
        ev.b = b->id;
        ev.point = FromBt(pt.getPositionWorldOnB());
        ev.normal = FromBt(pt.m_normalWorldOnB);
        // The length of the whole velocity difference, sideways motion included: (3, 0, 0) against
        // (-1, 0, 0) gives 4.
        ev.relativeSpeed = (a->preStepVelocity - b->preStepVelocity).length();
        entered.push_back(ev);
    }
    // Pairs that parted drop out here, so meeting again counts as a new contact.
    touching = std::move(now);
}

namespace {

// Layer filter shared by every query: the object must be one of ours, on a layer of the mask, and
// not the excluded one.
bool Accepts(const btCollisionObject* o, std::uint32_t mask, const btCollisionObject* exclude) {
    // A query also skips bodies without a user pointer, which lets callers turn a hit into an
    // entry without testing for null.
    if (!o || o == exclude || !o->getUserPointer()) return false;
    int layer = o->getUserIndex();
    // The range is checked before the shift, because shifting a 32-bit mask by 32 or more is
    // undefined. Layer 3 passes when bit 3 of the mask is set.
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

struct AllHitsCallback : btCollisionWorld::RayResultCallback {
    std::uint32_t mask;
    struct Raw {
        const btCollisionObject* object;
        float fraction;
        btVector3 normal;
    };
    std::vector<Raw> hits;
    explicit AllHitsCallback(std::uint32_t m) : mask(m) {}
    // Takes the place of Bullet's group and mask test, so Accepts alone decides what the ray can
    // meet.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, nullptr);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet says whether the normal is already in world space; if not, the body's rotation
        // takes it there.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({r.m_collisionObject, r.m_hitFraction, n});
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // never shortens the ray: every collider along it is wanted
    }
};

struct ClosestHitCallback : btCollisionWorld::ClosestRayResultCallback {
    std::uint32_t mask;
    ClosestHitCallback(const btVector3& from, const btVector3& to, std::uint32_t m)
        : ClosestRayResultCallback(from, to), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, nullptr);
    }
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    std::uint32_t mask;
    btVector3 direction;
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* s, std::uint32_t m)
        : ClosestConvexResultCallback(from, to), self(s), mask(m), direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, self);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface we are leaving or gliding along does not stop the sweep.
        if (n.dot(direction) > -0.01f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, true);
    }
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    std::uint32_t mask;
    btVector3 push{0, 0, 0};
    float deepest = 0;
    PenetrationCallback(const btCollisionObject* s, std::uint32_t m) : self(s), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, self);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // `deepest` starts at 0, so only real overlaps count. At a distance of -0.03 with the
        // normal (0, 1, 0) toward the character, the push is (0, 0.03, 0), just enough to part the
        // two.
        float d = cp.getDistance();
        if (d < deepest) {
            deepest = d;
            // The normal is on b, pointing toward a.
            btVector3 n = a->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            push = n * -d;
        }
        return 0;
    }
};

}  // namespace

std::optional<PhysicsWorld::Impl::SweepHit> PhysicsWorld::Impl::Sweep(const Entry& e, const btVector3& from,
                                                                      const btVector3& to) const {
    // SweepCallback normalizes the motion, which has no direction when its length is next to
    // nothing.
    if ((to - from).length2() < 1e-12f) return std::nullopt;
    SweepCallback cb(from, to, e.body.get(), e.characterDesc.collideWith);
    btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
    // The cast relies on characters being built as capsules, which are convex; both transforms
    // have no rotation because characters stay upright.
    world.convexSweepTest(static_cast<const btConvexShape*>(e.shape.get()), a, b, cb, 0.0f);
    if (!cb.hasHit()) return std::nullopt;
    return SweepHit{cb.m_closestHitFraction, cb.m_hitNormalWorld.normalized(), cb.m_hitPointWorld};
}

// The sweep's normal points from the touched point to the capsule, so the edge of a step looks
// like a steep slope. A short ray down just past the contact tells what the surface itself is.
bool PhysicsWorld::Impl::WalkableUnder(const Entry& e, const btVector3& contact, const btVector3& centre) const {
    btVector3 out(contact.x() - centre.x(), 0, contact.z() - centre.z());
    // A contact straight below or above the centre gives no sideways direction in which to look
    // past an edge.
    if (out.length2() < 1e-10f) return false;
    // The ray goes down 2 cm beyond the contact, from 5 cm above it to 10 cm below.
    btVector3 from = contact + out.normalized() * 0.02f + btVector3(0, 0.05f, 0);
    btVector3 to = from - btVector3(0, 0.15f, 0);
    struct Probe : btCollisionWorld::ClosestRayResultCallback {
        const btCollisionObject* self;
        std::uint32_t mask;
        Probe(const btVector3& a, const btVector3& b, const btCollisionObject* s, std::uint32_t m)
            : ClosestRayResultCallback(a, b), self(s), mask(m) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, self);
        }
    } probe(from, to, e.body.get(), e.characterDesc.collideWith);
    world.rayTest(from, to, probe);
    // A slope limit of 45 degrees asks for a normal with y of at least 0.707; the flat top of a
    // step has 1 and passes.
    return probe.hasHit() && probe.m_hitNormalWorld.normalized().y() >= std::cos(e.characterDesc.slopeLimit * kDeg2Rad);
}

// Collide-and-slide along `motion`. Ground no steeper than the slope limit stops a downward pass
// (standing on a slope does not slide); steeper ground is treated as a vertical wall when moving
// sideways, so it cannot be climbed, and slid down when falling.
btVector3 PhysicsWorld::Impl::SlidePass(Entry& e, btVector3 pos, btVector3 motion, MoveFlags& flags,
                                        bool downPass) const {
    const float skin = e.characterDesc.skinWidth;
    const float walkable = std::cos(e.characterDesc.slopeLimit * kDeg2Rad);
    // Each round travels to the next surface and carries the remainder on along it. Motion still
    // left after five rounds is dropped, so a tight corner cannot keep the loop going.
    for (int iteration = 0; iteration < 5; ++iteration) {
        float length = motion.length();
        if (length < 1e-6f) break;
        btVector3 dir = motion / length;
        // Coming down, look a little further than the move so ground within the skin still
        // counts as touched.
        float reach = downPass ? length + 2 * skin : length;
        auto hit = Sweep(e, pos, pos + dir * reach);
        // With a downward move of 0.1 and a skin of 0.02 the sweep looks 0.14 ahead, and a surface
        // up to 0.12 away counts as touched. In the other passes a hit always lies within the move
        // itself.
        if (!hit || hit->fraction * reach > length + skin) {
            pos += motion;
            break;
        }
        // Stop a skin's width short of the surface, measured along its normal.
        float facing = std::max(-dir.dot(hit->normal), 0.05f);
        // Head on, `facing` is 1 and the stop is one skin short. At a glancing 0.5 it is two skins
        // along the path, and the floor of 0.05 limits it to twenty. The clamp keeps the capsule
        // from being moved backward.
        float travel = std::clamp(hit->fraction * reach - skin / facing, 0.0f, length);
        pos += dir * travel;
        btVector3 n = hit->normal;
        bool ground = n.y() >= walkable || (n.y() > 0.05f && WalkableUnder(e, hit->point, pos));
        // A downward pass reports ground below even when it is too steep to stand on; the capsule
        // is then grounded but goes on sliding.
        if (n.y() > 0.05f && (downPass || ground)) flags.below = true;
        else if (n.y() < -0.05f && dir.y() > 0) flags.above = true;
        else flags.sides = true;
        if (downPass && ground) break;  // landed
        btVector3 rest = dir * (length - travel);
        btVector3 plane = n;
        if (!downPass && !ground && n.y() > -0.05f) {
            // Too steep to walk: a wall for sideways motion.
            plane = btVector3(n.x(), 0, n.z());
            if (plane.length2() < 1e-8f) break;
            plane.normalize();
        }
        // Only the part going into the surface is taken away: a remainder of (1, 0, 1) against the
        // normal (-1, 0, 0) has `into` -1 and becomes (0, 0, 1).
        float into = rest.dot(plane);
        if (into < 0) rest -= plane * into;
        motion = rest;
    }
    return pos;
}

btVector3 PhysicsWorld::Impl::Depenetrate(Entry& e, btVector3 pos) {
    for (int i = 0; i < 4; ++i) {
        // contactTest reads the position from the body, so each attempt has to be written there
        // before it is tested.
        e.body->getWorldTransform().setOrigin(pos);
        PenetrationCallback cb(e.body.get(), e.characterDesc.collideWith);
        world.contactTest(e.body.get(), cb);
        // Overlaps under a tenth of a millimetre are accepted. Otherwise the deepest one is
        // resolved, 1% further than needed, and the rest are left to the next of at most four
        // rounds.
        if (cb.deepest > -1e-4f) break;
        pos += cb.push * 1.01f;
    }
    return pos;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::AddCollider(const ColliderDesc& desc, std::string* error) {
    auto e = std::make_unique<Impl::Entry>();
    std::string why;
    // Checks come before an id is taken or a body inserted, so a refused collider leaves the world
    // as it was.
    if (!Finite(desc.position)) why = "position is not a number";
    else if (desc.layer < 0 || desc.layer > 31) why = "layer outside 0..31";
    else impl_->BuildShape(*e, desc.shape, why);
    if (!why.empty()) {
        if (error) *error = why;
        return kNoCollider;
    }
    e->id = impl_->nextId++;
    e->tag = desc.tag;
    e->layer = desc.layer;
    e->user = desc.user;
    e->params = desc.body;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e->shape.get());
    e->body = std::make_unique<btRigidBody>(info);
    // The entry's address does not change when the unique_ptr moves into the map below, so this
    // raw pointer stays valid until RemoveCollider.
    e->body->setUserPointer(e.get());
    e->body->setUserIndex(e->layer);
    e->body->setFriction(0.6f);
    e->body->setRestitution(0);
    // Placed before Configure inserts it, so the broadphase starts with the right bounds. As a
    // teleport it also sets the interpolation start, so Bullet sees no motion from the origin.
    impl_->SetPoseTransform(*e, btTransform(ToBt(desc.rotation), ToBt(desc.position)));
    impl_->Configure(*e);
    // Read now, because `e` is empty once it has been moved into the map.
    ColliderId id = e->id;
    impl_->entries.emplace(id, std::move(e));
    return id;
}

bool PhysicsWorld::RemoveCollider(ColliderId id) {
    auto it = impl_->entries.find(id);
    if (it == impl_->entries.end()) return false;
    // Bullet and the `awake` list hold plain pointers, so both must let go before the entry is
    // erased.
    impl_->world.removeRigidBody(it->second->body.get());
    if (it->second->listed) std::erase(impl_->awake, it->second.get());
    impl_->entries.erase(it);
    return true;
}

bool PhysicsWorld::Contains(ColliderId id) const { return impl_->Find(id) != nullptr; }
std::size_t PhysicsWorld::colliderCount() const { return impl_->entries.size(); }

void PhysicsWorld::SetPose(ColliderId id, Vec3 position, Quat rotation) {
    auto* e = impl_->Find(id);
    if (!e || !Finite(position)) return;
    if (e->character) rotation = Identity();
    // Only an entry that is already kinematic through earlier moves keeps its interpolation start;
    // a dynamic body, or one moved for the first time, is teleported and gains no velocity from
    // the jump.
    bool kinematic = !e->dynamic() && (e->kinematicMoved || e->character);
    impl_->SetPoseTransform(*e, btTransform(ToBt(rotation), ToBt(position)), !kinematic);
    if (e->dynamic()) {
        e->body->activate(true);
    } else if (!e->kinematicMoved && !e->character) {
        // The first move turns the entry kinematic and needs a Configure; later moves only have to
        // wake it through Moved.
        e->kinematicMoved = true;
        impl_->Configure(*e);
    } else {
        impl_->Moved(*e);
    }
}

Vec3 PhysicsWorld::Position(ColliderId id) const {
    auto* e = impl_->Find(id);
    return e ? FromBt(impl_->PoseTransform(*e).getOrigin()) : Vec3{0, 0, 0};
}

Quat PhysicsWorld::Rotation(ColliderId id) const {
    auto* e = impl_->Find(id);
    return e ? FromBt(impl_->PoseTransform(*e).getRotation()) : Identity();
}

void PhysicsWorld::SetTag(ColliderId id, const std::string& tag) {
    if (auto* e = impl_->Find(id)) e->tag = tag;
}
void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    if (auto* e = impl_->Find(id); e && layer >= 0 && layer < 32) {
        e->layer = layer;
        // Queries filter on the user index and not on the entry's layer, so both must change
        // together.
        e->body->setUserIndex(layer);
    }
}
void PhysicsWorld::SetUser(ColliderId id, void* user) {
    if (auto* e = impl_->Find(id)) e->user = user;
}
const std::string& PhysicsWorld::Tag(ColliderId id) const {
    // Static, so that the reference returned for an unknown id stays valid.
    static const std::string none;
    auto* e = impl_->Find(id);
    return e ? e->tag : none;
}
int PhysicsWorld::Layer(ColliderId id) const {
    auto* e = impl_->Find(id);
    return e ? e->layer : 0;
}
void* PhysicsWorld::User(ColliderId id) const {
    auto* e = impl_->Find(id);
    return e ? e->user : nullptr;
}

bool PhysicsWorld::IsBody(ColliderId id) const {
    auto* e = impl_->Find(id);
    return e && e->params.has_value();
}

void PhysicsWorld::SetBodyParams(ColliderId id, const BodyParams& params) {
    auto* e = impl_->Find(id);
    // Equal parameters are skipped because the physics system passes them at each sync, and
    // Configure would reinsert the body and wake it.
    if (!e || e->character || (e->params && *e->params == params)) return;
    e->params = params;
    impl_->Configure(*e);
}

void PhysicsWorld::RemoveBody(ColliderId id) {
    auto* e = impl_->Find(id);
    if (!e || !e->params) return;
    e->params.reset();
    // Leaves the entry kinematic, not static, so the object's next moves need no further
    // Configure.
    e->kinematicMoved = true;
    impl_->Configure(*e);
}

Vec3 PhysicsWorld::Velocity(ColliderId id) const {
    auto* e = impl_->Find(id);
    return e ? FromBt(e->body->getLinearVelocity()) : Vec3{0, 0, 0};
}
void PhysicsWorld::SetVelocity(ColliderId id, Vec3 velocity) {
    auto* e = impl_->Find(id);
    if (!e || !e->dynamic() || !Finite(velocity)) return;
    e->body->setLinearVelocity(ToBt(velocity));
    // Bullet does not integrate a sleeping body, so a new velocity would have no effect until
    // something woke it.
    e->body->activate(true);
}
Vec3 PhysicsWorld::AngularVelocity(ColliderId id) const {
    auto* e = impl_->Find(id);
    return e ? FromBt(e->body->getAngularVelocity()) : Vec3{0, 0, 0};
}
void PhysicsWorld::SetAngularVelocity(ColliderId id, Vec3 radiansPerSecond) {
    auto* e = impl_->Find(id);
    // Reading params is fine here, since dynamic() is true only when they are set.
    if (!e || !e->dynamic() || e->params->freezeRotation || !Finite(radiansPerSecond)) return;
    e->body->setAngularVelocity(ToBt(radiansPerSecond));
    e->body->activate(true);
}

void PhysicsWorld::AddForce(ColliderId id, Vec3 force, ForceMode mode) {
    auto* e = impl_->Find(id);
    if (!e || !e->dynamic() || !Finite(force)) return;
    btRigidBody& b = *e->body;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: b.applyCentralForce(f); break;
        // Bullet multiplies a force by the inverse mass, so dividing by it first cancels the mass:
        // 2 m/s² on 5 kg becomes 10 N. The inverse is not zero, as Configure gives dynamic bodies
        // a positive mass.
        case ForceMode::Acceleration: b.applyCentralForce(f / b.getInvMass()); break;
        case ForceMode::Impulse: b.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + f); break;
    }
    b.activate(true);
}

void PhysicsWorld::AddTorque(ColliderId id, Vec3 torque, ForceMode mode) {
    auto* e = impl_->Find(id);
    if (!e || !e->dynamic() || e->params->freezeRotation || !Finite(torque)) return;
    btRigidBody& b = *e->body;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b.applyTorque(t); break;
        // Inverting the inverse inertia gives the inertia itself, so the requested angular
        // acceleration comes out the same whatever the body's shape.
        case ForceMode::Acceleration: b.applyTorque(b.getInvInertiaTensorWorld().inverse() * t); break;
        case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t); break;
    }
    b.activate(true);
}

bool PhysicsWorld::IsSleeping(ColliderId id) const {
    auto* e = impl_->Find(id);
    // Resting kinematic entries and static ones are asleep in Bullet too, but do not count as
    // sleeping here.
    return e && e->dynamic() && !e->body->isActive();
}

ColliderId PhysicsWorld::AddCharacter(const CharacterDesc& desc) {
    ColliderDesc c;
    c.shape = Shape::Capsule(desc.radius, desc.height, desc.center);
    c.position = desc.position;
    c.tag = desc.tag;
    c.layer = desc.layer;
    c.user = desc.user;
    auto e = std::make_unique<Impl::Entry>();
    std::string why;
    if (!Finite(desc.position) || desc.layer < 0 || desc.layer > 31 || !impl_->BuildShape(*e, c.shape, why))
        return kNoCollider;
    e->id = impl_->nextId++;
    e->tag = desc.tag;
    e->layer = desc.layer;
    e->user = desc.user;
    // Set before Configure, which then makes the body kinematic, and keeps it out of the `awake`
    // list.
    e->character = true;
    e->characterDesc = desc;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e->shape.get());
    e->body = std::make_unique<btRigidBody>(info);
    e->body->setUserPointer(e.get());
    e->body->setUserIndex(e->layer);
    impl_->SetPoseTransform(*e, btTransform(btQuaternion::getIdentity(), ToBt(desc.position)));
    impl_->Configure(*e);
    ColliderId id = e->id;
    impl_->entries.emplace(id, std::move(e));
    return id;
}

void PhysicsWorld::UpdateCharacter(ColliderId id, const CharacterDesc& desc) {
    auto* e = impl_->Find(id);
    if (!e || !e->character) return;
    CharacterDesc& d = e->characterDesc;
    d.slopeLimit = desc.slopeLimit;
    d.stepOffset = desc.stepOffset;
    d.skinWidth = desc.skinWidth;
    d.collideWith = desc.collideWith;
    // The limits copied above are read at each move and need no rebuild; only a change of size or
    // centre calls for a new shape.
    if (d.radius == desc.radius && d.height == desc.height && d.center == desc.center) return;
    std::string why;
    // Taken with the old offset, so a new centre shifts the capsule and leaves the object's
    // position alone.
    btTransform pose = impl_->PoseTransform(*e);
    // The body still points at the old shape, which must therefore live until setCollisionShape
    // below.
    auto keep = std::move(e->shape);
    btTransform keepOffset = e->offset;
    if (!impl_->BuildShape(*e, Shape::Capsule(desc.radius, desc.height, desc.center), why)) {
        e->shape = std::move(keep);
        e->offset = keepOffset;
        return;
    }
    // Removing the body makes Bullet drop the pairs and contacts found with the old shape;
    // Configure inserts it again.
    impl_->world.removeRigidBody(e->body.get());
    d.radius = desc.radius;
    d.height = desc.height;
    d.center = desc.center;
    e->body->setCollisionShape(e->shape.get());
    impl_->SetPoseTransform(*e, pose);
    impl_->Configure(*e);
}

// Up by the step height, across, then down by the step height plus any fall: steps and walkable
// slopes are climbed, walls and steep slopes block.
MoveFlags PhysicsWorld::MoveCharacter(ColliderId id, Vec3 delta) {
    MoveFlags flags;
    auto* e = impl_->Find(id);
    if (!e || !e->character || !Finite(delta)) return flags;
    // The passes work on the capsule's centre, not the object's position. The offset between them
    // stays the same, as a character is not rotated.
    btVector3 pos = e->body->getWorldTransform().getOrigin();
    pos = impl_->Depenetrate(*e, pos);
    btVector3 d = ToBt(delta);
    btVector3 side(d.x(), 0, d.z());
    // There is no step lift when the character rises or does not go sideways. With a stepOffset of
    // 0.3 and a move of (0.1, -0.05, 0) the passes go 0.3 up, 0.1 across and, if nothing was in
    // the way, 0.35 down.
    float step = (side.length2() > 1e-10f && d.y() <= 0) ? e->characterDesc.stepOffset : 0.0f;
    float up = std::max(0.0f, d.y()) + step;
    float down = std::max(0.0f, -d.y()) + step;
    MoveFlags upFlags;
    btVector3 before = pos;
    pos = impl_->SlidePass(*e, pos, btVector3(0, up, 0), upFlags, false);
    // A low ceiling can cut the lift short. If only 0.1 of 0.3 was gained, only 0.1 is taken back
    // below, so the character is not pulled under its starting height by the step.
    float lifted = pos.y() - before.y();
    // The step's own lift can also touch a ceiling; that is not reported unless a rise was asked
    // for.
    flags.above = upFlags.above && d.y() > 0;
    pos = impl_->SlidePass(*e, pos, side, flags, false);
    // Only come down by what the step lifted plus the asked-for fall.
    down = std::max(0.0f, -d.y()) + std::min(step, lifted);
    if (d.y() > 0) down = 0;
    if (down > 0) pos = impl_->SlidePass(*e, pos, btVector3(0, -down, 0), flags, true);
    // The interpolation start is left alone, as in a kinematic move, and the bounds are refreshed
    // so that queries find the character at once.
    e->body->getWorldTransform().setOrigin(pos);
    impl_->world.updateSingleAabb(e->body.get());
    e->grounded = flags.below;
    return flags;
}

bool PhysicsWorld::IsGrounded(ColliderId id) const {
    auto* e = impl_->Find(id);
    return e && e->grounded;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask) const {
    std::vector<RaycastHit> out;
    float len = glm::length(direction);
    // The tests are written so that a NaN length or distance fails them and gives no hits.
    if (!(len > 1e-9f) || !Finite(origin) || !Finite(direction) || !(maxDistance > 0)) return out;
    Vec3 dir = direction / len;
    float dist = std::min(maxDistance, kMaxRayDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
    AllHitsCallback cb(layerMask);
    impl_->world.rayTest(from, to, cb);
    // A mesh or height field reports every triangle crossed; keep each collider's nearest.
    std::unordered_map<const btCollisionObject*, std::size_t> nearest;
    for (std::size_t i = 0; i < cb.hits.size(); ++i) {
        auto [it, fresh] = nearest.emplace(cb.hits[i].object, i);
        // Positions in `hits` are compared and not copied: `nearest` holds an index, replaced when
        // a later triangle of the same collider lies closer.
        if (!fresh && cb.hits[i].fraction < cb.hits[it->second].fraction) it->second = i;
    }
    out.reserve(nearest.size());
    for (auto& [object, i] : nearest) {
        const auto& raw = cb.hits[i];
        auto* e = Impl::Of(object);
        RaycastHit h;
        h.collider = e->id;
        // Bullet reports hits as a fraction of the ray, so 0.25 of a 40 m ray is 10 m.
        h.distance = raw.fraction * dist;
        h.point = origin + dir * h.distance;
        h.normal = FromBt(raw.normal.length2() > 0 ? raw.normal.normalized() : raw.normal);
        h.user = e->user;
        h.layer = e->layer;
        out.push_back(h);
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        // Equal distances are ordered by id, since the walk over the unordered map comes in no
        // fixed order.
        return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
    });
    return out;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                std::uint32_t layerMask) const {
    float len = glm::length(direction);
    if (!(len > 1e-9f) || !Finite(origin) || !Finite(direction) || !(maxDistance > 0)) return std::nullopt;
    Vec3 dir = direction / len;
    float dist = std::min(maxDistance, kMaxRayDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
    // This callback shortens the ray at each hit, so only the nearest remains.
    ClosestHitCallback cb(from, to, layerMask);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    auto* e = Impl::Of(cb.m_collisionObject);
    RaycastHit h;
    h.collider = e->id;
    h.distance = cb.m_closestHitFraction * dist;
    h.point = origin + dir * h.distance;
    h.normal = FromBt(cb.m_hitNormalWorld.normalized());
    h.user = e->user;
    h.layer = e->layer;
    return h;
}

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->gravity); }

void PhysicsWorld::SetGravity(Vec3 gravity) {
    if (!Finite(gravity)) return;
    impl_->gravity = ToBt(gravity);
    impl_->world.setGravity(impl_->gravity);
    // Bullet's own setter passes the new value to active bodies only, so sleeping ones are given
    // it here. This does not wake them.
    for (auto& [id, e] : impl_->entries)
        if (e->dynamic()) e->body->setGravity(e->params->useGravity ? impl_->gravity : btVector3(0, 0, 0));
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // Must come before the step, which overwrites these velocities; CollectContacts reads them
    // afterwards.
    for (auto& [id, e] : impl_->entries) e->preStepVelocity = e->body->getLinearVelocity();
    impl_->RestUnmoved();
    // Zero substeps makes Bullet advance by exactly dt in one go, with no time carried over to the
    // next call.
    impl_->world.stepSimulation(dt, 0);
    impl_->CollectContacts();
}

// The list is cleared and refilled by the next Step, so a caller that needs it longer has to copy
// it.
const std::vector<CollisionEvent>& PhysicsWorld::collisionsEntered() const { return impl_->entered; }

}  // namespace platform
