/*
 * Places a level's animals from a routine that tries one random spot per frame. Begin sets the
 * counts and starts spawn, which looks for reachable ground and hands each point found to
 * spawningIt, until total_Animal reaches zero.
 */
#include "hunt/HuntSpawner.h"

#include "hunt/FlatGround.h"

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Random.h"

namespace game::hunt {

using namespace platform;

namespace {

constexpr float kFlatGroundHalfSize = 200;

}  // namespace

void HuntSpawner::Begin(Component& owner, const KindCounts& counts) {
    if (!ground)
        ground = std::make_shared<FlatGround>(owner.transform().position(), kFlatGroundHalfSize, kFlatGroundHalfSize);
    left = counts;
    total_Animal = left.total();
    owner.StartRoutine(spawn(owner));
}

Routine HuntSpawner::spawn(Component& owner) {
    // Runs on the owner, which holds this spawner: the routine ends with both.
    for (;;) {
        co_await WaitFrame{};
        Vec3 origin = owner.transform().position();
        Vec3 candidate = owner.engine().random().insideUnitSphere() * walkRadius + origin;
        auto point = ground->SamplePosition(candidate, walkRadius);
        // A miss costs only this frame: the loop waits and draws a new candidate, with the counts
        // untouched.
        if (!point) continue;
        if (ground->CalculatePath(origin, *point) == GroundPathStatus::Partial) continue;
        spawningIt(owner, *point);
        if (total_Animal <= 0) co_return;
    }
}

void HuntSpawner::spawningIt(Component& owner, Vec3 position) {
    for (const AnimalKind& kind : AnimalKinds()) {
        if (left[kind.id] <= 0) continue;
        // Counted down even when the kind has no template; otherwise its count would never reach
        // zero and the routine would not end.
        --left[kind.id];
        if (const Template& t = templateOf(kind.id)) {
            float yaw = static_cast<float>(owner.engine().random().Range(-360, 360));
            owner.engine().Instantiate(t, position, Euler(0, yaw, 0));
        }
        // One animal per call, so each gets its own point.
        break;
    }
    total_Animal = left.total();
}

}  // namespace game::hunt
