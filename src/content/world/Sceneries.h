#pragma once
// The six sceneries of the hunt scene: each season by day and at dusk. A dusk scenery wears its
// day's textures under its own sky, sun and ambient light.
#include "content/world/GroundTextures.h"
#include "platform/Math.h"

#include <array>
#include <string_view>

namespace content {

struct Scenery {
    std::string_view name;
    Season season;
    float ambientIntensity;
    platform::Color skyZenith;
    platform::Color skyHorizon;  ///< also the fog's colour, so far hills fade into the sky
    platform::Color sunColor;
    float sunIntensity;
    float sunElevation;  ///< degrees above the horizon
    float sunAzimuth;    ///< degrees clockwise from +z (the lake side)
    float fogEnd;        ///< metres; fog starts at a third of it
};

/// In the scenery manager's order: "spring", "spring_dusk", "snow", "snow_dusk", "autumn", "autumn_dusk".
const std::array<Scenery, 6>& Sceneries();
/// Null for a name that is none of the six.
const Scenery* FindScenery(std::string_view name);

}  // namespace content
