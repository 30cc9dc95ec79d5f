/*
 * Builds animals, dead bodies and the radar from their templates and checks them as a hunt would
 * use them: parts, clips, hit zones, coats, falls and what a bullet does. Tests with a live animal
 * that moves or is shot first lay the ground, start a hunt and place the player, then create the
 * animal and step the engine. Bullets are real objects that fly, and their effect is read from the
 * animal's damage manager and from `book`, the hunt's record of hits and kills. Parameterised
 * suites repeat one test for each animal kind or case.
 */
#include "wildlife/WildlifeFixture.h"

#include "content/hunt/AnimalTemplates.h"
#include "data/HitZones.h"
#include "weapons/AS_Bullet.h"
#include "weapons/Hit_Body.h"
#include "weapons/Hit_Head.h"
#include "weapons/Hit_Vital.h"
#include "wildlife/Blip.h"
#include "wildlife/HerdDetail.h"
#include "wildlife/Minimap.h"
#include "wildlife/Wound.h"

#include "platform/Render.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

using namespace game::data;
using namespace game::wildlife;
using namespace game::weapons;
using namespace platform;
using wildlife_test::WildTest;
namespace clips = content::hunt::clips;

namespace {

// Runs its tests once per animal kind; the kind's table entry gives the values the template has to
// match.
struct Templates : WildTest, ::testing::WithParamInterface<AnimalKind> {};

/// Paths of every part under `t`, "Model/Neck/Head" style.
void Paths(const Transform& t, const std::string& prefix, std::set<std::string>& out) {
    // Goes down depth first and hands each child's full path on as the prefix for its own
    // children. The result is a set, so two siblings with the same name count once.
    for (const Transform* c : t.children()) {
        std::string p = prefix.empty() ? c->gameObject().name : prefix + "/" + c->gameObject().name;
        out.insert(p);
        Paths(*c, p, out);
    }
}

}  // namespace

