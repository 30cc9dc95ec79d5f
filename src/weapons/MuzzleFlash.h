#pragma once
// The flash at the muzzle: its renderers (this object's and its children's) show for a moment after
// each shot of the gun, each time turned about the bore and sized a little differently.
#include "platform/Component.h"
#include "platform/Random.h"
#include "platform/Ref.h"

namespace game::weapons {

class Gun;

class MuzzleFlash : public platform::Component {
public:
    platform::Ref<Gun> gun;
    float seconds = 0.06f;  ///< game seconds it shows for after a shot

    void Start() override;
    void LateUpdate() override;

    /// Whether it shows now (tests).
    bool lit() const { return lit_; }

private:
    void Show(bool on);
    double seen_ = 0;  ///< the gun's last shot time already flashed for
    /// Its own draws: a look must not move the game's random sequence.
    platform::Random random_;
    bool lit_ = true;
};

}  // namespace game::weapons
