#pragma once
// Keeps a dead body on the ground under it rather than in it. At its first frame the body is lifted
// out of ground it was placed in (a navigation mesh's point may lie a little under the drawn
// ground); every frame its root leans with the ground under it, so a model that lies down on its
// root's plane lies along a slope, not into or above it. Once on the ground and its first push has
// died down (or, on a hill too steep to hold it, a little later) it is held where it lies, so it
// does not slide down the hill.
#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>

namespace game::wildlife {

class RestOnGround : public platform::Component {
public:
    /// The layers that are ground (set by the template: what stops a bullet).
    std::uint32_t groundLayers = ~0u;
    /// How far above the root the ground is looked for, and as far below.
    float reach = 2;
    /// On the ground after `settleAfter` seconds, a body slower than `settleSpeed` m/s is held; after
    /// `holdAfter` seconds, whatever its speed.
    float settleAfter = 0.6f;
    float settleSpeed = 0.3f;
    float holdAfter = 1.5f;

    void Start() override;
    void LateUpdate() override;

    /// Whether it is held where it lies now.
    bool held() const { return held_; }

private:
    /// Lifts the root out of the ground and leans it with the ground; true when the root is on it.
    bool Settle();

    float age_ = 0;
    bool held_ = false;
};

}  // namespace game::wildlife
