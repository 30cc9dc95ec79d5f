#pragma once
// The hunt's ammunition readout: the equipped gun's name, the rounds it can fire before reloading
// (chamber and magazine) and its spare magazines.
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

namespace platform {
class Text;
}

namespace game::weapons {
class Gun;
class GunHanddle;
}  // namespace game::weapons

namespace game::hunt {

using namespace game::weapons;

class AmmoCounter : public platform::Component {
public:
    platform::Ref<GunHanddle> holder;
    platform::Ref<platform::Text> gunNameTxt;
    /// "6": rounds left before a reload.
    platform::Ref<platform::Text> ammoTxt;
    /// "x 4": spare magazines (a part-filled one counts).
    platform::Ref<platform::Text> magazinesTxt;

    /// Rounds the gun fires before it must reload: the chambered one (or the one the bolt is
    /// chambering) and the magazine. It goes down by one a shot and up only by a reload.
    static int RoundsLeft(const Gun& gun);
    /// Spare magazines in the reserve, a part-filled one counting as one; -1 for an endless reserve.
    static int SpareMagazines(const Gun& gun);
    /// "x 4", or "x -" for an endless reserve.
    static std::string MagazinesLabel(int spare);

    void LateUpdate() override;
};

}  // namespace game::hunt
