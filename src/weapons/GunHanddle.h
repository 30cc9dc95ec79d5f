#pragma once
// The weapon holder on the player: owns every gun under the player, decides at the start of a hunt
// which of them the player owns and which one is equipped, switches between the owned guns of the
// current series and forwards the control operations to the equipped gun.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <string>
#include <vector>

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace game::weapons {

class Gun;

class GunHanddle : public platform::Component {
public:
    /// The main view camera, handed to every gun.
    platform::Ref<platform::Camera> FPScamera;
    /// Every gun of the player, in scene order; filled from the player's active descendants when empty.
    std::vector<platform::Ref<Gun>> Guns;
    /// The purchased rifles and assault guns, in `Guns` order; a gun's series is its kind's (GunKind).
    std::vector<platform::Ref<Gun>> Sniper;
    std::vector<platform::Ref<Gun>> Assault;
    int GunIndex = 0;
    platform::Ref<Gun> CurrentGun;
    std::vector<std::string> SniperGunUnlocked;
    std::vector<std::string> AssualtGunUnlocked;

    void Awake() override;

    void Shoot();
    void Zoom();
    void ZoomToggle();
    void Reload();
    void ZoomAdjust(int delta);
    void OffsetAdjust(platform::Vec2 delta);
    /// Breath target of the equipped gun's camera controller.
    void HoldBreath(int noiseMult);
    /// The next owned gun of the current series (wrapping).
    void SwitchGun();
    /// Puts every gun away and equips Guns[index] (nothing for an index out of range).
    void SwitchGun(int index);
    void Hide(platform::GameObject*, bool) {}

    /// The owned guns of the current series ("rifle": Sniper, "shotgun": Assault); null otherwise.
    std::vector<platform::Ref<Gun>>* SeriesGuns();

private:
    bool Owned(const Gun& gun) const;
};

}  // namespace game::weapons
