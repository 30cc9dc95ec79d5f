/*
 * Measures velocity from the change in position between late updates, with Start supplying the
 * first reference point.
 */
#include "weapons/CharacterMotor.h"

#include "platform/Engine.h"

namespace game::weapons {

using namespace platform;

void CharacterMotor::Start() { last_ = transform().position(); }

void CharacterMotor::LateUpdate() {
    Vec3 now = transform().position();
    double dt = engine().time().deltaTime;
    // A frame of zero duration reports no movement instead of dividing by zero.
    velocity_ = dt > 0 ? (now - last_) / static_cast<float>(dt) : Vec3{0, 0, 0};
    last_ = now;
}

}  // namespace game::weapons
