#include "hunt/AmmoCounter.h"

#include "weapons/Gun.h"
#include "weapons/GunHanddle.h"

#include "platform/Object.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace game::hunt {

using namespace platform;

namespace {

void Put(const Ref<Text>& label, const std::string& value) {
    if (auto* t = label.get(); t && t->text != value) t->text = value;
}

}  // namespace

int AmmoCounter::RoundsLeft(const Gun& gun) {
    int magazine = std::max(0, gun.Clip);
    // A semi-automatic gun feeds every shot from the magazine; its chamber is never spent.
    if (gun.SemiAuto) return magazine;
    // The round the bolt is moving from the magazine to the chamber is still the player's.
    int moving = gun.state() == Gun::kBolt ? 1 : 0;
    return magazine + std::max(0, gun.AmmoIn) + moving;
}

int AmmoCounter::SpareMagazines(const Gun& gun) {
    if (gun.InfinityAmmo) return -1;
    if (gun.ClipSize <= 0 || gun.AmmoPack <= 0) return 0;
    return (gun.AmmoPack + gun.ClipSize - 1) / gun.ClipSize;
}

std::string AmmoCounter::MagazinesLabel(int spare) { return spare < 0 ? "x -" : "x " + std::to_string(spare); }

void AmmoCounter::LateUpdate() {
    GunHanddle* h = holder.get();
    const Gun* gun = h ? h->CurrentGun.get() : nullptr;
    if (!gun) {
        Put(gunNameTxt, "");
        Put(ammoTxt, "");
        Put(magazinesTxt, "");
        return;
    }
    Put(gunNameTxt, gun->gameObject().name);
    Put(ammoTxt, std::to_string(RoundsLeft(*gun)));
    Put(magazinesTxt, MagazinesLabel(SpareMagazines(*gun)));
}

}  // namespace game::hunt
