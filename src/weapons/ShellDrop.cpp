/*
 * Each collision of the case plays one clip drawn at random, if sounds are on, and spawns the
 * effect, if one is set.
 */
#include "weapons/ShellDrop.h"

#include "data/GameConstants.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Random.h"

namespace game::weapons {

using namespace game::data;

using namespace platform;

void ShellDrop::Start() {
    if (!Sounds.empty()) audiosource = gameObject().GetComponent<AudioSource>();
}

void ShellDrop::Update() {
    // Pitch follows the time scale, so at 0.5 the clink sounds at half pitch.
    if (auto* source = audiosource.get()) source->pitch = static_cast<float>(engine().time().timeScale);
}

void ShellDrop::OnCollisionEnter(const Collision&) {
    auto* source = audiosource.get();
    if (source && !Sounds.empty() && IsOn(engine().prefs(), keys::kSounds)) {
        int pick = engine().random().Range(0, static_cast<int>(Sounds.size()));
        source->PlayOneShot(Sounds[static_cast<size_t>(pick)]);
    }
    // Stands outside the sound check, so the effect appears with sounds off too.
    if (ParticleHit) {
        GameObject& effect = engine().Instantiate(ParticleHit, transform().position(), transform().rotation());
        engine().Destroy(&effect, 3);
    }
}

}  // namespace game::weapons
