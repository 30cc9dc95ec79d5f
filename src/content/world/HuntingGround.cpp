/*
 * Grows the hunt's landscape from a layout and its seed, then dresses it in one of the sceneries.
 * Each building step reads heights from the terrain and records what it places in two lists:
 * `features_`, which later steps consult to keep their distance, and `footprints_`, which become
 * holes in the walkable ground. Renderers share a small set of materials, so changing the scenery
 * swaps textures on those materials and leaves the objects alone. Season textures are drawn on
 * first request and then kept. Meshes that no collider reads can give up their arrays and be grown
 * again from the same seed or rolls.
 */
#include "content/world/HuntingGround.h"

#include "content/world/GroundModels.h"
#include "content/world/Sceneries.h"
#include "content/world/WorldLayers.h"
#include "platform/Engine.h"
#include "platform/Settings.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace content {

using namespace platform;

namespace {

constexpr float kStandFootprint = 3.2f;  // the deck, its posts and the ladder, round the stand's middle

// The position is local to the parent. The groups for trees, rocks and flowers sit at zero under
// the root, which is why their children can be given terrain coordinates directly.
GameObject& Child(GameObject& parent, const std::string& name, Vec3 position, int layer, bool solid) {
    GameObject& o = parent.AddChild(name);
    o.transform().localPosition = position;
    o.layer = layer;
    if (solid) o.tag = "scene";
    return o;
}

void Draw(GameObject& o, MeshPtr mesh, MaterialPtr material) {
    auto* r = o.AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(material);
}

/// A mesh only drawn (no collider reads it): the renderer keeps the only copy, and `makeAgain`
/// builds it afresh while the ground that made it is there.
MeshPtr DrawnOnly(MeshPtr mesh, std::weak_ptr<Life> ground, std::function<MeshPtr()> makeAgain) {
    mesh->readable = false;
    // The builders passed in reach the Terrain through a plain pointer or reference, so they may
    // run only while the ground that owns it lives. The weak pointer is tested first; once it has
    // expired the freed mesh is left as it is.
    mesh->regenerate = [ground = std::move(ground), again = std::move(makeAgain)](Mesh& freed) {
        if (!ground.expired()) freed.TakeArrays(*again());
    };
    return mesh;
}

// The signs of the three sides tell whether the centre is inside, for either winding; a centre
// outside touches only if the nearest edge is closer than the radius. For the triangle (0,0),
// (2,0), (0,2) and a circle at (3,0) the sides are 0, -2 and 6, so it is outside; the nearest
// point is (2,0) at squared distance 1, and a radius of 1 does not count as touching.
bool CircleTouchesTriangle(Vec2 c, float r, Vec2 a, Vec2 b, Vec2 d) {
    auto side = [](Vec2 p, Vec2 q, Vec2 x) { return (q.x - p.x) * (x.y - p.y) - (q.y - p.y) * (x.x - p.x); };
    float s1 = side(a, b, c), s2 = side(b, d, c), s3 = side(d, a, c);
    bool neg = s1 < 0 || s2 < 0 || s3<0, pos = s1> 0 || s2 > 0 || s3 > 0;
    if (!(neg && pos)) return true;
    auto dist2 = [](Vec2 p, Vec2 q, Vec2 x) {
        Vec2 pq = q - p;
        float len2 = glm::dot(pq, pq);
        // An edge of no length has no direction to project on, so its first end stands for the
        // whole edge.
        float t = len2 > 0 ? std::clamp(glm::dot(x - p, pq) / len2, 0.0f, 1.0f) : 0.0f;
        Vec2 e = p + pq * t - x;
        return glm::dot(e, e);
    };
    return std::min({dist2(a, b, c), dist2(b, d, c), dist2(d, a, c)}) < r * r;
}

/// Footprints bucketed on a coarse grid so each ground triangle tests only its neighbours.
class FootprintIndex {
public:
    static constexpr float kCell = 8;
    // A footprint is listed under every cell its bounding square reaches. With centre x 7.5 and
    // radius 1 it spans 6.5 to 8.5, hence the columns 0 and 1.
    void Insert(int id, Vec2 centre, float radius) {
        for (int x = Cell(centre.x - radius); x <= Cell(centre.x + radius); ++x)
            for (int z = Cell(centre.y - radius); z <= Cell(centre.y + radius); ++z) cells_[Key(x, z)].push_back(id);
    }
    // Null means that no footprint reaches the cell.
    const std::vector<int>* At(Vec2 p) const {
        auto it = cells_.find(Key(Cell(p.x), Cell(p.y)));
        return it == cells_.end() ? nullptr : &it->second;
    }

private:
    // Floor, not a plain cast: -0.5 must fall in cell -1, or the cells on both sides of zero would
    // merge into one.
    static int Cell(float v) { return static_cast<int>(std::floor(v / kCell)); }
    // The cast to unsigned keeps a negative z within the low 32 bits; sign-extended, it would flip
    // the bits that hold x.
    static long long Key(int x, int z) { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(z); }
    std::unordered_map<long long, std::vector<int>> cells_;
};

}  // namespace

