/*
 * Turns a zone's hit into lost health and then a wound or a death. The five-argument ApplyDamage
 * is the way in: it has the three-argument one lower hp, then hands over to Bleed while health is
 * left and to Dead otherwise. Dead puts a posed body in place, has AfterDead book the kill and
 * destroys the animal last, because pose, tag and name are read from it until then. An hp at 0 or
 * below is the shared mark that makes further hits do nothing.
 */
#include "wildlife/DamageManager.h"

#include "data/AnimalKind.h"
#include "data/GameConstants.h"
#include "data/HitZones.h"
#include "wildlife/Animal.h"
#include "wildlife/HuntBook.h"
#include "wildlife/RagdollForce.h"
#include "wildlife/ScoreManager.h"
#include "wildlife/Wound.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

namespace game::wildlife {

using namespace game::data;

using namespace platform;

namespace {

constexpr double kDeadBodySeconds = 5;

// AfterDead reaches the controller only through this check, so a missing one throws instead of
// being dereferenced; Dead catches that, logs it and still removes the animal.
HuntBook& Controller(HuntBook* gpc) {
    if (!gpc) throw std::runtime_error("no hunt controller in the scene to book the kill with");
    return *gpc;
}

}  // namespace

void DamageManager::ApplyDamage(int damage, Vec3 velosity, float distance, int suffix, Vec3 dir) {
    if (hp <= 0) return;  // already dying
    int before = hp;
    ApplyDamage(damage, velosity, distance);
    // A vital strike ends whatever health is left: 100 hp hit for 30 stands at 70 and drops to 0,
    // while an hp already below 0 stays as it is.
    if (IsVital(suffix)) hp = std::min(hp, 0);
    if (hp <= 0) return Dead(suffix, dir);
    // The difference is what this hit took: from 100 down to 70 it passes 30, with 100 as the
    // health before.
    Bleed(before - hp, before, suffix, dir);
    if (auto* animal = gameObject().GetComponent<Animal>()) animal->Hurt();
}

void DamageManager::Bleed(int damage, int before, int suffix, Vec3 dir) {
    auto* wound = gameObject().GetComponent<Wound>();
    if (!wound) {
        // Later strikes reuse this Wound, so the blood mark is handed over only when it is made.
        wound = gameObject().AddComponent<Wound>();
        wound->bloodMark = bloodMark;
    }
    wound->Take(damage, before, suffix, dir);
}

void DamageManager::ApplyDamage(int damage, Vec3 /*velosity*/, float distance) {
    if (hp <= 0) return;
    hp -= damage;
    distancedamage = distance;
}

void DamageManager::Dead(int suffix, Vec3 direction) {
    if (deadbody.empty() || !deadbody.front()) {
        // Without a body to leave there is no death: the animal lives on at hp <= 0, ignoring hits.
        engine().log().Error("DamageManager on '" + gameObject().name +
                             "' has no dead-body template; the kill is lost");
        return;
    }
    Transform& self = transform();
    GameObject& body = engine().Instantiate(deadbody.front(), self.position(), self.rotation());
    if (auto* force = body.GetComponent<RagdollForce>()) {
        // The body gets a push of length 1, or none when the direction is too short to divide by.
        float len = glm::length(direction);
        force->startingVelocity = len > 1e-6f ? direction / len : Vec3{0, 0, 0};
    }
    CopyTransformsRecurse(self, body);
    engine().Destroy(&body, kDeadBodySeconds);
    // A failed booking must not leave a living animal behind a dead body: log it and go on.
    try {
        AfterDead(suffix);
    } catch (const std::exception& e) {
        engine().log().Error("booking the kill of '" + gameObject().name + "' failed: " + e.what());
    }
    engine().Destroy(&gameObject());
}

void DamageManager::AfterDead(int suffix) {
    // With the default Score of 10 a head shot books 50 points, any other hit 10.
    const int points = suffix == kHeadShot ? Score * 5 : Score;
    auto* scores = engine().FindObjectOfType<ScoreManager>();
    auto* gpc = engine().FindObjectOfType<HuntBook>();
    Prefs& prefs = engine().prefs();
    const std::string series = prefs.GetString(keys::kCurrentSeries);
    const std::string& tag = gameObject().tag;
    // A kill's counters, bonus, score and level outcome are booked together.
    Prefs::Transaction kill(prefs);

    // The sniper series pays no bonus for its targets; the assault series pays one for every kill.
    if (const AnimalKind* kind = KindOfTag(tag)) {
        bool target = CountsToward(*kind, series);
        if (series == values::kRifle) {
            if (target) Controller(gpc).getTarget(1);
            else Controller(gpc).addBonus(cashReward);
            GameConstants::AddKill(prefs, kind->counter);
        } else if (series == values::kShotgun) {
            Controller(gpc).addBonus(cashReward);
            GameConstants::AddKill(prefs, kind->counter);
            if (target) Controller(gpc).getTargetKilledShotgun(1);
        }
        // Stands outside the series branches, so a vital kill of a known kind pays in whatever
        // series is current.
        if (IsVital(suffix)) Controller(gpc).addCleanKill(cleanKillBonus);
    }

    // Without a ScoreManager the hunt controller gets no points either.
    if (scores) {
        scores->DetectHitPoint(ZoneWord(suffix));
        scores->AddScore(points, distancedamage);
        Controller(gpc).getScore(points);
    }
}

void DamageManager::CopyTransformsRecurse(const Transform& src, GameObject& dst) {
    Transform& d = dst.transform();
    // The parent is posed before its children, since moving it afterwards would carry them out of
    // the pose just set.
    d.SetPosition(src.position());
    d.SetRotation(src.rotation());
    for (Transform* child : d.children()) {
        for (Transform* namesake : src.children()) {
            // The first namesake wins; a child of the body that has none keeps its place relative
            // to its parent.
            if (namesake->gameObject().name != child->gameObject().name) continue;
            CopyTransformsRecurse(*namesake, child->gameObject());
            break;
        }
    }
}

}  // namespace game::wildlife
