#include "platform/animation/AnimationSystem.h"

#include "platform/Engine.h"
#include "platform/animation/Animation.h"

#include <algorithm>

namespace platform {

void AnimationSystem::Register(Animation& animation) {
    for (auto& a : animations_)
        if (a.get() == &animation) return;
    animations_.emplace_back(&animation);
}

void AnimationSystem::Unregister(Animation& animation) {
    // Emptied, not erased: the update may be walking the list (its clips can disable models).
    for (auto& a : animations_)
        if (a.get() == &animation) a.Reset(nullptr);
}

int AnimationSystem::count() const {
    return static_cast<int>(std::count_if(animations_.begin(), animations_.end(), [](auto& a) { return bool(a); }));
}

void AnimationSystem::Update(double dt) {
    // Those registered during the walk wait for the next frame.
    long frame = engine_.time().frameCount;
    for (std::size_t i = 0, n = animations_.size(); i < n; ++i) {
        Animation* a = animations_[i].get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->engine().Guard(*a, "Animation", [&] { a->Step(frame, dt); });
    }
    std::erase_if(animations_, [](const Ref<Animation>& a) { return !a; });
}

void AnimationSystem::OnSceneUnloaded() {
    std::erase_if(animations_, [](const Ref<Animation>& a) { return !a; });
}

}  // namespace platform
