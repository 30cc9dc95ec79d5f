// The gun: fire rate, the firing cycle of bolt-action and semi-automatic guns with its timing, the
// scope, the overlay it draws and what it hands the camera controller.
#include "WeaponsFixture.h"

#include "platform/Gui.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiFactory.h"

#include <cmath>
#include <map>

using namespace game::data;
using namespace game::wildlife;
using namespace game::weapons;
using namespace platform;

namespace {

// A clip with nothing but a name, which is enough because Played counts plays by name.
AudioClipPtr Named(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    return c;
}

}  // namespace

// Each test gets a fresh player rig. Ready builds a gun on it, and Shells, Played and Bullets then
// tell from outside what the gun has done.
struct GunTest : weapons_test::WeaponsTest {
    Rig rig = MakeRig();

    /// A gun with named sounds and a shell; started and past its first fire-rate window.
    Gun& Ready(const std::function<void(Gun&)>& tune = {}, weapons_test::ClipLengths clips = {}) {
        // The gun is set up inside the builder callback, so sounds, shell and spawn point are in
        // place before its first step.
        Gun& g = MakeGun(
            rig, "MK 11",
            [&](Gun& gun) {
                gun.SoundGunFire = Named("shot");
                gun.SoundBoltStart = Named("bolt");
                gun.SoundBoltEnd = Named("bolt end");
                gun.SoundReloadStart = Named("reload");
                gun.SoundReloadEnd = Named("reload end");
                gun.Shell = {"Shell", [](GameObject&) {}};
                GameObject& port = gun.gameObject().AddChild("ShellSpawn");
                gun.ShellSpawn = &port;
                // Runs last, so a test can override anything set above. An empty function must not
                // be called, hence the check.
                if (tune) tune(gun);
            },
            clips);
        // Half a second covers the first fire-rate window; without it a test's opening shot could
        // be refused for a reason the test is not about.
        StepSeconds(0.5);
        return g;
    }
    int Shells() const {
        int n = 0;
        // Destroyed objects can still be in the engine's list, so they are left out of the count.
        for (auto& o : engine.objects())
            if (!o->destroyed() && o->name == "Shell") ++n;
        return n;
    }
    // Returns a copy, which stays valid when the next frame draws anew.
    std::vector<Gui::Command> Drawn() { return engine.gui().commands(); }
};

TEST_F(GunTest, a_shot_is_refused_until_strictly_more_than_the_fire_rate_has_passed) {
    // Binary fractions throughout, so "exactly FireRate later" is exact.
    Gun& gun = MakeGun(rig, "AK 47", [](Gun& g) {
        // A semi-automatic gun is ready again at once, so only the fire rate can refuse the shots
        // below.
        g.SemiAuto = true;
        g.FireRate = 0.25f;
    });
    // Two quarter-second frames bring the gun to 0.5 s, well past the first window of 0.25 s.
    engine.Tick(0.25);
    engine.Tick(0.25);
    gun.Shoot();
    EXPECT_EQ(Bullets(), 1);
    engine.Tick(0.125);
    gun.Shoot();
    EXPECT_EQ(Bullets(), 1) << "half the fire rate later";
    engine.Tick(0.125);
    gun.Shoot();
    EXPECT_EQ(Bullets(), 1) << "exactly the fire rate later is still too soon";
    // 1/128 s beyond the fire rate is the first moment at which the strict comparison holds.
    engine.Tick(1.0 / 128);
    gun.Shoot();
    EXPECT_EQ(Bullets(), 2);
}

TEST_F(GunTest, a_shot_does_nothing_while_the_gun_cools_down_works_the_bolt_or_reloads) {
    Gun& gun = Ready();
    // The state is forced and the shot tried with no time passing between, so the gun cannot move
    // on by itself. The fire rate has long run out, which leaves the state as the one reason to
    // refuse.
    for (int state : {Gun::kCooldown, Gun::kBolt, Gun::kReloadRequested, Gun::kReloading}) {
        SCOPED_TRACE(state);
        gun.SetState(state);
        gun.Shoot();
        EXPECT_EQ(Bullets(), 0);
        EXPECT_EQ(gun.AmmoIn, 1);
    }
    // Back to ready, so that the gun being put away is what stops the shot.
    gun.SetState(Gun::kReady);
    gun.Active = false;
    gun.Shoot();
    EXPECT_EQ(Bullets(), 0) << "a gun put away never fires";
}

