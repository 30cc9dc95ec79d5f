#pragma once
// What an animal notices of the hunter: a shot within its hearing, and the stand's scent when it
// stands downwind. The reach is its kind's (data/AnimalKind) share of the gun's (data/GunKind) or
// the wind's, times the level's shares (data/AlertRadii); what the animal then does is Animal's.
#include "data/AlertRadii.h"
#include "data/AnimalKind.h"
#include "data/HuntWind.h"

#include "platform/Math.h"

namespace platform {
class Engine;
}

namespace game::wildlife {

using namespace game::data;

/// Why an animal is alarmed; a cause of a higher rank takes over from a lower one.
enum class Cause { None = 0, Scent = 1, Shot = 2 };

/// One animal's alarm.
struct Alarm {
    Cause cause = Cause::None;
    /// Where the cause is: the shot's muzzle, the scented stand.
    platform::Vec3 from{0, 0, 0};
    /// How far the animal noticed it from.
    float reach = 0;
    /// Game time until which it stands startled, head up and turning to the cause, before it goes.
    double startledUntil = 0;
    /// Set by the animal: the distance from the cause at which it settles again, and whether it has
    /// set off yet.
    float settleAt = 0;
    bool setOff = false;
};

class Senses {
public:
    /// Half-width of the scent's plume downwind of the stand, degrees.
    static constexpr float kPlumeDegrees = 30;
    /// Animals of a kind this close to one another are a herd: they go with the first to react.
    static constexpr float kHerdRadius = 15;

    /// How far an animal of `kind` hears a shot that carries `gunHearing` metres.
    static float HearingReach(const AnimalKind& kind, float gunHearing, const AlertRadii& radii);
    /// How far downwind an animal of `kind` scents the stand in `wind`; 0 in still air.
    static float ScentReach(const AnimalKind& kind, const HuntWind& wind, const AlertRadii& radii);
    /// Whether `at` lies in the plume the wind carries from `stand`.
    static bool Downwind(platform::Vec3 stand, platform::Vec3 at, const HuntWind& wind);
    /// Distance over the ground, height ignored.
    static float GroundDistance(platform::Vec3 a, platform::Vec3 b);

    /// A shot that carries `gunHearing` metres went off at `at`: every animal in earshot notices it.
    static void ShotFired(platform::Engine& engine, platform::Vec3 at, float gunHearing);
};

}  // namespace game::wildlife
