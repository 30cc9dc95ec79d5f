#pragma once
// The hunt's spawner: places a level's animals one per frame on walkable ground around its owner,
// all of one kind before the next (the order of AnimalKinds), each from its kind's template.
#include "data/AnimalKind.h"
#include "hunt/WalkableGround.h"

#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Template.h"

#include <array>
#include <memory>

namespace platform {
class Component;
}

namespace game::hunt {

using namespace game::data;

class HuntSpawner {
public:
    /// Spawn radius around the owner, in metres (the series sets it).
    float walkRadius = 25;
    /// The template of each kind, indexed by the kind; a kind left without one is skipped.
    std::array<platform::Template, kAnimalKindCount> templates;
    /// Animals of each kind still to place, and their sum.
    KindCounts left;
    int total_Animal = 0;
    /// Where animals may stand; null = a flat field around the owner (made at the first Begin).
    std::shared_ptr<WalkableGround> ground;

    platform::Template& templateOf(Animals id) { return templates[static_cast<size_t>(id)]; }

    /// Starts placing `counts` on `owner`, whose position is the centre and whose routine it is.
    void Begin(platform::Component& owner, const KindCounts& counts);
    /// Places the next animal due at `position`, turned a random whole number of degrees.
    void spawningIt(platform::Component& owner, platform::Vec3 position);

private:
    platform::Routine spawn(platform::Component& owner);
};

}  // namespace game::hunt
