#pragma once
// A radar marker under a Minimap: follows the player, or passes over every animal tagged `tag` (the
// deer, by default) each frame and rests on the last one. Targets are found 2 s after the blip is made; until then it
// does not move. The marker is placed by its anchored position, so its anchors sit at the map panel's pivot.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <string>
#include <vector>

namespace platform {
class RectTransform;
}

namespace game::wildlife {

class Minimap;

class Blip : public platform::Component {
public:
    /// The objects followed.
    std::vector<platform::Ref<platform::GameObject>> Target;
    /// The deer found (deer blip).
    std::vector<platform::Ref<platform::GameObject>> temp;
    bool KeepInBounds = true;
    bool LockScale = false;
    bool LockRotation = false;
    platform::Ref<Minimap> map;
    /// True for the player's marker, false for an animals' marker.
    bool player = false;
    /// The tag of the animals an animals' marker passes over.
    std::string tag = "Deer";
    platform::Ref<platform::RectTransform> myRectTransform;

    void Start() override;
    void LateUpdate() override;

private:
    platform::Routine FindTargets();
    /// Half the marker's size on the map as drawn (its rectangle times its scale).
    platform::Vec2 HalfExtent(const Minimap& m) const;
};

}  // namespace game::wildlife