TEST_F(GunTest, a_bolt_action_shot_cools_down_then_works_the_bolt_on_the_clip_timing) {
    // Cooldown 0.8 s; bolt clip 1 s: the case flies out past 0.35 of it, the bolt closes past 0.9.
    Gun& gun = Ready();
    gun.Shoot();
    EXPECT_EQ(gun.state(), Gun::kCooldown);
    EXPECT_EQ(gun.AmmoIn, 0);
    EXPECT_EQ(Played("shot"), 1);
    StepSeconds(0.75);
    EXPECT_EQ(gun.state(), Gun::kCooldown);
    // Now 0.85 s after the shot: the cooldown ended at 0.8 and the bolt clip is about 0.05 s in.
    StepSeconds(0.1);
    EXPECT_EQ(gun.state(), Gun::kBolt);
    EXPECT_EQ(gun.Clip, 29) << "the bolt takes a cartridge from the magazine";
    EXPECT_EQ(Played("bolt"), 1);
    EXPECT_EQ(Shells(), 0);
    StepSeconds(0.25);
    EXPECT_EQ(Shells(), 0) << "about 0.3 of the clip";
    StepSeconds(0.2);
    EXPECT_EQ(Shells(), 1) << "past 0.35 of the clip";
    StepSeconds(0.3);
    EXPECT_EQ(gun.state(), Gun::kBolt) << "about 0.8 of the clip";
    // The cartridge left the magazine as the bolt opened but reaches the chamber only as it
    // closes, so for most of the bolt clip neither count includes it.
    EXPECT_EQ(gun.AmmoIn, 0);
    // About 0.95 of the clip, past the point at which the bolt closes: the chamber is filled and
    // the gun is ready again.
    StepSeconds(0.15);
    EXPECT_EQ(gun.state(), Gun::kReady);
    EXPECT_EQ(gun.AmmoIn, 1);
    EXPECT_EQ(Played("bolt end"), 1);
    EXPECT_EQ(Shells(), 1) << "one case per bolt cycle";
}

/// Holds the trigger every frame for `seconds`; returns the shots fired.
static int HoldTrigger(GunTest& t, Gun& gun, double seconds) {
    // Shots are counted by their sound, so sounds must be on. The trigger is pulled before each
    // step, and the gun itself refuses the pulls that come too early.
    int before = t.Played("shot");
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        gun.Shoot();
        t.Step(1);
    }
    return t.Played("shot") - before;
}

TEST_F(GunTest, a_bolt_action_gun_fires_its_chamber_and_magazine_then_a_magazine_per_reload) {
    Gun& gun = Ready(
        [](Gun& g) {
            // A small magazine and short clips let several reloads fit into a brief test.
            g.Clip = g.ClipSize = 3;
            g.CooldownTime = 0.05f;
        },
        {0.2f, 0.4f, 0.3f});
    // The trigger is held one frame at a time so that counting stops on the very frame the reload
    // begins. The limit of 50 ends the loop for a gun that keeps firing without reloading.
    int first = 0;
    while (Played("reload") == 0 && first < 50) first += HoldTrigger(*this, gun, 1.0 / 60);
    EXPECT_EQ(first, 4) << "chamber plus three";
    int second = 0;
    while (Played("reload") < 2 && second < 50) second += HoldTrigger(*this, gun, 1.0 / 60);
    EXPECT_EQ(second, 3);
    // Three bolts follow the first three shots, and the fourth shot finds the magazine empty and
    // leads to a reload. One bolt chambers a round after it, and two more follow shots five and
    // six: 3 + 1 + 2 = 6. Counting stops as the second reload starts, before its own bolt.
    EXPECT_EQ(Played("bolt"), 6) << "after each shot but the last of a magazine, and once after each reload";
}