std::map<std::string, std::string> GroundDefaultSettings() { return {{"render.world_scale", "auto"}}; }

namespace {

/// "auto" (and anything that is not a number) leaves the scale to the screen's size.
float WorldScaleSetting(Engine& engine) {
    // NaN as the fallback keeps text apart from a real 0: text leaves the scale automatic, while 0
    // is a number and is clamped to 0.25.
    double scale = engine.settings().GetNumber("render.world_scale", std::nan(""));
    if (std::isnan(scale)) return RenderSettings::kAutomaticScale;
    return std::clamp(float(scale), 0.25f, 1.0f);
}

}  // namespace

// The order of the steps matters. The terrain and the materials come first because the others read
// heights and look materials up with `at`; trees, rocks and flowers follow one another because
// each avoids what is already in `features_`; the scenery needs the sun, water and skies to exist;
// the navigation mesh comes last, when `footprints_` is complete.
HuntingGround& HuntingGround::Build(Engine& engine, const GroundLayout& layout) {
    Engine::BuildScope scope(engine);
    GameObject& root = engine.CreateObject("HuntingGround");
    auto* g = root.AddComponent<HuntingGround>();
    g->layout_ = layout;
    g->terrain_ = std::make_unique<Terrain>(layout);
    g->standPosition_ = {0, g->terrain_->HeightAt(0, 0), 0};
    // The stand goes into `footprints_` only, so `Crowded` knows nothing of it. Trees, side rocks,
    // small stones and flowers keep off it by their own least distance from the origin.
    g->footprints_.push_back({{0, -0.2f}, kStandFootprint});
    g->MakeMaterials();
    g->MakeTerrain(root);
    g->MakeWater(root);
    g->MakeStand(root);
    g->MakeTrees(root);
    g->MakeRocks(root);
    g->MakeFlowers(root);
    g->MakeSun(root);
    g->ApplyScenery("spring");
    engine.Service<RenderSettings>().resolutionScale = WorldScaleSetting(engine);
    if (layout.buildNavMesh) g->BuildNavMesh();
    return *g;
}

// A mesh without polygons counts as a failure. `navMesh_` is assigned only on success, so a failed
// rebuild leaves the earlier mesh in place.
bool HuntingGround::BuildNavMesh() {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    WalkableGeometry(vertices, indices);
    std::string error;
    auto mesh = NavMesh::Build(vertices, indices, NavMeshBuildSettings{}, &error);
    if (!mesh || mesh->polygonCount() == 0) {
        // The hunt goes on without animals rather than not at all.
        engine().log().Error("HuntingGround: the navigation mesh could not be built: " +
                             (error.empty() ? std::string("no walkable ground") : error));
        return false;
    }
    // Failed tiles cost only their own ground; the rest of the mesh is still used.
    if (mesh->failedTiles() > 0)
        engine().log().Warning("HuntingGround: " + std::to_string(mesh->failedTiles()) +
                               " navigation tiles failed; their ground is not walkable");
    // Copied before the next line moves `mesh` away.
    navMesh_ = mesh;
    engine().Service<NavigationSystem>().SetNavMesh(std::move(mesh));
    return true;
}

// ------------------------------------------------------------------ building

