// The hunter of the hunt scene as the scene builds it, driven through real touches on its on-screen
// controls: fire, scope, zoom slider and gun switch.
#include "HuntedWeaponsFixture.h"

#include "bulletcam/AP_BulletFollowPreset.h"
#include "bulletcam/AS_ActionCamera.h"
#include "content/hunt/HudArt.h"
#include "content/hunt/PlayerRig.h"
#include "data/GunKind.h"
#include "hunt/AmmoCounter.h"
#include "player/FPSInputControllerMobile.h"
#include "player/HoldButton.h"
#include "player/MouseLooking.h"
#include "player/ScopeSway.h"
#include "weapons/Gun.h"
#include "wildlife/Animal.h"
#include "wildlife/HuntBook.h"

#include "platform/Gui.h"
#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

#include <regex>

using namespace game::data;
using namespace game::wildlife;
using namespace game::weapons;
using namespace game::bulletcam;
using namespace game::player;
using namespace game::hunt;
using namespace platform;

// Build lays down the stored state and then the scene: a hunt, owned guns, four start points, the
// rig and its controls. Tests let it settle, find controls by name and touch them at their real
// screen positions, then read the gun, the camera or the recorded sounds. The pointers are null
// until Build has run and belong to objects of the engine, so they must not be used once those are
// destroyed.
struct RigTest : weapons_test::HuntedWeaponsTest {
    GameObject* player = nullptr;
    FPSInputControllerMobile* touch = nullptr;
    GunHanddle* holder = nullptr;
    Slider* zoom = nullptr;
    content::hunt::HudArt art;
    std::vector<GameObject*> points;

    /// A hunt of `series` owning `owned`, with `current` stored as its gun, and the rig as the scene
    /// builds it: the player at one of four start points, the controls under the HUD's controls root.
    void Build(const std::string& series, const std::vector<std::string>& owned, const std::string& current) {
        Hunt(series);
        // Purchases and the current gun go into the preferences before the rig exists, since the
        // rig takes its guns from there. The key for the current gun depends on the series.
        for (auto& n : owned) engine.prefs().SetString(keys::GunStatusKey(n), values::kPurchased);
        engine.prefs().SetString(series == "rifle" ? keys::kCurrentRifle : keys::kCurrentShotgun, current);
        Engine::BuildScope scope(engine);
        std::vector<Transform*> spots;
        for (int i = 0; i < 4; ++i) {
            GameObject& p = engine.CreateObject("Spot" + std::to_string(i));
            // Position and heading both differ per spot, so a player found at a spot can be
            // checked for its direction too: spot 2 is at x = 20, turned 60 degrees.
            p.transform().localPosition = {10.0f * i, 3, -5};
            p.transform().localRotation = Euler(0, 30.0f * i, 0);
            points.push_back(&p);
            spots.push_back(&p.transform());
        }
        player = &content::hunt::BuildPlayerRig(engine, spots);
        // The controls root fills its parent, so controls anchored to its right edge sit at the
        // edge of the screen.
        ui::RectOf(*controls).Stretch();
        zoom = &ui::MakeSlider(*c->CanvasObj, "zoomSlide", {1, 0.5f}, {-60, 0}, {40, 300}, 0, 1, 0);
        zoom->vertical = true;
        // The slider starts hidden, as it belongs to the raised scope; tests of its layout switch
        // it on themselves.
        zoom->gameObject().SetActive(false);
        content::hunt::BuildPlayerControls(engine, *controls, *zoom, art);
        touch = player->GetComponent<FPSInputControllerMobile>();
        holder = player->GetComponent<GunHanddle>();
    }
    // Half a second for the rig to start and the gun to be equipped; the helpers that read
    // CurrentGun need this first.
    void Settle() { StepSeconds(0.5); }
    /// A deer `metres` beside the equipped gun, with ears and no legs, to hear its shots.
    Animal& Listener(float metres) {
        Engine::BuildScope scope(engine);
        GameObject& o = engine.CreateObject("Listener");
        // The sign of `metres` picks the side of the gun, so two listeners can stand at different
        // distances without sharing a place. A gun must be equipped already.
        o.transform().localPosition = holder->CurrentGun->transform().position() + Vec3{metres, 0, 0};
        return *o.AddComponent<Animal>();
    }
    /// The scene's bullet camera; every kill completes the level, so it films each.
    void AddBulletCamera() {
        Engine::BuildScope scope(engine);
        GameObject& obj = engine.CreateObject("ActionCamera");
        auto* action = obj.AddComponent<AS_ActionCamera>();
        action->view = obj.AddComponent<Camera>();
        action->Presets = {obj.AddComponent<AP_BulletFollowPreset>()};
        action->finishesHunt = [](const GameObject&) { return true; };
    }
    /// An animal 100 m out whose body is on the line of fire; one assault-gun strike kills it.
    void TargetAhead() {
        Transform& eye = Camera::main(engine)->transform();
        // The place follows from where the camera looks at this moment, so turning the view
        // afterwards would take the animal off the line of fire.
        MakeTarget(eye.position() + eye.forward() * 100.0f - Vec3{0, 1, 0}, 40);
    }