TEST_F(GunTest, the_last_cartridge_worked_into_the_chamber_sends_the_next_shot_straight_to_reloading) {
    // One round in the magazine and one in the chamber, so the bolt after the first shot empties
    // the magazine.
    Gun& gun = Ready([](Gun& g) { g.Clip = 1; });
    gun.Shoot();
    StepSeconds(0.85);
    ASSERT_EQ(gun.state(), Gun::kBolt);
    EXPECT_EQ(gun.Clip, 0);
    StepSeconds(1.0);
    ASSERT_EQ(gun.state(), Gun::kReady);
    gun.Shoot();
    // With nothing left to work into the chamber there is no bolt cycle to wait for, so the gun
    // asks for the reload at once; the next step starts it.
    EXPECT_EQ(gun.state(), Gun::kReloadRequested) << "no cooldown";
    Step(1);
    EXPECT_EQ(gun.state(), Gun::kReloading);
    EXPECT_EQ(Played("reload"), 1);
    StepSeconds(1.55);
    EXPECT_EQ(gun.state(), Gun::kReloading) << "about 0.78 of the 2 s clip";
    // About 0.83 of the reload clip. The reload has taken effect between this check and the one
    // before, ahead of the clip's end.
    StepSeconds(0.1);
    EXPECT_EQ(Played("reload end"), 1);
    EXPECT_EQ(gun.state(), Gun::kBolt) << "the chamber is empty: the bolt is worked at once";
    // The magazine was filled to 30 and the bolt took one from it straight away.
    EXPECT_EQ(gun.Clip, 29);
}

TEST_F(GunTest, a_semi_automatic_gun_keeps_its_chamber_full_and_fires_again_right_after_reloading) {
    Gun& gun = Ready(
        [](Gun& g) {
            g.SemiAuto = true;
            g.Clip = g.ClipSize = 2;
        },
        {0.2f, 0.5f, 0.3f});
    gun.Shoot();
    EXPECT_EQ(gun.state(), Gun::kReady);
    // The shot empties the chamber and a cartridge from the magazine refills it in the same call,
    // which is why the magazine and not the chamber goes down.
    EXPECT_EQ(gun.AmmoIn, 1);
    EXPECT_EQ(gun.Clip, 1);
    EXPECT_EQ(Shells(), 1) << "the case flies out with the shot";
    StepSeconds(0.25);
    gun.Shoot();
    EXPECT_EQ(gun.Clip, 0);
    // The second shot moves the last cartridge into the chamber, and an empty magazine asks for a
    // reload by itself although one round is still chambered.
    EXPECT_EQ(gun.state(), Gun::kReloadRequested);
    StepSeconds(0.5);
    EXPECT_EQ(gun.state(), Gun::kReady);
    EXPECT_EQ(gun.Clip, 2);
    gun.Shoot();
    // The round chambered before the reload can be fired at once, so the third shot needs no bolt.
    EXPECT_EQ(Played("shot"), 3) << "no bolt to work after the reload";
    EXPECT_EQ(Played("bolt"), 0);
}

TEST_F(GunTest, reload_is_taken_only_when_ready_with_room_and_keeps_the_rounds_in_the_gun) {
    Gun& gun = Ready([](Gun& g) { g.SemiAuto = true; }, {0.2f, 0.5f, 0.3f});
    gun.Reload();
    // A full magazine of 30 leaves no room, so the request changes nothing.
    EXPECT_EQ(gun.state(), Gun::kReady) << "a full gun has nothing to top up";
    gun.Shoot();
    // One shot makes room for one cartridge. The refusal that follows is thus due to the cooldown
    // and not to a full magazine.
    ASSERT_EQ(gun.Clip, 29);
    gun.SetState(Gun::kCooldown);
    gun.Reload();
    EXPECT_EQ(gun.state(), Gun::kCooldown);
    gun.SetState(Gun::kReady);
    gun.Reload();
    EXPECT_EQ(gun.Clip, 29) << "the magazine stays in the gun while it reloads";
    EXPECT_EQ(gun.AmmoIn, 1);
    EXPECT_EQ(gun.state(), Gun::kReloadRequested);
    StepSeconds(0.5);
    // The reload adds the single missing round: 29 + 1 = 30.
    EXPECT_EQ(gun.Clip, 30);
    EXPECT_EQ(gun.AmmoIn, 1);
    EXPECT_EQ(Played("bolt"), 0) << "the chamber was never emptied";
}

