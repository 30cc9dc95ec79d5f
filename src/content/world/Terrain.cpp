/*
 * Builds a height grid once in the constructor from layered noise, then answers height queries and
 * makes drawable meshes from it. Heights pass through Hills (raw noise), Natural (level stand,
 * outer rim) and Shaped (lake basin cut in). The constructor's order matters: standGround_ must be
 * set before Natural runs, and waterLevel_ before Shaped. Height queries and meshes read the
 * finished grid, not the noise, so they agree with each other.
 */
#include "content/world/Terrain.h"

#include <algorithm>
#include <cmath>

namespace content {

using namespace platform;

namespace {

// A minimum without a crease where the two surfaces meet (the lake's shore line).
float SmoothMin(float a, float b, float k) {
    // h is 1 where a equals b and 0 once they are k or more apart. With k = 0.8, equal inputs come
    // out 0.2 lower, and inputs 0.8 apart give the plain minimum. k must be above 0.
    float h = std::max(k - std::abs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

}  // namespace

Terrain::Terrain(const GroundLayout& layout) : layout_(layout), hills_(layout.seed), shore_(layout.seed ^ 0x5A17u) {
    standGround_ = Hills(0, 0);
    // The water sits a little below the lowest shore so it never hangs above the ground around it.
    float lowest = 1e9f;
    // Walks 96 directions on ten ellipses, from 0.95 to 1.67 times the lake's radii, so the ground
    // around the shore counts and not just its line.
    for (int a = 0; a < 96; ++a) {
        float ang = 6.2831853f * float(a) / 96.0f;
        for (int s = 0; s < 10; ++s) {
            float e = 0.95f + 0.08f * float(s);
            float x = layout_.lakeCentre.x + std::cos(ang) * layout_.lakeRadii.x * e;
            float z = layout_.lakeCentre.y + std::sin(ang) * layout_.lakeRadii.y * e;
            lowest = std::min(lowest, Natural(x, z));
        }
    }
    waterLevel_ = lowest - 0.35f;

    // Counts samples, not cells: a size of 100 with cells of 2 gives 51. At least 2 are kept
    // because HeightAt needs one whole cell.
    int samples = std::max(2, static_cast<int>(std::lround(layout_.size / layout_.cellSize)) + 1);
    grid_ = std::make_shared<HeightGrid>();
    grid_->columns = samples;
    grid_->rows = samples;
    grid_->cellSize = layout_.cellSize;
    float half = layout_.cellSize * float(samples - 1) * 0.5f;
    origin_ = {-half, 0, -half};
    grid_->heights.resize(static_cast<size_t>(samples) * samples);
    for (int r = 0; r < samples; ++r)
        for (int c = 0; c < samples; ++c)
            grid_->heights[static_cast<size_t>(r) * samples + c] =
                Shaped(origin_.x + c * layout_.cellSize, origin_.z + r * layout_.cellSize);
}

float Terrain::Hills(float x, float z) const {
    return 6.0f * hills_.Fbm(x / 110.0f, z / 110.0f, 3) + 2.2f * hills_.Fbm(x / 35.0f + 40, z / 35.0f - 20, 3);
}

float Terrain::Natural(float x, float z) const {
    float h = Hills(x, z);
    // Keep the ground round the stand level so the deck stands straight and the view is open.
    float d = std::sqrt(x * x + z * z);
    // Up to 7 m from the stand the ground is exactly standGround_; from 20 m on the hills are
    // unchanged.
    h = standGround_ + (h - standGround_) * SmoothStep(7, 20, d);
    // A squarish rim of hills hides the terrain's edge from the stand.
    float r4 = std::pow(std::pow(std::abs(x), 4.0f) + std::pow(std::abs(z), 4.0f), 0.25f);
    // r4 equals the plain distance on the axes but is shorter on the diagonals: (100, 100) gives
    // about 119, not 141. The rim so follows the square shape of the grid.
    float rim = SmoothStep(layout_.rimStart, layout_.size * 0.5f - 6, r4);
    // Noise from -1 to 1 scales the rim between 0.75 and 1.25 of rimHeight, which keeps its crest
    // uneven.
    float bumps = 0.75f + 0.5f * (0.5f + 0.5f * hills_.Fbm(x / 50.0f + 100, z / 50.0f, 3));
    return h + rim * layout_.rimHeight * bumps;
}

float Terrain::LakeDistance(float x, float z) const {
    Vec2 d{(x - layout_.lakeCentre.x) / layout_.lakeRadii.x, (z - layout_.lakeCentre.y) / layout_.lakeRadii.y};
    // The noise moves the distance by up to about 0.07, so the shore wanders instead of tracing a
    // plain ellipse.
    return glm::length(d) + 0.07f * shore_.Fbm(x / 14.0f, z / 14.0f, 2);
}

float Terrain::Shaped(float x, float z) const {
    float e = LakeDistance(x, z);
    // A bowl inside and a slope outside, meeting at waterLevel_ where e is 1. At e = 0.5 the bed
    // lies three quarters of lakeDepth down; at e = 1.4 the slope is 2 m above the water.
    float basin = e < 1 ? waterLevel_ - layout_.lakeDepth * (1 - e * e) : waterLevel_ + (e - 1) * 5.0f;
    return SmoothMin(Natural(x, z), basin, 0.8f);
}

float Terrain::HeightAt(float x, float z) const {
    const HeightGrid& g = *grid_;
    // Clamping gives points outside the grid the nearest edge height. The cell index stops at
    // columns - 2 so that c + 1 exists; on the far edge u is then 1.
    float fx = std::clamp((x - origin_.x) / g.cellSize, 0.0f, float(g.columns - 1));
    float fz = std::clamp((z - origin_.z) / g.cellSize, 0.0f, float(g.rows - 1));
    int c = std::min(static_cast<int>(fx), g.columns - 2);
    int r = std::min(static_cast<int>(fz), g.rows - 2);
    float u = fx - float(c), v = fz - float(r);
    float h00 = g.At(c, r), h10 = g.At(c + 1, r), h01 = g.At(c, r + 1), h11 = g.At(c + 1, r + 1);
    // The cell is split from (c, r + 1) to (c + 1, r), as the collider splits it.
    if (u + v <= 1) return h00 + (h10 - h00) * u + (h01 - h00) * v;
    // Measured from the opposite corner: u = v = 0.75 gives half of h11 and a quarter each of h01
    // and h10. On the split itself both formulas agree, so the surface has no step there.
    return h11 + (h01 - h11) * (1 - u) + (h10 - h11) * (1 - v);
}

Vec3 Terrain::NormalAt(float x, float z) const {
    float d = grid_->cellSize * 0.5f;
    // Central differences across one cell width. Well off the grid both reads return the same
    // clamped height, so the normal does not tilt along that axis.
    Vec3 n{HeightAt(x - d, z) - HeightAt(x + d, z), 2 * d, HeightAt(x, z - d) - HeightAt(x, z + d)};
    return glm::normalize(n);
}

MeshPtr Terrain::BuildMesh(float uvTile) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "terrain";
    grid_->ToTriangles(mesh->positions, mesh->indices);
    mesh->RecalculateNormals();
    Noise2D patches(layout_.seed ^ 0xC0105u);
    mesh->uvs.reserve(mesh->positions.size());
    mesh->colors.reserve(mesh->positions.size());
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        // origin_.y is 0, so p.y is also the world height and can be compared with waterLevel_
        // below.
        Vec3 p = mesh->positions[i] + origin_;
        mesh->uvs.push_back({p.x / uvTile, p.z / uvTile});
        // Colours only shade (grey), so each season's texture alone decides the hue.
        float shade = 0.9f + 0.1f * patches.Fbm(p.x / 23.0f, p.z / 23.0f, 3);
        // Darkens steep ground: a normal's y of 0.95 (about 18 degrees) or more keeps the shade,
        // 0.75 (about 41 degrees) or less multiplies it by 0.78.
        shade *= Lerp(0.78f, 1.0f, SmoothStep(0.75f, 0.95f, mesh->normals[i].y));
        float depth = waterLevel_ - p.y;
        if (depth > 0) shade *= Lerp(1.0f, 0.5f, depth / 1.5f);
        mesh->colors.push_back({shade, shade, std::min(1.0f, shade * (depth > 0 ? 1.08f : 1.0f)), 1});
    }
    ++mesh->version;
    return mesh;
}

std::vector<Terrain::Tile> Terrain::BuildTiles(int perSide, float uvTile) const {
    // Tiles copy their vertices from the whole mesh, so two tiles have identical normals and
    // colours along a shared border. Normals computed tile by tile could show a seam.
    const MeshPtr whole = BuildMesh(uvTile);
    const int columns = grid_->columns, rows = grid_->rows;
    constexpr float kSkirt = 1.5f;  // deeper than a far tile's edge ever strays from the near one's
    // The grid's own split of each cell (as the collider has it), over the samples `cs` x `rs`.
    auto cells = [](Mesh& m, int nc, int nr) {
        // Indices count row by row from vertex 0, so the samples must be the mesh's first
        // vertices; the skirts may only be added after this has run.
        auto v = [nc](int c, int r) { return static_cast<std::uint32_t>(r * nc + c); };
        for (int r = 0; r + 1 < nr; ++r)
            for (int c = 0; c + 1 < nc; ++c) {
                m.indices.insert(m.indices.end(), {v(c, r), v(c, r + 1), v(c + 1, r)});
                m.indices.insert(m.indices.end(), {v(c + 1, r), v(c, r + 1), v(c + 1, r + 1)});
            }
    };
    auto copy = [&](Mesh& m, int c, int r, float drop) {
        // Relies on the whole mesh holding its vertices row by row, as the grid does. Only the
        // position is lowered, so a skirt is shaded like the edge it hangs from.
        size_t i = static_cast<size_t>(r) * columns + c;
        m.positions.push_back(whole->positions[i] - Vec3(0, drop, 0));
        m.normals.push_back(whole->normals[i]);
        m.colors.push_back(whole->colors[i]);
        m.uvs.push_back(whole->uvs[i]);
    };
    auto span = [](int from, int to, int step) {
        std::vector<int> s;
        // The end sample is added whatever the step: 0 to 5 by 2 gives 0, 2, 4, 5. Without it a
        // far mesh of odd width would stop short of its border.
        for (int i = from; i < to; i += step) s.push_back(i);
        s.push_back(to);
        return s;
    };
    std::vector<Tile> tiles;
    for (int tz = 0; tz < perSide; ++tz)
        for (int tx = 0; tx < perSide; ++tx) {
            // One tile's c1 is the next tile's c0, so borders are shared. Multiplying before
            // dividing spreads the remainder: 100 cells over 8 tiles start at 0, 12, 25, 37.
            int c0 = (columns - 1) * tx / perSide, c1 = (columns - 1) * (tx + 1) / perSide;
            int r0 = (rows - 1) * tz / perSide, r1 = (rows - 1) * (tz + 1) / perSide;
            Tile tile{std::make_shared<Mesh>(), std::make_shared<Mesh>()};
            for (auto [mesh, step] : {std::pair{tile.mesh.get(), 1}, std::pair{tile.farMesh.get(), 2}}) {
                Mesh& m = *mesh;
                m.name = "terrain";
                std::vector<int> cs = span(c0, c1, step), rs = span(r0, r1, step);
                for (int r : rs)
                    for (int c : cs) copy(m, c, r, 0);
                cells(m, static_cast<int>(cs.size()), static_cast<int>(rs.size()));
                if (step == 1) continue;
                // The skirt: each edge's samples again, lower, wound to face out of the tile.
                Vec3 centre = (whole->positions[static_cast<size_t>(r0) * columns + c0] +
                               whole->positions[static_cast<size_t>(r1) * columns + c1]) *
                              0.5f;
                auto edge = [&](const std::vector<std::pair<int, int>>& samples) {
                    for (size_t k = 0; k + 1 < samples.size(); ++k) {
                        // Each segment gets four vertices of its own: one end, that end lowered,
                        // the other end, and that one lowered, at base to base + 3.
                        auto base = static_cast<std::uint32_t>(m.positions.size());
                        for (auto [c, r] : {samples[k], samples[k + 1]}) copy(m, c, r, 0), copy(m, c, r, kSkirt);
                        Vec3 a = m.positions[base], b = m.positions[base + 2], low = m.positions[base + 1];
                        Vec3 out = (a + b) * 0.5f - centre;
                        out.y = 0;
                        // The cross product is the normal of triangle p, q, pl. If it points
                        // toward the tile's middle, swapping both pairs reverses the winding of
                        // the two triangles.
                        bool facing = glm::dot(glm::cross(b - a, low - a), out) > 0;
                        std::uint32_t p = base, q = base + 2, pl = base + 1, ql = base + 3;
                        if (!facing) std::swap(p, q), std::swap(pl, ql);
                        m.indices.insert(m.indices.end(), {p, q, pl, q, ql, pl});
                    }
                };
                std::vector<std::pair<int, int>> north, south, west, east;
                for (int c : cs) south.emplace_back(c, r0), north.emplace_back(c, r1);
                for (int r : rs) west.emplace_back(c0, r), east.emplace_back(c1, r);
                for (const auto* e : {&north, &south, &west, &east}) edge(*e);
            }
            ++tile.mesh->version;
            ++tile.farMesh->version;
            tiles.push_back(std::move(tile));
        }
    return tiles;
}

}  // namespace content
