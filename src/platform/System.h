#pragma once
// An engine service that runs with the frame loop (physics, navigation, animation, HTTP, UI events).
namespace platform {

class System {
public:
    virtual ~System() = default;
    /// Before the components' Update (input routing).
    virtual void EarlyUpdate() {}
    /// Once per fixed step, after the components' FixedUpdate.
    virtual void FixedStep(double /*dt*/) {}
    /// After the components' Update and the routines.
    virtual void Update(double /*dt*/) {}
    /// After the components' LateUpdate.
    virtual void LateUpdate() {}
    /// The current scene's objects are gone.
    virtual void OnSceneUnloaded() {}
    /// Work under way in the background that a script may wait for (a download).
    virtual bool busy() const { return false; }
};

}  // namespace platform
