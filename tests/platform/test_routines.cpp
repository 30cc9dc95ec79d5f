/*
 * Tests coroutines that a component starts and the engine resumes as its frames advance. Host
 * supplies small routines that count ticks or append to a log; a test starts some, steps the
 * engine by frames or seconds, and compares the trace with the expected order. The member routines
 * reach their host through this, so resuming one after its object is freed would touch dead
 * memory, and several tests guard against exactly that. Where something must be observed after the
 * host is gone, the routine writes to storage owned by the test.
 */
#include "EngineFixture.h"

#include <string>
#include <vector>

using namespace platform;
using testing_support::EngineTest;

namespace {

class Host : public Component {
public:
    std::vector<std::string> log;
    int ticks = 0;

    // Frames(3) ticks once at the start and once in each of the next two frames; the third resume
    // leaves the loop and logs, so the log comes one frame after the last tick.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++ticks;
            co_await WaitFrame{};
        }
        log.push_back("frames done");
    }
    Routine Scaled(double s) {
        co_await WaitSeconds(s);
        log.push_back("scaled");
    }
    Routine Real(double s) {
        co_await WaitRealSeconds(s);
        log.push_back("real");
    }
    // Holds a pointer to the caller's flag, so the flag must outlive the wait.
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
    Routine Child() {
        log.push_back("child start");
        co_await WaitSeconds(0.1);
        log.push_back("child end");
    }
    Routine Parent() {
        log.push_back("parent start");
        co_await Child();
        log.push_back("parent end");
    }
    // Ends without waiting, so awaiting it should return to the caller within the same step.
    static Routine Nothing(int* n) {
        ++*n;
        co_return;
    }
    // Many nested routines that finish without waiting: the runner's loop must hand over between
    // them without the stack growing (no tail calls are assumed).
    Routine ManyAtOnce(int count, int* n) {
        for (int i = 0; i < count; ++i) co_await Nothing(n);
        // Ends with a child that does wait, to show that the chain can still suspend and resume
        // after the long run of instant ones.
        co_await Child();
        log.push_back("many done");
    }
    Routine Grandparent() {
        co_await Parent();
        log.push_back("grandparent end");
    }
    // Static, with its counter outside the host, so a stray resume after the host's destruction
    // would show up as a changed count.
    static Routine CountForever(int* n) {
        for (;;) {
            ++*n;
            co_await WaitFrame{};
        }
    }
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await WaitFrame{};
        }
    }
    // Writes to the caller's vector because the host's own log is freed along with the host.
    Routine DestroysItself(std::vector<std::string>* sink) {
        co_await WaitFrame{};
        engine().Destroy(&gameObject());
        sink->push_back("after destroy " + gameObject().name);  // the object is still readable this step
        co_await WaitFrame{};
        sink->push_back("resumed on a dead object");
    }
    Routine StopsAll() {
        co_await WaitFrame{};
        StopAllRoutines();
        log.push_back("stopped");
        co_await WaitFrame{};
        log.push_back("kept running");
    }
    Routine Throws() {
        co_await WaitFrame{};
        throw std::runtime_error("index out of range");
    }
};

}  // namespace

// log is a reference into the host, so it must be declared after host and must not be read once a
// test has destroyed that object.
struct RoutineTest : EngineTest {
    Host* host = engine.CreateObject("Host").AddComponent<Host>();
    std::vector<std::string>& log = host->log;
};

TEST_F(RoutineTest, runs_at_once_up_to_its_first_wait) {
    host->StartRoutine(host->Frames(3));
    EXPECT_EQ(host->ticks, 1);
    Step(2);
    EXPECT_EQ(host->ticks, 3);
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"frames done"}));
}

