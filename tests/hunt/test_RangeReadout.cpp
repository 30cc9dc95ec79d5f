// The scope's range read-out: the distance to a living animal at the scope's centre, and nothing
// while the scope is down, on a dead animal, behind cover or on empty land.
#include "WeaponsFixture.h"

#include "hunt/RangeReadout.h"

#include "platform/ui/Graphic.h"

using namespace game::hunt;
using namespace game::weapons;
using namespace platform;

TEST(RangeLabel, reads_whole_metres) {
    EXPECT_EQ(RangeReadout::RangeLabel(212.4f), "212 m");
    EXPECT_EQ(RangeReadout::RangeLabel(99.5f), "100 m");
}

struct RangeReadoutTest : weapons_test::WeaponsTest {
    Rig rig = MakeRig();
};

TEST_F(RangeReadoutTest, scoped_on_a_living_animal_it_reads_the_animals_distance) {
    struct Case {
        const char* what;
        bool scoped;
        bool dead;
        bool cover;
        float sideways;  ///< of the animal, metres
        const char* shown;
    };
    const Case cases[] = {
        {"scoped on the animal", true, false, false, 0, "212 m"},
        {"the scope down", false, false, false, 0, ""},
        {"a dead animal", true, true, false, 0, ""},
        {"a rock in front of it", true, false, true, 0, ""},
        {"empty land at the centre", true, false, false, 6, ""},
    };
    Gun& gun = MakeGun(rig, "MK 11");
    GameObject& holderObj = engine.CreateObject("Holder");
    auto* holder = holderObj.AddComponent<GunHanddle>();
    holder->CurrentGun = &gun;
    GameObject& hud = engine.CreateObject("rangeTxt");
    auto* readout = hud.AddComponent<RangeReadout>();
    readout->holder = holder;
    readout->rangeTxt = hud.AddComponent<Text>();
    StepSeconds(5);  // the view's bob settles
    const float eye = rig.view->transform().position().y;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The body's front face 212 m out, its middle at the eye's height.
        auto& deer = MakeTarget({c.sideways, eye - 1, 213});
        if (c.dead) deer.hp = 0;
        GameObject* rock = c.cover ? &MakeWall("Rock", "scene", {0, eye, 100}, {2, 2, 2}) : nullptr;
        if (c.scoped != gun.Zooming) gun.Zoom();
        StepSeconds(0.5);
        EXPECT_EQ(readout->rangeTxt->enabled() ? readout->rangeTxt->text : "", c.shown);
        engine.Destroy(&deer.gameObject());
        if (rock) engine.Destroy(rock);
        Step(1);
    }
}
