/*
 * Keeps the physics world matched to the scene's colliders and rigid bodies, in both directions.
 * Enabled components are listed and given world entries; a rigid body uses the entry of its
 * object's first usable collider, or a shapeless one of its own. A fixed step syncs shapes and
 * poses in, steps the world, writes body poses back to the transforms, then reports new contacts.
 * The poses remembered on the components tell a move by game code from one by the simulation, so
 * they must change together with a push or a write-back.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace platform {

namespace {

// Mesh and grid are compared by pointer, so an edit made in place counts only once MakeShape
// returns newly read triangles.
bool SameShape(const Shape& a, const Shape& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius && a.height == b.height &&
           a.center == b.center && a.scale == b.scale && a.mesh == b.mesh && a.grid == b.grid;
}

Shape WorldShape(const Collider& c) {
    Shape s = c.MakeShape();
    s.scale = c.transform().lossyScale();
    return s;
}

template <class T>
void Erase(std::vector<T*>& v, T* item) {
    v.erase(std::remove(v.begin(), v.end(), item), v.end());
}

}  // namespace

std::shared_ptr<const TriangleData> PhysicsSystem::TrianglesOf(const std::shared_ptr<Mesh>& mesh) {
    MeshTriangles& known = meshTriangles_[mesh.get()];
    // A new mesh can get the address of a dead one, so the weak pointer must still lead to this
    // very mesh, at this version, before its triangles are shared.
    if (known.mesh.lock() == mesh && known.version == mesh->version)
        if (auto shared = known.triangles.lock()) return shared;
    // This can erase the slot just looked up, since a fresh one holds an empty weak pointer.
    // `known` must not be used from here on; the slot is made again below.
    std::erase_if(meshTriangles_, [](const auto& kv) { return kv.second.mesh.expired(); });
    auto t = std::make_shared<TriangleData>();
    if (mesh->freed && mesh->regenerate) {
        Mesh again;
        mesh->regenerate(again);
        t->vertices = std::move(again.positions);
        t->indices = std::move(again.indices);
    } else {
        t->vertices = mesh->positions;
        t->indices = mesh->indices;
    }
    meshTriangles_[mesh.get()] = {mesh, mesh->version, t};
    return t;
}

// Records what the entry was made from even when the world refuses it: SyncShape compares against
// that record and tries again only after the shape has changed, so one bad shape does not log an
// error at every sync.
bool PhysicsSystem::CreateEntry(Collider& c) {
    Transform& t = c.transform();
    Shape shape = WorldShape(c);
    ColliderId id = kNoCollider;
    std::string why;
    if (c.isCharacter()) {
        CharacterDesc d = static_cast<CharacterController&>(c).Desc();
        d.position = t.position();
        d.tag = c.gameObject().tag;
        d.layer = c.gameObject().layer;
        d.user = &c;
        id = world_.AddCharacter(d);
        if (!id) why = "unusable capsule or layer";
    } else {
        ColliderDesc d;
        d.shape = shape;
        d.position = t.position();
        d.rotation = t.rotation();
        d.tag = c.gameObject().tag;
        d.layer = c.gameObject().layer;
        d.user = &c;
        id = world_.AddCollider(d, &why);
    }
    c.id_ = id;
    c.built_ = shape;
    c.syncedPosition_ = t.position();
    c.syncedRotation_ = t.rotation();
    c.syncedVersion_ = t.worldVersion();
    c.syncedTag_ = c.gameObject().tag;
    c.syncedLayer_ = c.gameObject().layer;
    if (!id) engine_.log().Error("collider on '" + c.gameObject().name + "' left out of the physics world: " + why);
    return id != kNoCollider;
}

Rigidbody* PhysicsSystem::BodyOf(const GameObject& object) const {
    for (auto* b : bodies_)
        if (&b->gameObject() == &object) return b;
    return nullptr;
}

void PhysicsSystem::Add(Collider& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end()) return;
    colliders_.push_back(&c);
    CreateEntry(c);
    // The body may have been enabled first and be sitting on a shapeless entry; Bind moves it over
    // to the collider.
    if (auto* b = BodyOf(c.gameObject()); b && !c.isCharacter()) Bind(*b);
}

void PhysicsSystem::Remove(Collider& c) {
    Erase(colliders_, &c);
    Detach(c);
}

void PhysicsSystem::Detach(Collider& c) {
    if (!c.id_) return;
    ColliderId old = c.id_;
    Rigidbody* b = BodyOf(c.gameObject());
    Vec3 v{0, 0, 0}, w{0, 0, 0};
    bool drove = b && b->id_ == old;
    // Velocities live in the Bullet body, so they are read before the entry goes and handed on as
    // pending values.
    if (drove) {
        v = world_.Velocity(old);
        w = world_.AngularVelocity(old);
    }
    world_.RemoveCollider(old);
    // Cleared before Bind runs, which skips colliders without an id and so cannot choose this one
    // again.
    c.id_ = kNoCollider;
    if (drove) {
        b->id_ = kNoCollider;
        b->pendingVelocity_ = v;
        b->pendingAngularVelocity_ = w;
        Bind(*b);
    }
}

void PhysicsSystem::Add(Rigidbody& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) != bodies_.end()) return;
    bodies_.push_back(&b);
    Transform& t = b.transform();
    b.writtenPosition_ = t.position();
    b.writtenRotation_ = t.rotation();
    Bind(b);
}

void PhysicsSystem::Remove(Rigidbody& b) {
    Erase(bodies_, &b);
    if (!b.id_) return;
    // An entry of the body's own goes away whole, while a collider's entry stays in the world
    // without a body.
    if (b.ownEntry_) world_.RemoveCollider(b.id_);
    else world_.RemoveBody(b.id_);
    b.id_ = kNoCollider;
    b.ownEntry_ = false;
}

// Puts the body on the first collider of its object, or on a shapeless entry of its own when it
// has none, carrying its velocity and anything asked of it before it was in the world.
void PhysicsSystem::Bind(Rigidbody& b) {
    Collider* driver = nullptr;
    for (auto* c : colliders_)
        if (&c->gameObject() == &b.gameObject() && !c->isCharacter() && c->id_) {
            driver = c;
            break;
        }
    // A velocity asked for while the body was unbound wins over the one its old entry had. This
    // must be read before that entry is removed below.
    if (b.id_ && world_.Contains(b.id_)) {
        if (!b.pendingVelocity_) b.pendingVelocity_ = world_.Velocity(b.id_);
        if (!b.pendingAngularVelocity_) b.pendingAngularVelocity_ = world_.AngularVelocity(b.id_);
    }
    ColliderId target = driver ? driver->id_ : kNoCollider;
    if (driver && b.ownEntry_) {
        world_.RemoveCollider(b.id_);
        b.ownEntry_ = false;
    }
    if (!driver) {
        if (b.ownEntry_ && world_.Contains(b.id_)) {
            target = b.id_;
        } else {
            ColliderDesc d;
            d.shape = Shape::Empty();
            d.position = b.transform().position();
            d.rotation = b.transform().rotation();
            d.layer = b.gameObject().layer;
            d.body = b.params();
            target = world_.AddCollider(d);
            b.ownEntry_ = true;
        }
    }
    b.id_ = target;
    // When the entry was refused, the pending motion stays for a later Bind.
    if (!target) return;
    // Parameters come first, because the world ignores velocities and forces on an entry that is
    // not dynamic yet.
    world_.SetBodyParams(target, b.params());
    if (b.pendingVelocity_) world_.SetVelocity(target, *b.pendingVelocity_);
    if (b.pendingAngularVelocity_) world_.SetAngularVelocity(target, *b.pendingAngularVelocity_);
    for (const auto& p : b.pending_) {
        if (p.torque) world_.AddTorque(target, p.amount, p.mode);
        else world_.AddForce(target, p.amount, p.mode);
    }
    b.pendingVelocity_.reset();
    b.pendingAngularVelocity_.reset();
    b.pending_.clear();
}

// Rebuilds the entry when the collider's shape, size or scale changed; false when the collider
// was re-registered (or is still refused) and needs no further sync now.
bool PhysicsSystem::SyncShape(Collider& c) {
    Shape shape = WorldShape(c);
    if (!c.id_) {  // refused before: try again once its shape has been changed
        if (!SameShape(shape, c.built_) && CreateEntry(c) && !c.isCharacter())
            if (auto* b = BodyOf(c.gameObject())) Bind(*b);
        return false;
    }
    // A character is resized in place and keeps its id.
    if (c.isCharacter()) {
        world_.UpdateCharacter(c.id_, static_cast<CharacterController&>(c).Desc());
        c.built_ = shape;
        return true;
    }
    if (SameShape(shape, c.built_)) return true;
    // Detach may lend the body to another collider or a shapeless entry; the Bind below then
    // chooses again among all colliders in list order.
    Detach(c);
    if (CreateEntry(c) && !c.isCharacter())
        if (auto* b = BodyOf(c.gameObject())) Bind(*b);
    return false;
}

void PhysicsSystem::SyncPose(Collider& c) {
    if (!c.id_) return;
    GameObject& o = c.gameObject();
    if (o.tag != c.syncedTag_) world_.SetTag(c.id_, c.syncedTag_ = o.tag);
    if (o.layer != c.syncedLayer_) world_.SetLayer(c.id_, c.syncedLayer_ = o.layer);
    Transform& t = c.transform();
    std::uint64_t version = t.worldVersion();
    if (version == c.syncedVersion_) return;  // stood still since the last push
    c.syncedVersion_ = version;
    Vec3 p = t.position();
    Quat r = t.rotation();
    // A new version with an equal pose is not pushed, since SetPose would wake a sleeping body.
    if (p != c.syncedPosition_ || r != c.syncedRotation_) {
        world_.SetPose(c.id_, p, r);
        c.syncedPosition_ = p;
        c.syncedRotation_ = r;
    }
}

// Names the current phase: two fixed steps of one frame differ in fixedSteps_, and a fixed step
// differs from Update in inFixedStep.
PhysicsSystem::Stamp PhysicsSystem::Now() const {
    const Time& t = engine_.time();
    return {t.frameCount, fixedSteps_, t.inFixedStep};
}

void PhysicsSystem::SyncIfStale() {
    if (Now() == synced_) return;
    synced_ = Now();
    for (auto* c : colliders_) SyncPose(*c);
    SyncBodies();
}

void PhysicsSystem::Sync(bool byCadence) {
    synced_ = Now();
    // The turn of a collider at a cadence was last frame: what its object did then is taken now.
    long turn = engine_.time().frameCount - 1;
    // A shape rebuild keeps its collider's place in the list, so the walk needs no copy.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        // A collider without an id is tried whatever its cadence, so a refused one comes back as
        // soon as its shape is usable.
        if (byCadence && !c.cadence.Due(turn) && c.id_) continue;
        if (SyncShape(c)) SyncPose(c);
    }
    SyncBodies();
}

void PhysicsSystem::SyncBodies() {
    for (auto* b : bodies_) {
        if (!b->id_) continue;
        world_.SetBodyParams(b->id_, b->params());
        // A body on a collider's entry gets its pose through SyncPose; a shapeless entry has no
        // collider, so its pose is pushed here.
        if (!b->ownEntry_) continue;
        Vec3 p = b->transform().position();
        Quat r = b->transform().rotation();
        if (p != b->writtenPosition_ || r != b->writtenRotation_) {
            world_.SetPose(b->id_, p, r);
            b->writtenPosition_ = p;
            b->writtenRotation_ = r;
        }
    }
}

void PhysicsSystem::WriteBack(Rigidbody& b) {
    if (!b.id_ || b.isKinematic || !world_.IsBody(b.id_)) return;
    Vec3 p = world_.Position(b.id_);
    Quat r = world_.Rotation(b.id_);
    Transform& t = b.transform();
    t.SetPosition(p);
    t.SetRotation(r);
    // Remember what was written, read back through the transform, so the next sync sees no move.
    p = t.position();
    r = t.rotation();
    b.writtenPosition_ = p;
    b.writtenRotation_ = r;
    // The body drives a collider of its own object (or an entry of its own).
    for (auto& comp : b.gameObject().components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->id_ == b.id_) {
            c->syncedPosition_ = p;
            c->syncedRotation_ = r;
            c->syncedVersion_ = t.worldVersion();
        }
}

void PhysicsSystem::Dispatch(const CollisionEvent& ev) {
    auto deliver = [&](ColliderId self, ColliderId other, Vec3 normal) {
        // Handlers can remove colliders, so both ids are checked again before the second side is
        // told, and the other one before each receiver.
        if (!world_.Contains(self) || !world_.Contains(other)) return;
        auto* mine = static_cast<Collider*>(world_.User(self));
        auto* theirs = static_cast<Collider*>(world_.User(other));
        if (!mine || !theirs) return;
        Collision collision{theirs, ev.point, normal, ev.relativeSpeed};
        GameObject& o = mine->gameObject();
        for (size_t i = 0; i < o.components().size(); ++i) {
            Component* comp = o.components()[i].get();
            auto* receiver = dynamic_cast<CollisionReceiver*>(comp);
            if (!receiver || !comp->isActiveAndEnabled() || !world_.Contains(other)) continue;
            engine_.Guard(*comp, "OnCollisionEnter", [&] { receiver->OnCollisionEnter(collision); });
        }
    };
    deliver(ev.a, ev.b, ev.normal);
    // The world's normal points toward a, so it is turned round for b.
    deliver(ev.b, ev.a, -ev.normal);
}

void PhysicsSystem::FixedStep(double dt) {
    Sync(true);
    world_.Step(static_cast<float>(dt));
    auto bodies = bodies_;
    // Poses are written back before the first handler runs, so handlers find the objects where the
    // step left them.
    for (auto* b : bodies) WriteBack(*b);
    auto events = world_.collisionsEntered();
    for (const auto& ev : events) Dispatch(ev);
    ++fixedSteps_;
}

}  // namespace platform
