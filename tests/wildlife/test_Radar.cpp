/*
 * Puts a player and a radar panel in a test engine and checks where the panel's markers land and
 * how they turn. The steps are the same in most tests: Build makes the player and panel, Deer and
 * Marker add animals and markers, then time runs past the two seconds a marker waits before it
 * looks up its targets. Build has to come first, because Marker hangs its object under the panel
 * that Build stores in map. Positions are read as anchored offsets from the panel's middle, where
 * one metre of ground is ten units.
 */
#include "EngineFixture.h"

#include "wildlife/Blip.h"
#include "wildlife/Minimap.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

using namespace game::wildlife;
using namespace platform;

namespace {

struct RadarTest : testing_support::EngineTest {
    GameObject* player = nullptr;
    Minimap* map = nullptr;

    /// A player at the origin facing `yaw`, and a square radar panel `size` wide.
    void Build(float yaw, float size = 400) {
        player = &engine.CreateObject("Player");
        player->tag = "Player";
        player->transform().localRotation = Euler(0, yaw, 0);
        GameObject& canvas = ui::MakeCanvas(engine, "Canvas").gameObject();
        GameObject& panel = ui::MakeRect(canvas, "Minimap", {0.5f, 0.5f}, {0, 0}, {size, size});
        map = panel.AddComponent<Minimap>();
    }
    // The marker is a 2 by 2 rect at the middle of the panel, so an offset of zero means it sits
    // on the player's spot.
    Blip& Marker(bool forPlayer) {
        GameObject& o =
            ui::MakeRect(map->gameObject(), forPlayer ? "PlayerBlip" : "DeerBlip", {0.5f, 0.5f}, {0, 0}, {2, 2});
        auto* b = o.AddComponent<Blip>();
        b->player = forPlayer;
        return *b;
    }
    GameObject& Deer(Vec3 at) {
        GameObject& d = engine.CreateObject("deer");
        d.tag = "Deer";
        d.transform().localPosition = at;
        return d;
    }
    static Vec2 At(const Blip& b) { return b.gameObject().GetComponent<RectTransform>()->anchoredPosition; }
};

// The two expected points differ only where the mapped point falls outside the panel: mapped is
// the raw result, shown is where the marker ends up after being held inside.
struct MapCase {
    float yaw;
    Vec3 deer;
    float panel;
    Vec2 mapped;  ///< TransformPosition
    Vec2 shown;   ///< after MoveInside
};

struct Placement : RadarTest, ::testing::WithParamInterface<MapCase> {};

void ExpectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

}  // namespace

TEST_P(Placement, the_deer_marker_shows_the_deer_heading_up_around_the_player) {
    const MapCase& p = GetParam();
    Build(p.yaw, p.panel);
    Deer(p.deer);
    Blip& blip = Marker(false);
    // The extra tenth of a second carries the run past the two-second wait, so the marker has its
    // targets and has been placed.
    StepSeconds(2.1);
    ExpectNear(map->TransformPosition(p.deer), p.mapped);
    ExpectNear(At(blip), p.shown);
    EXPECT_EQ(blip.transform().localScale, Vec3(10, 10, 1));
}

// The scale does not depend on the panel: 10 m gives 100 units at both 400 and 120 wide. The limit
// does: half of 120 is 60, less half of a 2-unit marker scaled by 10, leaves 50. In the last case
// 90 m at 45 degrees gives 636.396 on both axes, and each is cut to 50 by itself.
INSTANTIATE_TEST_SUITE_P(Headings, Placement,
                         ::testing::Values(MapCase{0, {0, 0, 10}, 400, {0, 100}, {0, 100}},      // ahead: up
                                           MapCase{90, {0, 0, 10}, 400, {-100, 0}, {-100, 0}},   // now on the left
                                           MapCase{0, {10, 3, 0}, 400, {100, 0}, {100, 0}},      // height ignored
                                           MapCase{180, {0, 0, 10}, 400, {0, -100}, {0, -100}},  // behind: down
                                           MapCase{0, {0, 0, 10}, 120, {0, 100}, {0, 50}},  // whole, on the top edge
                                           MapCase{
                                               45, {0, 0, -90}, 120, {636.396f, -636.396f}, {50, -50}}),  // a corner
                         [](const auto& info) {
                             using testing_support::Number;
                             const MapCase& c = info.param;
                             return testing_support::TestName("yaw" + Number(c.yaw) + "_deer_" + Number(c.deer.x) +
                                                              "_" + Number(c.deer.y) + "_" + Number(c.deer.z) +
                                                              "_panel" + Number(c.panel));
                         });

