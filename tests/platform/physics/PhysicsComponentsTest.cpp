/*
 * Drives physics through game objects and checks what comes out in ray hits, transforms and
 * contact events. A test builds objects with colliders, bodies or a character controller, changes
 * them as game code would, and lets the change through with Step, StepSeconds or
 * Physics::SyncTransforms before it asks again. Where a query follows with none of these between,
 * as after a new collider or SetActive, the change has to count at once. Expected distances follow
 * from an object's position and half its size.
 */
#include "EngineFixture.h"
#include "platform/Render.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

#include <gtest/gtest.h>

#include <tuple>

namespace platform {
namespace {

// Keeps the names of the objects met as copies, which stay readable after those objects are gone,
// but only the speed of the latest contact.
struct Contacts : Component, CollisionReceiver {
    std::vector<std::string> with;
    float lastSpeed = 0;
    void OnCollisionEnter(const Collision& c) override {
        with.push_back(c.gameObject().name);
        lastSpeed = c.relativeSpeed;
    }
};

struct PhysicsScene : testing_support::EngineTest {
    GameObject& Box(const std::string& name, Vec3 position, Vec3 size, int layer = 0,
                    const std::string& tag = "Untagged") {
        // Held until the return, so that position, layer, tag and size are all set before the box
        // joins the world.
        Engine::BuildScope scope(engine);
        GameObject& o = engine.CreateObject(name);
        o.transform().localPosition = position;
        o.layer = layer;
        o.tag = tag;
        o.AddComponent<BoxCollider>()->size = size;
        return o;
    }
    // Centred half a metre down and one metre thick, so its top is y = 0 and a box at rest on it
    // sits at half its own height.
    GameObject& Ground() { return Box("ground", {0, -0.5f, 0}, {100, 1, 100}, 0, "scene"); }
    std::vector<std::string> Names(const std::vector<RayHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.gameObject().name);
        return out;
    }
};

TEST_F(PhysicsScene, ray_hits_name_their_objects_nearest_first_and_honour_object_layers) {
    Box("deer", {0, 1, 10}, {1, 2, 1}, 9, "Deer");
    Box("rock", {0, 1, 20}, {2, 2, 2}, 0, "scene");
    auto all = Physics::RaycastAll(engine, {0, 1, 0}, {0, 0, 1});
    EXPECT_EQ(Names(all), (std::vector<std::string>{"deer", "rock"}));
    EXPECT_EQ(all[0].gameObject().tag, "Deer");
    EXPECT_NEAR(all[0].distance, 9.5f, 1e-3);
    EXPECT_EQ(Names(Physics::RaycastAll(engine, {0, 1, 0}, {0, 0, 1}, 100, ~(1u << 9))),
              (std::vector<std::string>{"rock"}));
    auto nearest = Physics::Raycast(engine, {0, 1, 0}, {0, 0, 1});
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->gameObject().name, "deer");
}

TEST_F(PhysicsScene, moved_disabled_and_destroyed_objects_are_seen_as_they_are_now) {
    GameObject& deer = Box("deer", {0, 1, 10}, {1, 2, 1});
    EXPECT_EQ(Physics::RaycastAll(engine, {0, 1, 0}, {0, 0, 1}).size(), 1u) << "a new collider is there at once";
    deer.transform().localPosition = {5, 1, 10};  // moved by game code in the same phase
    Physics::SyncTransforms(engine);
    EXPECT_TRUE(Physics::RaycastAll(engine, {0, 1, 0}, {0, 0, 1}).empty());
    EXPECT_EQ(Physics::RaycastAll(engine, {5, 1, 0}, {0, 0, 1}).size(), 1u);
    deer.SetActive(false);
    EXPECT_TRUE(Physics::RaycastAll(engine, {5, 1, 0}, {0, 0, 1}).empty());
    deer.SetActive(true);
    EXPECT_EQ(Physics::RaycastAll(engine, {5, 1, 0}, {0, 0, 1}).size(), 1u);
    deer.layer = 4;
    Step();
    // The mask lacks only bit 4, so an empty result proves the new layer took hold; on its old
    // layer 0 the deer would still be hit.
    EXPECT_TRUE(Physics::RaycastAll(engine, {5, 1, 0}, {0, 0, 1}, 100, ~(1u << 4)).empty());
    engine.Destroy(&deer);
    Step();
    EXPECT_TRUE(Physics::RaycastAll(engine, {5, 1, 0}, {0, 0, 1}).empty());
    EXPECT_EQ(engine.Service<PhysicsSystem>().world().colliderCount(), 0u);
}