    Vec2 Centre(const std::string& name) {
        // A missing control is reported and yields the point 0, 0 instead of a null access. EXPECT
        // is used because ASSERT works only in functions that return void.
        GameObject* o = engine.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<RectTransform>()->ScreenRect().center() : Vec2{0, 0};
    }
    /// A finger on the control named `name` for one frame.
    void Tap(const std::string& name, int finger = 5) {
        // The position is taken once, before the press, because the press may hide the control, as
        // raising the scope does with the switch button. Finger 5 is kept apart from the ids the
        // tests hold down themselves, so a tap can happen during a hold.
        Vec2 at = Centre(name);
        engine.input().QueueTouchDown(finger, at);
        Step(1);
        engine.input().QueueTouchUp(finger, at);
        Step(1);
    }
    bool Visible(const std::string& name) {
        // An object that doesn't exist counts as not visible, and so does one whose parent is
        // switched off.
        GameObject* o = engine.FindIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    float Fov() const { return holder->FPScamera->fieldOfView; }
    std::string Equipped() const { return holder->CurrentGun ? holder->CurrentGun->gameObject().name : "<none>"; }
};

TEST_F(RigTest, the_rig_carries_every_gun_kind_and_the_documents_hand_out_only_those) {
    Build("rifle", {"MK 11"}, "MK 11");
    const auto& kinds = game::data::GunKinds();
    // The holder's guns and the table of kinds run in the same order, and the loop indexes both,
    // so unequal lengths have to stop the test here.
    ASSERT_EQ(holder->Guns.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        Gun* gun = holder->Guns[i].get();
        ASSERT_TRUE(gun);
        EXPECT_EQ(gun->gameObject().name, kinds[i].name);
        // SemiAuto is the reverse of the kind's rifle flag: rifles have it off, the guns of the
        // shotgun series have it on.
        EXPECT_EQ(gun->SemiAuto, !kinds[i].rifle) << kinds[i].name;
        EXPECT_EQ(gun->ClipSize, kinds[i].rig.clipSize) << kinds[i].name;
        EXPECT_EQ(gun->MuzzleVelocity, kinds[i].rig.muzzleSpeed) << kinds[i].name;
        EXPECT_EQ(gun->ZeroRange, kinds[i].rig.zeroRange) << kinds[i].name;
        EXPECT_GT(gun->ZeroElevation(), 0) << kinds[i].name << ": zeroed past the muzzle";
    }
    const auto& rig = kinds;
    // Every gun the series documents hand out is one of the rig's, in the right series.
    for (auto [doc, rifle] :
         {std::pair{"CustomData/RifleSeries", true}, std::pair{"CustomData/ShotgunSeries", false}}) {
        auto text = engine.resources().LoadText(doc);
        ASSERT_TRUE(text) << doc;
        // The group stops at the next angle bracket, so two entries on one line give two names
        // instead of one long match.
        std::regex gun("<gun>([^<]*)</gun>");
        int found = 0;
        for (auto it = std::sregex_iterator(text->begin(), text->end(), gun); it != std::sregex_iterator(); ++it) {
            std::string name = (*it)[1];
            auto match = std::find_if(rig.begin(), rig.end(), [&](auto& g) { return g.name == name; });
            // Stops before `match` is read, since the end of the table holds no kind.
            ASSERT_NE(match, rig.end()) << name;
            EXPECT_EQ(match->rifle, rifle) << name;
            ++found;
        }
        // Without this a document in which the pattern finds nothing would pass with no gun
        // checked.
        EXPECT_GT(found, 0) << doc;
    }
}

TEST_F(RigTest, the_player_starts_on_one_of_the_stand_points_looking_along_it) {
    Build("rifle", {"MK 11"}, "MK 11");
    Settle();
    Vec3 at = player->transform().position();
    // Whichever of the four points was picked is accepted; the heading is then compared with that
    // same point.
    auto spot = std::find_if(points.begin(), points.end(),
                             [&](GameObject* p) { return Distance(p->transform().position(), at) < 1e-4f; });
    ASSERT_NE(spot, points.end());
    EXPECT_NEAR(Angle(player->transform().forward(), (*spot)->transform().forward()), 0, 1e-3f);
    // The tolerance leaves room for the camera standing 0.3 above its rest height when the player
    // is still.
    EXPECT_NEAR(Camera::main(engine)->transform().position().y, at.y + content::hunt::kEyeHeight, 0.35f);
}

TEST_F(RigTest, every_control_sits_in_the_right_fifth_where_touches_never_turn_the_view) {
    Build("rifle", {"M 107", "MK 11"}, "MK 11");
    Settle();
    zoom->gameObject().SetActive(true);
    for (const char* name : {"Fire", "Scope", "SwitchGun", "zoomSlide"}) {
        GameObject* o = engine.Find(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_TRUE(o->transform().IsChildOf(controls->transform())) << name << " hides with the controls";
        Rect r = o->GetComponent<RectTransform>()->ScreenRect();
        // The look area ends at 0.8 * 1280 = 1024. A control that reached left of it would let one
        // touch both press the control and turn the view.
        EXPECT_GE(r.x, MouseLooking::kLookAreaWidth * 1280) << name;
        EXPECT_LE(r.x + r.width, 1280) << name;
    }
    const char* names[] = {"Fire", "Scope", "SwitchGun", "zoomSlide", "zoomValueTxt"};
    for (const char* a : names)
        for (const char* b : names) {
            // Comparing the names takes each pair once and skips a control paired with itself:
            // Fire with Scope is tested, Scope with Fire is not.
            if (std::string(a) >= b) continue;
            Rect ra = engine.Find(a)->GetComponent<RectTransform>()->ScreenRect();
            Rect rb = engine.Find(b)->GetComponent<RectTransform>()->ScreenRect();
            // A gap along one axis is enough, and rectangles that merely share an edge count as
            // apart.
            bool apart = ra.x + ra.width <= rb.x || rb.x + rb.width <= ra.x || ra.y + ra.height <= rb.y ||
                         rb.y + rb.height <= ra.y;
            EXPECT_TRUE(apart) << a << " overlaps " << b;
        }
}

TEST_F(RigTest, a_tap_on_fire_fires_one_shot_that_the_deer_within_the_gun_s_hearing_notice) {
    Build("rifle", {"MK 11"}, "MK 11");
    Settle();
    ASSERT_EQ(Equipped(), "MK 11");
    // The range of a shot is the gun's loudness times the animal's hearing. One deer stands a
    // metre inside it and the other a metre outside on the opposite side, so a wrong factor
    // changes one of the two results.
    const float reach = FindGunKind("MK 11")->rig.hearing * KindOf(Animals::Deer).hearing;
    Animal& near = Listener(reach - 1);
    Animal& far = Listener(-reach - 1);
    Tap("Fire");
    EXPECT_EQ(Played("shot"), 1);
    EXPECT_EQ(near.alarm().cause, Cause::Shot);
    EXPECT_EQ(far.alarm().cause, Cause::None) << "the rig gives the gun its kind's hearing";
    EXPECT_FALSE(Animal::Alert) << "the shot alarms those that hear it, not the whole herd";
    // The tap has ended, so the control must not go on asking for shots.
    EXPECT_FALSE(touch->firing());
}

TEST_F(RigTest, holding_fire_shoots_at_the_guns_rate_until_the_finger_lifts) {
    Build("shotgun", {"AK 47"}, "AK 47");
    Settle();
    Vec2 at = Centre("Fire");
    engine.input().QueueTouchDown(3, at);
    StepSeconds(1.2);
    EXPECT_TRUE(touch->firing());
    int held = Played("shot");
    // 1.2 seconds hold ten gaps of 0.12. A gap is 7.2 frames at 60 fps, so shots that wait for a
    // whole frame come every 8 frames, 9 in 72; the bounds allow for one either way.
    EXPECT_GE(held, 8) << "a shot every 0.12 s";
    EXPECT_LE(held, 10);
    engine.input().QueueTouchMove(3, at - Vec2{400, 0});  // sliding off the button keeps it held
    StepSeconds(0.3);
    EXPECT_GT(Played("shot"), held);
    engine.input().QueueTouchUp(3, at - Vec2{400, 0});
    Step(1);
    // Counted after the frame that handles the lift; half a second more would show about four
    // shots if the fire were still held.
    int lifted = Played("shot");
    StepSeconds(0.5);
    EXPECT_EQ(Played("shot"), lifted);
}

TEST_F(RigTest, after_the_hunt_the_fire_control_fires_nothing_but_the_f_key_still_does) {
    Build("shotgun", {"AK 47"}, "AK 47");
    Settle();
    GamePlayController::isOver = true;
    // Called directly and not through a touch, so it is the component that must refuse, whatever
    // the button does. The f key takes another path, which the end of the hunt leaves open.
    touch->assualtShooting(true);
    StepSeconds(0.5);
    EXPECT_EQ(Played("shot"), 0);
    engine.input().QueueKeyDown("f");
    StepSeconds(0.3);
    EXPECT_GT(Played("shot"), 0);
}

TEST_F(RigTest, the_rifle_scope_zooms_to_the_sliders_field_of_view_at_fifty_degrees_a_second) {
    Build("rifle", {"MK 11"}, "MK 11");
    Settle();
    EXPECT_FLOAT_EQ(Fov(), 40);
    EXPECT_FALSE(Visible("zoomSlide"));
    Tap("Scope");
    EXPECT_TRUE(holder->CurrentGun->Zooming);
    EXPECT_TRUE(Visible("zoomSlide"));
    EXPECT_FALSE(Visible("SwitchGun"));
    zoom->SetValue(2.5f);
    EXPECT_EQ(engine.FindIncludingInactive("zoomValueTxt")->GetComponent<Text>()->text, "2.5x");
    const float scoped = FPSInputControllerMobile::ScopeFov(2.5f);
    EXPECT_FLOAT_EQ(touch->sliderFov(), scoped);
    float start = Fov();
    StepSeconds(0.25);
    // Fifty degrees a second for a quarter of a second is 12.5. One frame is worth 0.83 degrees,
    // which the tolerance of 1 covers.
    EXPECT_NEAR(Fov(), start - 12.5f, 1.0f);
    StepSeconds(0.5);
    // 2.5x narrows 40 degrees to about 16.6, a way of 23.4 that takes 0.47 seconds; 0.75 have
    // passed. The value is compared as equal because the zoom stops on its target and does not
    // merely approach it.
    EXPECT_FLOAT_EQ(Fov(), scoped);
    Tap("Scope");
    EXPECT_FALSE(Visible("zoomSlide"));
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Fov(), 40);
}

TEST(ScopeZoom, the_sliders_value_is_the_true_magnification_and_its_first_step_already_magnifies) {
    for (float m : {2.0f, 2.5f, 4.0f, 8.0f})
        EXPECT_NEAR(ScopeSway::Magnification(FPSInputControllerMobile::ScopeFov(m), FPSInputControllerMobile::kWideFov),
                    m, 1e-3f)
            << m;
    // Magnification is a ratio of tangents of half the angle and not of the angles: tan 20 is
    // 0.364, half of that is 0.182, the tangent of 10.3 degrees, so 2x gives 20.6 and not 20.
    EXPECT_NEAR(FPSInputControllerMobile::ScopeFov(2), 20.6f, 0.1f);
    EXPECT_FLOAT_EQ(FPSInputControllerMobile::ScopeFov(1), FPSInputControllerMobile::kWideFov);
}

TEST_F(RigTest, the_shotgun_scope_zooms_to_thirty_keeps_the_slider_hidden_and_readies_the_gun) {
    Build("shotgun", {"AK 47"}, "AK 47");
    Settle();
    Gun& gun = *holder->CurrentGun;
    gun.Shoot();  // a full magazine has nothing to reload
    gun.Reload();
    Step(2);
    // The gun must really be reloading at this point, or the check after the scope button would
    // prove nothing.
    ASSERT_EQ(gun.state(), Gun::kReloading);
    Tap("Scope");
    EXPECT_TRUE(gun.Zooming);
    EXPECT_FALSE(Visible("zoomSlide"));
    EXPECT_NE(gun.state(), Gun::kReloading) << "put back to ready by the scope button";
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Fov(), 30);
}