TEST_F(GunTest, a_limited_reserve_tops_up_what_it_can_and_an_empty_one_never_fires) {
    Gun& gun = Ready(
        [](Gun& g) {
            g.InfinityAmmo = false;
            g.AmmoPack = 40;
            g.Clip = 5;
        },
        {0.2f, 0.3f, 0.3f});
    gun.Reload();
    StepSeconds(0.8);
    EXPECT_EQ(gun.Clip, 30);
    EXPECT_EQ(gun.AmmoIn, 1);
    // The magazine lacked 30 - 5 = 25 rounds, and the reserve pays for exactly those: 40 - 25 =
    // 15.
    EXPECT_EQ(gun.AmmoPack, 15);
    gun.Clip = 0;
    gun.Reload();
    StepSeconds(0.8);
    // There is room for 30 but only 15 are left, so the magazine gets those and the reserve ends
    // at 0, not below.
    EXPECT_EQ(gun.Clip, 15);
    EXPECT_EQ(gun.AmmoPack, 0);
    gun.Clip = 3;
    gun.Reload();
    // There is room for 27 rounds, yet with an empty reserve the request is turned down and the
    // gun stays ready with its three.
    EXPECT_EQ(gun.state(), Gun::kReady) << "nothing left to top up from";
    gun.Clip = 0;
    gun.AmmoIn = 0;
    // A whole second passes so that an automatic reload would have time to show itself. None does,
    // and the gun stays empty.
    StepSeconds(1);
    EXPECT_EQ(gun.Clip, 0);
    EXPECT_EQ(gun.AmmoIn, 0);
    gun.Shoot();
    EXPECT_EQ(Bullets(), 0);
}

TEST_F(GunTest, a_missing_reload_clip_cancels_the_reload) {
    Gun& gun = Ready([](Gun& g) {
        g.ReloadPose = "NoSuchClip";
        g.Clip = 0;
    });
    gun.Reload();
    // The request is accepted first; the clip is looked for on the next step, and without one the
    // gun returns to ready instead of waiting in a reload that could not finish.
    Step(1);
    EXPECT_EQ(gun.state(), Gun::kReady);
    EXPECT_EQ(gun.Clip, 0);
    gun.Reload();
    EXPECT_EQ(gun.state(), Gun::kReloadRequested) << "the empty magazine may ask again";
    EXPECT_EQ(Played("reload"), 0);
}

TEST_F(GunTest, each_pellet_draws_its_own_scatter_around_the_aim_corrected_view_direction) {
    Gun& gun = Ready([](Gun& g) {
        g.SemiAuto = true;
        g.BulletNum = 6;
        g.Spread = 20;
    });
    // Aim offset and spread are both in thousandths of the forward distance, so 5 shifts the
    // centre of the scatter by 0.005 to the right.
    gun.OffsetAdjust({5, 0});
    gun.Shoot();
    auto bullets = engine.FindObjectsOfType<AS_Bullet>();
    ASSERT_EQ(bullets.size(), 6u);
    std::vector<float> xs;
    for (auto* b : bullets) {
        Vec3 d = b->transform().forward();
        // Dividing by z undoes the scaling of the direction to unit length and gives back the
        // sideways and upward offsets.
        float x = d.x / d.z, y = d.y / d.z;
        EXPECT_GE(x, 0.005f - 0.020f - 1e-4f);
        // The upper end is 0.019 and not 0.020: the scatter runs from -20 up to but not including
        // 20 thousandths.
        EXPECT_LE(x, 0.005f + 0.019f + 1e-4f);
        EXPECT_GE(y, -0.020f - 1e-4f);
        EXPECT_LE(y, 0.019f + 1e-4f);
        EXPECT_NEAR(glm::length(b->transform().position() - rig.view->transform().position()), 0, 1e-3f)
            << "from the centre of the view";
        xs.push_back(x);
    }
    std::sort(xs.begin(), xs.end());
    // Six pellets sharing a single draw would all have the same x; a gap of more than 0.002 rules
    // that out.
    EXPECT_GT(xs.back() - xs.front(), 0.002f) << "not one draw for all";
}

TEST_F(GunTest, the_gun_hands_the_controller_its_kick_sensitivity_and_scope_noise) {
    Gun& gun = Ready([](Gun& g) { g.MouseSensitive = 0.9f; });
    gun.Shoot();
    // The kick reaches the controller within the shot itself, whereas sensitivity and noise are
    // handed over on the next step.
    EXPECT_FLOAT_EQ(rig.fps->stun(), 10);
    Step(1);
    EXPECT_FLOAT_EQ(rig.fps->sensitivityXMult, 0.9f);
    EXPECT_FALSE(rig.fps->Noise);
    gun.Zoom();
    Step(1);
    // The gun's own MouseSensitive counts only outside the scope. Zoomed in, both axes turn at
    // half rate.
    EXPECT_FLOAT_EQ(rig.fps->sensitivityXMult, 0.5f);
    EXPECT_FLOAT_EQ(rig.fps->sensitivityYMult, 0.5f);
    EXPECT_TRUE(rig.fps->Noise);
    StepSeconds(0.8);  // cooldown over: the bolt is worked in the scope
    EXPECT_EQ(gun.state(), Gun::kBolt);
    EXPECT_GT(rig.fps->rollOffset().z, 15) << "the bolt's roll impulse";
}