TEST_F(PhysicsScene, collider_follows_size_scale_and_parent_of_its_object) {
    GameObject& rock = Box("rock", {0, 0, 10}, {1, 1, 1});
    auto* box = rock.GetComponent<BoxCollider>();
    box->size = {1, 1, 4};
    Step();
    EXPECT_NEAR(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1})->distance, 8, 1e-3);
    // Scale multiplies the size, 4 * 0.5 = 2, so the front face moves from 8 to 9.
    rock.transform().localScale = {1, 1, 0.5f};
    Step();
    EXPECT_NEAR(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1})->distance, 9, 1e-3);
    GameObject& carrier = engine.CreateObject("carrier");
    carrier.transform().localPosition = {3, 0, 0};
    rock.transform().SetParent(&carrier.transform(), false);
    Step();
    EXPECT_FALSE(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::Raycast(engine, {3, 0, 0}, {0, 0, 1}));
    // The centre is an offset from the object. The box now spans y from 1.5 to 2.5, and a ray at y
    // = 2 would have passed over its old top at 0.5.
    box->center = {0, 2, 0};
    Physics::SyncTransforms(engine);
    EXPECT_TRUE(Physics::Raycast(engine, {3, 2, 0}, {0, 0, 1}));
}

TEST_F(PhysicsScene, rigid_body_falls_onto_the_ground_and_its_object_hears_the_landing) {
    Ground();
    GameObject& crate = Box("crate", {0, 3, 0}, {1, 1, 1});
    crate.AddComponent<Rigidbody>();
    auto* contacts = crate.AddComponent<Contacts>();
    auto* groundContacts = engine.Find("ground")->AddComponent<Contacts>();
    StepSeconds(2);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    // Compared as whole lists: two seconds cover the fall and over a second of rest, and lying on
    // the ground must not add a second name on either side.
    EXPECT_EQ(contacts->with, (std::vector<std::string>{"ground"}));
    EXPECT_EQ(groundContacts->with, (std::vector<std::string>{"crate"}));
    // The underside starts at y = 2.5 and falls that far, which gives about 7 m/s.
    EXPECT_NEAR(contacts->lastSpeed, std::sqrt(2 * 9.81f * 2.5f), 0.4f);
    // A ray finds the crate where it came to rest.
    auto hit = Physics::Raycast(engine, {0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name, "crate");
    EXPECT_NEAR(hit->point.y, 1, 0.03f);
}

TEST_F(PhysicsScene, velocity_given_before_the_first_frame_throws_every_part_of_a_new_body) {
    // The dead-body pattern: a template of parts with rigid bodies, pushed as soon as it is made.
    Physics::SetGravity(engine, {0, 0, 0});
    Template body{"body", [](GameObject& root) {
                      for (int i = 0; i < 2; ++i) {
                          GameObject& part = root.AddChild("part" + std::to_string(i));
                          // Parts stand 2 m apart with a radius of 0.3, so they cannot touch and
                          // disturb each other's speed.
                          part.transform().localPosition = {i * 2.0f, 0, 0};
                          part.AddComponent<SphereCollider>()->radius = 0.3f;
                          part.AddComponent<Rigidbody>();
                      }
                      root.AddChild("limb").AddComponent<Rigidbody>();  // no collider of its own
                  }};
    GameObject& dead = engine.Instantiate(body, {0, 10, 0}, Identity());
    // Set before any step has run, so the speed has to last until the bodies are first simulated.
    // The look-up takes in the limb too, which has a body but no shape.
    for (auto* rb : dead.GetComponentsInChildren<Rigidbody>()) rb->SetVelocity({0, 0, 4});
    StepSeconds(1);
    for (auto* rb : dead.GetComponentsInChildren<Rigidbody>()) {
        EXPECT_NEAR(rb->transform().position().z, 4, 0.1f) << rb->gameObject().name;
        EXPECT_NEAR(rb->velocity().z, 4, 1e-3) << rb->gameObject().name;
    }
}

TEST_F(PhysicsScene, kinematic_body_stays_where_its_transform_puts_it_and_pushes_forces_nowhere) {
    Ground();
    GameObject& lift = Box("lift", {0, 2, 0}, {1, 1, 1});
    auto* rb = lift.AddComponent<Rigidbody>();
    rb->isKinematic = true;
    // A dynamic body would take this as a jump in upward speed. A kinematic one drops it, and it
    // must not come back when the flag is cleared below.
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    StepSeconds(0.5);
    EXPECT_NEAR(lift.transform().position().y, 2, 1e-4);
    // From here gravity applies: the underside falls 1.5 m in about 0.55 s, well inside the time
    // given, and the centre ends at 0.5.
    rb->isKinematic = false;
    StepSeconds(1.5);
    EXPECT_NEAR(lift.transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsScene, removing_the_collider_keeps_the_body_moving_without_a_surface) {
    Physics::SetGravity(engine, {0, 0, 0});
    GameObject& ball = Box("ball", {0, 0, 0}, {1, 1, 1});
    auto* rb = ball.AddComponent<Rigidbody>();
    rb->SetVelocity({1, 0, 0});
    StepSeconds(0.5);
    engine.Destroy(ball.GetComponent<BoxCollider>());
    StepSeconds(0.5);
    EXPECT_NEAR(ball.transform().position().x, 1, 0.05f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-3);
    EXPECT_FALSE(Physics::Raycast(engine, {-5, 0, 0}, {1, 0, 0}));
}

TEST_F(PhysicsScene, character_controller_lands_walks_and_slides_along_a_wall) {
    Ground();
    Box("wall", {0, 1.5f, 4}, {20, 3, 1});  // face at z = 3.5
    GameObject& walker = engine.CreateObject("walker");
    walker.transform().localPosition = {0, 1, 0};
    auto* cc = walker.AddComponent<CharacterController>();
    // Lifts the capsule by one so that the object's position is at its feet, which is why p.y is
    // compared with 0 below.
    cc->center = {0, 1, 0};
    // Three seconds ask for 3 m in x and 6 m in z, of which the wall lets 3 m through, half a
    // metre short of its face. Sinking at 0.5 m/s takes two seconds for the 1 m drop and then
    // keeps the controller pressed on the ground.
    for (int i = 0; i < 180; ++i) {
        cc->Move(Vec3{1, -0.5f, 2} * (1.0f / 60));
        Step();
    }
    Vec3 p = walker.transform().position();
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(p.y, 0, 0.03f);
    EXPECT_NEAR(p.z, 3, 0.05f);
    EXPECT_NEAR(p.x, 3, 0.1f);
    EXPECT_TRUE(cc->collisionFlags().sides);
    // The controller is a collider found by the usual look-up, and rays hit it.
    EXPECT_EQ(walker.GetComponent<Collider>(), cc);
    auto hit = Physics::Raycast(engine, {p.x, 1, -5}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name, "walker");
}

TEST_F(PhysicsScene, mesh_and_terrain_colliders_take_render_meshes_and_height_grids) {
    GameObject& statue = engine.CreateObject("statue");
    statue.transform().localPosition = {0, 0, 10};
    statue.AddComponent<MeshCollider>()->sharedMesh = Mesh::Box({2, 2, 2});  // set after it was enabled
    Step();
    auto hit = Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name, "statue");
    EXPECT_NEAR(hit->distance, 9, 1e-3);

    auto grid = std::make_shared<HeightGrid>();
    grid->columns = grid->rows = 11;
    grid->cellSize = 10;
    // Columns run fastest, so i % 11 is the column and the height goes from 0 to 5 over 100 m in
    // x.
    for (int i = 0; i < 121; ++i) grid->heights.push_back((i % 11) * 0.5f);  // rises along x
    {
        Engine::BuildScope scope(engine);  // fields set before it joins the world
        GameObject& land = engine.CreateObject("land");
        land.transform().localPosition = {-50, -20, -50};
        land.AddComponent<TerrainCollider>()->terrainData = grid;
    }
    // Straight down at x = 0, which is 50 m into the land: column 5, height 2.5, so the hit is at
    // y = -17.5.
    auto ground = Physics::Raycast(engine, {0, 0, 0}, {0, -1, 0});
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->gameObject().name, "land");
    EXPECT_NEAR(ground->point.y, -20 + 2.5f, 1e-3);
}