TEST_P(Templates, each_animal_carries_behaviour_agent_clips_zones_damage_and_a_matching_dead_body) {
    const AnimalKind& p = GetParam();
    Ground();
    Hunt("rifle");
    MakePlayer({0, 0, -30});
    GameObject& o = engine.Instantiate(content::hunt::AnimalTemplate(p.id), {0, 0, 0}, Identity());
    Step();
    EXPECT_EQ(o.name, p.name);
    EXPECT_EQ(o.tag, p.tag);
    auto* animal = o.GetComponent<Animal>();
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(animal->TypeOfAnimal, p.id);
    EXPECT_TRUE(o.GetComponent<NavMeshAgent>()->isOnNavMesh());
    auto* anim = o.GetComponent<Animation>();
    for (const auto* names : {&animal->walkAnim, &animal->runAnim, &animal->idleAnim})
        for (const auto& n : *names) EXPECT_TRUE(anim->HasClip(n)) << n;
    EXPECT_TRUE(anim->HasClip(animal->attackAnim));
    // An attack that looped would go on striking after its single blow, so its wrap mode is
    // checked as well as its presence.
    EXPECT_EQ(anim->player().GetClip(clips::kAttack)->wrapMode, WrapMode::Once);

    auto* dm = o.GetComponent<DamageManager>();
    EXPECT_EQ(dm->hp, p.hp);
    EXPECT_EQ(dm->Score, p.score);
    EXPECT_EQ(dm->cashReward, p.cashReward);
    // Fatal on purpose: the first entry of this list is instantiated further down.
    ASSERT_FALSE(dm->deadbody.empty());

    Transform* head = o.transform().Find("Model/Neck/Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->gameObject().tag, "Head");
    auto* headZone = head->gameObject().GetComponent<Hit_Head>();
    ASSERT_NE(headZone, nullptr);
    // The zone must point at this very animal's manager, not merely at one with equal values; the
    // zones then draw on a single store of hp.
    EXPECT_EQ(headZone->damageManage.get(), dm);
    EXPECT_EQ(headZone->DamageMult, p.headDamage);
    EXPECT_NE(head->gameObject().GetComponent<BoxCollider>(), nullptr);
    for (const char* part : {"Model/Body", "Model/Neck"}) {
        auto* zone = o.transform().Find(part)->gameObject().GetComponent<Hit_Body>();
        ASSERT_NE(zone, nullptr) << part;
        EXPECT_EQ(zone->damageManage.get(), dm);
    }
    for (auto [part, suffix] :
         {std::pair{"Model/Body/Heart", game::data::kHeartHit}, {"Model/Body/Lungs", game::data::kLungsHit}}) {
        // The organs are children of the trunk, so a bullet meets the body zone around them as
        // well. Each carries its own word for the record of the shot.
        Transform* organ = o.transform().Find(part);
        ASSERT_NE(organ, nullptr) << part;
        auto* zone = organ->gameObject().GetComponent<game::weapons::Hit_Vital>();
        ASSERT_NE(zone, nullptr) << part;
        EXPECT_EQ(zone->Suffix, suffix) << part;
        EXPECT_EQ(zone->damageManage.get(), dm) << part;
    }
    EXPECT_EQ(animal->Mats.size(), p.skinned ? 3u : 0u);

    // Placed 20 m to the side so that the body does not lie inside the living animal.
    GameObject& body = engine.Instantiate(dm->deadbody.front(), {20, 0, 0}, Identity());
    Step();
    EXPECT_EQ(body.tag, "Untagged") << "a dead body is no longer counted or shown as its kind";
    EXPECT_NE(body.GetComponent<Rigidbody>(), nullptr);
    EXPECT_NE(body.GetComponent<RagdollForce>(), nullptr);
    // Without a damage manager the body has no hp to lose, so it cannot be killed a second time.
    EXPECT_EQ(body.GetComponent<DamageManager>(), nullptr);
    EXPECT_TRUE(body.GetComponent<Animation>()->IsPlaying(clips::kDeath));
    std::set<std::string> live, dead;
    Paths(o.transform(), "", live);
    // The organs are hit zones inside the trunk, not parts a body shows.
    live.erase("Model/Body/Heart");
    live.erase("Model/Body/Lungs");
    Paths(body.transform(), "", dead);
    // Equality works both ways: a part missing from the dead body fails, and so does one that only
    // the dead body has. A renamed part shows up as both.
    EXPECT_EQ(live, dead) << "every part of the living model takes its pose over to the dead body";
}

TEST_P(Templates, a_startled_animal_holds_its_head_higher_than_at_rest) {
    Ground();
    Hunt("rifle");
    MakePlayer({0, 0, -30});
    GameObject& o = engine.Instantiate(content::hunt::AnimalTemplate(GetParam().id), {0, 0, 0}, Identity());
    auto* animal = o.GetComponent<Animal>();
    auto* anim = o.GetComponent<Animation>();
    ASSERT_TRUE(anim->HasClip(animal->alertAnim));
    animal->SetEnabled(false);  // the clips alone
    Transform* head = o.transform().Find("Model/Neck/Head");
    // Fades to a clip and gives it a full second, ten times the fade, so the height returned
    // belongs to that clip and not to a blend with the one before.
    auto hold = [&](const char* clip) {
        anim->CrossFade(clip, 0.1f);
        StepSeconds(1);
        return head->position().y;
    };
    float rest = hold(clips::kIdle);
    float up = hold(clips::kAlert);
    // The margin is a share of the animal's own height, so small and large kinds pass by the same
    // rule: a head at 1 m has to rise above 1.03 m.
    EXPECT_GT(up, rest * 1.03f) << "the head comes up (a rabbit's by 1.4 cm, a deer's by 12)";
}

// Covers every test of the suite, including the one on heads and coats that stands further down.
INSTANTIATE_TEST_SUITE_P(Kinds, Templates, ::testing::ValuesIn(AnimalKinds()),
                         [](const auto& info) { return info.param.name; });

TEST_F(WildTest, a_template_deer_walks_with_swinging_legs_and_lowers_its_head_to_graze) {
    Ground();
    Hunt("rifle");
    MakePlayer({0, 0, -30});
    GameObject& o = engine.Instantiate(content::hunt::AnimalTemplate(Animals::Deer), {0, 0, 0}, Identity());
    auto* anim = o.GetComponent<Animation>();
    Transform* leg = o.transform().Find("LegFL");
    Step(60);
    EXPECT_TRUE(anim->IsPlaying(clips::kWalk));
    float swing = 0;
    // Keeps the largest angle over 40 frames, because a single frame could catch the leg passing
    // through upright.
    for (int i = 0; i < 40; ++i) {
        Step();
        swing = std::max(swing, Angle(leg->localRotation * Up(), Up()));
    }
    EXPECT_GT(swing, 10);

    Transform* neck = o.transform().Find("Neck");
    // A copy of the neck's rotation at this moment of the walk; the pointer alone would follow the
    // grazing clip and leave nothing to compare with.
    Quat rest = neck->localRotation;
    o.GetComponent<Animal>()->SetEnabled(false);  // left alone it would walk on
    anim->CrossFade(clips::kGraze, 0.1f);
    // The walk is stopped outright so that it does not keep a share in the pose measured below.
    anim->Stop(clips::kWalk);
    StepSeconds(1.3);
    EXPECT_GT(Angle(neck->localRotation * Forward(), rest * Forward()), 40) << "the muzzle goes down to the grass";
}

namespace {

struct Gaits : WildTest, ::testing::WithParamInterface<std::tuple<AnimalKind, const char*>> {};

// Brightness weighted by colour, with green counting most and blue least. The weights add up to 1,
// so white gives 1 and black 0.
float Luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

}  // namespace

TEST_P(Gaits, every_leg_swings_from_the_hip_and_bends_at_the_knee_or_hock_through_the_cycle) {
    const auto& [kind, clip] = GetParam();
    Ground();
    Hunt("rifle");
    MakePlayer({0, 0, -30});
    GameObject& o = engine.Instantiate(content::hunt::AnimalTemplate(kind.id), {0, 0, 0}, Identity());
    // With behaviour and agent off, neither can change the clip or move the animal while its legs
    // are measured.
    o.GetComponent<Animal>()->SetEnabled(false);
    o.GetComponent<NavMeshAgent>()->SetEnabled(false);
    struct Leg {
        Transform *thigh, *shin;
        Quat thighRest, shinRest;
        float swing = 0, bend = 0;
    };
    // The rest rotations are stored before the clip starts, since the swing and bend below are
    // angles away from them.
    std::vector<Leg> legs;
    for (const char* side : {"FL", "FR", "BL", "BR"}) {
        Transform* thigh = o.transform().Find(std::string("Leg") + side);
        ASSERT_NE(thigh, nullptr) << side;
        Transform* shin = thigh->Find(std::string("Shin") + side);
        ASSERT_NE(shin, nullptr) << "a jointed leg: " << side;
        legs.push_back({thigh, shin, thigh->localRotation, shin->localRotation});
    }
    auto* anim = o.GetComponent<Animation>();
    anim->Play(clip);
    // Steps through one length of the clip at 60 frames a second, so a clip of 0.5 s gets about 30
    // samples. Each leg keeps its own peaks, as the legs do not reach them together.
    for (float t = 0; t < anim->Length(clip); t += 1.0f / 60) {
        Step();
        for (Leg& leg : legs) {
            leg.swing = std::max(leg.swing, Angle(leg.thigh->localRotation * Up(), leg.thighRest * Up()));
            // The shin's local rotation is relative to the thigh, so a stiff leg swinging from the
            // hip gives no bend here.
            leg.bend = std::max(leg.bend, Angle(leg.shin->localRotation * Up(), leg.shinRest * Up()));
        }
    }
    for (const Leg& leg : legs) {
        EXPECT_GT(leg.swing, 10) << leg.thigh->gameObject().name;
        EXPECT_GT(leg.bend, 15) << leg.shin->gameObject().name << " folds while its foot swings forward";
    }
}

// Pairs each kind with both gaits. The test name joins kind and clip, which keeps the names
// distinct as the test library demands.
INSTANTIATE_TEST_SUITE_P(KindsAndClips, Gaits,
                         ::testing::Combine(::testing::ValuesIn(AnimalKinds()),
                                            ::testing::Values(clips::kWalk, clips::kRun)),
                         [](const auto& info) { return std::get<0>(info.param).name + "_" + std::get<1>(info.param); });

TEST_P(Templates, each_animal_has_a_head_with_ears_a_tail_and_a_coat_lighter_underneath_than_on_its_back) {
    const AnimalKind& p = GetParam();
    GameObject& o = engine.Instantiate(content::hunt::AnimalTemplate(p.id), {0, 0, 0}, Identity());
    for (const char* part : {"Model/Neck/Head/EarL", "Model/Neck/Head/EarR", "Model/Tail"})
        EXPECT_NE(o.transform().Find(part), nullptr) << part;
    // Positions and colours are read by the same index, so each vertex has one colour of its own.
    const Mesh& trunk = *o.transform().Find("Model/Body")->gameObject().GetComponent<MeshRenderer>()->mesh;
    float low = 1e9f, high = -1e9f;
    for (Vec3 v : trunk.positions) low = std::min(low, v.y), high = std::max(high, v.y);
    float belly = 0, back = 0;
    int bellies = 0, backs = 0;
    for (size_t i = 0; i < trunk.positions.size(); ++i) {
        // The height as a share of the trunk, 0 at the lowest vertex and 1 at the highest. With a
        // trunk from 0.6 to 1.0, a vertex at 0.64 gives 0.1 and counts as belly, while one at 0.96
        // gives 0.9 and counts as back. Those between the two bands are left out.
        float y = (trunk.positions[i].y - low) / (high - low);
        if (y < 0.15f) belly += Luminance(trunk.colors[i]), ++bellies;
        if (y > 0.85f) back += Luminance(trunk.colors[i]), ++backs;
    }
    // The product is zero if either band is empty, which would make one of the averages below
    // divide by zero.
    ASSERT_GT(bellies * backs, 0);
    EXPECT_GT(belly / bellies, back / backs * 1.15f) << "two tones: a light belly under a darker back";
    Step();
}

namespace {

// A bullet without gravity, so it keeps to the line it is aimed along and strikes the zone the
// test picked. The damage is captured by value, as the build function runs after this call has
// returned.
Template StraightBullet(int damage) {
    return {"Bullet", [damage](GameObject& root) {
                root.tag = "Bullet";
                root.AddComponent<Rigidbody>()->useGravity = false;
                root.AddComponent<AS_Bullet>()->Damage = damage;
            }};
}

// One shot and its outcome. `hpAfter` is read only when the animal survives; the zeros in the
// deadly cases are placeholders.
struct ShotCase {
    const char* zone;
    int damage;
    bool dies;
    int hpAfter;
};

struct Shots : WildTest, ::testing::WithParamInterface<ShotCase> {};

}  // namespace

TEST_P(Shots, a_bullet_through_a_zone_of_a_template_deer_damages_it_and_a_kill_lies_down_on_the_ground) {
    const ShotCase& p = GetParam();
    Ground();
    Hunt("rifle");
    MakePlayer({0, 0, -30});
    {
        Engine::BuildScope scope(engine);
        GameObject& field = engine.CreateObject("field");
        field.tag = "scene";
        // The box is 1 high and centred half a metre down, so its top lies at height 0. It gives
        // the dead body something solid to come to rest on.
        field.transform().localPosition = {0, -0.5f, 0};
        field.AddComponent<BoxCollider>()->size = {80, 1, 80};
    }
    GameObject& deer = engine.Instantiate(content::hunt::AnimalTemplate(Animals::Deer), {0, 0, 10}, Euler(0, 90, 0));
    auto* dm = deer.GetComponent<DamageManager>();
    // This reference turns empty once the deer is destroyed. After a kill it is the only one of
    // the three that may still be used, so `dm` is read only where the deer lives.
    Ref<GameObject> alive = &deer;
    Step();
    // Stopped before the aim is taken, so the zone is still there when the bullet arrives.
    deer.GetComponent<NavMeshAgent>()->speed = 0;
    Vec3 aim = deer.transform().Find(p.zone)->position() + Vec3{0, 0.02f, 0};
    // The start shares the aim's x and y, which makes the flight run straight along +z into the
    // deer's side.
    Vec3 from{aim.x, aim.y, -2};
    engine.Instantiate(StraightBullet(p.damage), from, LookRotation(aim - from));
    Step();
    EXPECT_EQ(!alive, p.dies);
    if (!p.dies) {
        EXPECT_EQ(dm->hp, p.hpAfter);
        return;
    }
    EXPECT_EQ(book->targetKilled, 1);
    bool head = std::find(book->hits.begin(), book->hits.end(), "Head") != book->hits.end();
    // Checked in both directions: a head shot must be recorded as one, and a body shot must not
    // be.
    EXPECT_EQ(head, std::string(p.zone) == "Head") << "the zone struck names the shot";
    EXPECT_FALSE(book->hits.empty());
    auto bodies = engine.FindObjectsOfType<RagdollForce>();
    ASSERT_EQ(bodies.size(), 1u);
    GameObject& body = bodies[0]->gameObject();
    StepSeconds(1.5);
    Transform* model = body.transform().Find("Model");
    // Almost flat on its side, where 90 would be exactly so; the upper and lower limits on the
    // trunk's height then tell lying on the ground from floating or sinking.
    EXPECT_NEAR(Angle(model->rotation() * Up(), Up()), 85, 3) << "rolled onto its side";
    Vec3 trunk = body.transform().Find("Body")->position();
    EXPECT_GT(trunk.y, 0.1f);
    EXPECT_LT(trunk.y, 0.45f) << "the trunk rests on the ground";
}

// 30 to the body leaves 50, so the deer starts with 80 hp, and 80 to the body kills it with
// nothing to spare. The same 30 kills through the head only because it is multiplied there, by at
// least 80 / 30, about 2.7.
INSTANTIATE_TEST_SUITE_P(Zones, Shots,
                         ::testing::Values(ShotCase{"Head", 30, true, 0}, ShotCase{"Body", 30, false, 50},
                                           ShotCase{"Body", 80, true, 0}),
                         [](const auto& info) {
                             return std::string(info.param.zone) + "_" + std::to_string(info.param.damage);
                         });

namespace {

// How the ground lies and how deep in it the body starts; `ground` also goes into the test's name.
struct Lying {
    const char* ground;
    float slope;  ///< degrees the ground leans
    float under;  ///< how far under the ground the body is placed
};

struct DeadBodies : WildTest, ::testing::WithParamInterface<std::tuple<AnimalKind, Lying>> {};

/// How far the lowest drawn point of everything under `root` lies above the plane through `at`
/// with the normal `up` (negative: under it).
float Clearance(GameObject& root, Vec3 at, Vec3 up) {
    // Projects each drawn vertex, in world space, onto the normal and keeps the smallest result.
    // On flat ground through the origin a vertex at height -0.02 gives -0.02. The start value
    // comes back unchanged if there is no mesh at all.
    float lowest = 1e9f;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>())
        for (Vec3 p : r->mesh->positions)
            lowest = std::min(lowest, glm::dot(r->transform().TransformPoint(p) - at, up));
    return lowest;
}

}  // namespace

