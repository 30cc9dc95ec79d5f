// The hunting ground's geometry: terrain, lake, stand, features, layers and determinism.
#include "WorldFixture.h"

#include "content/world/WorldLayers.h"
#include "platform/Engine.h"
#include "platform/Render.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace platform;
using namespace content;
using testing_support::SharedGround;

namespace {

using Kind = HuntingGround::Feature::Kind;

// Distance on the ground plane with height left out: (0, 5, 0) and (3, -2, 4) are 5 apart.
float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// Looks a part up by its path below the ground's root, such as "Stand/StartPoint0". A wrong path
// gives null, so callers assert before they use the result.
GameObject* Part(const char* path) {
    Transform* t = SharedGround::ground->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

// The tests of this fixture share one built ground, so a test that fills or frees a mesh has to
// put it back for those that follow.
struct GroundTest : SharedGround {};

TEST_F(GroundTest, terrain_is_a_few_hundred_metres_of_hills_round_a_level_stand) {
    const auto& grid = *ground->terrain().grid();
    // The grid stores samples at cell corners, so a row of n columns spans n - 1 cells.
    float extent = grid.cellSize * float(grid.columns - 1);
    EXPECT_GE(extent, 250);
    EXPECT_LE(extent, 600);

    // Hills where the animals walk, higher hills at the rim.
    float lo = 1e9f, hi = -1e9f;
    for (float x = -80; x <= 80; x += 4)
        for (float z = -80; z <= 80; z += 4) {
            // A lake distance below 1 is inside the lake. Skipping up to 1.5 leaves out the bed
            // and the bank too, which would otherwise widen the range and let flat meadows pass as
            // rolling.
            if (ground->terrain().LakeDistance(x, z) < 1.5f) continue;
            lo = std::min(lo, ground->HeightAt(x, z));
            hi = std::max(hi, ground->HeightAt(x, z));
        }
    EXPECT_GT(hi - lo, 4) << "the meadows roll";
    // Takes the mean of two spots 10 units inside the edge, one toward +x and one toward -z. Using
    // half the extent as a coordinate relies on the terrain being centred on the origin.
    float rim = ground->HeightAt(extent * 0.5f - 10, 0) + ground->HeightAt(0, -(extent * 0.5f - 10));
    EXPECT_GT(rim / 2, hi + 5) << "hills close the view at the edge";

    // The stand's posts stand on level ground.
    Vec3 s = ground->standPosition();
    for (float dx : {-2.0f, 2.0f})
        for (float dz : {-2.5f, 2.0f}) EXPECT_NEAR(ground->HeightAt(s.x + dx, s.z + dz), s.y, 0.02f);
    EXPECT_FLOAT_EQ(ground->deckHeight(), s.y + ground->layout().standHeight);
}

TEST_F(GroundTest, terrain_tiles_cover_the_grid_face_up_and_carry_colours_and_uvs) {
    GameObject* t = Part("Terrain");
    ASSERT_NE(t, nullptr);
    const auto& grid = *ground->terrain().grid();
    auto tiles = t->GetComponentsInChildren<MeshRenderer>();
    // 8 by 8 tiles; the skirt test below divides the grid by the same 8 to find the borders, so
    // the two change together.
    ASSERT_EQ(tiles.size(), 64u);
    size_t triangles = 0;
    for (auto* r : tiles) {
        ASSERT_TRUE(r->mesh && r->lodMesh);
        const std::string& name = r->gameObject().name;
        EXPECT_EQ(r->material, ground->material("ground"));
        for (const Mesh* m : {r->mesh.get(), r->lodMesh.get()}) {
            EXPECT_EQ(m->colors.size(), m->positions.size());
            EXPECT_EQ(m->uvs.size(), m->positions.size());
            EXPECT_EQ(m->normals.size(), m->positions.size());
        }
        const Mesh& m = *r->mesh;
        int down = 0;
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            // An index past the end must stop the test here, because the next line reads the
            // positions through it.
            ASSERT_LT(std::max({m.indices[i], m.indices[i + 1], m.indices[i + 2]}), m.positions.size());
            Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
            // The cross product points up for the right winding: corners (0,0,0), (0,0,1), (1,0,0)
            // give y = 1. A triangle without area gives 0 and is counted as wrong as well.
            if (glm::cross(b - a, c - a).y <= 0) ++down;
        }
        EXPECT_EQ(down, 0) << name << ": every ground triangle is wound to face the sky";
        triangles += m.indices.size() / 3;
        // The tile sits where the height query says the ground is.
        for (size_t i = 0; i < m.positions.size(); i += 97) {
            // Mesh positions are relative to the tile, while HeightAt takes world coordinates.
            // Every 97th vertex is enough of a sample and keeps the loop short.
            Vec3 w = r->transform().TransformPoint(m.positions[i]);
            EXPECT_NEAR(ground->HeightAt(w.x, w.z), w.y, 1e-3f) << name;
        }
        // Far off: a quarter of the cells facing up, and the skirt's walls facing out.
        const Mesh& far = *r->lodMesh;
        size_t up = 0, walls = 0;
        for (size_t i = 0; i + 2 < far.indices.size(); i += 3) {
            Vec3 a = far.positions[far.indices[i]], b = far.positions[far.indices[i + 1]],
                 c = far.positions[far.indices[i + 2]];
            Vec3 n = glm::cross(b - a, c - a);
            // Sorts triangles by their normal: upward ones are ground, and those whose normal is
            // level are skirt walls. The limit scales with the normal's length, so it does not
            // depend on the triangle's size. Whatever slopes downward or has no area lands in
            // neither count and makes the sum below fall short.
            if (n.y > 0) ++up;
            else if (std::abs(n.y) < 1e-4f * glm::length(n)) ++walls;
        }
        // Halving the cells along both sides leaves a quarter of them: a tile of 8 by 8 cells has
        // 128 triangles near and 32 far off. The skirt's walls are not in this count.
        EXPECT_EQ(up, m.indices.size() / 3 / 4) << name;
        EXPECT_EQ(up + walls, far.indices.size() / 3) << name << ": nothing faces down";
    }
    // Two triangles to a cell. Together with the check of heights this shows that the tiles
    // neither overlap nor leave gaps.
    EXPECT_EQ(triangles, size_t(grid.columns - 1) * size_t(grid.rows - 1) * 2) << "the whole grid, no cell twice";
}

TEST_F(GroundTest, where_a_far_tile_meets_a_near_one_its_skirt_reaches_below_the_near_edge) {
    // Along every tile border a far tile's edge runs straight between every second sample; the
    // near tile's edge has the samples between too. The skirt must reach under the lowest of them.
    const auto& g = *ground->terrain().grid();
    const int tile = (g.columns - 1) / 8;
    float worst = 0;
    // Starts at the first border inside the grid and stops before the last column, as the outer
    // edge has no neighbouring tile to leave a crack against.
    for (int line = tile; line < g.columns - 1; line += tile)
        for (int k = 1; k + 1 < g.rows; k += 2) {
            // The far edge passes through the mean of the two outer samples. With 2 and 4 on
            // either side and 1 between, it runs at 3 and hangs 2 above the near edge, more than
            // the skirt could cover. A sample above the line gives a negative gap and leaves worst
            // unchanged.
            worst = std::max(worst, (g.At(line, k - 1) + g.At(line, k + 1)) * 0.5f - g.At(line, k));
            // The borders that run the other way, with row and column swapped; sharing the loop's
            // limits relies on the grid being square.
            worst = std::max(worst, (g.At(k - 1, line) + g.At(k + 1, line)) * 0.5f - g.At(k, line));
        }
    EXPECT_LT(worst, 1.5f) << "the skirt's depth";
}

TEST_F(GroundTest, height_between_samples_follows_the_colliders_split_of_each_cell) {
    // Cells are cut from (c, r + 1) to (c + 1, r): the middle of a cell lies on that diagonal.
    const auto& g = *ground->terrain().grid();
    Vec3 o = ground->terrain().origin();
    int checked = 0;
    for (int r = 10; r < g.rows - 10; r += 13)
        for (int c = 10; c < g.columns - 10; c += 11) {
            float x = o.x + (c + 0.5f) * g.cellSize, z = o.z + (r + 0.5f) * g.cellSize;
            // On the cut itself the height is the mean of its two ends. With 2 and 4 there and 0
            // at the other two corners, the middle is at 3, where the other cut would give 0.
            float onCut = (g.At(c, r + 1) + g.At(c + 1, r)) * 0.5f;
            float otherCut = (g.At(c, r) + g.At(c + 1, r + 1)) * 0.5f;
            EXPECT_NEAR(ground->HeightAt(x, z), onCut, 1e-4f);
            // Where both cuts give nearly the same height the check passes whichever is used, so
            // only cells that tell them apart by more than a centimetre are counted.
            if (std::abs(onCut - otherCut) > 0.01f) ++checked;
        }
    EXPECT_GT(checked, 20) << "enough cells where the two cuts differ";
}

TEST_F(GroundTest, lake_holds_water_below_its_shore_and_its_surface_is_not_solid) {
    const Terrain& t = ground->terrain();
    Vec2 c = ground->layout().lakeCentre;
    float w = ground->waterLevel();
    // The lake's centre is a Vec2 whose y holds the world z, hence c.y as the second coordinate
    // here and in the loops below.
    EXPECT_GT(w - ground->HeightAt(c.x, c.y), 1.5f) << "deep enough in the middle";
    EXPECT_TRUE(t.UnderWater(c.x, c.y));

    GameObject* water = Part("Water");
    ASSERT_NE(water, nullptr);
    EXPECT_FLOAT_EQ(water->transform().position().y, w);
    EXPECT_EQ(water->layer, layers::kWater);
    EXPECT_TRUE(ground->waterMaterial()->transparent);

    // Inside the drawn surface but off the lake the ground is above the water, so the surface never
    // shows past the shore; and all of the lake is under the surface.
    const Mesh& m = *water->GetComponent<MeshRenderer>()->mesh;
    // Half the surface's width along each axis, taken from the largest vertex coordinates. This
    // needs a mesh centred on its own origin and drawn unscaled.
    float rx = 0, rz = 0;
    for (auto& p : m.positions) {
        rx = std::max(rx, p.x);
        rz = std::max(rz, p.z);
    }
    int shore = 0, lake = 0;
    for (float x = c.x - rx; x <= c.x + rx; x += 0.7f)
        for (float z = c.y - rz; z <= c.y + rz; z += 0.7f) {
            // Position scaled to the surface's ellipse, 0 at the centre and 1 at its rim. With rx
            // = 20 and rz = 10, a point 10 along x and 5 along z gives about 0.71.
            float inside = glm::length(Vec2((x - c.x) / rx, (z - c.y) / rz));
            float e = t.LakeDistance(x, z);
            // The limits stay a little inside the rim and a little outside the shore at 1, so
            // points right on either line, where ground and water nearly meet, do not decide the
            // result.
            if (inside < 0.98f && e > 1.1f) {
                ++shore;
                EXPECT_GT(ground->HeightAt(x, z), w) << "at " << x << ", " << z;
            }
            if (e < 1) {
                ++lake;
                EXPECT_LT(inside, 1) << "lake outside the surface at " << x << ", " << z;
            }
        }
    // Without these counts the loops would also pass if no point had fallen into either group.
    EXPECT_GT(shore, 100);
    EXPECT_GT(lake, 100);
}

TEST_F(GroundTest, features_stand_where_they_belong) {
    const GroundLayout& l = ground->layout();
    const Terrain& t = ground->terrain();
    // One counter for each kind, indexed by the enum's value, so a sixth kind would need a larger
    // array as well as a case in the switch.
    int counts[5] = {};
    std::vector<Vec3> trees;
    for (auto& f : ground->features()) {
        ++counts[static_cast<int>(f.kind)];
        ASSERT_NE(f.object, nullptr);
        EXPECT_NEAR(Flat(f.object->transform().position(), f.position), 0, 1e-3f);
        float d = Flat(f.position, ground->standPosition());
        switch (f.kind) {
            case Kind::Tree:
                EXPECT_GE(d, l.treeClearing);
                EXPECT_GT(t.LakeDistance(f.position.x, f.position.z), 1.2f);
                // A tree may be off the ground by 0.2 either way, whereas the rocks below are
                // checked on one side only: they may sink into the ground but not hang above it.
                EXPECT_NEAR(f.position.y, ground->HeightAt(f.position.x, f.position.z), 0.2f) << "on the ground";
                EXPECT_GT(f.top - f.position.y, 5) << "a tree, not a bush";
                trees.push_back(f.position);
                break;
            case Kind::SideRock: EXPECT_GE(d, l.sideRockClearing); break;
            case Kind::GroundRock:
                EXPECT_GE(d, 6);
                EXPECT_LE(f.position.y, ground->HeightAt(f.position.x, f.position.z) + 1e-3f) << "seated, not floating";
                break;
            case Kind::WaterRock:
                EXPECT_LT(t.LakeDistance(f.position.x, f.position.z), 1);
                EXPECT_GT(f.top, ground->waterLevel()) << "breaks the surface";
                EXPECT_LE(f.position.y, ground->HeightAt(f.position.x, f.position.z) + 1e-3f);
                break;
            case Kind::Flowers: EXPECT_GT(t.LakeDistance(f.position.x, f.position.z), 1.1f); break;
        }
    }
    EXPECT_EQ(counts[static_cast<int>(Kind::Tree)], l.trees);
    EXPECT_EQ(counts[static_cast<int>(Kind::SideRock)], l.sideRocks);
    EXPECT_EQ(counts[static_cast<int>(Kind::GroundRock)], l.groundRocks);
    EXPECT_EQ(counts[static_cast<int>(Kind::WaterRock)], l.waterRocks);
    EXPECT_EQ(counts[static_cast<int>(Kind::Flowers)], l.flowerPatches);
    // Compares each pair once, since j starts after i. The assert ends the test at the first pair
    // that is too close instead of reporting them all.
    for (size_t i = 0; i < trees.size(); ++i)
        for (size_t j = i + 1; j < trees.size(); ++j)
            ASSERT_GE(Flat(trees[i], trees[j]), 3) << "trees " << i << ", " << j;
}

TEST_F(GroundTest, solid_scenery_is_tagged_scene_and_the_rest_is_on_layers_bullets_ignore) {
    // The bullets' ray mask: every layer but 2, 4, 26, 27 and 29.
    const auto bulletMask = static_cast<std::uint32_t>(-738197525);
    EXPECT_EQ(layers::kSolidMask, bulletMask);
    // Shifts the layer's own bit down to the lowest place: layer 0 gives 1, so a bullet meets it,
    // and layer 4 gives 0.
    auto seen = [&](const GameObject& o) { return (bulletMask >> o.layer) & 1u; };

    std::set<std::string> solid = {"Terrain", "Trees", "Rocks"};
    int drawn = 0;
    for (auto* r : ground->gameObject().GetComponentsInChildren<MeshRenderer>()) {
        const GameObject& o = r->gameObject();
        ++drawn;
        // A direct child of the ground counts under its own name, anything else under its
        // parent's, so "Terrain/Tile9" belongs to "Terrain". It climbs one level only; scenery
        // nested deeper would be sorted by the wrong name.
        std::string top =
            o.transform().parent() == &ground->transform() ? o.name : o.transform().parent()->gameObject().name;
        if (solid.count(top)) {
            EXPECT_EQ(o.tag, "scene") << o.name;
            EXPECT_TRUE(seen(o)) << o.name;
        } else {
            EXPECT_FALSE(seen(o)) << o.name << " on layer " << o.layer << " would stop a bullet";
        }
    }
    EXPECT_GT(drawn, 300);
    for (const char* name : {"Water", "Stand", "Flowers/Flowers0", "SpawnCentre", "Stand/StartPoint0", "Sun"}) {
        ASSERT_NE(Part(name), nullptr) << name;
        EXPECT_FALSE(seen(*Part(name))) << name;
    }
}

TEST_F(GroundTest, start_points_stand_on_the_deck_looking_out_level) {
    const auto& points = ground->startPoints();
    ASSERT_GE(points.size(), 3u);
    Vec3 s = ground->standPosition();
    // Headings are rounded to whole degrees. Two points that look the same way fall together in
    // the set, and its size then comes out below the number of points.
    std::set<int> headings;
    for (auto* p : points) {
        Vec3 at = p->position();
        EXPECT_NEAR(at.y, ground->deckHeight(), 1e-4f);
        EXPECT_LT(std::abs(at.x - s.x), 1.8f) << "inside the rail";
        EXPECT_LT(std::abs(at.z - s.z), 1.8f);
        Vec3 f = p->forward();
        EXPECT_NEAR(f.y, 0, 1e-5f) << "only turned about the vertical";
        headings.insert(static_cast<int>(std::lround(p->localEulerAngles().y)));
    }
    EXPECT_EQ(headings.size(), points.size()) << "each looks its own way";
    // The first looks out over the lake.
    Vec3 lake{ground->layout().lakeCentre.x, 0, ground->layout().lakeCentre.y};
    Vec3 toLake = glm::normalize(Vec3(lake.x - s.x, 0, lake.z - s.z));
    // Both vectors have unit length, so the dot product is the cosine of the angle between them;
    // 0.9 allows about 26 degrees to either side.
    EXPECT_GT(glm::dot(points[0]->forward(), toLake), 0.9f);
}

TEST(GroundSeedTest, the_same_seed_builds_the_same_ground_and_another_seed_another) {
    auto build = [](GroundLayout layout, std::vector<float>& heights, std::vector<Vec3>& spots) {
        // The folder is named after the seed, so the first two builds use the same name. Each
        // build removes its folder at the end, and the second therefore starts without anything
        // left by the first.
        std::string dir = testing_support::FreshDir("seed" + std::to_string(layout.seed));
        {
            // The inner block ends the engine before its folder is removed. Heights and positions
            // are copied out inside it, because the ground does not outlive the engine.
            Engine engine(testing_support::EngineTest::MakeOptions(dir));
            HuntingGround& g = HuntingGround::Build(engine, layout);
            heights = g.terrain().grid()->heights;
            for (auto& f : g.features()) spots.push_back(f.position);
        }
        std::filesystem::remove_all(dir);
    };
    GroundLayout layout = testing_support::SmallLayout();
    std::vector<float> h1, h2, h3;
    std::vector<Vec3> s1, s2, s3;
    build(layout, h1, s1);
    build(layout, h2, s2);
    layout.seed += 1;
    build(layout, h3, s3);
    // Compared exactly, without a tolerance: the same seed has to repeat every float bit for
    // value, not just roughly.
    EXPECT_EQ(h1, h2);
    EXPECT_EQ(s1, s2);
    EXPECT_NE(h1, h3);
    EXPECT_NE(s1, s3);
}

TEST_F(GroundTest, what_is_only_drawn_can_be_freed_and_made_again_the_same) {
    // The renderer frees these after upload; another renderer or a collider added later gets them
    // back from the same rolls and seeds, so they must come back exactly as built.
    GameObject* flowers = Part("Flowers/Flowers0");
    GameObject* terrain = Part("Terrain/Tile9");
    ASSERT_TRUE(flowers && terrain);
    for (auto* r : {flowers->GetComponent<MeshRenderer>(), terrain->GetComponent<MeshRenderer>()})
        for (Mesh* mesh : {r->mesh.get(), r->lodMesh.get()}) {
            Mesh& m = *mesh;
            SCOPED_TRACE(m.name);
            EXPECT_FALSE(m.readable);
            // Remembers the state in which the mesh was found. Regenerate clears the flag, so it
            // has to be read first.
            bool madeWhenDrawn = m.freed;  // flowers: left as built for the other tests
            ASSERT_TRUE(m.Regenerate());
            // A full copy, not a reference, since the next line empties the arrays of the mesh
            // itself.
            Mesh before = m;
            m.FreeArraysIfUnread();
            EXPECT_TRUE(m.freed && m.positions.empty() && m.indices.empty());
            ASSERT_TRUE(m.Regenerate());
            EXPECT_FALSE(m.freed);
            EXPECT_EQ(m.positions, before.positions);
            EXPECT_EQ(m.indices, before.indices);
            EXPECT_EQ(m.uvs, before.uvs);
            EXPECT_EQ(m.colors.size(), before.colors.size());
            if (madeWhenDrawn) m.FreeArraysIfUnread();
        }
    // This local hides the fixture's ground until the end of the test, which is why the fixture's
    // own is reached through this->.
    Texture& ground = *this->ground->material("ground")->texture;
    EXPECT_FALSE(ground.readable);
    // Without this the pixels would still be empty if nothing had drawn the texture yet, and there
    // would be nothing to compare the repainted ones with.
    ground.Realize();  // painted when first drawn
    auto pixels = ground.pixels;
    ASSERT_FALSE(pixels.empty());
    ground.FreePixelsIfUnread();
    EXPECT_TRUE(ground.pixels.empty());
    EXPECT_EQ(ground.GetPixel(3, 3), Color::Clear()) << "a freed texture reads as clear, not past its end";
    ASSERT_TRUE(ground.Regenerate());
    EXPECT_EQ(ground.pixels, pixels);
    // The stand carries a mesh collider, which reads its mesh: it keeps its arrays.
    EXPECT_TRUE(Part("Stand")->GetComponent<MeshRenderer>()->mesh->readable);
}

TEST_F(GroundTest, flower_patches_hold_no_arrays_until_drawn_and_are_culled_meanwhile_by_bounds_that_hold_them) {
    int patches = 0;
    for (auto* r : Part("Flowers")->GetComponentsInChildren<MeshRenderer>()) {
        ++patches;
        SCOPED_TRACE(r->gameObject().name);
        Mesh &near = *r->mesh, &far = *r->lodMesh;
        ASSERT_TRUE(near.freed && near.positions.empty() && far.freed && far.positions.empty());
        // The bounds have to be there while the arrays are still empty, as culling decides with
        // them whether the patch gets drawn at all.
        ASSERT_GT(near.boundsRadius, 0);
        ASSERT_TRUE(near.Regenerate() && far.Regenerate());
        // The renderer culls either model by the full one's sphere (the far one may stray by a hair).
        for (Vec3 p : near.positions) ASSERT_LE(glm::length(p - near.boundsCenter), near.boundsRadius + 1e-4f);
        for (Vec3 p : far.positions) ASSERT_LE(glm::length(p - near.boundsCenter), near.boundsRadius * 1.01f);
        // Frees the arrays again, because this test itself starts by asserting that they are empty
        // and the ground is shared.
        near.FreeArraysIfUnread();
        far.FreeArraysIfUnread();
    }
    EXPECT_EQ(patches, ground->layout().flowerPatches);
}

TEST_F(GroundTest, trees_rocks_and_flowers_far_off_are_the_same_shapes_with_fewer_corners) {
    auto bounds = [](const Mesh& m) {
        Vec3 lo(1e9f), hi(-1e9f);
        for (Vec3 p : m.positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
        return std::pair{lo, hi};
    };
    int seen[3] = {};
    for (auto* r : ground->gameObject().GetComponentsInChildren<MeshRenderer>()) {
        std::string group = r->transform().parent()->gameObject().name;
        int kind = group == "Trees" ? 0 : group == "Rocks" ? 1 : group == "Flowers" ? 2 : -1;
        // Terrain tiles, water and the stand are in none of the three groups and are skipped.
        if (kind < 0) continue;
        ++seen[kind];
        const std::string& name = r->gameObject().name;
        ASSERT_NE(r->lodMesh, nullptr) << name;
        EXPECT_GT(r->lodDistance, 5) << name;
        // Only trees, upright and turned at random, are drawn as pictures of themselves further off.
        EXPECT_EQ(r->billboardDistance > 0, kind == 0) << name;
        EXPECT_GE(r->billboardDistance, kind == 0 ? r->lodDistance : 0) << name;
        bool madeWhenDrawn = r->mesh->freed;  // flowers: left as built for the other tests
        // A flower patch may hold no arrays at this point; comparing 0 with 0 corners would fail
        // the checks below.
        ASSERT_TRUE(r->mesh->Regenerate() && r->lodMesh->Regenerate()) << name;
        const Mesh &near = *r->mesh, &far = *r->lodMesh;
        // At least a quarter of the corners must go: of 1200 indices fewer than 900 may remain.
        EXPECT_LT(far.indices.size(), near.indices.size() * 3 / 4) << name;
        EXPECT_LT(far.positions.size(), near.positions.size() * 3 / 4) << name;
        auto [nearLo, nearHi] = bounds(near);
        auto [farLo, farHi] = bounds(far);
        float size = glm::length(nearHi - nearLo);
        // Adds up how far the two opposite corners of the bounding box move and compares that with
        // the box's diagonal. For a diagonal of 10 the shifts together must stay below 1.5.
        EXPECT_LT(glm::length(farLo - nearLo) + glm::length(farHi - nearHi), 0.15f * size) << name << ": another shape";
        if (madeWhenDrawn) r->mesh->FreeArraysIfUnread(), r->lodMesh->FreeArraysIfUnread();
    }
    EXPECT_EQ(seen[0], ground->layout().trees);
    EXPECT_EQ(seen[1], ground->layout().sideRocks + ground->layout().groundRocks + ground->layout().waterRocks);
    EXPECT_EQ(seen[2], ground->layout().flowerPatches);
    // A big rock keeps its fine facets further off than a stone.
    auto lodOf = [](const char* path) { return Part(path)->GetComponent<MeshRenderer>()->lodDistance; };
    EXPECT_GT(lodOf("Rocks/SideRock0"), lodOf("Rocks/GroundRock0"));
}
