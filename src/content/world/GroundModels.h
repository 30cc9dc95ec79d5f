#pragma once
// The procedural models of the hunting ground: trees, rocks, flower patches, the water surface and
// the raised stand. Each model's uvs point into the atlas regions of GroundTextures.h.
#include "content/world/Noise.h"
#include "platform/Render.h"

#include <functional>
#include <vector>

namespace content {

/// A tree standing on its origin. `conifer` stacks cones, otherwise leafy blobs on a trunk.
struct TreeModel {
    platform::MeshPtr mesh;
    platform::MeshPtr farMesh;  ///< the same tree with fewer triangles, drawn from kTreeLodDistance on
    float trunkRadius = 0.25f;
    float trunkHeight = 3;  ///< bark up to here; the collider covers it
    float height = 9;       ///< top of the crown
};
TreeModel MakeTree(bool conifer, std::uint32_t seed);
/// Metres from the camera beyond which a tree is drawn with its far mesh: there it is under a tenth
/// of the screen's height and its facets are a pixel or two.
inline constexpr float kTreeLodDistance = 70;
/// Metres from the camera beyond which a tree is drawn as a picture of itself turned to the camera
/// (MeshRenderer::billboardDistance): there its crown is a blob of a few dozen pixels whose
/// silhouette and shading the picture keeps, for 2 triangles instead of a hundred or more.
inline constexpr float kTreeBillboardDistance = 70;

/// A rough faceted rock of about unit radius sitting on its origin: y from about -0.35 to its top.
/// uvs: u repeats round the rock, v runs from foot (0) to top (1).
struct RockModel {
    platform::MeshPtr mesh;
    platform::MeshPtr farMesh;  ///< the same rock with a quarter of the facets, for far off
    float radius = 1;           ///< widest horizontal extent
    float top = 1;              ///< highest point above the origin
};
RockModel MakeRock(std::uint32_t seed, float flatness);
/// Metres from the camera, per unit of a rock's scale, beyond which it is drawn with its far mesh:
/// there a rock is under about 25 pixels across and its facets a few.
inline constexpr float kRockLodDistancePerScale = 40;

/// A patch of flowers round its origin, each stem standing on `groundAt(x, z)` (local coordinates,
/// height relative to the origin).
struct FlowerPatch {
    platform::MeshPtr mesh;
    platform::MeshPtr farMesh;  ///< the same flowers with simpler stems and heads, from kFlowerLodDistance on
};
FlowerPatch MakeFlowerPatch(Dice& dice, float radius, int count, const std::function<float(float, float)>& groundAt);
/// Metres from the camera beyond which a patch is drawn with its far mesh: a stem is then about two
/// pixels wide, whose ends nobody sees, and a head some ten pixels, where a diamond looks as round.
inline constexpr float kFlowerLodDistance = 12;

/// A flat ellipse of water at y = 0 with uvs every `uvTile` metres.
platform::MeshPtr MakeWaterSurface(platform::Vec2 radii, int segments, float uvTile = 6);

/// One box of the stand, in the stand's space (origin on the ground under the deck's centre).
struct StandPart {
    platform::Vec3 centre;
    platform::Vec3 size;
};
/// The stand's beams, posts, deck, railings and ladder for a deck `deckHeight` above the ground.
/// The ladder is on the -z side, the rail left open there.
std::vector<StandPart> StandParts(float deckHeight);
platform::MeshPtr MakeStandMesh(const std::vector<StandPart>& parts);

}  // namespace content