TEST_F(PhysicsScene, a_mesh_collider_on_a_mesh_freed_after_drawing_collides_with_it_made_again) {
    auto mesh = Mesh::Box({2, 2, 2});
    mesh->readable = false;
    // Fills the mesh it is handed and captures nothing, so the mesh does not end up holding a
    // pointer to itself.
    mesh->regenerate = [](Mesh& m) { m.TakeArrays(*Mesh::Box({2, 2, 2})); };
    mesh->FreeArraysIfUnread();  // as the renderer does after its upload
    GameObject& statue = engine.CreateObject("statue");
    statue.transform().localPosition = {0, 0, 10};
    statue.AddComponent<MeshCollider>()->sharedMesh = mesh;
    Step();
    auto hit = Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9, 1e-3);
    EXPECT_TRUE(mesh->freed && mesh->positions.empty()) << "made again for the collider only";
}

TEST_F(PhysicsScene, mesh_colliders_of_one_mesh_share_its_triangles_each_at_its_own_scale) {
    auto mesh = Mesh::Box({2, 2, 2});
    for (auto [name, x, scale] : {std::tuple{"small", -5.0f, 1.0f}, std::tuple{"large", 5.0f, 2.0f}}) {
        GameObject& rock = engine.CreateObject(name);
        rock.transform().localPosition = {x, 0, 10};
        rock.transform().localScale = Vec3(scale);
        rock.AddComponent<MeshCollider>()->sharedMesh = mesh;
    }
    Step();
    auto& physics = engine.Service<PhysicsSystem>();
    auto shared = physics.TrianglesOf(mesh);
    // Asking twice must give the same object, not an equal copy. Scale therefore has to be kept
    // with each collider and not in the triangles.
    EXPECT_EQ(physics.TrianglesOf(mesh), shared) << "one copy for both";
    auto small = Physics::Raycast(engine, {-5, 0, 0}, {0, 0, 1});
    auto large = Physics::Raycast(engine, {5, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(small && large);
    EXPECT_NEAR(small->distance, 9, 1e-3);
    EXPECT_NEAR(large->distance, 8, 1e-3);
    // Counting the version up is the whole signal: the vertices stay the same here, and still the
    // triangles are built anew.
    ++mesh->version;
    EXPECT_NE(physics.TrianglesOf(mesh), shared) << "an edited mesh is read again";
}

TEST_F(PhysicsScene, unusable_collider_is_logged_and_left_out) {
    GameObject& o = engine.CreateObject("nothing");
    // Outside a BuildScope the collider is enabled right away, so the error is in the log before
    // any step.
    o.AddComponent<MeshCollider>();  // no mesh
    EXPECT_TRUE(engine.log().Contains("nothing", LogLevel::Error));
    EXPECT_EQ(o.GetComponent<MeshCollider>()->id(), kNoCollider);
    Step();
}

TEST_F(PhysicsScene, a_collider_moved_or_scaled_only_through_a_grandparent_is_seen_there) {
    GameObject& herd = engine.CreateObject("herd");
    GameObject& animal = herd.AddChild("animal");
    GameObject& body = Box("body", {0, 0, 0}, {1, 1, 1});
    body.transform().SetParent(&animal.transform(), false);
    // Only the top object changes. The local positions of animal and body stay as they were, so
    // the collider's place has to be worked out through both parents.
    herd.transform().localPosition = {0, 0, 10};
    Step();
    EXPECT_NEAR(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1})->distance, 9.5f, 1e-3);
    Step(5);  // standing still: nothing to push
    herd.transform().localPosition = {4, 0, 10};
    Step();
    EXPECT_FALSE(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1})) << "left with its grandparent";
    EXPECT_TRUE(Physics::Raycast(engine, {4, 0, 0}, {0, 0, 1}));
    herd.transform().localScale = {1, 1, 4};  // the shape is rebuilt, the body stays in place
    Step();
    EXPECT_NEAR(Physics::Raycast(engine, {4, 0, 0}, {0, 0, 1})->distance, 8, 1e-3);
    // The new scale must replace the collider's shape, not leave a second collider beside it.
    EXPECT_EQ(engine.Service<PhysicsSystem>().world().colliderCount(), 1u);
}

TEST_F(PhysicsScene, a_falling_body_whose_collider_is_resized_keeps_falling_with_it) {
    Ground();
    GameObject& crate = Box("crate", {0, 5, 0}, {1, 1, 1});
    crate.AddComponent<Rigidbody>();
    StepSeconds(0.3);
    float y = crate.transform().position().y;
    EXPECT_LT(y, 5);
    // Changes the shape in mid-air, after about 0.44 m of fall. The body must stay dynamic through
    // this, or the crate would hang near y = 4.5.
    crate.GetComponent<BoxCollider>()->size = {2, 2, 2};
    StepSeconds(2);
    EXPECT_NEAR(crate.transform().position().y, 1, 0.03f) << "rests on the ground with its new size";
}

}  // namespace
}  // namespace platform