TEST_F(GunTest, the_gun_sound_slows_with_the_time_scale_but_never_below_half_pitch) {
    Gun& gun = Ready();
    auto* source = gun.gameObject().GetComponent<AudioSource>();
    // The pitch is the larger of the time scale and 0.5: scale 0.2 is held at 0.5, while 0.8 and 1
    // pass unchanged.
    for (auto [scale, pitch] : {std::pair{0.2, 0.5f}, std::pair{0.8, 0.8f}, std::pair{1.0, 1.0f}}) {
        engine.time().timeScale = scale;
        Step(1);
        EXPECT_FLOAT_EQ(source->pitch, pitch) << "time scale " << scale;
    }
}

TEST_F(GunTest, shots_play_only_while_sounds_are_on) {
    engine.prefs().SetString(keys::kSounds, "False");
    Gun& gun = Ready([](Gun& g) { g.SemiAuto = true; });
    gun.Shoot();
    EXPECT_EQ(Played("shot"), 0);
    // Muting silences the shot but does not stop it: the bullet still flies.
    EXPECT_EQ(Bullets(), 1);
}

// ------------------------------------------------------------------------------------ scope

TEST_F(GunTest, the_scope_comes_up_when_the_zoom_clip_has_played_even_if_lowered_meanwhile) {
    Image* scope =
        &ui::MakeImage(ui::MakeCanvas(engine, "C").gameObject(), "zoomScope", {0.5f, 0.5f}, {0, 0}, {10, 10});
    Gun& gun = Ready([scope](Gun& g) { g.zoomScope = scope; });
    Step(1);
    EXPECT_FLOAT_EQ(scope->fadeAlpha(), 0) << "hidden at start";
    gun.Zoom();
    EXPECT_TRUE(gun.Zooming);
    StepSeconds(0.1);
    // Lowers the scope again while the zoom clip is still playing, which is the case under test:
    // the wait already begun must run to its end.
    gun.Zoom();
    EXPECT_FALSE(gun.Zooming);
    EXPECT_FALSE(gun.scopeUp());
    StepSeconds(0.3);
    EXPECT_TRUE(gun.scopeUp()) << "the wait does not look at Zooming again";
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(scope->fadeAlpha(), 1);
    // The scope counts as up and its image has faded in, yet the reticle picture also asks for
    // Zooming, which is now false.
    for (auto& cmd : Drawn()) EXPECT_NE(cmd.texture, gun.CrosshairZoom) << "no scope picture while not zoomed";
}

TEST_F(GunTest, stepping_the_zoom_past_either_end_lowers_the_scope) {
    Gun& gun = Ready();
    // The zoom is already at its first step, so a step down passes the lower end and leaves the
    // gun unzoomed.
    gun.ZoomDelta(-1);
    EXPECT_FALSE(gun.Zooming);
    gun.ZoomDelta(1);
    EXPECT_TRUE(gun.Zooming);
    EXPECT_EQ(gun.IndexZoom, 1);
    gun.ZoomDelta(1);
    EXPECT_EQ(gun.IndexZoom, 2);
    gun.ZoomDelta(1);
    EXPECT_FALSE(gun.Zooming) << "past the last of three steps";
    // Stepping past the top lowers the scope but keeps the last step, unlike ZoomToggle below,
    // which goes back to 0.
    EXPECT_EQ(gun.IndexZoom, 2);
    gun.IndexZoom = 0;
    gun.ZoomToggle();
    gun.ZoomToggle();
    EXPECT_EQ(gun.IndexZoom, 2);
    EXPECT_TRUE(gun.Zooming);
    gun.ZoomToggle();
    EXPECT_FALSE(gun.Zooming);
    EXPECT_EQ(gun.IndexZoom, 0);
}

