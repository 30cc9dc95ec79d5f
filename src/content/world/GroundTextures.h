#pragma once
// The procedural textures of the hunting ground: one set of six per season, drawn when first needed.
//  - ground: tiles across the terrain;
//  - trees: an atlas, bark on the left half (u < 0.5), foliage on the right;
//  - rocks: u runs round the rock and repeats, v from the rock's foot (0) to its top (1), so snow
//    can lie on top and moss at the waterline;
//  - flowers: stems in the left quarter, then four columns of petal colours.
#include "platform/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace content {

enum class Season { Spring, Snow, Autumn };

/// "spring", "snow", "autumn".
std::string_view SeasonName(Season season);

/// The six scenery material slots, in the order the hunt's scenery manager lists them.
inline constexpr std::string_view kMaterialSlots[6] = {"ground",     "trees",       "ground_rocks",
                                                       "side_rocks", "water_rocks", "flowers"};

/// The texture of a slot in a season, named as the scenery manager knows it: "spring_Ground",
/// "snow_Trees", "autumn_side_rocks".
std::string SeasonTextureName(Season season, std::string_view slot);

/// A slot's texture for a season, painted when first drawn (Texture::Realize); null for an unknown slot.
std::shared_ptr<platform::Texture> MakeSeasonTexture(Season season, std::string_view slot, std::uint32_t seed);

/// Season-independent textures: ripples on the water and planks of the stand.
std::shared_ptr<platform::Texture> MakeWaterTexture(std::uint32_t seed);
std::shared_ptr<platform::Texture> MakeWoodTexture(std::uint32_t seed);

/// Atlas regions (u ranges) shared by the models and the textures.
struct AtlasRange {
    float u0, u1;
};
inline constexpr AtlasRange kBarkRange{0.02f, 0.48f};
inline constexpr AtlasRange kFoliageRange{0.52f, 0.98f};
inline constexpr AtlasRange kStemRange{0.03f, 0.22f};
/// Petal column i (0..3).
inline constexpr AtlasRange PetalRange(int i) {
    return {0.25f + 0.1875f * float(i) + 0.02f, 0.25f + 0.1875f * float(i + 1) - 0.02f};
}

}  // namespace content