TEST_F(RoutineTest, scaled_waits_freeze_at_time_scale_zero_and_real_waits_go_on) {
    host->StartRoutine(host->Scaled(1.0));
    host->StartRoutine(host->Real(1.0));
    engine.time().timeScale = 0;
    // Two real seconds are more than the one second both routines wait for, but the scaled clock
    // stands still.
    StepSeconds(2);
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    engine.time().timeScale = 1;
    StepSeconds(1.05);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineTest, scaled_waits_follow_the_time_scale) {
    engine.time().timeScale = 0.5;
    host->StartRoutine(host->Scaled(1.0));
    // At half speed 1.9 s advances the scaled clock by 0.95 s, just short of the wait; the further
    // 0.2 s brings it to 1.05 s.
    StepSeconds(1.9);
    EXPECT_TRUE(log.empty());
    StepSeconds(0.2);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(RoutineTest, waits_until_a_condition_holds) {
    bool flag = false;
    host->StartRoutine(host->Until(&flag));
    Step(5);
    EXPECT_TRUE(log.empty());
    flag = true;
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, a_nested_routine_finishes_before_its_caller_goes_on) {
    host->StartRoutine(host->Parent());
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    // Longer than the child's 0.1 s wait, so the child ends and its parent continues within these
    // steps.
    StepSeconds(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(RoutineTest, nested_routines_that_finish_at_once_hand_over_in_the_same_step) {
    int n = 0;
    host->StartRoutine(host->ManyAtOnce(200000, &n));
    // All the nested routines finish inside StartRoutine, before any frame is stepped. If each
    // handover used up stack, this count would be likely to overflow it.
    EXPECT_EQ(n, 200000);
    EXPECT_EQ(log, (std::vector<std::string>{"child start"}));
    StepSeconds(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"child start", "child end", "many done"}));
}

TEST_F(RoutineTest, two_levels_of_nesting_resume_outward_and_destroying_the_object_mid_way_ends_all) {
    host->StartRoutine(host->Grandparent());
    StepSeconds(0.2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent start", "child start", "child end", "parent end", "grandparent end"}));
    // A separate object is destroyed here, so the fixture's host and log stay valid.
    auto& other = engine.CreateObject("Other");
    Host* second = other.AddComponent<Host>();
    second->StartRoutine(second->Grandparent());
    EXPECT_EQ(second->log, (std::vector<std::string>{"parent start", "child start"}));
    engine.Destroy(&other);
    StepSeconds(0.2);  // the suspended chain is freed, never resumed: a resume would be a use after free
}

TEST_F(RoutineTest, several_run_on_one_object_and_stop_one_by_one) {
    auto a = host->StartRoutine(host->Forever());
    host->StartRoutine(host->Forever());
    Step(3);
    EXPECT_EQ(host->ticks, 8);  // 2 at start + 2 x 3 frames
    host->StopRoutine(a);
    Step(2);
    // One routine is left, adding one tick in each of the two frames: 8 + 2.
    EXPECT_EQ(host->ticks, 10);
}

TEST_F(RoutineTest, destroying_the_object_ends_its_routines_without_resuming) {
    int count = 0;
    host->StartRoutine(Host::CountForever(&count));
    host->StartRoutine(host->Forever());
    Step(2);
    int before = count;
    engine.Destroy(&host->gameObject());
    Step(3);  // the host's memory is gone: a resume of Forever would be a use after free
    EXPECT_EQ(count, before);
}

TEST_F(RoutineTest, a_routine_that_destroys_its_own_object_finishes_its_step_and_never_resumes) {
    std::vector<std::string> journal;
    host->StartRoutine(host->DestroysItself(&journal));
    Step(4);  // the host is freed at the end of the first frame; stepping on must not touch it
    EXPECT_EQ(journal, (std::vector<std::string>{"after destroy Host"}));
}

TEST_F(RoutineTest, stop_all_from_inside_ends_it_at_its_next_wait) {
    host->StartRoutine(host->StopsAll());
    // The first frame logs the stop; the two after it would log "kept running" if the routine were
    // resumed.
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"stopped"}));
}

TEST_F(RoutineTest, deactivating_the_object_stops_its_routines) {
    host->StartRoutine(host->Forever());
    host->gameObject().SetActive(false);
    // Activating the object again must not revive the routine, so the tick count stays as it was.
    host->gameObject().SetActive(true);
    int before = host->ticks;
    Step(3);
    EXPECT_EQ(host->ticks, before);
}

TEST_F(RoutineTest, an_exception_ends_only_that_routine_and_is_logged) {
    host->StartRoutine(host->Throws());
    host->StartRoutine(host->Frames(3));
    // Throws fails in the first frame, while Frames(3) needs three frames to finish, so its log
    // line proves that it outlived the failure.
    Step(4);
    EXPECT_TRUE(engine.log().Contains("index out of range", LogLevel::Error));
    EXPECT_EQ(log, (std::vector<std::string>{"frames done"}));
}

TEST_F(RoutineTest, time_scale_zero_stops_fixed_steps_and_scaled_time_but_not_real_time) {
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* f = engine.CreateObject("F").AddComponent<Fixed>();
    StepSeconds(1);
    // Fifty fixed steps per second means one every 0.02 s; the tolerance of one allows for where
    // the last frame falls.
    EXPECT_NEAR(f->steps, 50, 1);
    double scaled = engine.time().time, real = engine.time().realtimeSinceStartup;
    engine.time().timeScale = 0;
    int before = f->steps;
    StepSeconds(1);
    EXPECT_EQ(f->steps, before);
    // Exact equality is right here: the scaled clock must not move at all.
    EXPECT_DOUBLE_EQ(engine.time().time, scaled);
    EXPECT_NEAR(engine.time().realtimeSinceStartup - real, 1, 1e-6);
    // The unscaled delta still reports a frame of 1/60 s, while the scaled one is zero.
    EXPECT_NEAR(engine.time().unscaledDeltaTime, 1.0 / 60, 1e-9);
    EXPECT_EQ(engine.time().deltaTime, 0);
}
