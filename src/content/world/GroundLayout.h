#pragma once
// The numbers the hunting ground is made from. The defaults are the game's landscape; tests shrink
// counts where a behaviour does not need the whole forest.
#include "platform/Math.h"

#include <cstdint>

namespace content {

struct GroundLayout {
    std::uint32_t seed = 1907;  ///< same seed, same ground, on every device
    float size = 320;           ///< side of the square terrain, m (centred on the stand)
    float cellSize = 2;         ///< terrain grid spacing, m
    float standHeight = 4;      ///< deck top above the ground, m
    /// Ground rises into hills beyond this distance from the stand, hiding the terrain's edge.
    float rimStart = 95;
    float rimHeight = 24;
    /// The lake: an ellipse (with a wobbling shore) in front of the stand.
    platform::Vec2 lakeCentre{-10, 56};
    platform::Vec2 lakeRadii{27, 15};
    float lakeDepth = 2.6f;
    /// Animals walk within this distance of the stand; the navigation mesh covers no more.
    float walkRadius = 110;
    /// Trees keep this far from the stand, leaving a clear view; big rocks keep further still.
    float treeClearing = 24;
    float sideRockClearing = 40;
    int trees = 700;
    int rimTrees = 280;  ///< of `trees`, along the hills at the edge
    int sideRocks = 34;
    int groundRocks = 110;
    int waterRocks = 14;
    int flowerPatches = 140;
    /// Build the navigation mesh at load and hand it to the engine's navigation (the hunt needs it;
    /// tests of looks do not).
    bool buildNavMesh = true;
};

}  // namespace content
