#pragma once
// The HUD's two shot read-outs: the wind (arrow and speed, top left under the target count) and the
// scope's range to the animal at its centre.
namespace platform {
class GameObject;
}  // namespace platform

namespace content::hunt {

/// The wind indicator under the HUD canvas `root`; returns its object (the controls' layout mirrors
/// it for the left-handed layout).
platform::GameObject& BuildWindIndicator(platform::GameObject& root);
/// The range read-out under `root`, for the player's weapon holder (found in the scene).
void BuildRangeReadout(platform::GameObject& root);

/// Directions the wind arrow is painted in.
inline constexpr int kWindArrows = 24;

}  // namespace content::hunt