TEST_F(RigTest, the_switch_button_shows_with_two_owned_guns_and_cycles_them) {
    Build("rifle", {"M 107", "MK 11", "AK 47"}, "MK 11");
    // The third owned gun belongs to the other series, so the cycle holds two guns and the first
    // press leads to the one that isn't equipped.
    Settle();
    EXPECT_TRUE(Visible("SwitchGun"));
    EXPECT_EQ(Equipped(), "MK 11");
    Tap("SwitchGun");
    EXPECT_EQ(Equipped(), "M 107") << "the first press switches";
    EXPECT_TRUE(holder->CurrentGun->gameObject().activeSelf());
    EXPECT_FALSE(engine.FindIncludingInactive("AK 47")->activeSelf());
    Settle();
    Tap("Fire");
    EXPECT_EQ(Played("shot"), 1) << "the switched-to gun fires";
}

TEST_F(RigTest, with_one_owned_gun_there_is_no_switch_button) {
    Build("rifle", {"MK 11", "AK 47"}, "MK 11");
    Settle();
    // Two guns are owned, but one is of the shotgun series; the button counts those that this hunt
    // can use.
    EXPECT_FALSE(Visible("SwitchGun"));
}

TEST_F(RigTest, a_drag_on_the_left_of_the_screen_turns_the_rig_view) {
    Build("rifle", {"MK 11"}, "MK 11");
    Settle();
    Vec3 before = Camera::main(engine)->transform().forward();
    engine.input().QueueTouchDown(4, {300, 300});
    Step(1);
    engine.input().QueueTouchMove(4, {600, 300});
    StepSeconds(1);
    Vec3 after = Camera::main(engine)->transform().forward();
    // No sensitivity is stored, so the default 0.4 applies: 2 * 300 * 0.4 / 60 = 4 degrees,
    // measured on the camera itself.
    EXPECT_NEAR(Angle(before, after), 2 * 300 * 0.4f / 60, 0.1f);
}

