#pragma once
// The short-lived sound of a strike: plays one of its clips at the pitch of the time scale, so impacts
// slow down with slow motion.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <vector>

namespace game::weapons {

class AS_SoundOnHit : public platform::Component {
public:
    /// Lowest starting pitch.
    static constexpr float kMinPitch = 0.5f;
    /// The object removes itself this long after it starts.
    static constexpr double kLife = 5;

    platform::Ref<platform::AudioSource> audiosource;
    std::vector<platform::AudioClipPtr> Sounds;

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace game::weapons
