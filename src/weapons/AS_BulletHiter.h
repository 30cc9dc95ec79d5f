#pragma once
// A hit zone: a collider's object that reacts when a bullet strikes it. The base reaction leaves a
// mark (bullet hole); the kinds add damage (Hit_Head, Hit_Body) or only a sound (Hit_Normal).
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Template.h"

#include <vector>

namespace platform {
struct RayHit;
}

namespace game::weapons {

class AS_Bullet;

class AS_BulletHiter : public platform::Component {
public:
    /// The zone's own impact effect, made at the strike point instead of the bullet's.
    platform::Template ParticleHit;
    /// The object the zone belongs to; when left unset, the top of the zone's hierarchy (at Awake).
    platform::Ref<platform::GameObject> RootObject;
    /// Optional mark (bullet hole) left at the strike point for DecayDuration seconds.
    platform::Template DecayFX;
    float DecayDuration = 10;
    /// Impact sounds; one is drawn at random per strike.
    std::vector<platform::AudioClipPtr> Sounds;

    void Awake() override;

    /// The zone's reaction to a strike; the base form places the mark.
    virtual void OnHit(const platform::RayHit& hit, AS_Bullet& bullet);
    /// Makes a short-lived "SoundHit" object at `point` that plays one of Sounds.
    void AddAudio(platform::Vec3 point);
};

}  // namespace game::weapons