TEST_F(RigTest, a_rifle_shot_throws_a_spent_case_that_falls_and_is_gone_after_five_seconds) {
    Build("rifle", {"MK 11"}, "MK 11");
    Settle();
    Tap("Fire");
    StepSeconds(1.5);  // cooldown, then the bolt past its throw point
    GameObject* shell = engine.Find("Shell");
    ASSERT_NE(shell, nullptr);
    // The Ref turns false once the object is destroyed. The raw pointer can't tell, so it must not
    // be read after the last wait.
    Ref<GameObject> alive(shell);
    Vec3 thrown = shell->transform().position();
    StepSeconds(1);
    Vec3 later = shell->transform().position();
    EXPECT_TRUE(std::isfinite(later.x) && std::isfinite(later.y) && std::isfinite(later.z));
    EXPECT_LT(later.y, thrown.y) << "it falls";
    // With the second before it, this makes five seconds since the case was found, and it was
    // thrown earlier than that.
    StepSeconds(4);
    EXPECT_FALSE(alive);
}

struct RigViewTest : RigTest, testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(RigViewTest, the_equipped_gun_rises_into_the_gun_cameras_view_and_the_crosshair_shows_unscoped) {
    auto [series, gunName] = GetParam();
    Build(series, {gunName}, gunName);
    StepSeconds(2);  // shown lowered; the sway lifts it into place
    ASSERT_EQ(Equipped(), gunName);
    GameObject& gun = holder->CurrentGun->gameObject();
    Camera* view = Camera::main(engine);
    Camera* gunCam = engine.Find("GunView")->GetComponent<Camera>();
    ASSERT_TRUE(gunCam && gunCam->enabled());
    EXPECT_GT(gunCam->depth, view->depth) << "drawn over the world";
    // Clearing depth alone keeps the world's picture beneath while the gun is drawn over it.
    EXPECT_EQ(gunCam->clearFlags, CameraClear::DepthOnly);

    const Screen& screen = engine.screen();
    int parts = 0, onScreen = 0, vertices = 0;
    for (MeshRenderer* r : gun.GetComponentsInChildren<MeshRenderer>()) {
        ++parts;
        EXPECT_TRUE(r->gameObject().activeInHierarchy()) << r->gameObject().name;
        int layer = r->gameObject().layer;
        // A camera draws a layer when the bit of that number is set in its mask. The gun's parts
        // must be in the gun camera's mask and absent from the world camera's, or they would be
        // drawn twice.
        EXPECT_TRUE((gunCam->cullingMask >> layer) & 1u) << r->gameObject().name << " on layer " << layer;
        EXPECT_FALSE((view->cullingMask >> layer) & 1u) << "the world camera would clip it into the scenery";
        Mat4 toWorld = r->transform().LocalToWorld();
        for (Vec3 p : r->mesh->positions) {
            // Vertices go from mesh to world to screen, where z is the distance from the camera.
            // One counts as visible when it is within the screen and between both clip planes;
            // neighbouring triangles may repeat a corner, which is counted again.
            Vec3 s = gunCam->WorldToScreenPoint(Vec3(toWorld * Vec4(p, 1)));
            ++vertices;
            if (s.x >= 0 && s.x <= float(screen.width) && s.y >= 0 && s.y <= float(screen.height) &&
                s.z > gunCam->nearClipPlane && s.z < gunCam->farClipPlane)
                ++onScreen;
        }
    }
    EXPECT_GE(parts, 3) << "body, magazine and bolt";
    // Held low and to the right, so some of it runs off the edge, but most is in view.
    EXPECT_GT(onScreen, vertices / 2) << onScreen << " of " << vertices << " vertices in the gun camera's view";
    Vec3 grip = gunCam->WorldToScreenPoint(gun.transform().position());
    EXPECT_GT(grip.x, screen.width * 0.5f) << "right of the centre";
    EXPECT_LT(grip.y, screen.height * 0.5f) << "below the centre";

    int crosshairs = 0;
    // The draw commands of the frame are searched by texture name; exactly one crosshair means it
    // is neither missing while unscoped nor drawn twice.
    for (const auto& cmd : engine.gui().commands())
        if (cmd.texture && cmd.texture->name == "crosshair") ++crosshairs;
    EXPECT_EQ(crosshairs, 1);
}

INSTANTIATE_TEST_SUITE_P(BothSeries, RigViewTest,
                         testing::Values(std::pair{"rifle", "MK 11"}, std::pair{"shotgun", "AK 47"}),
                         [](const auto& info) { return std::string(info.param.first); });

// ------------------------------------------------------------------------------------ control options

namespace {

bool Apart(const Rect& a, const Rect& b) {
    // Edges that touch count as apart: one from 0 to 10 and another from 10 to 20 do not overlap.
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
}

}  // namespace

// Options are read from the preferences while the rig comes up, so tests store them before
// BuildWithOptions. The names list the controls of the layer, including two that the rig's own
// builder does not make.
struct RigOptionsTest : RigTest {
    const std::vector<std::string> controlNames{"Fire",      "Scope", "Reload", "SwitchGun", "HoldBreath",
                                                "zoomSlide", "Ammo",  "Pause",  "Extra"};

    /// The rifle rig with two guns, and one more control of another kind added to the layer.
    void BuildWithOptions() {
        Build("rifle", {"M 107", "MK 11"}, "MK 11");
        // These two join the layer after the rig's controls were built, yet before its first
        // frames. The options must reach them as well, so the layout has to work on whatever the
        // layer holds and not on a fixed list.
        ui::MakeButton(*controls, "Extra", "EXTRA", {1, 1}, {-300, -95}, {120, 80});
        ui::MakeButton(*controls, "Pause", "Pause", {1, 1}, {-20, -12}, {130, 64});  // as the hunt scene has it
        Settle();
        zoom->gameObject().SetActive(true);
    }
    Rect RectOf(const std::string& name) {
        // Hidden controls, such as the breath control without a scope, have a place too, so
        // inactive ones are included.
        return engine.FindIncludingInactive(name)->GetComponent<RectTransform>()->ScreenRect();
    }
    float Yaw() { return player->GetComponentInChildren<MouseLooking>()->yaw(); }
    void DragAt(float x, float by = 200) {
        engine.input().QueueTouchDown(7, {x, 300});
        Step(1);
        // The whole way is covered in one frame, so a drag that starts on the controls and ends in
        // the look area has no further move that could turn the view.
        engine.input().QueueTouchMove(7, {x + by, 300});
        StepSeconds(0.5);
        engine.input().QueueTouchUp(7, {x + by, 300});
        Step(2);
    }
};