// One combination of gun kind and hunt state. The flags are applied to the same gun in turn, so
// the order of the cases does not matter.
struct OverlayCase {
    const char* name;
    bool semiAuto;
    bool zoomed;
    bool over;
    bool paused;
    bool cameraOn;
    const char* drawn;  ///< "crosshair", "scope" or ""
};

TEST_F(GunTest, the_overlay_shows_the_crosshair_or_the_scope_picture_while_the_hunt_runs) {
    const OverlayCase cases[] = {
        {"crosshair while not zoomed", false, false, false, false, true, "crosshair"},
        {"scope picture once the scope is up", false, true, false, false, true, "scope"},
        {"nothing after the hunt", false, false, true, false, true, ""},
        {"nothing while paused", false, true, false, true, true, ""},
        {"nothing with the view camera off", false, false, false, false, false, ""},
        {"a semi-automatic gun has no scope picture", true, true, false, false, true, ""},
        {"a semi-automatic gun has a crosshair", true, false, false, false, true, "crosshair"},
    };
    weapons_test::RecordedHunt& hunt = Recorded("rifle");
    auto cross = Texture::Solid("cross", Color::White(), 32, 32);
    auto reticle = Texture::Solid("reticle", Color::White(), 64, 64);
    Gun& gun = Ready([&](Gun& g) {
        g.CrosshairImg = cross;
        g.CrosshairZoom = reticle;
    });
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        gun.SemiAuto = tc.semiAuto;
        // Zoom switches between raised and lowered, so it is called only when the gun is not yet
        // as the case wants it.
        if (tc.zoomed != gun.Zooming) gun.Zoom();
        // Gives the zoom clip time to finish, because the scope picture appears only once the
        // scope is up.
        StepSeconds(0.5);
        HuntBook::isOver = tc.over;
        hunt.paused = tc.paused;
        rig.view->SetEnabled(tc.cameraOn);
        Step(1);
        // Held in a variable because cmd points into it; a pointer into a temporary list would
        // dangle after the loop.
        auto drawn = Drawn();
        const Gui::Command* cmd = nullptr;
        for (auto& d : drawn)
            if (d.texture == cross || d.texture == reticle) cmd = &d;
        std::string what = !cmd ? "" : cmd->texture == cross ? "crosshair" : cmd->texture == reticle ? "scope" : "?";
        EXPECT_EQ(what, tc.drawn);
        if (what == "crosshair") {
            // The 32 x 32 picture is centred on a screen of 1280 x 720, so its corner is at 624,
            // 344.
            EXPECT_EQ(cmd->rect, (Rect{640 - 16, 360 - 16, 32, 32}));
            EXPECT_FLOAT_EQ(cmd->color.a, 0.8f);
        } else if (what == "scope") {
            // 0.8 x 720 = 576, and half of that, 288, is taken off the centre on both axes: the
            // corner is at 352, 72.
            EXPECT_EQ(cmd->rect, (Rect{640 - 288, 360 - 288, 576, 576})) << "a square of 0.8 x the height";
        }
        // isOver is static and would outlive this test, so it is put back along with the pause
        // flag and the camera.
        HuntBook::isOver = false;
        hunt.paused = false;
        rig.view->SetEnabled(true);
    }
}

TEST_F(GunTest, the_crosshair_stays_off_the_panels_of_a_frozen_hunt) {
    auto cross = Texture::Solid("cross", Color::White(), 32, 32);
    Gun& gun = Ready([&](Gun& g) { g.CrosshairImg = cross; });
    (void)gun;
    // Counts the crosshairs of the latest frame, so a picture drawn twice would fail as well as a
    // missing one.
    auto crosshairs = [&] {
        int n = 0;
        for (auto& d : Drawn()) n += d.texture == cross ? 1 : 0;
        return n;
    };
    Step(1);
    EXPECT_EQ(crosshairs(), 1);
    engine.time().timeScale = 0;  // the first run's tutorial panels hold the hunt
    // A step at time scale 0 still draws a frame, so the overlay has to notice the standstill
    // itself.
    Step(1);
    EXPECT_EQ(crosshairs(), 0);
    engine.time().timeScale = 1;
    Step(1);
    EXPECT_EQ(crosshairs(), 1);
}

TEST_F(GunTest, the_gun_view_is_off_while_zoomed) {
    Gun& gun = Ready();
    Step(1);
    EXPECT_TRUE(rig.gunView->enabled());
    gun.Zoom();
    Step(1);
    // The separate gun camera goes off on the step after the zoom begins, without waiting for the
    // scope to come up.
    EXPECT_FALSE(rig.gunView->enabled());
    gun.Zoom();
    Step(1);
    EXPECT_TRUE(rig.gunView->enabled());
}

