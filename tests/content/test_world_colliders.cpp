// What the hunting ground's colliders stop and let through: the ground, trunks and rocks stop a
// bullet; the water, the flowers and the player's stand do not.
#include "WorldFixture.h"

#include "content/world/WorldLayers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <cmath>

using namespace platform;
using namespace content;
using testing_support::SharedGround;

namespace {

using Kind = HuntingGround::Feature::Kind;
const auto kBulletMask = static_cast<std::uint32_t>(-738197525);
const Vec3 kDown{0, -1, 0};

}  // namespace

struct GroundColliderTest : SharedGround {
    Engine& e = *engine;
    HuntingGround& g = *ground;
};

TEST_F(GroundColliderTest, rays_meet_the_ground_where_it_is_drawn) {
    int onGround = 0;
    for (float x = -150; x <= 150; x += 9.5f)
        for (float z = -150; z <= 150; z += 8.5f) {
            auto hit = Physics::Raycast(e, {x, 200, z}, kDown, 400, kBulletMask);
            ASSERT_TRUE(hit) << x << ", " << z;
            if (hit->gameObject().name != "Terrain") continue;  // a tree or rock stood there
            ++onGround;
            EXPECT_NEAR(hit->point.y, g.HeightAt(x, z), 0.02f) << x << ", " << z;
            EXPECT_EQ(hit->gameObject().tag, "scene");
        }
    EXPECT_GT(onGround, 1000);
}

TEST_F(GroundColliderTest, a_bullets_ray_goes_through_the_water_to_the_lake_bed) {
    Vec2 c = g.layout().lakeCentre;
    auto hit = Physics::Raycast(e, {c.x, g.waterLevel() + 20, c.y}, kDown, 100, kBulletMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name, "Terrain");
    EXPECT_LT(hit->point.y, g.waterLevel() - 1);
}

TEST_F(GroundColliderTest, from_every_start_point_the_view_out_and_down_clears_the_railing) {
    // The eye of a hunter on the deck (the rig's 1.7 m), looking within a scope's width of the point's
    // heading and down as far as aiming at the nearer meadow takes.
    for (Transform* p : g.startPoints()) {
        Vec3 eye = p->position() + Vec3{0, 1.7f, 0};
        float heading = p->eulerAngles().y;
        for (float yaw : {-15.0f, 0.0f, 15.0f})
            for (float pitch : {-5.0f, -15.0f, -25.0f}) {
                float h = (heading + yaw) * kDeg2Rad, v = pitch * kDeg2Rad;
                Vec3 dir{std::sin(h) * std::cos(v), std::sin(v), std::cos(h) * std::cos(v)};
                auto hit = Physics::Raycast(e, eye, dir, 400);
                EXPECT_TRUE(!hit || hit->gameObject().name != "Stand")
                    << p->gameObject().name << ": the railing hides the view " << yaw << " deg aside, " << pitch
                    << " deg down";
            }
    }
}

TEST_F(GroundColliderTest, the_stand_carries_the_player_but_never_stops_a_shot) {
    Vec3 above = g.standPosition() + Vec3(0.3f, g.layout().standHeight + 3, 0.2f);
    auto any = Physics::Raycast(e, above, kDown, 20);
    ASSERT_TRUE(any);
    EXPECT_EQ(any->gameObject().name, "Stand");
    EXPECT_NEAR(any->point.y, g.deckHeight(), 0.01f) << "feet on the deck";
    EXPECT_EQ(any->gameObject().layer, layers::kStand);

    auto shot = Physics::Raycast(e, above, kDown, 20, kBulletMask);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->gameObject().name, "Terrain");
    // A shot from the deck over the rail toward the meadow meets nothing of the stand.
    Vec3 eye = g.startPoints()[0]->position() + Vec3(0, 1.6f, 0);
    for (auto& h : Physics::RaycastAll(e, eye, glm::normalize(Vec3(0, -0.45f, 1)), 40, kBulletMask))
        EXPECT_NE(h.gameObject().name, "Stand");
}

TEST_F(GroundColliderTest, trunks_and_rocks_stop_shots_and_crowns_and_flowers_do_not) {
    int trees = 0, rocks = 0, flowers = 0;
    for (auto& f : g.features()) {
        Vec3 base = f.object->transform().position();
        if (f.kind == Kind::Tree && trees < 20) {
            // Level at chest height from 10 m: the trunk.
            Vec3 from = base + Vec3(-10, 1.2f, 0);
            auto hit = Physics::Raycast(e, from, {1, 0, 0}, 20, kBulletMask);
            ASSERT_TRUE(hit) << f.object->name;
            if (&hit->gameObject() == f.object) {
                ++trees;
                EXPECT_EQ(hit->gameObject().tag, "scene");
                EXPECT_NEAR(hit->distance, 10 - f.radius, 0.1f);
            }
            // Through the crown, above the trunk's collider: nothing of this tree.
            auto high = Physics::RaycastAll(e, base + Vec3(-10, f.top - base.y - 1.5f, 0), {1, 0, 0}, 20, kBulletMask);
            for (auto& h : high) EXPECT_NE(&h.gameObject(), f.object) << "crown of " << f.object->name;
        }
        if ((f.kind == Kind::SideRock || f.kind == Kind::GroundRock) && rocks < 20) {
            auto hit = Physics::Raycast(e, {f.position.x, f.top + 5, f.position.z}, kDown, 20, kBulletMask);
            ASSERT_TRUE(hit);
            if (&hit->gameObject() == f.object) {
                ++rocks;
                EXPECT_EQ(hit->gameObject().tag, "scene");
            }
        }
        if (f.kind == Kind::Flowers && flowers < 10) {
            ++flowers;
            EXPECT_EQ(f.object->GetComponent<Collider>(), nullptr) << "flowers have no body";
        }
    }
    EXPECT_GE(trees, 15);
    EXPECT_GE(rocks, 15);
    EXPECT_EQ(flowers, 10);
}
