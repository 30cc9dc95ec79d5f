#pragma once
// Layers of the hunting ground. Bullets cast against every layer but 2, 4, 26, 27 and 29, so the
// things a shot must pass through live there.
#include <cstdint>

namespace content::layers {

inline constexpr int kSolid = 0;     ///< terrain, rocks, tree trunks: stop bullets
inline constexpr int kMarkers = 2;   ///< start points, the spawn centre: nothing to hit
inline constexpr int kWater = 4;     ///< the lake's surface: shots go through to the bed
inline constexpr int kFoliage = 26;  ///< flowers
inline constexpr int kStand = 27;    ///< the player's own stand: never eats the player's shot
inline constexpr int kEffects = 29;  ///< the sun and other things without bodies

/// The layers a bullet's rays see: all but the non-solid ones above.
inline constexpr std::uint32_t kSolidMask =
    ~((1u << kMarkers) | (1u << kWater) | (1u << kFoliage) | (1u << kStand) | (1u << kEffects));

}  // namespace content::layers
