// The world pose a transform caches: every write to a local field, its own or any parent's, and every
// reparenting is seen at the next read; reads alone never change it or its version.
#include "EngineFixture.h"

#include "platform/Object.h"

using namespace platform;

namespace {

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

struct TransformTest : testing_support::EngineTest {
    // Creates the object under its parent first and then assigns the position, so `at` is relative
    // to the parent. The write is a plain field assignment with no setter call to announce it,
    // which is how the edits in the tests below reach the cache too.
    Transform& Make(const std::string& name, Vec3 at, Transform* parent = nullptr) {
        Transform& t = engine.CreateObject(name, parent).transform();
        t.localPosition = at;
        return t;
    }
};

}  // namespace

TEST_F(TransformTest, writes_to_the_local_fields_of_any_ancestor_reach_the_world_pose) {
    Transform& root = Make("root", {10, 0, 0});
    Transform& mid = Make("mid", {0, 5, 0}, &root);
    Transform& leaf = Make("leaf", {0, 0, 1}, &mid);
    // This read fills the cache, so the first edit below has a stale pose to replace.
    ExpectNear(leaf.position(), {10, 5, 1}, "read once, cached");
    struct Case {
        const char* what;
        std::function<void()> edit;
        Vec3 expected;
    };
    // The edits add up, so their order matters. With the root at x 20, turning the middle by 90
    // degrees about y swings the leaf's offset from z to x: 20 + 1 = 21. Scaling the root by 2
    // doubles everything below it: 20 + 2 * 1 = 22 and 2 * 5 = 10. Moving the leaf to 2 gives 20 +
    // 2 * 2 = 24.
    std::vector<Case> cases = {
        {"root moved",
         [&] {
             root.localPosition = {20, 0, 0};
         },
         {20, 5, 1}},
        {"middle turned", [&] { mid.localRotation = Euler(0, 90, 0); }, {21, 5, 0}},
        {"root scaled",
         [&] {
             root.localScale = {2, 2, 2};
         },
         {22, 10, 0}},
        {"leaf moved",
         [&] {
             leaf.localPosition = {0, 0, 2};
         },
         {24, 10, 0}},
        {"added to",
         [&] {
             root.localPosition += Vec3{0, 1, 0};
         },
         {24, 11, 0}},
    };
    for (auto& c : cases) {
        c.edit();
        ExpectNear(leaf.position(), c.expected, c.what);
        // The matrix applied to the local origin must give the same place as position(), so the
        // two ways of reading the pose cannot drift apart.
        ExpectNear(Vec3(leaf.LocalToWorld() * Vec4(0, 0, 0, 1)), c.expected, c.what);
    }
    EXPECT_NEAR(leaf.lossyScale().x, 2, 1e-6f);
    ExpectNear(leaf.forward(), {1, 0, 0}, "the middle's turn");
}

TEST_F(TransformTest, reparenting_follows_the_new_parent_and_forgets_the_old) {
    Transform& a = Make("a", {10, 0, 0});
    Transform& b = Make("b", {0, 0, 30});
    Transform& child = Make("child", {1, 0, 0}, &a);
    ExpectNear(child.position(), {11, 0, 0}, "under a");
    // With true the world place is kept and the local one rewritten: under b at z 30 the child's
    // local position becomes (11, 0, -30). That is why moving b to z 40 puts the child at z 10.
    child.SetParent(&b, true);
    ExpectNear(child.position(), {11, 0, 0}, "kept its world place");
    a.localPosition = {-50, 0, 0};
    ExpectNear(child.position(), {11, 0, 0}, "the old parent no longer carries it");
    b.localPosition = {0, 0, 40};
    ExpectNear(child.position(), {11, 0, 10}, "the new one does");
    // With false the local position (11, 0, -30) stays as it is, so under a at x -50 the child
    // jumps to (-39, 0, -30).
    child.SetParent(&a, false);
    ExpectNear(child.position(), a.position() + child.localPosition, "local pose kept under a");
    child.SetParent(nullptr, false);
    ExpectNear(child.position(), child.localPosition, "a root's world pose is its local one");
}

