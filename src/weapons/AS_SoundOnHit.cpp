/*
 * Plays one random clip when the object starts, then keeps its pitch tied to the time scale until
 * the object expires.
 */
#include "weapons/AS_SoundOnHit.h"

#include "data/GameConstants.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Random.h"

#include <algorithm>

namespace game::weapons {

using namespace game::data;

using namespace platform;

void AS_SoundOnHit::Awake() {
    if (!audiosource) audiosource = gameObject().GetComponent<AudioSource>();
}

void AS_SoundOnHit::Start() {
    auto* source = audiosource.get();
    if (IsOn(engine().prefs(), keys::kSounds) && source && !Sounds.empty()) {
        // The floor applies to the starting pitch alone: at time scale 0.2 the clip starts at 0.5,
        // and Update then sets 0.2.
        source->pitch = std::max(kMinPitch, static_cast<float>(engine().time().timeScale));
        int pick = engine().random().Range(0, static_cast<int>(Sounds.size()));
        source->clip = Sounds[static_cast<size_t>(pick)];
        source->Play();
    }
    // Outside the condition, so a muted or empty object is removed too.
    engine().Destroy(&gameObject(), kLife);
}

void AS_SoundOnHit::Update() {
    if (auto* source = audiosource.get()) source->pitch = static_cast<float>(engine().time().timeScale);
}

}  // namespace game::weapons
