#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform and components.
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class Component;
class Engine;
class GameObject;

class Transform;

/// A local field of a transform (position, rotation or scale). It reads as its value; a write that
/// changes the value marks the world pose of the transform and of everything under it as out of
/// date, so reads of a pose that did not change cost a flag test, not a walk up the parents.
template <class T>
class LocalField {
public:
    LocalField(Transform& owner, T value) : owner_(owner), value_(value) {}
    LocalField(const LocalField&) = delete;
    LocalField& operator=(const LocalField& other) { return *this = other.value_; }
    inline LocalField& operator=(const T& value);

    operator const T&() const { return value_; }
    const T& value() const { return value_; }

    LocalField& operator+=(const T& v) { return *this = value_ + v; }
    LocalField& operator-=(const T& v) { return *this = value_ - v; }
    LocalField& operator*=(const T& v) { return *this = value_ * v; }
    LocalField& operator*=(float k) { return *this = value_ * k; }

    // Arithmetic on the value, with the value's own operators (a rotation times a vector is a vector).
    template <class U>
    friend auto operator+(const LocalField& a, const U& b) -> decltype(std::declval<const T&>() + b) {
        return a.value_ + b;
    }
    template <class U>
    friend auto operator-(const LocalField& a, const U& b) -> decltype(std::declval<const T&>() - b) {
        return a.value_ - b;
    }
    template <class U>
    friend auto operator*(const LocalField& a, const U& b) -> decltype(std::declval<const T&>() * b) {
        return a.value_ * b;
    }
    template <class U>
    friend auto operator+(const U& a, const LocalField& b) -> decltype(a + std::declval<const T&>()) {
        return a + b.value_;
    }
    template <class U>
    friend auto operator-(const U& a, const LocalField& b) -> decltype(a - std::declval<const T&>()) {
        return a - b.value_;
    }
    template <class U>
    friend auto operator*(const U& a, const LocalField& b) -> decltype(a * std::declval<const T&>()) {
        return a * b.value_;
    }
    friend bool operator==(const LocalField& a, const T& b) { return a.value_ == b; }

private:
    Transform& owner_;
    T value_;
};

/// Position, rotation and scale relative to a parent, with world-space helpers.
///
/// The local fields may be written by anything. The world pose is cached per transform and marked
/// out of date by a write that changes a local field of the transform or of any parent, and by
/// reparenting; a read recomputes it only then, so a world matrix is computed once per change.
/// Each recompute bumps `worldVersion()`, which callers that mirror the pose (physics) compare to
/// tell a moved transform from one that stood still.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    LocalField<Vec3> localPosition{*this, Vec3{0, 0, 0}};
    LocalField<Quat> localRotation{*this, Identity()};
    LocalField<Vec3> localScale{*this, Vec3{1, 1, 1}};

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    /// Direct or nested child by name ("Body/Head" walks a path).
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    Transform& root();

    /// Reparents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    Mat4 LocalToWorld() const;
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
    Vec3 localEulerAngles() const { return EulerAngles(localRotation); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation = Euler(degrees); }

    Vec3 forward() const { return ForwardOf(rotation()); }
    Vec3 right() const { return RightOf(rotation()); }
    Vec3 up() const { return UpOf(rotation()); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

    void Translate(Vec3 delta, bool worldSpace = false);
    void Rotate(Vec3 eulerDegrees, bool worldSpace = false);
    void LookAt(Vec3 worldTarget, Vec3 up = Up());

    /// Changes whenever the world pose (position, rotation or scale, through this transform or any
    /// parent) has changed since it was last read.
    std::uint64_t worldVersion() const { return World().version; }

private:
    friend class GameObject;
    friend class Engine;
    template <class T>
    friend class LocalField;
    struct WorldPose {
        std::uint64_t version = 0;
        Mat4 matrix{1};
        Vec3 position{0, 0, 0};
        Quat rotation = Identity();
        Vec3 lossyScale{1, 1, 1};
    };
    const WorldPose& World() const { return stale_ ? Recompute() : world_; }
    const WorldPose& Recompute() const;
    /// Marks this pose and every pose under it out of date. A stale transform's subtree is all
    /// stale already, so the walk stops there.
    void MarkStale();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable WorldPose world_;
    mutable bool stale_ = true;
    mutable std::uint64_t versions_ = 0;  ///< recomputes so far; the next version is one more
};

template <class T>
LocalField<T>& LocalField<T>::operator=(const T& value) {
    bool changed = value != value_;
    value_ = value;
    if (changed) owner_.MarkStale();
    return *this;
}

class GameObject {
public:
    GameObject(Engine& engine, std::string name, int id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    int id() const { return id_; }
    const std::shared_ptr<Life>& life() const { return life_; }
    bool destroyed() const { return destroyed_; }

    bool activeSelf() const { return active_; }
    /// Active itself, not destroyed, and so is every parent. Kept up to date on each change, since
    /// every pass of every frame asks it for every object.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }

    /// Creates a component; Awake and OnEnable run now, or when a scene or template build finishes.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get()); p && !IsDead(*c)) return p;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Creates a child object (at the parent's origin).
    GameObject& AddChild(const std::string& childName);

    /// Calls the handlers named `message` on this object's components; with `requireReceiver` a
    /// message no component handles is logged as an error. Returns whether any handler ran.
    bool SendMessage(const std::string& message, const Value& arg = {}, bool requireReceiver = false);
    /// Same, for this object and all its active descendants.
    bool BroadcastMessage(const std::string& message, const Value& arg = {}, bool requireReceiver = false);
    /// Same, for this object and each of its parents up to the root.
    bool SendMessageUpwards(const std::string& message, const Value& arg = {}, bool requireReceiver = false);

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    static bool IsDead(const Component& c);
    bool Deliver(const std::string& message, const Value& arg);
    bool DeliverRecursive(const std::string& message, const Value& arg);
    void PropagateActive(bool wasActive);
    /// Recomputes which per-frame steps any component here may still want.
    void RefreshSteps();
    /// Recomputes activeInHierarchy for this object and its subtree after a change above it.
    void RefreshActiveInHierarchy();

    Engine& engine_;
    int id_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    /// Steps some component here has not yet shown to be empty: the passes of a frame skip an
    /// object none of whose components wants theirs (the parts of a model only draw).
    std::uint8_t steps_ = 0;
    bool destroyed_ = false;
    bool persistent_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

}  // namespace platform

#include "platform/Component.h"

namespace platform {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto p = GetComponent<T>()) return p;
    for (auto* child : transform_.children())
        if (auto p = child->gameObject().GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (auto& c : components_)
        if (auto p = dynamic_cast<T*>(c.get()); p && !IsDead(*c)) out.push_back(p);
    for (auto* child : transform_.children()) {
        auto more = child->gameObject().GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto p = t->gameObject().GetComponent<T>()) return p;
    return nullptr;
}

}  // namespace platform