TEST_P(DeadBodies, a_dead_body_falls_and_comes_to_lie_on_the_ground_never_through_it) {
    const auto& [kind, lying] = GetParam();
    // The axis lies between x and z, so the ground falls away along both and the body cannot line
    // up with the slope by chance. The normal `up` is turned by the same rotation, so later
    // heights are measured square to the slope.
    Quat lean = AngleAxis(lying.slope, {1, 0, 0.4f});
    Vec3 up = lean * Up();
    {
        Engine::BuildScope scope(engine);
        GameObject& field = engine.CreateObject("field");
        field.tag = "scene";
        field.transform().localRotation = lean;
        field.transform().localPosition = lean * Vec3{0, -0.5f, 0};  // its top through the origin
        field.AddComponent<BoxCollider>()->size = {80, 1, 80};
    }
    // Where a kill leaves it: on the navigation mesh's point, which may lie under the drawn ground,
    // thrown toward the shooter.
    GameObject& body = engine.Instantiate(content::hunt::DeadBodyTemplate(kind.id), -up * lying.under, Euler(0, 30, 0));
    // Set before the first step, so the body has its throw from the start of its fall.
    body.GetComponent<RagdollForce>()->startingVelocity = glm::normalize(Vec3{0.3f, 0.4f, -1});
    float lowest = 1e9f;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        // The first 15 frames are left out because a body may start up to 0.06 under the ground
        // and has to come up first; counting them would fail the sunk case at once.
        if (frame >= 15) lowest = std::min(lowest, Clearance(body, {0, 0, 0}, up));  // once the fall has begun
    }
    float clearance = Clearance(body, {0, 0, 0}, up);
    EXPECT_GT(lowest, -0.03f) << "nothing of it goes through the ground as it falls";
    EXPECT_LT(clearance, 0.04f) << "it lies on the ground, not above it";
    // Measured against the ground's normal, so a body lying flat on the slope counts as on its
    // side.
    EXPECT_GT(Angle(body.transform().Find("Model")->rotation() * Up(), up), 60) << "on its side";
    StepSeconds(2);
    // Compared with the clearance two seconds earlier, so a body that still slides, sinks or
    // creeps upward fails even if it stays within the limits above.
    EXPECT_NEAR(Clearance(body, {0, 0, 0}, up), clearance, 0.02f) << "and stays there";
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, DeadBodies,
    ::testing::Combine(::testing::ValuesIn(AnimalKinds()),
                       ::testing::Values(Lying{"flat", 0, 0}, Lying{"sunk", 0, 0.06f}, Lying{"slope", 16, 0.03f})),
    [](const auto& info) { return std::get<0>(info.param).name + "_" + std::get<1>(info.param).ground; });