TEST_F(RigOptionsTest, by_default_the_layout_is_the_right_handed_one) {
    BuildWithOptions();
    EXPECT_EQ(RectOf("Fire").width, 170);
    EXPECT_GE(RectOf("Fire").x, 0.8f * 1280);
    // At the default opacity the layer gets no CanvasGroup at all, instead of one with alpha 1.
    EXPECT_EQ(controls->GetComponent<CanvasGroup>(), nullptr);
}

TEST_F(RigOptionsTest, left_handed_every_control_of_the_layer_moves_to_the_left_fifth_and_the_look_to_the_right) {
    engine.prefs().SetString(keys::kLeftHanded, values::kTrue);
    BuildWithOptions();
    for (const std::string& name : controlNames) {
        Rect r = RectOf(name);
        // Extra starts 300 pixels in from the right edge, outside the fifth of 256 pixels, so its
        // mirror image can't be asked to fit the left fifth; the left half is enough.
        if (name == "Extra" || name == "Ammo") EXPECT_LT(r.x + r.width, 0.5f * 1280) << name << ": mirrored too";
        else EXPECT_LE(r.x + r.width, (1 - MouseLooking::kLookAreaWidth) * 1280) << name;
        EXPECT_GE(r.x, 0) << name;
    }
    // Right-handed, the control ends 80 pixels from the right edge; mirrored, it begins 80 pixels
    // from the left one.
    EXPECT_NEAR(RectOf("Fire").x, 80, 1) << "the fire control's margin mirrored";
    float before = Yaw();
    DragAt(100);  // on the controls' side now
    EXPECT_EQ(Yaw(), before);
    // This stroke runs from 900 to 1100, ending where the controls used to be, and turns about 2.7
    // degrees at the default sensitivity.
    DragAt(900);
    EXPECT_GT(Yaw(), before + 1);
}

TEST_F(RigOptionsTest, bigger_controls_keep_their_centres_stay_apart_and_widen_the_no_look_band) {
    engine.prefs().SetFloat(keys::kControlSize, 1.5f);  // brought into range
    BuildWithOptions();
    Rect fire = RectOf("Fire");
    // The stored 1.5 is cut back to 1.1: 170 * 1.1 = 187.
    EXPECT_NEAR(fire.width, 187, 0.5f);
    EXPECT_NEAR(RectOf("zoomSlide").height, 270, 0.5f) << "the slider keeps its length";
    // Growing about its centre at 1115, the control now starts at 1021.5, left of the usual edge
    // at 1024. That is why the band that ignores looking has to widen with the controls.
    EXPECT_NEAR(fire.x + fire.width / 2, 1280 - 80 - 85, 0.5f) << "the centre stays";
    EXPECT_NEAR(fire.y + fire.height / 2, 20 + 85, 0.5f);
    for (size_t a = 0; a < controlNames.size(); ++a)
        for (size_t b = a + 1; b < controlNames.size(); ++b)
            EXPECT_TRUE(Apart(RectOf(controlNames[a]), RectOf(controlNames[b])))
                << controlNames[a] << " overlaps " << controlNames[b];
    float before = Yaw();
    // Starts at about 1011, which would turn the view with controls of normal size.
    DragAt(0.79f * 1280, -100);  // left of the usual fifth, but inside the widened band
    EXPECT_EQ(Yaw(), before);
}

TEST_F(RigOptionsTest, the_opacity_option_fades_the_controls_layer) {
    engine.prefs().SetFloat(keys::kControlOpacity, 0.5f);
    BuildWithOptions();
    auto* group = controls->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    Tap("Fire");
    // Fading changes the alpha alone; the group must still let touches through.
    EXPECT_EQ(Played("shot"), 1) << "faded controls still work";
}

TEST_F(RigOptionsTest, fire_on_release_shoots_once_as_the_finger_lifts_over_the_control_and_sliding_off_cancels) {
    engine.prefs().SetString(keys::kFireOnRelease, values::kTrue);
    Build("shotgun", {"AK 47"}, "AK 47");
    Settle();
    Vec2 at = Centre("Fire");
    engine.input().QueueTouchDown(3, at);
    StepSeconds(1);
    // The gun could have fired about eight times in this second, so zero shows that the hold
    // itself asks for nothing.
    EXPECT_EQ(Played("shot"), 0) << "nothing while held";
    engine.input().QueueTouchUp(3, at);
    Step(1);
    EXPECT_EQ(Played("shot"), 1);
    // The gun is ready again well before this ends, so a shot on the cancelled touch below could
    // not be hidden by the cooldown.
    StepSeconds(0.5);
    engine.input().QueueTouchDown(3, at);
    Step(1);
    // 400 pixels to the left is well off the control, which is 170 wide, so the lift no longer
    // counts as a release over it.
    engine.input().QueueTouchMove(3, at - Vec2{400, 0});
    Step(1);
    engine.input().QueueTouchUp(3, at - Vec2{400, 0});
    StepSeconds(0.5);
    EXPECT_EQ(Played("shot"), 1);
    // The next click on the view fires as ever.
    engine.input().QueueKeyDown("mouse 0");
    engine.input().QueueTouchDown(9, {600, 360});
    Step(1);
    engine.input().QueueKeyUp("mouse 0");
    engine.input().QueueTouchUp(9, {600, 360});
    Step(2);
    EXPECT_EQ(Played("shot"), 2);
}

TEST_F(RigOptionsTest, the_scoped_sensitivity_is_used_while_the_scope_is_up) {
    engine.prefs().SetFloat(keys::kSens, 0.6f);
    engine.prefs().SetFloat(keys::kScopeSens, 0.1f);
    Build("rifle", {"MK 11"}, "MK 11");
    Settle();
    const float dt = 1.0f / 60;
    float before = Yaw();
    DragAt(300);
    // 200 pixels at 0.6 turn 4 degrees; the same drag at the scoped 0.1 turns 0.67, so using the
    // wrong setting misses by far more than the tolerance.
    EXPECT_NEAR(Yaw() - before, 2 * 200 * 0.6f * dt, 0.05f);
    Tap("Scope");
    StepSeconds(0.5);
    before = Yaw();
    DragAt(300);
    EXPECT_NEAR(Yaw() - before, 2 * 200 * 0.1f * dt, 0.02f);
}

