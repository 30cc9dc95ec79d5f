/*
 * Compares the gun's last shot time with the one already flashed for: a newer one turns, resizes
 * and shows the flash, which hides again after its set seconds.
 */
#include "weapons/MuzzleFlash.h"

#include "weapons/Gun.h"

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Render.h"

namespace game::weapons {

using namespace platform;

void MuzzleFlash::Start() {
    // Starting from the gun's present shot time keeps an earlier shot from flashing.
    if (auto* g = gun.get()) seen_ = g->lastShot();
    Show(false);
}

void MuzzleFlash::LateUpdate() {
    Gun* g = gun.get();
    if (!g) return;
    double now = engine().time().time;
    if (g->lastShot() > seen_) {
        seen_ = g->lastShot();
        transform().localRotation = Euler(0, 0, random_.Range(0.0f, 360.0f));
        transform().localScale = Vec3(random_.Range(0.8f, 1.2f));
        Show(true);
    } else if (lit_ && now - seen_ > seconds) {
        Show(false);
    }
}

void MuzzleFlash::Show(bool on) {
    lit_ = on;
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->visible = on;
}

}  // namespace game::weapons
