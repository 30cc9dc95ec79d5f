/*
 * Implements the scene tree: transforms hold the parent and child links and a cached world pose,
 * game objects hold components and the active state, and components reach the engine through their
 * owner. A pose is marked stale down the subtree and rebuilt from the parent's pose when it is
 * read. The active state is likewise cached per object and pushed down when a link or flag
 * changes. Messages go to handlers that components register by name, on one object, down the tree
 * or up it. Changes that matter to the engine are reported to it as they happen.
 */
#include "platform/Object.h"

#include "platform/Engine.h"

#include <algorithm>

namespace platform {

// ---------------------------------------------------------------- Transform

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Tries each child that bears the first name, so for "Arm/Hand" a second "Arm" is searched when
// the first has no "Hand". The first name must belong to a direct child, but the last one is a
// plain name and may lie at any depth below. Direct children win over deeper matches.
Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto* c : children_) {
        if (c->owner_.name != head) continue;
        if (slash == std::string::npos) return c;
        if (auto found = c->Find(path.substr(slash + 1))) return found;
    }
    if (slash == std::string::npos)  // nested search by plain name
        for (auto* c : children_)
            if (auto found = c->Find(path)) return found;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Already last: the order stays, so the engine is not told of a change.
    if (s.back() == this) return;
    owner_.engine().NoteSceneChanged();  // the drawing order changes
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (auto* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before the link changes, since afterwards it would come out
    // relative to the new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
    }
    parent_ = newParent;
    owner_.engine().NoteSceneChanged();
    MarkStale();
    if (parent_) parent_->children_.push_back(this);
    // Needs the new parent_ in place, because the active state is worked out from the parent's.
    owner_.RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // Divides axis by axis: a world scale of 6 under a parent scale of 2 gives a local 3. A
        // zero parent axis is divided by 1 instead, which avoids infinities.
        localScale = {ws.x / (ps.x == 0 ? 1 : ps.x), ws.y / (ps.y == 0 ? 1 : ps.y), ws.z / (ps.z == 0 ? 1 : ps.z)};
    }
}

void Transform::MarkStale() {
    // Relies on everything below a stale transform being stale too; the walk would otherwise miss
    // descendants that still hold an old pose.
    if (stale_) return;
    stale_ = true;
    for (auto* child : children_) child->MarkStale();
}

// Builds the pose from the parent's World() and the local values. The scale is multiplied per axis
// without regard to rotation, so under a turned, unevenly scaled parent the matrix can hold a skew
// that lossyScale does not show.
const Transform::WorldPose& Transform::Recompute() const {
    const WorldPose* up = parent_ ? &parent_->World() : nullptr;
    WorldPose& w = world_;
    const Vec3& p = localPosition;
    const Quat& r = localRotation;
    const Vec3& s = localScale;
    Mat4 local = TRS(p, r, s);
    if (up) {
        w.matrix = up->matrix * local;
        w.position = Vec3(up->matrix * Vec4(p, 1));
        w.rotation = up->rotation * r;
        w.lossyScale = up->lossyScale * s;
    } else {
        w.matrix = local;
        w.position = p;
        w.rotation = r;
        w.lossyScale = s;
    }
    w.version = ++versions_;
    stale_ = false;
    return w;
}

Mat4 Transform::LocalToWorld() const { return World().matrix; }

Vec3 Transform::position() const { return World().position; }

Quat Transform::rotation() const { return World().rotation; }

Vec3 Transform::lossyScale() const { return World().lossyScale; }

void Transform::SetPosition(Vec3 world) {
    localPosition = parent_ ? Vec3(glm::inverse(parent_->LocalToWorld()) * Vec4(world, 1)) : world;
}

void Transform::SetRotation(Quat world) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up.
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(glm::inverse(LocalToWorld()) * Vec4(world, 1)); }

void Transform::Translate(Vec3 delta, bool worldSpace) {
    // A local delta is turned but not scaled: (0, 0, 1) moves one world unit along the object's
    // own forward, whatever its scale.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(Vec3 eulerDegrees, bool worldSpace) {
    Quat q = Euler(eulerDegrees);
    // Multiplying on the left turns about the world's axes, on the right about the object's own.
    if (worldSpace) SetRotation(q * rotation());
    else localRotation = glm::normalize(localRotation * q);
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) { SetRotation(LookRotation(worldTarget - position(), up)); }

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(Engine& engine, std::string n, int id)
    : name(std::move(n)), engine_(engine), id_(id), transform_(*this) {}

