// The keyboard and mouse controls and what they reach: the weapon holder's operations and the view's.
#include "weapons/HolderFixture.h"

#include "player/FPSInputController.h"
#include "wildlife/Animal.h"

#include "platform/Input.h"

using namespace game::data;
using namespace game::wildlife;
using namespace game::weapons;
using namespace game::player;
using namespace platform;

using KeyboardTest = weapons_test::HolderTest;

// Input goes in as queued key names and the results are read off the equipped gun, a listening
// animal and the rig, so a key bound to the wrong operation shows up as a wrong state. Ownership
// and the stored gun are set before the holder is made.
TEST_F(KeyboardTest, keyboard_and_mouse_reach_the_same_weapon_operations) {
    Own({"M 107", "MK 11"});
    engine.prefs().SetString(keys::kCurrentSeries, "rifle");
    engine.prefs().SetString(keys::kCurrentRifle, "MK 11");
    GunHanddle& h = Holder();
    auto* keys = rig.player->AddComponent<FPSInputController>();
    StepSeconds(0.5);
    EXPECT_FALSE(keys->mouseLocked());
    // Down and up land in separate frames, so a second press of the same key, as with q below,
    // arrives as a new press and not as one long hold.
    auto press = [&](const std::string& key) {
        engine.input().QueueKeyDown(key);
        Step(1);
        engine.input().QueueKeyUp(key);
        Step(1);
    };
    Gun* gun = h.CurrentGun.get();
    press("z");
    press("v");
    // Z and v together make one step on both axes; x and c must undo exactly those steps.
    EXPECT_EQ(gun->Offset, (Vec2{1, -1}));
    press("x");
    press("c");
    EXPECT_EQ(gun->Offset, (Vec2{0, 0}));
    press("mouse 1");
    EXPECT_TRUE(gun->Zooming) << "Fire2 raises the scope";
    engine.input().QueueScroll(1);
    Step(1);
    EXPECT_EQ(gun->IndexZoom, 1);
    engine.input().QueueScroll(-1);
    Step(1);
    EXPECT_EQ(gun->IndexZoom, 0);
    press("mouse 1");
    EXPECT_FALSE(gun->Zooming);
    Animal* ear = nullptr;
    {
        Engine::BuildScope scope(engine);
        GameObject& deer = engine.CreateObject("Listener");
        // The listener has to stand there before the shot, since its alarm is read straight
        // afterwards.
        deer.transform().localPosition = gun->transform().position() + Vec3{10, 0, 0};
        ear = deer.AddComponent<Animal>();
    }
    press("left ctrl");
    EXPECT_EQ(Bullets(), 1) << "Fire1";
    EXPECT_EQ(ear->alarm().cause, Cause::Shot) << "a deer near by heard it";
    // The shot above leaves room in the magazine, and the wait separates it from the reload.
    StepSeconds(2.5);
    press("r");
    EXPECT_EQ(gun->state(), Gun::kReloading);
    engine.input().QueueKeyDown("left shift");
    Step(1);
    EXPECT_FLOAT_EQ(rig.fps->breathTarget(), 0);
    EXPECT_GT(rig.motor->boostMult, 1.3f);
    engine.input().QueueKeyUp("left shift");
    Step(1);
    EXPECT_FLOAT_EQ(rig.fps->breathTarget(), 1);
    press("q");
    EXPECT_EQ(Name(h.CurrentGun), "M 107") << "the first press switches";
    press("q");
    EXPECT_EQ(Name(h.CurrentGun), "MK 11");
}
