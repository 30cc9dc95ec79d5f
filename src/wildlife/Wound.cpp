#include "wildlife/Wound.h"

#include "wildlife/DamageManager.h"

#include "platform/Engine.h"

#include <algorithm>
#include <cmath>

namespace game::wildlife {

using namespace platform;

float Wound::BleedSeconds(float share) {
    share = std::clamp(share, 0.0f, 1.0f);
    return kLongestBleed - (kLongestBleed - kShortestBleed) * share;
}

void Wound::Take(int damage, int health, int suffix, Vec3 dir) {
    float share = health > 0 ? static_cast<float>(damage) / static_cast<float>(health) : 1.0f;
    double at = engine().time().time + BleedSeconds(share);
    deathAt_ = struck_ ? std::min(deathAt_, at) : at;
    struck_ = true;
    suffix_ = suffix;
    dir_ = dir;
    DropMark(transform().position());  // where it stood when struck
}

double Wound::timeLeft() const { return std::max(0.0, deathAt_ - engine().time().time); }

float Wound::strength() const {
    auto left = static_cast<float>(timeLeft());
    if (left >= kWeakSeconds) return 1;
    return kWeakest + (1 - kWeakest) * left / kWeakSeconds;
}

void Wound::Update() {
    if (!struck_) return;
    if (engine().time().time < deathAt_) return MarkStep();
    auto* damage = gameObject().GetComponent<DamageManager>();
    if (!damage || damage->hp <= 0) return;
    // Bled out: dies from the wound's strike, from where it was fired.
    damage->hp = 0;
    damage->Dead(suffix_, dir_);
}

void Wound::MarkStep() {
    Vec3 at = transform().position();
    bool moved = !marked_ || Distance(at, lastMark_) >= kMarkSpacing;
    bool waited = engine().time().time - lastMarkTime_ >= kMarkEverySeconds;
    if (moved || waited) DropMark(at);
}

void Wound::DropMark(Vec3 at) {
    marked_ = true;
    lastMark_ = at;
    lastMarkTime_ = engine().time().time;
    if (!bloodMark) return;
    // Just above the ground, each turned its own way so a trail does not read as a row of stamps (by
    // the golden angle, leaving the game's random draws as they were).
    Quat turn = AngleAxis(137.5f * static_cast<float>(marks_++), Vec3{0, 1, 0});
    GameObject& mark = engine().Instantiate(bloodMark, at + Vec3{0, 0.02f, 0}, turn);
    engine().Destroy(&mark, kMarkSeconds);
}

}  // namespace game::wildlife