GameObject::~GameObject() { life_->alive = false; }

void GameObject::RefreshActiveInHierarchy() {
    const Transform* up = transform_.parent();
    bool now = active_ && !destroyed_ && (!up || up->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the subtree below follows this object, so it is right too
    // Must be set before the children are visited, as each of them reads its parent's flag.
    activeInHierarchy_ = now;
    engine_.NoteSceneChanged();
    if (now) engine_.NoteMaybeStartable();
    for (auto* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active_ == active || destroyed_) return;
    // Taken before the change so that PropagateActive can compare. Switching an object on under an
    // inactive parent changes nothing in the hierarchy, and the engine then gets no
    // OnActiveChanged.
    bool was = activeInHierarchy();
    active_ = active;
    RefreshActiveInHierarchy();
    PropagateActive(was);
}

void GameObject::PropagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    engine_.OnActiveChanged(*this, now);
}

// Rebuilds the mask from the components not destroyed. Bits cannot simply be cleared for one that
// goes, since another component may need the same step.
void GameObject::RefreshSteps() {
    steps_ = 0;
    for (auto& c : components_)
        if (!c->destroyed_) steps_ |= static_cast<std::uint8_t>(Component::kAllSteps & ~c->emptySteps_);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    steps_ |= Component::kAllSteps & ~component->emptySteps_;
    component->owner_ = this;
    // The reference is taken before the move empties the pointer; the component itself stays at
    // its address.
    Component& c = *component;
    components_.push_back(std::move(component));
    engine_.OnComponentAdded(c);
}

bool GameObject::IsDead(const Component& c) { return c.destroyed_; }

GameObject& GameObject::AddChild(const std::string& childName) { return engine_.CreateObject(childName, &transform_); }

bool GameObject::Deliver(const std::string& message, const Value& arg) {
    bool handled = false;
    // Goes by index and reads the size again each turn, because a handler may attach a component
    // and make the vector reallocate. One attached that way is reached as well.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        auto it = c.handlers_.find(message);
        if (it == c.handlers_.end()) continue;
        handled = true;
        // Runs a copy, since the handler may call HandleMessage and replace the stored one while
        // it is running.
        auto handler = it->second;
        engine_.Guard(c, message.c_str(), [&] { handler(arg); });
    }
    return handled;
}

bool GameObject::DeliverRecursive(const std::string& message, const Value& arg) {
    if (!activeInHierarchy()) return false;
    bool handled = Deliver(message, arg);
    auto kids = transform_.children();  // a handler may change the hierarchy
    // The call stands left of the ||, so later children still get the message once one has handled
    // it.
    for (auto* child : kids) handled = child->gameObject().DeliverRecursive(message, arg) || handled;
    return handled;
}

bool GameObject::SendMessage(const std::string& message, const Value& arg, bool requireReceiver) {
    // An inactive object counts as having no receiver, and that is logged when one is required.
    bool handled = activeInHierarchy() && Deliver(message, arg);
    if (!handled && requireReceiver) engine_.log().Error("message '" + message + "' to '" + name + "' has no receiver");
    return handled;
}

bool GameObject::BroadcastMessage(const std::string& message, const Value& arg, bool requireReceiver) {
    bool handled = DeliverRecursive(message, arg);
    if (!handled && requireReceiver) engine_.log().Error("message '" + message + "' to '" + name + "' has no receiver");
    return handled;
}

bool GameObject::SendMessageUpwards(const std::string& message, const Value& arg, bool requireReceiver) {
    bool handled = false;
    // Only the starting object is checked, as an object active in the hierarchy has active
    // ancestors.
    if (activeInHierarchy())
        for (Transform* t = &transform_; t; t = t->parent()) handled = t->gameObject().Deliver(message, arg) || handled;
    if (!handled && requireReceiver)
        engine_.log().Error("message '" + message + "' from '" + name + "' has no receiver");
    return handled;
}

// ---------------------------------------------------------------- Component

Transform& Component::transform() const { return owner_->transform(); }
// Goes through owner_, which Attach sets, so it is not for use in a component's constructor.
Engine& Component::engine() const { return owner_->engine(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    owner_->engine().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) { return engine().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { engine().StopRoutine(*this, id); }
void Component::StopAllRoutines() { engine().StopRoutines(*this); }

void Component::HandleMessage(const std::string& message, std::function<void(const Value&)> handler) {
    // One handler per message name: registering again replaces the earlier one.
    handlers_[message] = std::move(handler);
}

}  // namespace platform
