// The muzzle flash: it shows for a moment after each shot the gun fires, and not for a refused one.
#include "WeaponsFixture.h"

#include "weapons/MuzzleFlash.h"

#include "platform/Random.h"

using namespace game::weapons;
using namespace platform;

// Hangs a one-piece flash under a gun and checks its visibility around accepted and refused shots.
// Flash() links the new component to the gun, and the test then only calls Shoot() on the gun and
// steps the engine, so the flash has to notice each shot by itself.
struct MuzzleFlashTest : weapons_test::WeaponsTest {
    Rig rig = MakeRig();
    MeshRenderer* star = nullptr;

    MuzzleFlash& Flash(Gun& gun) {
        Engine::BuildScope scope(engine);
        GameObject& o = gun.gameObject().AddChild("Flash");
        GameObject& part = o.AddChild("Star");
        star = part.AddComponent<MeshRenderer>();
        star->mesh = Mesh::Box({0.1f, 0.1f, 0.1f});
        auto* flash = o.AddComponent<MuzzleFlash>();
        flash->gun = &gun;
        return *flash;
    }
};

TEST_F(MuzzleFlashTest, each_shot_lights_it_for_a_moment_and_a_refused_shot_does_not) {
    Gun& gun = MakeGun(rig, "AK 47", [](Gun& g) {
        g.SemiAuto = true;
        g.FireRate = 0.25f;
    });
    MuzzleFlash& flash = Flash(gun);
    StepSeconds(0.5);
    EXPECT_FALSE(star->visible) << "dark until the first shot";
    Random untouched = engine.random();
    // Each pass lasts a little over 0.3 seconds. The second Shoot() comes about 0.12 after the
    // first, inside the 0.25 fire rate, and the closing 0.2 carries the gun past it, so the next
    // pass starts with an accepted shot.
    for (int shot = 0; shot < 2; ++shot) {
        SCOPED_TRACE(shot);
        gun.Shoot();
        Step();
        EXPECT_TRUE(flash.lit());
        EXPECT_TRUE(star->visible);
        StepSeconds(0.1);
        EXPECT_FALSE(star->visible) << "gone well within a tenth of a second";
        gun.Shoot();  // inside the fire rate: refused
        Step();
        EXPECT_FALSE(star->visible);
        StepSeconds(0.2);
    }
    EXPECT_EQ(engine.random().Range(0, 1 << 30), untouched.Range(0, 1 << 30)) << "its look draws on its own";
}
