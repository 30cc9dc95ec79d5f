#pragma once
// Behaviour attached to a GameObject. Lifecycle, in the order objects were created:
// Awake -> OnEnable -> Start (before the first frame it is live) -> Update / FixedUpdate / LateUpdate /
// OnGUI each frame -> OnDisable -> OnDestroy. OnApplicationQuit and OnApplicationPause when the app does.
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

class Engine;
class GameObject;
class Transform;

class Component {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    const std::shared_ptr<Life>& life() const { return life_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an active object.
    bool isActiveAndEnabled() const;

    /// Starts a routine on this component. It runs at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// Registers the handler for a named message (SendMessage / BroadcastMessage).
    void HandleMessage(const std::string& message, std::function<void(const Value&)> handler);
    bool HandlesMessage(const std::string& message) const { return handlers_.count(message) != 0; }

    // The empty per-frame steps note that they are empty, and the engine stops calling them: most
    // components (renderers, colliders) have none, and a frame would otherwise make thousands of
    // empty calls.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { emptySteps_ |= kUpdateStep; }
    virtual void FixedUpdate() { emptySteps_ |= kFixedUpdateStep; }
    virtual void LateUpdate() { emptySteps_ |= kLateUpdateStep; }
    virtual void OnGUI() { emptySteps_ |= kGuiStep; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class Engine;
    enum Step : std::uint8_t {
        kUpdateStep = 1,
        kFixedUpdateStep = 2,
        kLateUpdateStep = 4,
        kGuiStep = 8,
        kAllSteps = 15
    };
    GameObject* owner_ = nullptr;
    std::uint8_t emptySteps_ = 0;  ///< Steps whose empty default ran
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enableNotified_ = false;  // OnEnable sent and no OnDisable since
    std::unordered_map<std::string, std::function<void(const Value&)>> handlers_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

}  // namespace platform
