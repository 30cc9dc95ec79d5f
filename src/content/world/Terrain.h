#pragma once
// The hunting ground's height field: hills, a flattened spot for the stand, a lake basin and a rim of
// higher hills. One grid feeds the drawn mesh, the collider and the walkable ground, so what is seen,
// what stops a bullet and where animals walk are the same surface.
#include "content/world/GroundLayout.h"
#include "content/world/Noise.h"
#include "platform/Render.h"
#include "platform/physics/PhysicsWorld.h"

#include <memory>
#include <vector>

namespace content {

/// Metres from the camera to a tile's middle beyond which it is drawn with its far mesh: its nearest
/// edge is then 50 m or more off, where a 4 m cell of the gentle hills looks as two 2 m ones.
inline constexpr float kTerrainLodDistance = 80;

class Terrain {
public:
    explicit Terrain(const GroundLayout& layout);

    /// The grid as the physics collider wants it: sample (c, r) at origin() + (c, h, r) · cellSize.
    const std::shared_ptr<platform::HeightGrid>& grid() const { return grid_; }
    /// World position of sample (0, 0).
    platform::Vec3 origin() const { return origin_; }

    /// Height of the surface at world (x, z), on the same triangles the collider uses; the edge
    /// samples continue beyond the grid.
    float HeightAt(float x, float z) const;
    platform::Vec3 NormalAt(float x, float z) const;
    float waterLevel() const { return waterLevel_; }
    /// How far (x, z) is from the lake's centre in units of its shore: below 1 is under water.
    float LakeDistance(float x, float z) const;
    bool UnderWater(float x, float z) const { return LakeDistance(x, z) < 1 && HeightAt(x, z) < waterLevel_; }

    /// The drawn ground, in the grid's own space (place it at origin()): the grid's triangles with
    /// normals, shading colours and uvs (one texture repeat every `uvTile` metres).
    platform::MeshPtr BuildMesh(float uvTile = 8) const;

    /// The drawn ground as `perSide` x `perSide` square tiles of BuildMesh's triangles, each also as
    /// a far mesh on every second sample with a skirt hanging from its edges: where a far tile meets
    /// a near one their edges differ a little, and the skirt fills the slit the sky would show through.
    struct Tile {
        platform::MeshPtr mesh;
        platform::MeshPtr farMesh;
    };
    std::vector<Tile> BuildTiles(int perSide = 8, float uvTile = 8) const;

private:
    float Hills(float x, float z) const;
    float Natural(float x, float z) const;
    float Shaped(float x, float z) const;

    GroundLayout layout_;
    Noise2D hills_;
    Noise2D shore_;
    platform::Vec3 origin_{0, 0, 0};
    std::shared_ptr<platform::HeightGrid> grid_;
    float standGround_ = 0;
    float waterLevel_ = 0;
};

}  // namespace content
