/*
 * Chooses the player's gun from the saved settings and passes the control operations on to it.
 * Awake gathers the guns, gives them the view camera, sorts the purchased ones by kind and shows
 * the equipped one. CurrentGun links the two halves: while it is empty, the forwarded operations
 * do nothing. GunIndex counts within the current series for the stepping SwitchGun, but within
 * Guns for the one that takes an index.
 */
#include "weapons/GunHanddle.h"

#include "data/GameConstants.h"
#include "data/GunKind.h"
#include "weapons/FPSController.h"
#include "weapons/Gun.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Render.h"

namespace game::weapons {

using namespace game::data;

using namespace platform;

namespace {

void Show(Gun& gun, bool shown) { gun.gameObject().SetActive(shown); }

/// Shows the gun of `list` named `equipped` and makes it current; hides the others.
Ref<Gun> EquipNamed(std::vector<Ref<Gun>>& list, const std::string& equipped) {
    // Stays empty when no name matches, and then the whole list is hidden.
    Ref<Gun> current;
    for (auto& ref : list) {
        Gun* gun = ref.get();
        if (!gun) continue;
        bool match = gun->gameObject().name == equipped;
        Show(*gun, match);
        if (match) current = gun;
    }
    return current;
}

}  // namespace

void GunHanddle::Awake() {
    if (Guns.empty())
        for (Gun* gun : gameObject().GetComponentsInChildren<Gun>()) Guns.emplace_back(gun);
    for (auto& ref : Guns) {
        Gun* gun = ref.get();
        if (!gun) continue;
        if (auto* cam = FPScamera.get()) {
            gun->NormalCamera = cam;
            // Gun::SetActive writes this value to the camera, so it must be set even for a gun
            // whose Start has not run yet.
            gun->fovTemp = cam->fieldOfView;
        }
    }
    for (auto& ref : Guns) {
        Gun* gun = ref.get();
        if (!gun) continue;
        // Hidden before the ownership check, so guns that are not owned or have no known kind stay
        // out of sight.
        Show(*gun, false);
        if (!Owned(*gun)) continue;
        const GunKind* kind = FindGunKind(gun->gameObject().name);
        if (!kind) {
            engine().log().Warning("weapon holder: no gun kind is named \"" + gun->gameObject().name + "\"; left out");
            continue;
        }
        (kind->rifle ? Sniper : Assault).emplace_back(gun);
    }
    const std::string series = engine().prefs().GetString(keys::kCurrentSeries);
    if (series == values::kRifle) CurrentGun = EquipNamed(Sniper, engine().prefs().GetString(keys::kCurrentRifle));
    else if (series == values::kShotgun)
        CurrentGun = EquipNamed(Assault, engine().prefs().GetString(keys::kCurrentShotgun));
    // Switching starts from the gun in the hands, so the first press changes it.
    if (auto* list = SeriesGuns())
        for (std::size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].get() && (*list)[i].get() == CurrentGun.get()) GunIndex = static_cast<int>(i);
}

bool GunHanddle::Owned(const Gun& gun) const {
    return engine().prefs().GetString(keys::GunStatusKey(gun.gameObject().name)) == values::kPurchased;
}

// Reads the setting on each call, so it follows a change of series. The pointer is to a member
// list, not a copy.
std::vector<Ref<Gun>>* GunHanddle::SeriesGuns() {
    const std::string series = engine().prefs().GetString(keys::kCurrentSeries);
    if (series == values::kRifle) return &Sniper;
    if (series == values::kShotgun) return &Assault;
    return nullptr;
}

void GunHanddle::Shoot() {
    if (auto* gun = CurrentGun.get()) gun->Shoot();
}

void GunHanddle::Zoom() {
    if (auto* gun = CurrentGun.get()) gun->Zoom();
}

void GunHanddle::ZoomToggle() {
    if (auto* gun = CurrentGun.get()) gun->ZoomToggle();
}

void GunHanddle::Reload() {
    if (auto* gun = CurrentGun.get()) gun->Reload();
}

void GunHanddle::ZoomAdjust(int delta) {
    if (auto* gun = CurrentGun.get()) gun->ZoomDelta(delta);
}

void GunHanddle::OffsetAdjust(Vec2 delta) {
    if (auto* gun = CurrentGun.get()) gun->OffsetAdjust(delta);
}

void GunHanddle::HoldBreath(int noiseMult) {
    auto* gun = CurrentGun.get();
    if (!gun) return;
    // Gun::Start looks this controller up; until it is set the call does nothing.
    if (auto* motor = gun->FPSmotor.get()) motor->Holdbreath(static_cast<float>(noiseMult));
}

void GunHanddle::SwitchGun() {
    ++GunIndex;
    auto* list = SeriesGuns();
    if (!list) return;
    // A gun put away scoped would keep its scope picture and narrow view.
    if (Gun* gun = CurrentGun.get(); gun && gun->Zooming) gun->Zoom();
    // Wraps past the end: with three guns, index 2 becomes 3 and then 0.
    if (GunIndex >= static_cast<int>(list->size())) GunIndex = 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        Gun* gun = (*list)[i].get();
        if (!gun) continue;
        bool selected = static_cast<int>(i) == GunIndex;
        // Only toggles the object; unlike Gun::SetActive it resets neither the zoom nor the gun's
        // height.
        Show(*gun, selected);
        if (selected) CurrentGun = gun;
    }
}

// The index covers owned and unowned guns alike. Nothing changes while the view camera is missing
// or off.
void GunHanddle::SwitchGun(int index) {
    auto* cam = FPScamera.get();
    if (!cam || !cam->enabled()) return;
    // Comes before the range check, so an index such as -1 leaves the hands empty. The chosen gun
    // is activated last, after the others are put away.
    for (auto& ref : Guns)
        if (auto* gun = ref.get()) gun->SetActive(false);
    if (Guns.empty() || index < 0 || index >= static_cast<int>(Guns.size())) return;
    GunIndex = index;
    CurrentGun = Guns[static_cast<std::size_t>(index)];
    if (auto* gun = CurrentGun.get()) gun->SetActive(true);
}

}  // namespace game::weapons