TEST_F(TransformTest, the_version_changes_with_the_pose_and_never_with_a_read) {
    Transform& parent = Make("parent", {1, 2, 3});
    Transform& child = Make("child", {0, 1, 0}, &parent);
    auto v = child.worldVersion();
    child.position();
    child.rotation();
    child.LocalToWorld();
    parent.position();
    EXPECT_EQ(child.worldVersion(), v) << "reads only";
    // An assignment of equal values is not a change: the version follows the pose, not the number
    // of writes.
    parent.localPosition = {1, 2, 3};
    EXPECT_EQ(child.worldVersion(), v) << "the same value written again";
    parent.localPosition = {4, 2, 3};
    auto moved = child.worldVersion();
    EXPECT_NE(moved, v) << "the parent moved";
    Transform& other = Make("other", {0, 0, 0});
    // The world place (4, 3, 3) is kept here, yet the version must still differ, as the child now
    // hangs from another parent.
    child.SetParent(&other, true);
    EXPECT_NE(child.worldVersion(), moved) << "reparented";
}

TEST_F(TransformTest, a_child_taken_out_before_its_old_parent_is_destroyed_keeps_its_pose) {
    Transform& old = Make("old", {5, 0, 0});
    Transform& child = Make("child", {1, 0, 0}, &old);
    // Caches a pose worked out from the old parent, which must not be used again once that parent
    // is gone.
    child.position();
    // Keeping the world place makes 5 + 1 = 6 the child's own local x, from which the last check
    // gets 100 + 6 = 106.
    child.SetParent(nullptr, true);
    engine.Destroy(&old.gameObject());
    Step();
    Transform& fresh = Make("fresh", {100, 0, 0});  // may take the freed object's place in memory
    child.SetParent(&fresh, false);
    ExpectNear(child.position(), {106, 0, 0}, "under the new object, not the destroyed one");
}

TEST_F(TransformTest, a_pose_read_part_way_down_a_chain_still_follows_later_changes_above_and_below) {
    // The steps interleave writes and reads at every depth, so a mark that stops at a transform
    // already out of date must still have reached everything under it.
    Transform& root = Make("root", {1, 0, 0});
    Transform& mid = Make("mid", {0, 1, 0}, &root);
    Transform& leaf = Make("leaf", {0, 0, 1}, &mid);
    Transform& side = Make("side", {0, 0, 0}, &root);
    // Inside this test the name hides the fixture's Step(), so no frame passes between the edits
    // and everything rests on reads alone.
    struct Step {
        const char* what;
        std::function<void()> step;
        Vec3 leafAt;
    };
    // Each step starts from the state the one before left. After the turn the leaf's z offset of 2
    // points along x: 6 + 2 = 8. The last step doubles the scale and halves that offset, so x
    // stays 8 while y goes from 3 to 2 * 3 = 6.
    std::vector<Step> steps = {
        {"first read", [] {}, {1, 1, 1}},
        {"middle moved, only the middle read",
         [&] {
             mid.localPosition = {0, 2, 0};
             mid.position();
         },
         {1, 2, 1}},
        {"root moved after that",
         [&] {
             root.localPosition = {5, 0, 0};
         },
         {5, 2, 1}},
        {"root moved, middle moved, middle read",
         [&] {
             root.localPosition = {6, 0, 0};
             // Reads the other branch only, so the middle and the leaf have not been read since
             // the root moved when the middle is written next.
             side.position();
             mid.localPosition = {0, 3, 0};
             mid.position();
         },
         {6, 3, 1}},
        {"leaf moved, root turned",
         [&] {
             leaf.localPosition = {0, 0, 2};
             root.localRotation = Euler(0, 90, 0);
         },
         {8, 3, 0}},
        {"root scaled, then the leaf put back",
         [&] {
             root.localScale = {2, 2, 2};
             leaf.localPosition = {0, 0, 1};
         },
         {8, 6, 0}},
    };
    for (auto& s : steps) {
        s.step();
        ExpectNear(leaf.position(), s.leafAt, s.what);
        // The side object has no offset of its own, so it must stand exactly where the root does,
        // whatever was done to its sibling branch.
        ExpectNear(side.position(), root.position(), s.what);
    }
}
