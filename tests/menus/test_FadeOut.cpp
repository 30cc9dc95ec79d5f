/*
 * Runs the fader for one second on an object of its own for each row and compares the alpha it
 * leaves in the canvas group beside it.
 */
#include "EngineFixture.h"

#include "menus/FadeOut.h"

#include "platform/ui/Canvas.h"

using namespace game::menus;
using namespace platform;
using testing_support::EngineTest;

TEST_F(EngineTest, the_canvas_group_fader_moves_alpha_by_speed_once_per_set_flag_within_zero_and_one) {
    struct Case {
        bool out, in;
        float speed, start, after1s;
    };
    // With both flags set, 0.25 is applied twice and gives 0.5. At speed 3 alpha would go from 0.5
    // to 3.5 and is held at 1.
    for (Case k :
         {Case{true, false, 0.5f, 0, 0.5f}, Case{true, true, 0.25f, 0, 0.5f}, Case{false, true, -0.5f, 1, 0.5f},
          Case{true, false, 3, 0.5f, 1}, Case{false, true, -3, 0.5f, 0}, Case{false, false, 1, 0.3f, 0.3f}}) {
        GameObject& o = engine.CreateObject("fader");
        auto* group = o.AddComponent<CanvasGroup>();
        group->alpha = k.start;
        auto* f = o.AddComponent<FadeOut>();
        f->fadeOut = k.out;
        f->fadeIn = k.in;
        f->speed = k.speed;
        StepSeconds(1);
        EXPECT_NEAR(group->alpha, k.after1s, 0.03f) << k.out << k.in << k.speed;
        engine.Destroy(&o);
    }
}
