/*
 * Compares the equipped gun's zoom with the last state seen and calls the ads manager only when it
 * changes, not every frame. A missing holder or gun counts as unscoped.
 */
#include "hunt/ScopedBanner.h"

#include "services/AdsManager.h"
#include "weapons/Gun.h"
#include "weapons/GunHanddle.h"

#include "platform/Engine.h"

namespace game::hunt {

using namespace game::services;

void ScopedBanner::Start() {
    if (!holder) holder = gameObject().GetComponent<GunHanddle>();
}

void ScopedBanner::LateUpdate() {
    GunHanddle* h = holder.get();
    Gun* gun = h ? h->CurrentGun.get() : nullptr;
    bool scoped = gun && gun->Zooming;
    if (scoped == scoped_) return;
    scoped_ = scoped;
    AdsManager* ads = AdsManager::Instance(engine());
    if (!ads) return;
    if (scoped) ads->HideBanner();
    else ads->ShowBanner();
}

}  // namespace game::hunt