void HuntingGround::MakeMaterials() {
    // One Material object per slot lives as long as the ground, and renderers hold pointers to it.
    // `ApplyScenery` relies on that: it replaces the texture inside and never the material.
    for (auto slot : kMaterialSlots) {
        auto m = std::make_shared<Material>();
        m->name = std::string(slot);
        materials_.emplace(std::string(slot), m);
    }
    // Each scenery gets its sky up front, under its own name, because `ApplyScenery` looks it up
    // with `at`.
    for (auto& s : Sceneries()) {
        auto sky = std::make_shared<Material>();
        sky->name = std::string(s.name);
        sky->unlit = true;
        sky->color = Color::White();  // the renderer tints the gradient by it
        sky->skyZenith = s.skyZenith;
        sky->skyHorizon = s.skyHorizon;
        skies_.emplace(std::string(s.name), sky);
    }
    // Water and stand stay out of `materials_`, so `material()` does not find them and a change of
    // season leaves their textures alone; only the water's colour follows the scenery.
    water_ = std::make_shared<Material>();
    water_->name = "water";
    water_->transparent = true;
    water_->texture = MakeWaterTexture(layout_.seed);
    stand_ = std::make_shared<Material>();
    stand_->name = "stand";
    stand_->texture = MakeWoodTexture(layout_.seed);
}

void HuntingGround::MakeTerrain(GameObject& root) {
    // The terrain object stands at the grid's origin and the tiles at zero beneath it, so collider
    // and tiles share one local space.
    GameObject& t = Child(root, "Terrain", terrain_->origin(), layers::kSolid, true);
    t.AddComponent<TerrainCollider>()->terrainData = terrain_->grid();
    // Drawn as tiles, so the far ones can be drawn on a coarser grid.
    const Terrain* terrain = terrain_.get();
    std::vector<Terrain::Tile> tiles = terrain->BuildTiles();
    for (size_t i = 0; i < tiles.size(); ++i) {
        GameObject& part = Child(t, "Tile" + std::to_string(i), {0, 0, 0}, layers::kSolid, true);
        // Rebuilds the whole set to take one tile, so it relies on `BuildTiles` giving the tiles
        // in the same order each time. The near and the far mesh are regenerated separately, each
        // with its own call.
        auto again = [terrain, i] { return terrain->BuildTiles()[i]; };  // rare: only after a free
        Draw(part, DrawnOnly(tiles[i].mesh, life(), [again] { return again().mesh; }), materials_.at("ground"));
        auto* drawn = part.GetComponent<MeshRenderer>();
        drawn->lodMesh = DrawnOnly(tiles[i].farMesh, life(), [again] { return again().farMesh; });
        drawn->lodDistance = kTerrainLodDistance;
    }
}

void HuntingGround::MakeWater(GameObject& root) {
    // In a Vec2 on the ground plane, y holds the world's z.
    Vec3 at{layout_.lakeCentre.x, waterLevel(), layout_.lakeCentre.y};
    GameObject& w = Child(root, "Water", at, layers::kWater, false);
    // Wider than the shore: the ground hides what lies beyond it.
    Draw(w, MakeWaterSurface(layout_.lakeRadii * 1.3f, 64), water_);
}

void HuntingGround::MakeStand(GameObject& root) {
    const float H = layout_.standHeight;
    GameObject& s = Child(root, "Stand", standPosition_, layers::kStand, true);
    // The collider shares this mesh, so it must not go through `DrawnOnly`, which marks a mesh as
    // unreadable.
    MeshPtr mesh = MakeStandMesh(StandParts(H));
    Draw(s, mesh, stand_);
    // The player stands on it; bullets pass it (its layer).
    s.AddComponent<MeshCollider>()->sharedMesh = mesh;
    // Facing out over the meadow and the lake, and one back toward the woods.
    struct Spot {
        Vec3 at;
        float yaw;
    };
    // Near the middle of the deck, so the railing stays under the view.
    const Spot spots[] = {{{0, H, 0.45f}, 0}, {{-0.45f, H, 0.2f}, -50}, {{0.45f, H, 0.2f}, 50}, {{0, H, -0.4f}, 180}};
    for (size_t i = 0; i < std::size(spots); ++i) {
        GameObject& p = Child(s, "StartPoint" + std::to_string(i), spots[i].at, layers::kMarkers, false);
        p.transform().localRotation = Euler(0, spots[i].yaw, 0);
        startPoints_.emplace_back(&p);
    }
    // Six units ahead of the stand's middle. The stand's footprint is centred at z -0.2 with
    // radius 3.2 and ends at z 3, so this point stays outside that hole in the walkable ground.
    spawnCentre_ = {0, terrain_->HeightAt(0, 6), 6};
    Child(root, "SpawnCentre", spawnCentre_, layers::kMarkers, false);
}

