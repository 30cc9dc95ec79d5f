#include "WildlifeFixture.h"

#include "wildlife/HerdDetail.h"

#include "platform/Render.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

using namespace game::wildlife;
using namespace platform;
using wildlife_test::WildTest;

namespace {

struct Herd : WildTest {
    HerdDetail* herd = nullptr;
    Camera* camera = nullptr;

    /// A calm rifle hunt on open ground, a camera at the origin looking along +z, and the herd's
    /// level of detail ranking only when asked.
    void SetUp() override {
        Ground(60);
        Hunt("rifle");
        Engine::BuildScope scope(engine);
        GameObject& eye = engine.CreateObject("Camera");
        eye.tag = "MainCamera";
        camera = eye.AddComponent<Camera>();
        herd = engine.CreateObject("Herd").AddComponent<HerdDetail>();
        herd->rankFrames = 1 << 30;
    }

    /// An animal `distance` from the camera, `degrees` off its view's centre line (about y).
    Animal& At(float distance, float degrees = 0) {
        return MakeAnimal(Animal::Animals::Deer, Place(distance, degrees));
    }
    static Vec3 Place(float distance, float degrees) {
        float a = glm::radians(degrees);
        return {distance * std::sin(a), 0, distance * std::cos(a)};
    }
    static void Move(Animal& a, float distance, float degrees = 0) {
        a.transform().localPosition = Place(distance, degrees);
    }
    static bool Full(const Animal& a) { return a.cadence().everyFrame(); }
    /// Half the angle between opposite corners of the camera's view.
    float HalfView() const {
        float t = std::tan(glm::radians(camera->fieldOfView * 0.5f));
        float aspect = camera->aspect();
        return glm::degrees(std::atan(t * std::sqrt(1 + aspect * aspect)));
    }
};

TEST_F(Herd, the_full_ones_are_those_in_view_nearest_first_then_the_rest_nearest_first) {
    herd->fullDetail = 3;
    Animal& near = At(10);
    Animal& mid = At(30, 20);
    Animal& far = At(50, -20);
    Animal& behindNear = At(5, 180);
    Animal& behindFar = At(20, 150);
    Step();
    herd->Rank();
    EXPECT_TRUE(Full(near));
    EXPECT_TRUE(Full(mid));
    EXPECT_TRUE(Full(far)) << "in view, so before any animal out of it";
    EXPECT_FALSE(Full(behindNear));
    EXPECT_FALSE(Full(behindFar));
    EXPECT_EQ(herd->thinnedCount(), 2);
    EXPECT_EQ(behindNear.cadence().interval, herd->thinInterval);

    herd->fullDetail = 4;
    herd->Rank();
    EXPECT_TRUE(Full(behindNear)) << "then the nearest out of view";
    EXPECT_FALSE(Full(behindFar));
}

TEST_F(Herd, an_animal_near_the_boundary_keeps_its_detail_until_another_is_clearly_more_important) {
    herd->fullDetail = 1;
    Animal& a = At(10);
    Animal& b = At(11);
    Step();
    herd->Rank();
    ASSERT_TRUE(Full(a));
    struct Case {
        const char* what;
        float aDistance, bDistance;
        bool bFull;
    } cases[] = {
        {"a little nearer does not take the place", 10, 9, false},
        {"clearly nearer does", 10, 7.5f, true},
        {"and then keeps it against one a little nearer", 6.5f, 7.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Move(a, c.aDistance);
        Move(b, c.bDistance);
        herd->Rank();
        EXPECT_EQ(Full(b), c.bFull);
        EXPECT_NE(Full(a), Full(b));
    }

    // At the edge of the view: the full one still counts as in view a little outside it.
    Move(b, 10, HalfView() - 2);
    Move(a, 3, 180);
    herd->Rank();
    ASSERT_TRUE(Full(b));
    Move(b, 10, HalfView() + 5);
    herd->Rank();
    EXPECT_TRUE(Full(b)) << "flipped out at the edge of the view";
    Move(b, 10, HalfView() + HerdDetail::kKeepWiderDegrees + 5);
    herd->Rank();
    EXPECT_FALSE(Full(b));
    EXPECT_TRUE(Full(a));
}

TEST_F(Herd, thinned_turns_are_spread_evenly_over_the_frames_also_after_animals_are_made_full) {
    herd->fullDetail = 8;
    herd->thinInterval = 6;
    std::vector<Animal*> all;
    for (int i = 0; i < 40; ++i) all.push_back(&At(5.0f + i, 0));
    Step();
    herd->Rank();
    auto spread = [&] {
        auto turns = herd->turnsPerPhase();
        auto [lo, hi] = std::minmax_element(turns.begin(), turns.end());
        return *hi - *lo;
    };
    EXPECT_EQ(herd->thinnedCount(), 32);
    EXPECT_LE(spread(), 1);
    // Five far ones, all of the first phases, are struck and made full; the herd is ranked again.
    int struck = 0;
    for (Animal* a : all) {
        if (Full(*a) || a->cadence().phase >= 2 || struck == 5) continue;
        herd->Struck(*a);
        ++struck;
    }
    ASSERT_EQ(struck, 5);
    herd->Rank();
    EXPECT_EQ(herd->thinnedCount(), 32);
    EXPECT_LE(spread(), 1);
    // So every frame steps about a sixth of them, and none steps them all.
    long frame = engine.time().frameCount;
    for (long f = frame + 1; f <= frame + 6; ++f) {
        int due = 0;
        for (Animal* a : all)
            if (!Full(*a) && a->cadence().Due(f)) ++due;
        EXPECT_GE(due, 5);
        EXPECT_LE(due, 6);
    }
}

TEST_F(Herd, a_struck_animal_is_made_full_at_once_brought_up_to_date_and_kept_full_a_while) {
    herd->fullDetail = 1;
    Animal& near = At(5);
    Animal& far = At(40, 180);
    Animal::Alert = true;  // running from waypoint to waypoint
    StepSeconds(1);
    herd->Rank();
    ASSERT_FALSE(Full(far));
    // Struck between two of its turns.
    StepSeconds(1);
    while (far.cadence().Due(engine.time().frameCount + 1)) Step();
    Vec3 before = far.transform().position();
    herd->Struck(far);
    EXPECT_TRUE(Full(far));
    Step();
    // A thinned animal stands between its turns; brought up to date, it moves at once.
    EXPECT_GT(glm::length(far.transform().position() - before), 1e-3f) << "moved in the frame it was struck";
    StepSeconds(HerdDetail::kStruckSeconds - 1);
    Move(near, 5);
    Move(far, 40, 180);
    herd->Rank();
    EXPECT_TRUE(Full(far)) << "still full while lately struck, though out of view";
    EXPECT_FALSE(Full(near));
    StepSeconds(2);
    Move(near, 5);
    Move(far, 40, 180);
    herd->Rank();
    EXPECT_FALSE(Full(far));
    EXPECT_TRUE(Full(near));
}

}  // namespace
