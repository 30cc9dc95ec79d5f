#pragma once
// The hunter of the hunt scene: the player object at a start point of the stand, the view camera
// (turned by finger drags) with a separate camera for the gun model, the six guns of the store as
// low-poly models under the view with their clips, sounds, scope pictures and crosshair, the bullet
// template, and the on-screen controls (fire, scope, zoom slider, gun switch).
//
// Objects: "Player" (tag "Player": the weapon holder, the camera controller, the touch and keyboard
// controls) > "Look" (drag look) > "Main Camera" (tag "MainCamera") > "GunView" and "Guns" > one object
// per gun, named as the store names it. The scope overlay lives on its own canvas, "ScopeCanvas", drawn
// under the head-up display.
#include "platform/Audio.h"
#include "platform/Math.h"
#include "platform/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Engine;
class GameObject;
class Slider;
class Transform;
struct Texture;
}  // namespace platform

namespace content::hunt {

class HudArt;

/// Layer of the gun models: only the gun-view camera draws it.
inline constexpr int kGunViewLayer = 8;
/// Height of the eyes above the player's feet.
inline constexpr float kEyeHeight = 1.7f;

/// Builds the player and its scope overlay. The player starts at one of `startPoints` (feet on the
/// point, looking along its yaw); without any it uses objects named "StartPoint0".."StartPoint9", else
/// a small stand of its own at the origin.
platform::GameObject& BuildPlayerRig(platform::Engine& engine,
                                     const std::vector<platform::Transform*>& startPoints = {});

/// The on-screen controls under the HUD's `controls` root, wired to the player's touch controls and
/// drawn with `art`'s faces and icons; `zoomSlider` is the HUD's zoom slider (moved under `controls`,
/// given the rifle scope's range). The root gets a `game::player::ControlLayout` that applies the
/// player's control options at the hunt's start.
void BuildPlayerControls(platform::Engine& engine, platform::GameObject& controls, platform::Slider& zoomSlider,
                         HudArt& art);

// Parts of the rig, visible for testing.
platform::Template BulletTemplate(int damage, platform::AudioClipPtr impact);
platform::Template ImpactTemplate(platform::AudioClipPtr impact);
platform::Template ShellTemplate(platform::AudioClipPtr click);
std::shared_ptr<platform::Texture> CrosshairTexture();
std::shared_ptr<platform::Texture> ScopeTexture();
std::shared_ptr<platform::Texture> HitMarkerTexture();
/// The scope's holdover tick.
std::shared_ptr<platform::Texture> HoldoverMarkTexture();

}  // namespace content::hunt
