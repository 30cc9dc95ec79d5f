/*
 * Looks up the GunHanddle on its own game object at wake-up.
 */
#include "player/FPSCanvasControls.h"

#include "weapons/GunHanddle.h"

#include "platform/Object.h"

namespace game::player {

void FPSCanvasControls::Awake() { gunHanddle = gameObject().GetComponent<GunHanddle>(); }

}  // namespace game::player