// Name and tag differ on purpose: the stag has a model of its own, but whatever goes by the tag
// takes it for a deer.
TEST_F(WildTest, a_stag_wears_antlers_and_is_booked_and_shown_as_a_deer) {
    Ground();
    Hunt("rifle");
    MakePlayer({0, 0, -30});
    GameObject& stag = engine.Instantiate(content::hunt::AnimalTemplate(Animals::Stag), {0, 0, 0}, Identity());
    GameObject& deer = engine.Instantiate(content::hunt::AnimalTemplate(Animals::Deer), {3, 0, 0}, Identity());
    EXPECT_EQ(stag.name, "Stag");
    EXPECT_EQ(stag.tag, "Deer");
    EXPECT_NE(stag.transform().Find("Model/Neck/Head/Antlers"), nullptr);
    EXPECT_EQ(deer.transform().Find("Model/Neck/Head/Antlers"), nullptr);
    Step();
}

TEST_F(WildTest, the_radar_has_a_player_marker_and_one_marker_for_each_tag_on_the_radar) {
    GameObject& canvas = ui::MakeCanvas(engine, "Radar canvas").gameObject();
    GameObject& radar = content::hunt::BuildRadar(canvas);
    auto* map = radar.GetComponent<Minimap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(radar.GetComponent<RectTransform>()->pivot, Vec2(0.5f, 0.5f));
    // A multiset keeps duplicates, so a second marker for the same tag makes the comparison fail
    // where a plain set would hide it.
    std::multiset<std::string> followed;
    int players = 0;
    for (const Blip* blip : radar.GetComponentsInChildren<Blip>()) {
        if (blip->player) ++players;
        else followed.insert(blip->tag);
    }
    EXPECT_EQ(players, 1);
    EXPECT_EQ(followed, (std::multiset<std::string>{"Deer", "Fox"})) << "stags share the deer's marker";
}

