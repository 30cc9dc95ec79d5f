/*
 * Runs the tutorial component on a small scene of three step panels and one movable object, and
 * reads the outcome from two places: which panels are active and what the "Tutorial" preference
 * holds. Each test builds the scene, steps one frame so the component can act on the stored
 * preference, then drives it by step name. The preference decides whether the tutorial shows at
 * all, so a test that needs another value stores it before building.
 */
#include "EngineFixture.h"

#include "hunt/TutorialGame.h"
#include "platform/Prefs.h"

using namespace platform;

struct TutorialGameTest : testing_support::EngineTest {
    GameObject* holder = nullptr;
    game::hunt::TutorialGame* tutorial = nullptr;
    GameObject* hand = nullptr;

    // The scope holds back the component's waking until this returns, so its Steps and Objects are
    // already filled when it first runs.
    void Build() {
        Engine::BuildScope scope(engine);
        holder = &engine.CreateObject("Tutorial");
        tutorial = holder->AddComponent<game::hunt::TutorialGame>();
        for (const char* name : {"step_1", "step_2", "step_3"}) tutorial->Steps.emplace_back(&holder->AddChild(name));
        hand = &engine.CreateObject("hand");
        hand->transform().localPosition = {3, 4, 0};
        tutorial->Objects.emplace_back(hand);
    }
    // One flag for each entry of Steps, in list order, so {false, true, false} means only step_2
    // is showing.
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (auto& s : tutorial->Steps) out.push_back(s->activeSelf());
        return out;
    }
};

TEST_F(TutorialGameTest, a_new_player_sees_the_first_step_and_the_key_is_seeded) {
    Build();
    Step();
    EXPECT_EQ(engine.prefs().GetString("Tutorial"), "NotDone");
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(TutorialGameTest, opening_a_step_shows_only_it_and_end_marks_the_tutorial_done) {
    Build();
    Step();
    tutorial->OpenStep("step_3");
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(engine.prefs().GetString("Tutorial"), "NotDone");
    tutorial->OpenStep("End");
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false})) << "no step is named End";
    EXPECT_EQ(engine.prefs().GetString("Tutorial"), "Done");
}

TEST_F(TutorialGameTest, a_finished_tutorial_hides_itself) {
    // Must come before Build: the stored value is what the tutorial goes by when it starts.
    engine.prefs().SetString("Tutorial", "Done");
    Build();
    Step();
    EXPECT_FALSE(holder->activeSelf());
}

TEST_F(TutorialGameTest, set_tutorial_moves_the_named_object_under_the_step_keeping_its_local_layout) {
    Build();
    Step();
    tutorial->setTutorial("step_2", "hand");
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(hand->transform().parent(), &tutorial->Steps[1]->transform());
    EXPECT_EQ(hand->transform().localPosition, Vec3(3, 4, 0));
    // An unknown step still closes the open one, but the hand keeps its earlier parent, step_2.
    tutorial->setTutorial("nowhere", "hand");
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(hand->transform().parent(), &tutorial->Steps[1]->transform()) << "no step to move it under";
}
