#pragma once
// A spent case thrown out of the gun: it clinks when it lands and may leave a small effect.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "platform/physics/Collider.h"

#include <vector>

namespace game::weapons {

class ShellDrop : public platform::Component, public platform::CollisionReceiver {
public:
    platform::Ref<platform::AudioSource> audiosource;
    platform::Template ParticleHit;
    std::vector<platform::AudioClipPtr> Sounds;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
};

}  // namespace game::weapons
