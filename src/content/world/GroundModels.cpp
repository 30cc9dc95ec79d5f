/*
 * Builds the ground's meshes from seeds and sizes. Simple solids or hand-placed corners are
 * appended to one mesh, their u is squeezed into an atlas column, noise pushes crown and rock
 * vertices about, and vertex colours darken the lower parts. Steps that work on a single part
 * remember the vertex count from before it was appended, so the order of appending and shading
 * matters. Trees, rocks and flowers also get a far mesh, made from the same random values so that
 * it matches the near one in place and outline.
 */
#include "content/world/GroundModels.h"

#include "content/world/GroundTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace content {

using namespace platform;

namespace {

/// Moves the uvs of vertices [from, end) into an atlas column.
void IntoRange(Mesh& m, size_t from, AtlasRange range) {
    // Maps u from 0..1 to u0..u1 and leaves v alone: with a column from 0.25 to 0.5, u = 0.5
    // becomes 0.375. Run it once per part, since a second pass would squeeze the uvs again.
    for (size_t i = from; i < m.uvs.size(); ++i) m.uvs[i].x = range.u0 + m.uvs[i].x * (range.u1 - range.u0);
}

void AppendInRange(Mesh& into, const Mesh& part, const Mat4& at, AtlasRange range) {
    // Counted before the append, so parts already in the mesh keep their uvs. The count of
    // positions is used as an index into uvs, so the two arrays must stay the same length.
    size_t from = into.positions.size();
    into.Append(part, at);
    IntoRange(into, from, range);
}

/// Turns every triangle so it faces away from `inside` (a point within the closed part).
void FaceOutward(Mesh& m, size_t firstIndex, Vec3 inside) {
    // A triangle whose normal points back toward `inside` has two corners swapped, which reverses
    // its winding. Normals are not touched, so set them afterwards.
    for (size_t i = firstIndex; i + 2 < m.indices.size(); i += 3) {
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside) < 0)
            std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

// Writes a grey running from `low` at y0 to `high` at y1 into colours that must already exist for
// each vertex. The 0.01 floor avoids dividing by zero when the span is flat.
void ShadeByHeight(Mesh& m, size_t from, float y0, float y1, float low, float high) {
    for (size_t i = from; i < m.positions.size(); ++i) {
        float k = Lerp(low, high, (m.positions[i].y - y0) / std::max(0.01f, y1 - y0));
        m.colors[i] = {k, k, k, 1};
    }
}

/// A sphere pushed in and out by noise: leafy crowns and the rocks' starting shape.
void Lumpy(Mesh& m, size_t from, Vec3 centre, float amount, const Noise2D& n, float phase) {
    // Each vertex slides along its own ray from the centre, by noise read from its direction
    // alone. Vertices that share a position therefore move together and no crack opens between
    // them. With amount 0.22 and k = 0.5 a vertex ends 1.11 times as far out.
    for (size_t i = from; i < m.positions.size(); ++i) {
        Vec3 d = m.positions[i] - centre;
        float len = glm::length(d);
        // A vertex on the centre has no direction to move in.
        if (len < 1e-5f) continue;
        Vec3 u = d / len;
        float k = n.At(u.x * 1.7f + u.y * 0.9f + phase, u.z * 1.7f - u.y * 1.1f) +
                  0.5f * n.At(u.x * 3.4f + 5 + phase, u.z * 3.4f + u.y * 2.0f);
        m.positions[i] = centre + u * len * (1 + amount * k);
    }
}

// ------------------------------------------------------------------ icosphere

Mesh Icosphere(int subdivisions) {
    // The golden ratio places the twelve corners of a regular icosahedron, which are then pulled
    // onto the unit sphere. Each subdivision multiplies the 20 faces by four, so one gives 80 and
    // two give 320.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<Vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (auto& p : v) p = glm::normalize(p);
    std::vector<std::array<std::uint32_t, 3>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                                   {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                                   {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                                   {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (int s = 0; s < subdivisions; ++s) {
        // Neighbouring triangles meet the same edge in opposite directions. Keying the midpoint by
        // the ordered pair of corners gives both the same new vertex, so the sphere stays closed.
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> mid;
        auto middle = [&](std::uint32_t a, std::uint32_t b) {
            auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            v.push_back(glm::normalize(v[a] + v[b]));
            auto id = static_cast<std::uint32_t>(v.size() - 1);
            mid.emplace(key, id);
            return id;
        };
        std::vector<std::array<std::uint32_t, 3>> next;
        for (auto& tri : f) {
            std::uint32_t a = middle(tri[0], tri[1]), b = middle(tri[1], tri[2]), c = middle(tri[2], tri[0]);
            // Three corner triangles and the middle one, all wound like their parent. Old vertices
            // keep their indices, so a finer sphere starts with the coarser one's corners.
            next.push_back({tri[0], a, c});
            next.push_back({tri[1], b, a});
            next.push_back({tri[2], c, b});
            next.push_back({a, b, c});
        }
        f = std::move(next);
    }
    // Only positions and indices are filled; the caller adds colours, uvs and normals.
    Mesh m;
    m.positions = v;
    for (auto& tri : f) m.indices.insert(m.indices.end(), tri.begin(), tri.end());
    return m;
}

void AddBox(Mesh& into, Vec3 centre, Vec3 size) { into.Append(*Mesh::Box(size), TRS(centre, Identity(), Vec3(1))); }

// Declared here because MakeTree calls it ahead of its definition.
TreeModel MakeTreeAt(bool conifer, std::uint32_t seed, bool coarse);

}  // namespace

// ------------------------------------------------------------------ trees

TreeModel MakeTree(bool conifer, std::uint32_t seed) {
    // Both builds start from the same seed, so trunk and crown agree. The measurements kept are
    // those of the full build, and only the mesh is taken from the coarse one.
    TreeModel tree = MakeTreeAt(conifer, seed, false);
    tree.farMesh = MakeTreeAt(conifer, seed, true).mesh;
    return tree;
}

namespace {

// `coarse` false is the full model; true has about a third of its triangles, from the same dice
// rolls, so it is the same tree seen from far off.
TreeModel MakeTreeAt(bool conifer, std::uint32_t seed, bool coarse) {
    // The order of draws defines the tree for a seed. `coarse` may change segment counts but must
    // not add or skip a draw, or the far mesh would become a different tree.
    Dice dice(seed);
    Noise2D noise(seed ^ 0x7EEu);
    TreeModel tree;
    auto m = std::make_shared<Mesh>();
    m->name = conifer ? "conifer" : "broadleaf";
    tree.trunkRadius = dice.Range(0.2f, 0.32f);
    tree.trunkHeight = conifer ? dice.Range(2.0f, 2.8f) : dice.Range(2.6f, 3.4f);
    float crownHeight = conifer ? dice.Range(5.5f, 8.5f) : dice.Range(3.5f, 5.0f);

    // The trunk runs on into the crown so no gap shows between them.
    AppendInRange(*m, *Mesh::Cylinder(tree.trunkRadius, tree.trunkHeight + crownHeight * 0.5f, coarse ? 5 : 8), Mat4(1),
                  kBarkRange);
    ShadeByHeight(*m, 0, 0, tree.trunkHeight, 0.7f, 0.95f);

    // Marks where the bark ends, so the crown's shading below leaves the trunk's colours as they
    // are.
    size_t crownStart = m->positions.size();
    float crownBase = tree.trunkHeight * (conifer ? 0.8f : 0.9f);
    if (conifer) {
        int layers = dice.Range(3, 5);
        float radius = dice.Range(2.0f, 2.8f);
        for (int i = 0; i < layers; ++i) {
            // Higher cones are narrower and shorter. With 4 layers the last has f = 0.75, giving
            // about 0.51 of the radius, a base 0.54 of the crown height above crownBase and a cone
            // height of 0.39.
            float f = float(i) / float(layers);
            float r = radius * (1 - 0.65f * f);
            float h = crownHeight * (0.5f - 0.15f * f);
            float y = crownBase + crownHeight * 0.72f * f;
            AppendInRange(*m, *Mesh::Cone(r, h, coarse ? 6 : 9),
                          TRS({0, y, 0}, Euler(0, dice.Range(0.0f, 40.0f), 0), Vec3(1)), kFoliageRange);
        }
        // The tip of the last cone, using the loop's formulas for y and h with i = layers - 1. It
        // is the highest tip because base plus height grows with f. Change these factors together
        // with those in the loop.
        tree.height = crownBase + crownHeight * 0.72f * float(layers - 1) / float(layers) +
                      crownHeight * (0.5f - 0.15f * float(layers - 1) / float(layers));
    } else {
        int blobs = dice.Range(4, 7);
        Vec3 centre{0, crownBase + crownHeight * 0.5f, 0};
        float top = 0;
        for (int i = 0; i < blobs; ++i) {
            float r = dice.Range(1.3f, 2.0f);
            Vec3 at = centre + Vec3{dice.Range(-1.3f, 1.3f), dice.Range(-0.6f, 1.2f), dice.Range(-1.3f, 1.3f)};
            // The first blob sits on the trunk's axis and hides the trunk's upper end. Its
            // position is replaced only after the three draws, so it uses as many rolls as the
            // others.
            if (i == 0) at = centre;
            size_t from = m->positions.size();
            AppendInRange(*m, *Mesh::Sphere(r, coarse ? 6 : 10), TRS(at, Identity(), Vec3(1)), kFoliageRange);
            // The phase differs per blob, so they do not all bulge in the same places.
            Lumpy(*m, from, at, 0.22f, noise, float(i) * 3.1f);
            // An estimate that allows a tenth of the radius for bumps, not a measured vertex: a
            // blob of radius 1.5 at y = 6 counts as 7.65.
            top = std::max(top, at.y + r * 1.1f);
        }
        tree.height = top;
    }
    ShadeByHeight(*m, crownStart, crownBase, tree.height, 0.62f, 1.0f);
    // Must come after Lumpy, which moves vertices without updating their normals.
    m->RecalculateNormals();
    tree.mesh = m;
    return tree;
}

}  // namespace

// ------------------------------------------------------------------ rocks

namespace {

/// The rock's round shape before it is cut into facets: the noise is read at each vertex's
/// direction, so a coarser sphere is a subset of the finer one's corners and keeps its outline.
Mesh RoundRock(int subdivisions, const Noise2D& noise, std::uint32_t seed, float flatness) {
    Mesh round = Icosphere(subdivisions);
    round.colors.assign(round.positions.size(), Color::White());
    // The remainder keeps the noise offset small: seed 1000 gives 30. Flattening comes afterwards,
    // so the noise still sees the directions of the round sphere.
    Lumpy(round, 0, Vec3(0), 0.28f, noise, float(seed % 97));
    for (auto& p : round.positions) p.y *= flatness;
    return round;
}

// Faceted: each triangle its own vertices and flat normal, the look of broken stone. `lift` moves
// it onto its origin; [lo, hi] is its height span after that.
MeshPtr FacetedRock(const Mesh& round, const Noise2D& noise, float lift, float lo, float hi) {
    auto m = std::make_shared<Mesh>();
    m->name = "rock";
    for (size_t i = 0; i + 2 < round.indices.size(); i += 3) {
        Vec3 a = round.positions[round.indices[i]], b = round.positions[round.indices[i + 1]],
             c = round.positions[round.indices[i + 2]];
        a.y += lift, b.y += lift, c.y += lift;
        Vec3 n = glm::cross(b - a, c - a);
        // Tests the normal against the middle of the rock's height. Swapping b and c together with
        // negating n keeps winding and normal in agreement.
        if (glm::dot(n, (a + b + c) / 3.0f - Vec3(0, (hi + lo) * 0.5f, 0)) < 0) {
            std::swap(b, c);
            n = -n;
        }
        // A triangle with almost no area gets an upward normal instead of a division by zero.
        n = glm::length(n) > 1e-9f ? glm::normalize(n) : Vec3(0, 1, 0);
        // Read once at corner a, so the whole facet shares one brightness and stands out from its
        // neighbours.
        float shade = 0.82f + 0.18f * noise.At(a.x * 3 + 11, a.z * 3 + a.y * 2);
        auto base = static_cast<std::uint32_t>(m->positions.size());
        for (Vec3 p : {a, b, c}) {
            m->positions.push_back(p);
            m->normals.push_back(n);
            m->uvs.push_back({(p.x * 0.8f + p.z * 0.6f) * 0.5f + 0.5f,
                              std::clamp((p.y - lo) / std::max(0.01f, hi - lo), 0.02f, 0.98f)});
            float k = shade * Lerp(0.7f, 1.0f, (p.y - lo) / std::max(0.01f, hi - lo));
            m->colors.push_back({k, k, k, 1});
        }
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2});
    }
    ++m->version;
    return m;
}

}  // namespace

RockModel MakeRock(std::uint32_t seed, float flatness) {
    Noise2D noise(seed);
    Mesh round = RoundRock(2, noise, seed, flatness);
    float lo = 1e9f, hi = -1e9f, wide = 0;
    // The lowest point must be known before the lift. With lo = -0.7 and flatness 0.8, sink is
    // 0.28 and lift 0.42, which puts the lowest point at -0.28.
    for (auto& p : round.positions) lo = std::min(lo, p.y);
    // Sit it on its origin with a little of it below ground.
    float sink = 0.35f * flatness, lift = -(lo + sink);
    for (auto& p : round.positions) {
        hi = std::max(hi, p.y + lift);
        wide = std::max(wide, std::sqrt(p.x * p.x + p.z * p.z));
    }
    // From here lo is the lifted foot, in the same space as hi, as FacetedRock expects.
    lo = -sink;
    RockModel rock;
    rock.mesh = FacetedRock(round, noise, lift, lo, hi);
    // Uses the fine rock's lift and span rather than measuring again, so both meshes sit at the
    // same height and are shaded alike when they swap.
    rock.farMesh = FacetedRock(RoundRock(1, noise, seed, flatness), noise, lift, lo, hi);
    rock.radius = wide;
    rock.top = hi;
    return rock;
}

// ------------------------------------------------------------------ flowers

namespace {

// Far off a stem is a hair and a head a dot: a stem without its ends and a four-sided double
// pyramid for a head cover the same pixels with under half the triangles and a third of the corners.
Mesh FarStem(float radius) {
    // Unit height, so the transform that scales the full stem fits this one too.
    Mesh m;
    for (int s = 0; s < 3; ++s) {
        float a = 6.2831853f * float(s) / 3;
        Vec3 d{std::sin(a) * radius, 0, std::cos(a) * radius};
        m.positions.insert(m.positions.end(), {d, d + Vec3(0, 1, 0)});
        m.uvs.insert(m.uvs.end(), {{float(s) / 3, 0}, {float(s) / 3, 1}});
    }
    for (std::uint32_t s = 0; s < 3; ++s) {
        // Each side owns a bottom vertex at 2s and a top one at 2s + 1. The last side wraps: s = 2
        // joins 4 and 5 to 0 and 1.
        std::uint32_t a = s * 2, b = (s + 1) % 3 * 2;
        m.indices.insert(m.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    m.colors.assign(m.positions.size(), Color::White());
    return m;
}

// Vertices 0 and 1 are the top and bottom tips, 2 to 5 the ring between them. It has unit radius
// like the sphere it replaces, so the same head transform serves both.
Mesh FarHead() {
    Mesh m;
    m.positions = {{0, 1, 0}, {0, -1, 0}};
    m.uvs = {{0.5f, 1}, {0.5f, 0}};
    for (int s = 0; s < 4; ++s) {
        float a = 6.2831853f * float(s) / 4;
        m.positions.push_back({std::sin(a), 0, std::cos(a)});
        m.uvs.push_back({float(s) / 4, 0.5f});
    }
    for (std::uint32_t s = 0; s < 4; ++s) {
        std::uint32_t e = 2 + s, next = 2 + (s + 1) % 4;
        m.indices.insert(m.indices.end(), {0, next, e, e, next, 1});
    }
    m.colors.assign(m.positions.size(), Color::White());
    return m;
}

}  // namespace

// Advances the caller's dice, so patches depend on the order they are made in. Each flower goes
// into both meshes with the same transforms; a count of zero leaves both empty.
FlowerPatch MakeFlowerPatch(Dice& dice, float radius, int count, const std::function<float(float, float)>& groundAt) {
    FlowerPatch patch{std::make_shared<Mesh>(), std::make_shared<Mesh>()};
    Mesh& m = *patch.mesh;
    Mesh& far = *patch.farMesh;
    m.name = far.name = "flowers";
    // Each patch leans to one or two colours, as wild flowers grow.
    int favourite = dice.Range(0, 4), second = dice.Range(0, 4);
    // Thin three-sided stems and small four-sided heads: flowers are many, so keep them light.
    const MeshPtr stem = Mesh::Cylinder(0.018f, 1, 3), head = Mesh::Sphere(1, 4);
    const Mesh farStem = FarStem(0.018f), farHead = FarHead();
    for (int i = 0; i < count; ++i) {
        // The square root spreads flowers evenly over the area: a roll of 0.25 lands at half the
        // radius, and that inner circle holds a quarter of the disc. Without it they would crowd
        // the centre.
        float ang = dice.Range(0.0f, 6.2831853f), dist = radius * std::sqrt(dice.Unit());
        float x = std::cos(ang) * dist, z = std::sin(ang) * dist;
        float g = groundAt(x, z);
        float h = dice.Range(0.3f, 0.6f);
        Quat tilt = Euler(dice.Range(-12.0f, 12.0f), dice.Range(0.0f, 360.0f), 0);
        Mat4 stemAt = TRS({x, g, z}, tilt, {1, h, 1});
        AppendInRange(m, *stem, stemAt, kStemRange);
        AppendInRange(far, farStem, stemAt, kStemRange);
        float roll = dice.Unit();
        // Half the flowers take the favourite, three in ten the second, and the rest draw again,
        // which may give either of those once more.
        int column = roll < 0.5f ? favourite : roll < 0.8f ? second : dice.Range(0, 4);
        float r = dice.Range(0.07f, 0.12f);
        // The offset is tilted like the stem, so the head stays on its tip. Half the height makes
        // it a flattened ball.
        Mat4 headAt = TRS(Vec3{x, g, z} + tilt * Vec3{0, h, 0}, tilt, {r, r * 0.5f, r});
        AppendInRange(m, *head, headAt, PetalRange(column));
        AppendInRange(far, farHead, headAt, PetalRange(column));
    }
    m.RecalculateNormals();
    far.RecalculateNormals();
    return patch;
}

// ------------------------------------------------------------------ water

MeshPtr MakeWaterSurface(Vec2 radii, int segments, float uvTile) {
    auto m = std::make_shared<Mesh>();
    m->name = "water";
    // Fewer than eight segments are raised to eight.
    segments = std::max(8, segments);
    m->positions.push_back({0, 0, 0});
    for (int i = 0; i < segments; ++i) {
        float a = 6.2831853f * float(i) / float(segments);
        m->positions.push_back({std::cos(a) * radii.x, 0, std::sin(a) * radii.y});
    }
    for (int i = 0; i < segments; ++i) {
        // A fan round vertex 0, with the rim starting at 1. The remainder closes it: with 8
        // segments, i = 7 joins 8 to 1.
        auto a = static_cast<std::uint32_t>(1 + i), b = static_cast<std::uint32_t>(1 + (i + 1) % segments);
        m->indices.insert(m->indices.end(), {0, b, a});
    }
    // The reference point lies below the flat surface, so every triangle ends up facing upward.
    FaceOutward(*m, 0, {0, -1, 0});
    m->normals.assign(m->positions.size(), {0, 1, 0});
    m->colors.assign(m->positions.size(), Color::White());
    // Taken from position, so ripples keep their size whatever the radii: x = 12 with a tile of 6
    // gives u = 2. Values pass outside 0..1, and uvTile must not be zero.
    for (auto& p : m->positions) m->uvs.push_back({p.x / uvTile, p.z / uvTile});
    return m;
}

// ------------------------------------------------------------------ stand

std::vector<StandPart> StandParts(float H) {
    std::vector<StandPart> parts;
    // One rail at hip height, low enough that a hunter looking out and down past it sees the ground.
    const float half = 1.95f, post = 0.2f, rail = 0.6f;
    // Corner posts stand on the ground and end just above the rail, so their centre is at half
    // their length: for H = 4 they are 4.65 long, centred at 2.325.
    for (float x : {-half, half})
        for (float z : {-half, half})
            parts.push_back({{x, (H + rail + 0.05f) * 0.5f, z}, {post, H + rail + 0.05f, post}});
    // Braces halfway up, the deck and its beams.
    for (float s : {-half, half}) {
        parts.push_back({{0, H * 0.45f, s}, {2 * half, 0.12f, 0.12f}});
        parts.push_back({{s, H * 0.45f, 0}, {0.12f, 0.12f, 2 * half}});
        parts.push_back({{0, H - 0.26f, s * 0.8f}, {2 * half + 0.3f, 0.18f, 0.18f}});
    }
    // Centred half its thickness below H, so its upper face is exactly at deck height.
    parts.push_back({{0, H - 0.08f, 0}, {2 * half + 0.4f, 0.16f, 2 * half + 0.4f}});
    // The railing, open at the ladder.
    for (float y : {H + rail}) {
        parts.push_back({{0, y, half}, {2 * half, 0.08f, 0.08f}});
        parts.push_back({{-half, y, 0}, {0.08f, 0.08f, 2 * half}});
        parts.push_back({{half, y, 0}, {0.08f, 0.08f, 2 * half}});
        // The two short rails cover x from -1.95 to -0.55 and its mirror image, leaving a 1.1 gap
        // in front of the ladder.
        parts.push_back({{-1.25f, y, -half}, {1.4f, 0.08f, 0.08f}});
        parts.push_back({{1.25f, y, -half}, {1.4f, 0.08f, 0.08f}});
    }
    // The ladder up the back.
    const float lz = -half - 0.4f;
    for (float x : {-0.4f, 0.4f}) parts.push_back({{x, (H + 0.9f) * 0.5f, lz}, {0.08f, H + 0.9f, 0.08f}});
    // Rungs stop short of the deck: for H = 4 there are twelve, from 0.3 to 3.93.
    for (float y = 0.3f; y < H - 0.05f; y += 0.33f) parts.push_back({{0, y, lz}, {0.8f, 0.05f, 0.06f}});
    return parts;
}

MeshPtr MakeStandMesh(const std::vector<StandPart>& parts) {
    auto m = std::make_shared<Mesh>();
    m->name = "stand";
    for (auto& p : parts) AddBox(*m, p.centre, p.size);
    return m;
}

}  // namespace content