TEST_F(RadarTest, the_player_marker_stays_in_the_middle_as_the_player_moves_and_turns) {
    Build(0);
    Blip& blip = Marker(true);
    StepSeconds(2.1);
    for (int i = 0; i < 5; ++i) {
        player->transform().localPosition += Vec3{3, 0, -2};
        player->transform().localRotation = Euler(0, 40.0f * i, 0);
        // One frame is enough for the marker to take up the player's new place and heading.
        Step();
        ExpectNear(At(blip), {0, 0});
    }
}

TEST_F(RadarTest, markers_wait_two_seconds_and_never_show_deer_that_came_later) {
    Build(0);
    Deer({0, 0, 5});
    Blip& blip = Marker(false);
    // An odd starting place shows whether anything wrote to the marker during the wait; zero would
    // hide it.
    blip.transform().localPosition = {7, 7, 0};
    StepSeconds(1.9);
    ExpectNear(At(blip), {0, 0});
    EXPECT_EQ(blip.transform().localPosition.value().x, 7) << "does not move before its targets are found";
    StepSeconds(0.2);
    ExpectNear(At(blip), {0, 50});
    // As a target this deer would pull the marker to (0, -80), so staying at (0, 50) shows it was
    // not picked up.
    Deer({0, 0, -8});  // spawned late: never a target
    StepSeconds(1);
    ExpectNear(At(blip), {0, 50});
    EXPECT_EQ(blip.Target.size(), 1u);
}

TEST_F(RadarTest, the_deer_marker_rests_on_the_last_deer_and_a_killed_deer_ends_the_pass) {
    Build(0);
    GameObject& first = Deer({0, 0, 5});
    GameObject& second = Deer({5, 0, 0});
    Blip& blip = Marker(false);
    StepSeconds(2.1);
    ExpectNear(At(blip), {50, 0});
    engine.Destroy(&first);
    // The surviving deer now maps to (0, -50). The marker stays at (50, 0), so the second entry
    // was not reached.
    second.transform().localPosition = {0, 0, -5};
    StepSeconds(0.5);
    ExpectNear(At(blip), {50, 0});  // the pass ends at the missing first entry
}

TEST_F(RadarTest, an_unlocked_marker_turns_by_the_heading_less_its_map_height) {
    Build(30);
    Blip& blip = Marker(false);
    Deer({0, 0, 5});
    StepSeconds(2.1);
    Vec2 q = At(blip);
    Vec3 angles = map->TranformRotation({q.x, q.y, 0});
    EXPECT_EQ(angles.x, 0);
    EXPECT_EQ(angles.y, 0);
    // With the heading at 30 the deer shows at a height of 50 x cos 30 = 43.3, which makes the
    // angle about -13.3 degrees.
    EXPECT_NEAR(angles.z, 30 - q.y, 1e-3f);
    // A quaternion and its negative are the same turn, hence the absolute value of the dot
    // product.
    EXPECT_GT(std::abs(glm::dot(blip.transform().localRotation.value(), Euler(angles))), 0.9999f);

    // Rotation and scale are reset by hand after the locks are set, so a marker that ignored a
    // lock would overwrite them in the next frame.
    blip.LockRotation = true;
    blip.LockScale = true;
    blip.transform().localRotation = Identity();
    blip.transform().localScale = {1, 1, 1};
    Step();
    EXPECT_EQ(blip.transform().localRotation, Identity());
    EXPECT_EQ(blip.transform().localScale, Vec3(1, 1, 1));
}

TEST_F(RadarTest, a_marker_follows_the_animals_of_its_own_tag_only) {
    Build(0);
    Deer({0, 0, 5});
    GameObject& fox = engine.CreateObject("fox");
    fox.tag = "Fox";
    fox.transform().localPosition = {-5, 0, 0};
    Blip& deer = Marker(false);
    Blip& foxes = Marker(false);
    foxes.tag = "Fox";
    StepSeconds(2.1);
    ExpectNear(At(deer), {0, 50});
    ExpectNear(At(foxes), {-50, 0});
    ASSERT_EQ(foxes.Target.size(), 1u);
    EXPECT_EQ(foxes.Target[0].get(), &fox);
}
