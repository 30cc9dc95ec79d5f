#pragma once
// What a shot looks like, all drawn from plain meshes: the flash at the muzzle, the bullet with its
// faint trail (seen in the bullet camera's film), dust where it strikes the ground and a spray where
// it strikes an animal.
#include "platform/Audio.h"
#include "platform/Math.h"
#include "platform/Render.h"
#include "platform/Template.h"

namespace platform {
class GameObject;
}  // namespace platform
namespace game::weapons {
class Gun;
}  // namespace game::weapons

namespace content::hunt {

/// A flash at `muzzle` (in `model`'s space, the bore along +z) that `gun`'s shots light, on `layer`.
void AddMuzzleFlash(platform::GameObject& model, platform::Vec3 muzzle, game::weapons::Gun& gun, int layer);
/// Dust thrown up where a bullet strikes the ground or anything without an effect of its own; it
/// carries the strike's sound.
platform::Template ImpactTemplate(platform::AudioClipPtr impact);
/// Droplets and a mist thrown from an animal's hide where a bullet strikes it.
platform::Template SprayTemplate();
/// The bullet: a brass case and a copper point along +z, drawn without light so it reads in any scenery.
platform::MeshPtr BulletMesh();
/// A faint streak behind `bullet` (toward its -z), fading out along its length.
void AddBulletTrail(platform::GameObject& bullet);

}  // namespace content::hunt