struct GyroCase {
    const char* name;
    bool chosen, present;
    float yaw;  ///< after half a second at 1 rad/s about the screen's up axis
};

// Runs once per combination of wish and sensor. The rows differ in one condition at a time from
// the row that turns.
struct RigGyroTest : RigOptionsTest, ::testing::WithParamInterface<GyroCase> {};

TEST_P(RigGyroTest, gyroscope_aiming_turns_the_view_with_the_device_only_when_chosen_and_present) {
    const GyroCase& tc = GetParam();
    engine.prefs().SetString(keys::kGyro, tc.chosen ? values::kTrue : values::kFalse);
    // Presence is set before the rig is built, so it starts with the sensor as the case wants it.
    engine.input().SetGyroAvailable(tc.present);
    Build("rifle", {"MK 11"}, "MK 11");
    Step(1);
    // The request follows the choice and not the presence: the case without a sensor still asks
    // for it, and simply gets no turn.
    EXPECT_EQ(engine.input().gyroWanted(), tc.chosen) << "the sensor is asked for only when chosen";
    engine.input().SetGyroRate({0, 1, 0});
    float before = Yaw();
    StepSeconds(0.5);
    // Half a second at 1 rad/s is 0.5 rad, 28.6 degrees. A positive rate about the up axis turns
    // to the left, and yaw counts to the right, hence the minus.
    EXPECT_NEAR(Yaw() - before, tc.yaw, 0.5f);
    engine.Destroy(player);
    // The destroyed player is gone after this frame, and with it the request for the sensor.
    // `player` must not be used from here on.
    Step(1);
    EXPECT_FALSE(engine.input().gyroWanted()) << "the sensor is let go with the hunt";
}

