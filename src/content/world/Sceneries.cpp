/*
 * Holds one constant table of looks, a day row followed by its dusk row for each season, and finds
 * a row by name. The table is built on the first call of Sceneries() and FindScenery returns
 * pointers into it, so a result can be kept without copying.
 */
#include "content/world/Sceneries.h"

namespace content {

// Rows are filled by position and must follow the field order of Scenery: spring's closing 52,
// 150, 400 are sun elevation, sun azimuth and fog end. Swapping two float fields there would still
// compile and mix the values up.
const std::array<Scenery, 6>& Sceneries() {
    // Ambient intensities are the game's: full by day (0.8 under the snow's grey sky), half at dusk.
    static const std::array<Scenery, 6> kAll = {{
        {"spring",
         Season::Spring,
         1.0f,
         {0.26f, 0.48f, 0.86f, 1},
         {0.76f, 0.86f, 0.96f, 1},
         {1.0f, 0.97f, 0.90f, 1},
         1.0f,
         52,
         150,
         400},
        {"spring_dusk",
         Season::Spring,
         0.5f,
         {0.16f, 0.18f, 0.42f, 1},
         {0.96f, 0.60f, 0.38f, 1},
         {1.0f, 0.62f, 0.36f, 1},
         0.8f,
         16,
         200,
         330},
        {"snow",
         Season::Snow,
         0.8f,
         {0.50f, 0.58f, 0.70f, 1},
         {0.86f, 0.89f, 0.93f, 1},
         {0.92f, 0.95f, 1.0f, 1},
         0.8f,
         30,
         160,
         240},
        {"snow_dusk",
         Season::Snow,
         0.5f,
         {0.20f, 0.22f, 0.40f, 1},
         {0.78f, 0.60f, 0.64f, 1},
         {0.95f, 0.66f, 0.62f, 1},
         0.65f,
         14,
         210,
         220},
        {"autumn",
         Season::Autumn,
         1.0f,
         {0.32f, 0.52f, 0.84f, 1},
         {0.90f, 0.86f, 0.74f, 1},
         {1.0f, 0.92f, 0.78f, 1},
         1.0f,
         40,
         130,
         380},
        {"autumn_dusk",
         Season::Autumn,
         0.5f,
         {0.24f, 0.15f, 0.34f, 1},
         {0.98f, 0.50f, 0.22f, 1},
         {1.0f, 0.52f, 0.24f, 1},
         0.85f,
         15,
         215,
         320},
    }};
    return kAll;
}

// The whole name must match, case included: "Snow" finds nothing.
const Scenery* FindScenery(std::string_view name) {
    for (auto& s : Sceneries())
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace content