// Points whose object is gone are left out, so the list can be shorter than the number built, even
// empty, and an index in it need not match the number in the object's name. The pointers are plain
// ones: ask again rather than keep them.
std::vector<Transform*> HuntingGround::startPoints() const {
    std::vector<Transform*> live;
    for (auto& p : startPoints_)
        if (p) live.push_back(&p->transform());
    return live;
}

// Measures from `at` to the edge of each feature placed so far. The newcomer's own size is not
// known here, so callers put it into the clearance. A tree of radius 0.3 refuses a point 3.2 away
// at clearance 3, since 3.2 is less than 3.3.
bool HuntingGround::Crowded(Vec2 at, float clearance) const {
    for (auto& f : features_)
        if (glm::length(Vec2(f.position.x, f.position.z) - at) < f.radius + clearance) return true;
    return false;
}

void HuntingGround::MakeTrees(GameObject& root) {
    GameObject& group = Child(root, "Trees", {0, 0, 0}, layers::kSolid, false);
    std::vector<TreeModel> models;
    // Indices 0 to 3 are made with the flag true and 4 to 7 with false; the choice of a model
    // further down depends on this split.
    for (int i = 0; i < 8; ++i) models.push_back(MakeTree(i < 4, layout_.seed * 13u + static_cast<unsigned>(i)));
    // Trees, rocks and flowers each roll their own dice, seeded apart. Within one of them the
    // sequence of rolls decides everything that follows, so an added or removed roll changes the
    // rest of that kind for every seed.
    Dice dice(layout_.seed + 101);
    const float half = layout_.size * 0.5f - 4;
    // Woods: most trees grow in clumps, more of them toward the hills at the edge; a few stand alone.
    std::vector<Vec2> clumps;
    for (int tries = 0; static_cast<int>(clumps.size()) < std::max(1, layout_.trees / 10) && tries < 5000; ++tries) {
        Vec2 c{dice.Range(-half, half), dice.Range(-half, half)};
        // `rim` grows from 0 to 1 with the square distance from the middle, and the chance to keep
        // a clump from 0.35 to 1. At `rimStart` - 15, halfway, the smooth step gives 0.5 and the
        // chance is 0.35 + 0.65 * 0.5 = 0.675.
        float rim = SmoothStep(layout_.rimStart - 40, layout_.rimStart + 10, std::max(std::abs(c.x), std::abs(c.y)));
        if (glm::length(c) < layout_.treeClearing + 8 || terrain_->LakeDistance(c.x, c.y) < 1.5f) continue;
        if (dice.Unit() < 0.35f + 0.65f * rim) clumps.push_back(c);
    }
    int placed = 0;
    // `placed` advances only when a spot is accepted, and attempts are capped at 60 a tree, so a
    // tight layout ends with fewer trees instead of looping on.
    for (int attempt = 0; placed < layout_.trees && attempt < layout_.trees * 60; ++attempt) {
        float x, z;
        // The last `rimTrees` of the total go to the belt: with 100 trees and 30 for the rim, it
        // starts once 70 are placed. If the attempts run out, it is the belt that comes up short.
        if (placed >= layout_.trees - layout_.rimTrees) {
            // A belt along the hills at the edge, closing the horizon.
            float a = dice.Range(0.0f, 6.2831853f), d = dice.Range(layout_.rimStart + 5, half);
            // Turns a distance measured on a square into a length along the angle, so the belt
            // follows the square edge. At 45 degrees k is about 1.414 * d, which gives |x| = |z| =
            // d. The larger of the two is at least 0.707, so the division cannot be by zero.
            float k = d / std::max(std::abs(std::cos(a)), std::abs(std::sin(a)));
            x = std::clamp(std::cos(a) * k, -half, half);
            z = std::clamp(std::sin(a) * k, -half, half);
        } else if (dice.Unit() < 0.8f) {
            Vec2 c = clumps[static_cast<size_t>(dice.Range(0, static_cast<int>(clumps.size())))];
            // The square root spreads trees evenly over the disc: a roll of 0.25 gives 6.5, the
            // radius that encloses a quarter of the area. Without it they would bunch at the
            // middle.
            float a = dice.Range(0.0f, 6.2831853f), r = 13 * std::sqrt(dice.Unit());
            x = std::clamp(c.x + std::cos(a) * r, -half, half);
            z = std::clamp(c.y + std::sin(a) * r, -half, half);
        } else {
            x = dice.Range(-half, half);
            z = dice.Range(-half, half);
        }
        if (std::hypot(x, z) < layout_.treeClearing || terrain_->LakeDistance(x, z) < 1.3f || Crowded({x, z}, 3.0f))
            continue;
        // Conditions the split of the model list: a 55 percent chance for the first four,
        // otherwise one of the last four.
        const TreeModel& model = models[static_cast<size_t>(dice.Unit() < 0.55f ? dice.Range(0, 4) : dice.Range(4, 8))];
        float scale = dice.Range(0.8f, 1.3f);
        Vec3 base{x, terrain_->HeightAt(x, z) - 0.1f, z};
        GameObject& t = Child(group, "Tree" + std::to_string(placed), base, layers::kSolid, true);
        t.transform().localRotation = Euler(0, dice.Range(0.0f, 360.0f), 0);
        t.transform().localScale = Vec3(scale);
        Draw(t, model.mesh, materials_.at("trees"));
        auto* drawn = t.GetComponent<MeshRenderer>();
        drawn->lodMesh = model.farMesh;
        drawn->lodDistance = kTreeLodDistance;
        drawn->billboardDistance = kTreeBillboardDistance;
        // Only the trunk stops a shot; crowns are leaves.
        auto* trunk = t.AddComponent<CapsuleCollider>();
        // The collider is given in the model's own units on the scaled object. `features_` and
        // `footprints_` hold world sizes, so there the scale is multiplied in by hand.
        trunk->radius = model.trunkRadius;
        trunk->height = model.trunkHeight + 0.2f;
        // Centred at half its height, the capsule begins at the object's origin: a trunk of 3
        // gives a height of 3.2 and a centre at 1.6.
        trunk->center = {0, trunk->height * 0.5f, 0};
        features_.push_back({Feature::Kind::Tree, base, model.trunkRadius * scale, base.y + model.height * scale, &t});
        // Only the trunk and a margin of 0.15 block the way; the ground under the crown stays
        // walkable.
        footprints_.push_back({{x, z}, model.trunkRadius * scale + 0.15f});
        ++placed;
    }
}