INSTANTIATE_TEST_SUITE_P(Cases, RigGyroTest,
                         ::testing::Values(GyroCase{"chosen_with_a_sensor", true, true, -0.5f * kRad2Deg},
                                           GyroCase{"not_chosen", false, true, 0},
                                           GyroCase{"chosen_without_a_sensor", true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ scope sway, breath, ammunition

namespace {

// Scoped brings the rifle up at a given magnification and waits until zoom and sway have settled,
// so the amplitudes read afterwards can be compared.
struct SwayTest : RigTest {
    ScopeSway* sway = nullptr;
    void Scoped(float magnification) {
        Build("rifle", {"MK 11"}, "MK 11");
        // The component comes with the rig, so it can be looked up only after Build.
        sway = engine.FindObjectOfType<ScopeSway>();
        Settle();
        Tap("Scope");
        zoom->SetValue(magnification);
        StepSeconds(1.5);
    }
    /// The widest sway seen over `seconds`, degrees from the mean.
    float Spread(double seconds) {
        // Samples the offset once a frame and keeps the largest length, so a sway that happens to
        // pass through zero at the end is still seen.
        float widest = 0;
        for (int i = 0; i < int(seconds * 60); ++i) {
            Step();
            widest = std::max(widest, glm::length(sway->offset()));
        }
        return widest;
    }
};

}  // namespace

TEST_F(SwayTest, unscoped_the_aim_holds_still_and_scoped_it_sways_more_at_higher_zoom) {
    Build("rifle", {"MK 11"}, "MK 11");
    sway = engine.FindObjectOfType<ScopeSway>();
    ASSERT_NE(sway, nullptr);
    Settle();
    // Compared with exactly 0: without the scope there must be no sway at all, not just a small
    // one.
    EXPECT_EQ(Spread(2), 0.0f);
    Tap("Scope");
    zoom->SetValue(2);
    StepSeconds(1);
    float low = sway->amplitude();
    EXPECT_GT(low, 0.1f);
    zoom->SetValue(8);
    StepSeconds(1);
    // The sway grows with the square root of the magnification: from 2x to 8x is a factor of 4, so
    // the amplitude doubles.
    EXPECT_NEAR(sway->amplitude(), 2 * low, 0.05f * low) << "the square root of four times the magnification";
    // The sway turns the view itself, so shots go where the scope points.
    Vec3 before = holder->FPScamera->transform().forward();
    StepSeconds(1);
    // No touch is down, so the sway is what moves the camera here; a sway drawn on the scope
    // picture alone would leave the forward vector as it was.
    EXPECT_GT(Angle(before, holder->FPScamera->transform().forward()), 0.01f);
}

TEST_F(SwayTest, held_breath_steadies_the_scope_for_four_seconds_then_needs_a_pause) {
    Scoped(4);
    // The free amplitude at this magnification is the yardstick for both the steadied scope and
    // the shaking one.
    float free = sway->amplitude();
    ASSERT_TRUE(Visible("HoldBreath"));
    Vec2 at = Centre("HoldBreath");
    engine.input().QueueTouchDown(6, at);  // held, not tapped
    StepSeconds(1);
    EXPECT_TRUE(sway->holdingBreath());
    // After a second of holding, less than a quarter of the free sway is left.
    EXPECT_LT(sway->amplitude(), 0.25f * free);
    auto caption = [&] { return engine.Find("HoldBreathLabel")->GetComponent<Text>()->text; };
    EXPECT_EQ(caption(), "STEADY");
    // With the second before it this makes 4.2, just past the limit of four.
    StepSeconds(3.2);  // four seconds in all: the breath runs out while the finger stays down
    EXPECT_FALSE(sway->holdingBreath());
    EXPECT_TRUE(sway->catchingBreath());
    EXPECT_EQ(caption(), "OUT OF\nBREATH");
    StepSeconds(0.5);
    EXPECT_GT(sway->amplitude(), free) << "out of breath, the scope shakes more";
    // Long enough for the pause to end with the finger still down, so the next check tells a
    // finished pause from a new hold.
    StepSeconds(3);
    EXPECT_FALSE(sway->catchingBreath());
    EXPECT_FALSE(sway->holdingBreath()) << "a finger kept down does not start a new hold";
    engine.input().QueueTouchUp(6, at);
    // The lift needs frames of its own, or the next press would look like the old hold going on.
    Step(2);
    engine.input().QueueTouchDown(6, at);
    StepSeconds(0.5);
    EXPECT_TRUE(sway->holdingBreath());
    // Let go early: the pause comes all the same.
    engine.input().QueueTouchUp(6, at);
    Step(2);
    EXPECT_TRUE(sway->catchingBreath());
}

TEST_F(SwayTest, the_hold_breath_control_shows_only_while_scoped) {
    Build("rifle", {"MK 11"}, "MK 11");
    Settle();
    EXPECT_FALSE(Visible("HoldBreath"));
    Tap("Scope");
    // The control follows the scope's state, and two more frames give it time to catch up.
    Step(2);
    EXPECT_TRUE(Visible("HoldBreath"));
    Tap("Scope");
    Step(2);
    EXPECT_FALSE(Visible("HoldBreath"));
}

TEST_F(RigTest, the_readout_counts_rounds_and_spare_magazines_and_reload_tops_up_from_them) {
    Build("rifle", {"MK 11"}, "MK 11");
    Settle();
    auto text = [&](const char* name) { return engine.Find(name)->GetComponent<Text>()->text; };
    Gun& gun = *holder->CurrentGun;
    // MK 11: a chambered round and a magazine of 6, five spare magazines.
    EXPECT_EQ(text("gunNameTxt"), "MK 11");
    EXPECT_EQ(text("ammoTxt"), "7");
    EXPECT_EQ(text("magazinesTxt"), "x 5");
    Tap("Reload");
    StepSeconds(3);
    EXPECT_EQ(text("ammoTxt") + " " + text("magazinesTxt"), "7 x 5") << "a full gun loses nothing";
    // Five magazines of 6 make 30; a reload of a full gun must not take from them.
    EXPECT_EQ(gun.AmmoPack, 30);
    for (int shot = 0; shot < 3; ++shot) {
        Tap("Fire");
        StepSeconds(2);  // cooldown and bolt
    }
    // Seven rounds less three shots.
    ASSERT_EQ(text("ammoTxt"), "4");
    Tap("Reload");
    EXPECT_EQ(text("ammoTxt"), "4") << "the rounds stay in the gun while it reloads";
    StepSeconds(3);
    EXPECT_EQ(gun.state(), Gun::kReady);
    EXPECT_EQ(text("ammoTxt"), "7");
    // The gun needs 7 - 4 = 3 rounds and the reserve falls from 30 to 27. That is four full
    // magazines and a part-filled one, which counts, so the readout still shows 5.
    EXPECT_EQ(gun.AmmoPack, 27) << "three rounds taken from the spare ones";
    EXPECT_EQ(text("magazinesTxt"), "x 5");
}

TEST_F(RigTest, the_round_count_goes_down_once_per_shot_and_never_up_during_the_bolt_cycle) {
    Build("rifle", {"MK 11"}, "MK 11");
    Settle();
    // A reference to the live text, so later reads see what the readout shows at that moment.
    Text& ammo = *engine.Find("ammoTxt")->GetComponent<Text>();
    std::vector<std::string> seen{ammo.text};
    auto record = [&] {
        // Changes alone are kept. A count that rose for a moment while the bolt moved would leave
        // extra entries, such as 7, 6, 7, 6.
        if (ammo.text != seen.back()) seen.push_back(ammo.text);
    };
    for (int shot = 0; shot < 2; ++shot) {
        Tap("Fire");
        // 150 frames are 2.5 seconds, enough for the cooldown and the bolt, so the second tap
        // finds the gun ready.
        for (int f = 0; f < 150; ++f) {
            Step();
            record();
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"7", "6", "5"}));
}

// Division rounds up: 31 rounds in magazines of 6 are five full ones and one round, so 6. An
// endless reserve gives -1, which the label turns into a dash; the size of its pack plays no part.
TEST(AmmoCounterRules, spare_magazines_count_a_part_filled_one_and_an_endless_reserve_shows_a_dash) {
    struct Case {
        int pack, clip;
        bool endless;
        int spare;
        const char* label;
    };
    for (Case k : {Case{30, 6, false, 5, "x 5"}, Case{31, 6, false, 6, "x 6"}, Case{0, 6, false, 0, "x 0"},
                   Case{90, 30, true, -1, "x -"}}) {
        // A bare gun without rig or engine will do, since the three fields set here decide the
        // count.
        Gun gun;
        gun.AmmoPack = k.pack;
        gun.ClipSize = k.clip;
        gun.InfinityAmmo = k.endless;
        EXPECT_EQ(AmmoCounter::SpareMagazines(gun), k.spare) << k.pack;
        EXPECT_EQ(AmmoCounter::MagazinesLabel(AmmoCounter::SpareMagazines(gun)), k.label) << k.pack;
    }
}

TEST_F(RigTest, switching_guns_while_scoped_leaves_the_scope_cleanly) {
    Build("rifle", {"M 107", "MK 11"}, "MK 11");
    Settle();
    Tap("Scope");
    StepSeconds(1);
    ASSERT_TRUE(holder->CurrentGun->scopeUp());
    ASSERT_LT(Fov(), 40);
    // Switching changes CurrentGun, so the first gun is kept by reference to check that its own
    // scope came down.
    Gun& scoped = *holder->CurrentGun;
    auto& in = engine.input();
    // The key is used because the on-screen switch button is hidden while the scope is up.
    in.QueueKeyDown("q");
    Step(1);
    in.QueueKeyUp("q");
    StepSeconds(1);
    ASSERT_EQ(Equipped(), "M 107");
    EXPECT_FALSE(scoped.Zooming);
    EXPECT_FALSE(holder->CurrentGun->Zooming);
    // Two states must be cleared, the gun's and the touch controls'. If this one stayed set, the
    // next tap on the scope control would lower a scope that isn't up.
    EXPECT_FALSE(touch->isDoingZoom);
    EXPECT_FLOAT_EQ(Fov(), 40) << "the view back to normal";
    EXPECT_FALSE(Visible("zoomSlide"));
    EXPECT_FALSE(Visible("HoldBreath"));
    EXPECT_TRUE(Visible("SwitchGun"));
    EXPECT_FLOAT_EQ(engine.Find("zoomScope")->GetComponent<Image>()->fadeAlpha(), 0) << "no scope picture left";
    // The next SCOPE raises the new gun's scope, as from the normal view.
    Tap("Scope");
    StepSeconds(1);
    EXPECT_TRUE(holder->CurrentGun->Zooming);
    EXPECT_TRUE(Visible("zoomSlide"));
}

// ---------------------------------------------------------------------- keyboard and mouse

TEST_F(RigTest, in_a_window_a_click_fires_a_drag_only_looks_and_the_keys_and_buttons_reach_the_controls) {
    Build("rifle", {"M 107", "MK 11"}, "MK 11");
    Settle();
    auto& in = engine.input();
    auto bullets = [&] { return static_cast<size_t>(Played("shot")); };
    // The left button is a finger too, as the window delivers it.
    auto mouse = [&](Vec2 from, Vec2 to) {
        in.SetMousePosition(from);
        in.QueueKeyDown("mouse 0");
        in.QueueTouchDown(7, from);
        Step();
        in.SetMousePosition(to);
        in.QueueTouchMove(7, to);
        Step();
        in.QueueKeyUp("mouse 0");
        in.QueueTouchUp(7, to);
        Step();
    };
    auto press = [&](const std::string& key) {
        in.QueueKeyDown(key);
        Step();
        in.QueueKeyUp(key);
        Step();
    };
    const Vec2 view{400, 360};
    auto* look = engine.FindObjectOfType<MouseLooking>();
    float yaw = look->yaw();
    Animal& ear = Listener(10);
    // A wobble of 3 and 2 pixels still counts as a click; the 150 pixels further down do not.
    mouse(view, view + Vec2{3, 2});
    EXPECT_EQ(bullets(), 1u) << "a click on the view fires";
    EXPECT_EQ(ear.alarm().cause, Cause::Shot);
    // The gun must be ready again, or the cooldown and not the drag would explain why no second
    // shot comes.
    StepSeconds(2);  // the bolt
    mouse(view, view + Vec2{150, 0});
    StepSeconds(0.3);
    EXPECT_EQ(bullets(), 1u) << "a look drag never fires";
    // 150 pixels at the default sensitivity turn 2 degrees.
    EXPECT_GT(look->yaw(), yaw + 1);
    mouse(Centre("Scope"), Centre("Scope"));
    EXPECT_EQ(bullets(), 1u) << "a click on a control is the control's";
    EXPECT_TRUE(touch->isDoingZoom);
    press("mouse 1");
    EXPECT_FALSE(touch->isDoingZoom) << "the right button scopes, as the SCOPE control does";
    in.QueueScroll(1);  // up: raises the scope
    Step();
    EXPECT_TRUE(touch->isDoingZoom);
    EXPECT_TRUE(Visible("zoomSlide"));
    in.QueueScroll(1);  // then magnifies
    Step();
    // The first notch raised the scope at 2x and the second adds one. On the way down the first
    // notch returns to 2 and the second lowers the scope.
    EXPECT_FLOAT_EQ(zoom->value(), 3);
    in.QueueKeyDown("left shift");
    // Held for a few frames and not tapped, since breath is held only while the key is down.
    Step(3);
    EXPECT_TRUE(engine.FindObjectOfType<ScopeSway>()->holdingBreath()) << "Shift holds the breath";
    in.QueueKeyUp("left shift");
    Step();
    in.QueueScroll(-1);
    Step();
    in.QueueScroll(-1);  // past the first step: the scope comes down
    Step();
    EXPECT_FALSE(touch->isDoingZoom);
    StepSeconds(1);
    // One round was fired above, so there is something to reload.
    press("r");
    EXPECT_EQ(holder->CurrentGun->state(), Gun::kReloading) << "R reloads";
    press("q");
    EXPECT_EQ(Equipped(), "M 107") << "Q switches";
    HuntBook::isOver = true;
    mouse(view, view);
    // The flag is static, so it is put back here and does not stay set after this test.
    HuntBook::isOver = false;
    EXPECT_EQ(bullets(), 1u) << "after the hunt a click fires nothing";
}

// ------------------------------------------------------------------------------------ bullet camera

TEST_F(RigTest, a_held_fire_control_is_let_go_when_the_bullet_camera_starts_to_film) {
    AddBulletCamera();
    Build("shotgun", {"AK 47"}, "AK 47");
    Settle();
    TargetAhead();
    Step(1);
    auto* action = engine.FindObjectOfType<AS_ActionCamera>();
    Vec2 at = Centre("Fire");
    engine.input().QueueTouchDown(3, at);
    // The film starts once a bullet has struck, some frames after the shot. The loop waits at most
    // a second, and the check after it reports a film that never came.
    for (int i = 0; i < 60 && !action->playing(); ++i) Step(1);
    ASSERT_TRUE(action->playing());
    Step(1);
    // The finger is still down at this point, so it is the film that ended the fire.
    EXPECT_FALSE(touch->firing());
    int filmed = Played("shot");
    action->Finish();
    // At a shot every 0.12 seconds a fire control that took up again would give about four shots
    // here.
    StepSeconds(0.5);
    EXPECT_EQ(Played("shot"), filmed) << "the finger still down fires nothing until it is lifted";
    engine.input().QueueTouchUp(3, at);
    Step(1);
}

TEST_F(RigTest, a_click_that_skips_the_bullet_camera_fires_no_second_shot) {
    Build("shotgun", {"AK 47"}, "AK 47");  // ready again at once
    Settle();
    AddBulletCamera();
    TargetAhead();
    Step(1);
    // A tap and not a hold, so one shot starts the film and the count below can be exact.
    Tap("Fire");
    auto* action = engine.FindObjectOfType<AS_ActionCamera>();
    for (int i = 0; i < 30 && !action->playing(); ++i) Step(1);  // filmed once it has struck
    ASSERT_TRUE(action->playing());
    ASSERT_EQ(Played("shot"), 1);
    // A mouse click on the film: the button is also a finger, and a click on the view fires.
    engine.input().SetMousePosition({600, 360});
    engine.input().QueueKeyDown("mouse 0");
    engine.input().QueueTouchDown(9, {600, 360});
    // The press skips the film, and its release comes later, on the view and at the same point. By
    // itself that would be a click that fires, so the whole press has to be remembered as spent
    // until it is lifted.
    Step(1);
    EXPECT_FALSE(action->playing()) << "skipped";
    StepSeconds(0.5);  // the gun is ready again when the button comes up
    engine.input().QueueKeyUp("mouse 0");
    engine.input().QueueTouchUp(9, {600, 360});
    Step(2);
    EXPECT_EQ(Played("shot"), 1) << "the click that skipped the film is not a shot";
    // The next click on the view fires as ever.
    engine.input().QueueKeyDown("mouse 0");
    engine.input().QueueTouchDown(9, {600, 360});
    Step(1);
    engine.input().QueueKeyUp("mouse 0");
    engine.input().QueueTouchUp(9, {600, 360});
    Step(2);
    EXPECT_EQ(Played("shot"), 2);
}