namespace {

// Casts from the side at an animal's head where it stands drawn, in the frame's Update, as a
// shot does.
struct HeadShots : Component {
    GameObject* animal = nullptr;
    int shots = 0, hits = 0;
    void Update() override {
        Transform* head = animal ? animal->transform().Find("Head") : nullptr;
        if (!head) return;
        // From the head's own side, so no other part of the animal is in the way.
        Vec3 at = head->TransformPoint({0, 0, 0.15f});
        // Both points are given in the head's own space, 3 units apart along its x axis, so the
        // ray follows the head as it turns and bobs. The cast length of 10 reaches well past it.
        Vec3 from = head->TransformPoint({3, 0, 0.15f});
        auto hit = Physics::Raycast(engine(), from, glm::normalize(at - from), 10);
        ++shots;
        // Only the head's own object counts. Striking another part raises `shots` but not `hits`,
        // which the test sees as a difference.
        if (hit && &hit->gameObject() == &head->gameObject()) ++hits;
    }
};

}  // namespace

TEST_F(WildTest, a_shot_at_a_thinned_template_animal_strikes_its_head_where_it_is_drawn) {
    // A calm rifle hunt on open ground, a camera at the origin looking along +z, and a herd that
    // steps no animal in full detail.
    Ground(60);
    Hunt("rifle");
    HerdDetail* herd = nullptr;
    {
        Engine::BuildScope scope(engine);
        GameObject& eye = engine.CreateObject("Camera");
        eye.tag = "MainCamera";
        eye.AddComponent<Camera>();
        herd = engine.CreateObject("Herd").AddComponent<HerdDetail>();
        // About a billion frames between rankings, so the herd does not rank by itself during the
        // test and the one call to `Rank` below decides.
        herd->rankFrames = 1 << 30;
    }
    herd->fullDetail = 0;
    GameObject& deer = engine.Instantiate(content::hunt::AnimalTemplate(Animals::Deer), {0, 0, 20}, Identity());
    StepSeconds(0.5);
    // Ranked by hand, after the limit for full detail has been set to 0 and the deer exists, so
    // that this ranking takes both into account.
    herd->Rank();
    Animal* animal = deer.GetComponent<Animal>();
    // The premise of the test: if the deer were stepped on every frame, the result would say
    // nothing about thinned animals.
    ASSERT_FALSE(animal->cadence().everyFrame());
    Animal::Alert = true;  // running, a turn at a time
    GameObject& gun = engine.CreateObject("Gun");
    auto* shots = gun.AddComponent<HeadShots>();
    shots->animal = &deer;
    Vec3 start = deer.transform().position();
    StepSeconds(2);
    EXPECT_GT(glm::length(deer.transform().position() - start), 0.5f) << "walked, a turn at a time";
    // Two seconds make about 120 frames. The lower limit matters because zero hits out of zero
    // shots would also be equal.
    EXPECT_GT(shots->shots, 100);
    EXPECT_EQ(shots->hits, shots->shots);
}

