#pragma once
// Runs every enabled Animation once a frame, after the components' Update and the routines, so game
// code that picks a clip this frame sees its pose before LateUpdate (cameras, aiming) reads it.
#include "platform/Ref.h"
#include "platform/System.h"

#include <vector>

namespace platform {

class Animation;
class Engine;

class AnimationSystem : public System {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}

    void Register(Animation& animation);
    void Unregister(Animation& animation);
    int count() const;

    void Update(double dt) override;
    void OnSceneUnloaded() override;

private:
    Engine& engine_;
    std::vector<Ref<Animation>> animations_;
};

}  // namespace platform
