/*
 * Works out how far an animal hears a shot or scents a stand, and alerts the animals in earshot of
 * a shot. ShotFired takes the level's shares from the HuntBook, or the defaults when there is
 * none, and works out a reach for each animal from its kind. Distances and directions are taken
 * level.
 */
#include "wildlife/Senses.h"

#include "wildlife/Animal.h"
#include "wildlife/HuntBook.h"

#include "platform/Engine.h"

namespace game::wildlife {

using namespace platform;

float Senses::HearingReach(const AnimalKind& kind, float gunHearing, const AlertRadii& radii) {
    return gunHearing * kind.hearing * radii.hearing;
}

float Senses::ScentReach(const AnimalKind& kind, const HuntWind& wind, const AlertRadii& radii) {
    return kind.scent * wind.speed * radii.scent;
}

bool Senses::Downwind(Vec3 stand, Vec3 at, const HuntWind& wind) {
    if (wind.speed <= 0) return false;
    Vec3 way{at.x - stand.x, 0, at.z - stand.z};
    // At the stand itself there is no direction to measure an angle from, so it counts as inside
    // the plume.
    if (glm::length(way) < 1e-3f) return true;
    return Angle(way, wind.Toward()) <= kPlumeDegrees;
}

float Senses::GroundDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

void Senses::ShotFired(Engine& engine, Vec3 at, float gunHearing) {
    auto* book = engine.FindObjectOfType<HuntBook>();
    const AlertRadii radii = book ? book->alertRadii() : AlertRadii{};
    const double now = engine.time().time;
    for (Animal* animal : engine.FindObjectsOfType<Animal>()) {
        const AnimalKind& kind = animal->kind();
        float reach = HearingReach(kind, gunHearing, radii);
        if (GroundDistance(animal->transform().position(), at) > reach) continue;
        animal->Notice({Cause::Shot, at, reach, now + kind.startleSeconds});
    }
}

}  // namespace game::wildlife
