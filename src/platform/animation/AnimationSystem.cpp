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
    std::erase_if(animations_, [&](const Ref<Animation>& a) { return !a || a.get() == &animation; });
}

void AnimationSystem::Update(double dt) {
    // A clip change may destroy or disable models, so walk a copy.
    auto live = animations_;
    for (auto& ref : live) {
        Animation* a = ref.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->engine().Guard(*a, "Animation", [&] { a->Tick(static_cast<float>(dt)); });
    }
    std::erase_if(animations_, [](const Ref<Animation>& a) { return !a; });
}

void AnimationSystem::OnSceneUnloaded() {
    std::erase_if(animations_, [](const Ref<Animation>& a) { return !a; });
}

}  // namespace platform
