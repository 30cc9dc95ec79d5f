#pragma once
// Lays out the hunt's on-screen controls by the player's options when the hunt starts: every control
// anchored in the controls layer (and the extra objects named here, such as the radar) mirrored for a
// left-handed player, each control scaled about its own centre, the layer's opacity.
#include "data/ControlOptions.h"

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <vector>

namespace platform {
class RectTransform;
}

namespace game::player {

using namespace game::data;

class ControlLayout : public platform::Component {
public:
    /// The controls layer: each of its children is one control.
    platform::Ref<platform::GameObject> controls;
    /// Other head-up objects that change sides with the controls.
    std::vector<platform::Ref<platform::GameObject>> alsoMirrored;

    void Start() override;
    /// Lays out by `options` (the hunt does it once, at its start).
    void Apply(const ControlOptions& options);

    /// Left and right swapped within the parent.
    static void Mirror(platform::RectTransform& rect);
    /// Size times `scale`, keeping the centre where it was; a slider only grows across.
    static void Resize(platform::RectTransform& rect, float scale);
};

}  // namespace game::player