void HuntingGround::MakeRocks(GameObject& root) {
    GameObject& group = Child(root, "Rocks", {0, 0, 0}, layers::kSolid, false);
    std::vector<RockModel> models;
    for (int i = 0; i < 10; ++i)
        models.push_back(MakeRock(layout_.seed * 7u + 31u * static_cast<unsigned>(i), 0.55f + 0.04f * float(i)));
    // The three passes below share these dice, so their order is part of the result for a seed.
    Dice dice(layout_.seed + 202);
    const float half = layout_.size * 0.5f - 6;
    const Vec2 lake = layout_.lakeCentre;

    // Sit a rock at its lowest footprint point so none floats on a slope.
    auto seat = [&](float x, float z, float r) {
        float y = terrain_->HeightAt(x, z);
        for (int k = 0; k < 6; ++k) {
            // 1.0472 radians is 60 degrees, so six steps close a ring at 0.8 of r. With 5.0 at the
            // centre and 4.6 as the lowest of the ring, the rock sits at 4.6.
            float a = 1.0472f * float(k);
            y = std::min(y, terrain_->HeightAt(x + std::cos(a) * r * 0.8f, z + std::sin(a) * r * 0.8f));
        }
        return y;
    };
    auto pick = [&]() -> const RockModel& {
        return models[static_cast<size_t>(dice.Range(0, static_cast<int>(models.size())))];
    };
    auto place = [&](Feature::Kind kind, const RockModel& model, const char* name, int index, const char* slot, Vec3 at,
                     float scale, float tilt) {
        GameObject& r = Child(group, name + std::to_string(index), at, layers::kSolid, true);
        r.transform().localRotation = Euler(dice.Range(-tilt, tilt), dice.Range(0.0f, 360.0f), dice.Range(-tilt, tilt));
        r.transform().localScale = Vec3(scale);
        Draw(r, model.mesh, materials_.at(slot));
        auto* drawn = r.GetComponent<MeshRenderer>();
        drawn->lodMesh = model.farMesh;
        // In proportion to the scale, so a bigger rock keeps its fine mesh out to a greater
        // distance.
        drawn->lodDistance = kRockLodDistancePerScale * scale;
        r.AddComponent<MeshCollider>()->sharedMesh = model.mesh;
        // Radius and top come from the upright model; the tilt is not counted in.
        float radius = model.radius * scale;
        features_.push_back({kind, at, radius, at.y + model.top * scale, &r});
        footprints_.push_back({{at.x, at.z}, radius * 0.95f});
    };

    // Big rocks along the far shore and out toward the hills.
    for (int i = 0, tries = 0; i < layout_.sideRocks && tries < layout_.sideRocks * 80; ++tries) {
        float x, z;
        if (dice.Unit() < 0.4f) {
            // The sine is positive over this range of angles, so these rocks lie on the +z side of
            // the lake's centre, 1.1 to 1.45 times its radii out.
            float a = dice.Range(0.2f, 2.9f), e = dice.Range(1.1f, 1.45f);
            x = lake.x + std::cos(a) * layout_.lakeRadii.x * e;
            z = lake.y + std::sin(a) * layout_.lakeRadii.y * e;
        } else {
            x = dice.Range(-half, half);
            z = dice.Range(-half, half);
            if (std::max(std::abs(x), std::abs(z)) < 60) continue;
        }
        float scale = dice.Range(1.5f, 3.4f);
        // The model is picked only after the spot is accepted, so the scale stands in for the
        // rock's radius: a scale of 2 asks for a clearance of 3.6.
        if (std::hypot(x, z) < layout_.sideRockClearing || terrain_->LakeDistance(x, z) < 1.05f ||
            Crowded({x, z}, scale * 1.3f + 1))
            continue;
        place(Feature::Kind::SideRock, pick(), "SideRock", i++, "side_rocks", {x, seat(x, z, scale), z}, scale, 8);
    }
    // Small stones strewn over the meadows.
    for (int i = 0, tries = 0; i < layout_.groundRocks && tries < layout_.groundRocks * 80; ++tries) {
        float x = dice.Range(-half, half), z = dice.Range(-half, half);
        float scale = dice.Range(0.25f, 0.7f);
        if (std::hypot(x, z) < 6 || std::hypot(x, z) > layout_.walkRadius || terrain_->LakeDistance(x, z) < 1.1f ||
            Crowded({x, z}, scale + 0.8f))
            continue;
        place(Feature::Kind::GroundRock, pick(), "GroundRock", i++, "ground_rocks", {x, seat(x, z, scale), z}, scale,
              15);
    }
    // Rocks in the shallows, their tops out of the water.
    for (int i = 0, tries = 0; i < layout_.waterRocks && tries < layout_.waterRocks * 80; ++tries) {
        float a = dice.Range(0.0f, 6.2831853f), e = dice.Range(0.55f, 0.98f);
        float x = lake.x + std::cos(a) * layout_.lakeRadii.x * e, z = lake.y + std::sin(a) * layout_.lakeRadii.y * e;
        // Picked before the spot is tested, unlike in the passes above, because the scale depends
        // on this model's height.
        const RockModel& model = pick();
        float bed = terrain_->HeightAt(x, z), above = dice.Range(0.2f, 0.6f);
        // Big enough to stand on the bed with its top out of the water; too deep for that, skip.
        float scale = std::max(dice.Range(0.6f, 1.5f), (waterLevel() + above - bed) / model.top);
        if (scale > 2.2f || terrain_->LakeDistance(x, z) > 0.98f || Crowded({x, z}, scale + 1)) continue;
        // Puts the upright rock's top `above` over the water. Where the rolled scale is larger
        // than needed, the surplus goes under the bed: at scale 1.5, top 0.7 and bed -0.2, y is
        // 0.4 - 1.05 = -0.65.
        float y = std::min(waterLevel() + above - model.top * scale, bed);
        place(Feature::Kind::WaterRock, model, "WaterRock", i++, "water_rocks", {x, y, z}, scale, 12);
    }
}