namespace {

// Helpers for shooting a chosen zone of an animal that does not move, once for each kind.
struct ZoneShot : WildTest, ::testing::WithParamInterface<AnimalKind> {
    /// A rifle hunt with the player far off.
    void Field() {
        Ground();
        Hunt("rifle");
        MakePlayer({0, 0, -30});
    }
    /// The kind's template at `at`, standing still and side on to shots along +z.
    GameObject& StandingStill(Vec3 at) {
        GameObject& animal = engine.Instantiate(content::hunt::AnimalTemplate(GetParam().id), at, Euler(0, 90, 0));
        // The animal runs one frame before its behaviour is switched off and its agent stopped;
        // the next step then lets it stand, so a position read afterwards holds.
        Step();
        animal.GetComponent<Animal>()->SetEnabled(false);
        animal.GetComponent<NavMeshAgent>()->speed = 0;
        Step();
        return animal;
    }
    static Vec3 Middle(GameObject& animal, const char* zone) {
        // The middle of the zone's collider, which can lie away from the part's own origin, so a
        // ray through it is sure to cross the box.
        return animal.transform().Find(zone)->gameObject().GetComponent<BoxCollider>()->boundsCenter();
    }
};

}  // namespace

TEST_P(ZoneShot, a_weak_bullet_from_the_side_kills_any_kind_through_its_heart_or_lungs_and_only_wounds_it_in_the_body) {
    Field();
    struct Case {
        const char* zone;
        const char* word;
        bool dies;
    } cases[] = {
        {"Model/Body/Heart", "Heart", true}, {"Model/Body/Lungs", "Lung", true}, {"Model/Body", "Body", false}};
    float x = -10;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.zone);
        // Each case gets a new animal 8 m further along, at x = -2, 6 and 14, so survivors and
        // bodies of earlier cases stay out of the line of fire.
        GameObject& animal = StandingStill({x += 8, 0, 10});
        Ref<GameObject> alive = &animal;
        Vec3 aim = Middle(animal, k.zone);
        Vec3 from{aim.x, aim.y, -2};
        // The record is shared by the three cases; cleared here, its first entry belongs to this
        // shot.
        book->hits.clear();
        // One point of damage is far too little to kill by hp, so a death can only come from the
        // organ that was struck.
        engine.Instantiate(StraightBullet(1), from, LookRotation(aim - from));
        Step(2);
        EXPECT_EQ(!alive, k.dies);
        ASSERT_FALSE(book->hits.empty());
        EXPECT_EQ(book->hits.front(), k.word) << "the zone in front is the one struck";
        // A killed animal has been destroyed by now, so its components may be looked up only when
        // it survives.
        if (!k.dies) {
            EXPECT_NE(animal.GetComponent<game::wildlife::Wound>(), nullptr);
        }
    }
}

TEST_P(ZoneShot, a_bullet_raking_through_the_body_into_the_chest_strikes_as_the_organ_it_reaches) {
    Field();
    GameObject& animal = StandingStill({0, 0, 10});
    Ref<GameObject> alive = &animal;
    // From behind, along the trunk: the body is struck first, on the way to the lungs.
    Vec3 aim = Middle(animal, "Model/Body/Lungs");
    // Starts 4 m behind the lungs and flies along the animal's own forward direction, so it enters
    // through the trunk.
    Vec3 from = aim - animal.transform().forward() * 4.0f;
    engine.Instantiate(StraightBullet(1), from, LookRotation(aim - from));
    Step(2);
    EXPECT_FALSE(alive);
    // The whole list is compared: one bullet leaves one entry, named after the organ, and the body
    // it passed first adds none of its own.
    EXPECT_EQ(book->hits, std::vector<std::string>{"Lung"});
    EXPECT_EQ(book->cleanKills, 25);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZoneShot, ::testing::ValuesIn(AnimalKinds()),
                         [](const auto& info) { return info.param.name; });