TEST_F(GunTest, an_equipped_gun_rises_into_place_and_gives_the_view_its_field_of_view_back) {
    Gun& gun = Ready();
    Vec3 rest = gun.restPosition();
    // The view is narrowed as if by a scope while the gun remembers 40; putting the gun away has
    // to bring the 40 back.
    rig.view->fieldOfView = 15;
    gun.fovTemp = 40;
    gun.SetActive(false);
    EXPECT_FALSE(gun.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(rig.view->fieldOfView, 40);
    gun.SetActive(true);
    // An equipped gun starts one unit below its rest position and rises from there, so a quarter
    // second later it must be under way but not yet near its place.
    EXPECT_NEAR(gun.transform().localPosition.value().y, rest.y - 1, 1e-5f) << "lowered";
    StepSeconds(0.25);
    float midway = gun.transform().localPosition.value().y;
    EXPECT_GT(midway, rest.y - 1);
    EXPECT_LT(midway, rest.y - 0.2f);
    StepSeconds(3);
    // Standing still the sway holds it 0.3 x its 0.05 amplitude above the rest position.
    EXPECT_NEAR(gun.transform().localPosition.value().y, rest.y + 0.015f, 0.002f);
}

// ------------------------------------------------------------------------------------ zero and holdover

TEST_F(GunTest, a_zeroed_rifle_meets_its_sight_line_at_the_zero_and_its_scope_marks_where_it_strikes_further_out) {
    Recorded("rifle");
    const float ranges[] = {100, 200, 300, 400};
    for (float r : ranges) MakeWall("Board" + std::to_string(int(r)), "Untagged", {0, 1.7f, r + 0.05f}, {20, 20, 0.1f});
    auto mark = Texture::Solid("mark", Color::Black(), 20, 4);
    auto reticle = Texture::Solid("reticle", Color::White(), 64, 64);
    Gun& gun = Ready([&](Gun& g) {
        g.MuzzleVelocity = 790;
        g.ZeroRange = 100;
        g.CrosshairZoom = reticle;
        g.HoldoverMark = mark;
        g.HoldoverRanges = {ranges, ranges + 4};
        // The bullet does not end on a strike, so a single shot passes through all four boards and
        // leaves a mark on each.
        auto b = weapons_test::TestBullet(10, false, true);
        auto build = b.build;
        b.build = [build](GameObject& root) {
            build(root);
            root.GetComponent<AS_Bullet>()->ParticleHit = {"Strike", [](GameObject&) {}};
        };
        g.Bullets = b;
    });
    // Positive means that the bullet leaves slightly above the sight line, which makes up for its
    // fall over the first 100 m.
    EXPECT_GT(gun.ZeroElevation(), 0);
    StepSeconds(5);  // the view's bob settles, so the eye that shoots is the eye that looks after
    const float eye = rig.view->transform().position().y;
    gun.Shoot();
    StepSeconds(1);
    std::map<int, Vec3> struck;
    for (auto& o : engine.objects())
        if (!o->destroyed() && o->name == "Strike")
            struck[int(std::lround(o->transform().position().z))] = o->transform().position();
    // The marks are keyed by their distance rounded to whole metres, so a tiny error in z still
    // finds the right board.
    ASSERT_EQ(struck.size(), 4u) << "one strike on each board";
    EXPECT_NEAR(struck[100].y, eye, 0.01f) << "on the sight line at the zero";
    for (float r : {200.0f, 300.0f, 400.0f}) {
        SCOPED_TRACE(r);
        EXPECT_NEAR(eye - struck[int(r)].y, gun.HoldUnder(r), 0.01f);
        // The miss below the sight line grows faster than the distance. Leaving drag aside it is g
        // * r * (r - 100) / (2 * 790²), or about 0.16 m at 200, 0.47 m at 300 and 0.94 m at 400.
        EXPECT_GT(gun.HoldUnder(r), gun.HoldUnder(r - 100));
    }

    // Through the scope at full magnification each mark lies on the screen where that strike shows.
    rig.view->fieldOfView = 5.2f;
    gun.Zoom();
    StepSeconds(0.5);
    std::vector<Rect> marks;
    for (auto& d : Drawn())
        if (d.texture == mark) marks.push_back(d.rect);
    // The bullet meets the sight line at 100 m, so a mark there would only cover the centre of the
    // reticle.
    ASSERT_EQ(marks.size(), 3u) << "none at the zero itself";
    for (size_t i = 0; i < marks.size(); ++i) {
        // The first mark belongs to the second range, 200 m, because the zero range has none;
        // hence the shift by one.
        float r = ranges[i + 1];
        SCOPED_TRACE(r);
        Vec3 screen = rig.view->WorldToScreenPoint(struck[int(r)]);
        // WorldToScreenPoint counts y from the bottom of the screen, so it is turned over before
        // the comparison.
        float fromTop = float(engine.screen().height) - screen.y;  // the GUI counts from the top
        EXPECT_NEAR(marks[i].center().y, fromTop, 1.0f);
        EXPECT_NEAR(marks[i].center().x, screen.x, 1.0f);
    }
}

TEST_F(GunTest, a_gun_without_a_muzzle_speed_fires_along_the_sight_line_and_marks_nothing) {
    Recorded("rifle");
    auto mark = Texture::Solid("mark", Color::Black(), 20, 4);
    Gun& gun = Ready([&](Gun& g) {
        g.ZeroRange = 100;
        g.CrosshairZoom = Texture::Solid("reticle", Color::White(), 64, 64);
        g.HoldoverMark = mark;
        g.HoldoverRanges = {200, 300};
    });
    // A zero range alone is not enough: without a muzzle speed no curve can be worked out, so the
    // elevation stays at 0.
    EXPECT_EQ(gun.ZeroElevation(), 0);
    gun.Zoom();
    StepSeconds(0.5);
    // The scope is up with its reticle and two ranges are set, so the missing speed is what keeps
    // the marks away.
    for (auto& d : Drawn()) EXPECT_NE(d.texture, mark);
}

TEST_F(GunTest, sighted_where_it_leads_a_far_target_in_a_crosswind_the_bullet_strikes_it) {
    weapons_test::RecordedHunt& hunt = Recorded("rifle");
    hunt.air = {90, 6};
    Gun& gun = Ready([&](Gun& g) {
        g.MuzzleVelocity = 790;
        g.ZeroRange = 100;
        auto b = weapons_test::TestBullet(10, true, true);
        auto build = b.build;
        b.build = [build](GameObject& root) {
            build(root);
            root.GetComponent<AS_Bullet>()->ParticleHit = {"Strike", [](GameObject&) {}};
        };
        g.Bullets = b;
    });
    StepSeconds(5);
    // The view's parent is turned, not the camera itself, so the eye is carried along as it is
    // when a player looks around.
    Transform& look = *rig.view->transform().parent();
    Vec3 eye = rig.view->transform().position();
    const Vec3 target = eye + Vec3{3, -4, 300};  // down the slope, a little to the right
    MakeWall("Board", "Untagged", {target.x, target.y, target.z + 0.05f}, {20, 20, 0.1f});
    Vec3 sight = gun.SightFor(eye, target, hunt.air.Velocity());
    // Over 300 m the bullet falls about 0.71 m, and the 100 m zero already makes up about 0.24 m
    // of it, so roughly 0.47 m of holdover remains.
    EXPECT_GT(sight.y - target.y, 0.3f) << "held over";
    // The wind blows toward +x and carries the bullet that way, so the sight must lie on the -x
    // side of the target.
    EXPECT_LT(sight.x - target.x, -0.3f) << "held into the wind";
    // Eye and sight point depend on each other, so the aim is worked out again after each turn;
    // two rounds bring the remaining error within the 3 cm allowed below.
    for (int i = 0; i < 2; ++i) {  // turning the look moves the eye a little: aim again from there
        look.SetRotation(LookRotation(sight - eye));
        Step(1);
        eye = rig.view->transform().position();
        sight = gun.SightFor(eye, target, hunt.air.Velocity());
    }
    look.SetRotation(LookRotation(sight - eye));
    Step(1);
    gun.Shoot();
    StepSeconds(1);
    GameObject* strike = engine.Find("Strike");
    ASSERT_NE(strike, nullptr);
    EXPECT_NEAR(strike->transform().position().x, target.x, 0.03f);
    EXPECT_NEAR(strike->transform().position().y, target.y, 0.03f);
}