void HuntingGround::MakeFlowers(GameObject& root) {
    GameObject& group = Child(root, "Flowers", {0, 0, 0}, layers::kFoliage, false);
    Dice dice(layout_.seed + 303);
    const float reach = layout_.walkRadius * 0.8f;
    for (int i = 0, tries = 0; i < layout_.flowerPatches && tries < layout_.flowerPatches * 80; ++tries) {
        // Uniform in distance, so the meadow seen from the stand is the most in bloom.
        float a = dice.Range(0.0f, 6.2831853f), d = dice.Range(5.0f, reach);
        float x = std::cos(a) * d, z = std::sin(a) * d;
        float r = dice.Range(1.5f, 3.0f);
        if (terrain_->LakeDistance(x, z) < 1.2f || Crowded({x, z}, r + 0.5f)) continue;
        Vec3 base{x, terrain_->HeightAt(x, z), z};
        GameObject& f = Child(group, "Flowers" + std::to_string(i), base, layers::kFoliage, false);
        const Terrain& t = *terrain_;
        // Height relative to the patch's base, lowered by 0.03. It outlives this method inside
        // `again`, so it copies `base` and refers to the Terrain itself, not to a local copy.
        auto ground = [&t, base](float lx, float lz) { return t.HeightAt(base.x + lx, base.z + lz) - base.y - 0.03f; };
        int count = dice.Range(18, 36);
        // The copy must be taken exactly here, after `count` is rolled and before the patch uses
        // the dice; anywhere else the regrown flowers would differ from the first ones.
        Dice rolls = dice;  // the patch's own rolls, to grow the same flowers again
        FlowerPatch patch = MakeFlowerPatch(dice, r, count, ground);
        auto again = [rolls, r, count, ground] {
            // A fresh copy on each call, so a patch regrown many times, near or far mesh, begins
            // from the same rolls.
            Dice d = rolls;
            return MakeFlowerPatch(d, r, count, ground);
        };
        Draw(f, DrawnOnly(patch.mesh, life(), [again] { return again().mesh; }), materials_.at("flowers"));
        auto* drawn = f.GetComponent<MeshRenderer>();
        // Both meshes need their `regenerate` in place before the arrays are freed below, since it
        // is what brings them back.
        drawn->lodMesh = DrawnOnly(patch.farMesh, life(), [again] { return again().farMesh; });
        drawn->lodDistance = kFlowerLodDistance;
        // Most patches are only ever seen from afar, many not at all: each model is made again when
        // first drawn, and until then none holds its arrays.
        patch.mesh->FreeArraysIfUnread();
        patch.farMesh->FreeArraysIfUnread();
        // Flowers are features but leave no footprint: later patches keep away from them, while
        // animals can walk through.
        features_.push_back({Feature::Kind::Flowers, base, r, base.y + 0.7f, &f});
        ++i;
    }
}

