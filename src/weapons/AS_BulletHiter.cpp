/*
 * Gives a struck zone its visible and audible reactions, both as separate objects that remove
 * themselves on a timer, so neither relies on the bullet lasting.
 */
#include "weapons/AS_BulletHiter.h"

#include "weapons/AS_Bullet.h"
#include "weapons/AS_SoundOnHit.h"

#include "platform/Engine.h"
#include "platform/physics/Physics.h"

namespace game::weapons {

using namespace platform;

namespace {

constexpr double kSoundObjectLife = 3;

}  // namespace

void AS_BulletHiter::Awake() {
    if (!RootObject) RootObject = &transform().root().gameObject();
}

void AS_BulletHiter::OnHit(const RayHit& hit, AS_Bullet& bullet) {
    if (!DecayFX) return;
    // The mark looks along the bullet's flight, tipped slightly downward.
    Vec3 facing = bullet.transform().forward() - 0.2f * Up();
    GameObject& mark = engine().Instantiate(DecayFX, hit.point, LookRotation(facing));
    engine().Destroy(&mark, DecayDuration);
}

void AS_BulletHiter::AddAudio(Vec3 point) {
    GameObject& sound = engine().CreateObject("SoundHit");
    sound.transform().localPosition = point;
    auto* source = sound.AddComponent<AudioSource>();
    auto* hit = sound.AddComponent<AS_SoundOnHit>();
    hit->audiosource = source;
    // The component's Start picks from Sounds, so the list must be filled before that runs.
    hit->Sounds = Sounds;
    engine().Destroy(&sound, kSoundObjectLife);
}

}  // namespace game::weapons