void HuntingGround::MakeSun(GameObject& root) {
    GameObject& s = Child(root, "Sun", {0, 0, 0}, layers::kEffects, false);
    // Colour, strength and direction are left to `ApplyScenery`.
    sun_ = s.AddComponent<Light>();
}

// ------------------------------------------------------------------ walkable ground

void HuntingGround::WalkableGeometry(std::vector<Vec3>& vertices, std::vector<std::uint32_t>& indices) const {
    vertices.clear();
    indices.clear();
    // The ids stored are positions in `footprints_`, which does not change during this const
    // method.
    FootprintIndex index;
    for (size_t i = 0; i < footprints_.size(); ++i)
        index.Insert(static_cast<int>(i), footprints_[i].centre, footprints_[i].radius);

    std::vector<Vec3> gridVerts;
    std::vector<std::uint32_t> gridTris;
    terrain_->grid()->ToTriangles(gridVerts, gridTris);
    const Vec3 origin = terrain_->origin();
    const Vec2 stand{standPosition_.x, standPosition_.z};
    // The margin also drops ground barely above the water. The height alone does not decide: a
    // hollow this low away from the lake stays walkable.
    const float water = waterLevel() + 0.15f;

    // Walk radius and water are judged at the triangle's middle, footprints against the whole
    // triangle, so an obstacle that only clips a corner still removes it.
    auto keep = [&](Vec3 a, Vec3 b, Vec3 c) {
        Vec3 mid = (a + b + c) / 3.0f;
        Vec2 m{mid.x, mid.z};
        if (glm::length(m - stand) > layout_.walkRadius) return false;
        if (mid.y < water && terrain_->LakeDistance(mid.x, mid.z) < 1.6f) return false;
        if (auto* near = index.At(m))
            for (int id : *near) {
                const Footprint& f = footprints_[static_cast<size_t>(id)];
                if (CircleTouchesTriangle(f.centre, f.radius, {a.x, a.z}, {b.x, b.z}, {c.x, c.z})) return false;
            }
        return true;
    };
    auto emit = [&](Vec3 a, Vec3 b, Vec3 c) {
        if (!keep(a, b, c)) return;
        // Each triangle gets three vertices of its own, so the base is simply the count before
        // they are added; neighbours share positions but not indices.
        auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        indices.insert(indices.end(), {base, base + 1, base + 2});
    };
    for (size_t i = 0; i + 2 < gridTris.size(); i += 3) {
        Vec3 a = gridVerts[gridTris[i]] + origin, b = gridVerts[gridTris[i + 1]] + origin,
             c = gridVerts[gridTris[i + 2]] + origin;
        Vec3 mid = (a + b + c) / 3.0f;
        // A cheap first cut before quartering. The slack of two cells is there because a quarter's
        // middle can lie inside the radius when the whole triangle's does not; `keep` makes the
        // exact test.
        if (glm::length(Vec2(mid.x, mid.z) - stand) > layout_.walkRadius + 2 * layout_.cellSize) continue;
        // Quartered (on the same plane) so obstacle holes follow their footprints closely.
        Vec3 ab = (a + b) * 0.5f, bc = (b + c) * 0.5f, ca = (c + a) * 0.5f;
        // Three corner quarters and then the central one, all wound like the original triangle, so
        // they face the same way.
        emit(a, ab, ca);
        emit(ab, b, bc);
        emit(ca, bc, c);
        emit(ab, bc, ca);
    }
}

// ------------------------------------------------------------------ sceneries

MaterialPtr HuntingGround::material(std::string_view slot) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = materials_.find(slot);
    return it == materials_.end() ? nullptr : it->second;
}

MaterialPtr HuntingGround::sky(std::string_view name) const {
    auto it = skies_.find(name);
    return it == skies_.end() ? nullptr : it->second;
}

void HuntingGround::DrawSeason(Season season) {
    for (auto slot : kMaterialSlots) {
        std::string name = SeasonTextureName(season, slot);
        // Names already present are skipped, so a texture handed out earlier remains the one in
        // use.
        if (!textures_.count(name)) textures_.emplace(name, MakeSeasonTexture(season, slot, layout_.seed));
    }
}

// A name not drawn yet is compared with every season and slot. A match draws its whole season, so
// the first request is the slow one; an unknown name draws nothing.
std::shared_ptr<Texture> HuntingGround::texture(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    for (Season s : {Season::Spring, Season::Snow, Season::Autumn})
        for (auto slot : kMaterialSlots)
            if (SeasonTextureName(s, slot) == name) {
                DrawSeason(s);
                return textures_.at(name);
            }
    return nullptr;
}

bool HuntingGround::ApplyScenery(const std::string& name) {
    // Looked up before anything is touched, so an unknown name cannot leave a half-changed scene.
    const Scenery* s = FindScenery(name);
    if (!s) {
        engine().log().Warning("HuntingGround: no scenery named '" + name + "'; the scene keeps its look");
        return false;
    }
    for (auto slot : kMaterialSlots)
        materials_.at(std::string(slot))->texture = texture(SeasonTextureName(s->season, slot));
    auto& look = engine().Service<RenderSettings>();
    look.skybox = skies_.at(name);
    look.ambientIntensity = s->ambientIntensity;
    look.fog = true;
    // Fog in the horizon's colour lets distant ground fade into the sky. It begins at a third of
    // its end: 50 for an end of 150.
    look.fogColor = s->skyHorizon;
    look.fogEnd = s->fogEnd;
    look.fogStart = s->fogEnd / 3;
    if (sun_) {
        sun_->color = s->sunColor;
        sun_->intensity = s->sunIntensity;
        // The light shines along the object's forward: away from where the sun stands.
        sun_->transform().localRotation = Euler(s->sunElevation, s->sunAzimuth + 180, 0);
    }
    // The lake mirrors a little of the sky.
    water_->color = Lerp(Color{0.16f, 0.34f, 0.42f, 1}, s->skyZenith, 0.35f).WithAlpha(0.8f);
    scenery_ = name;
    return true;
}

}  // namespace content
