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

using namespace game::data;
using namespace game::wildlife;
using namespace game::weapons;
using namespace platform;
using wildlife_test::WildTest;
namespace clips = content::hunt::clips;

namespace {

struct Templates : WildTest, ::testing::WithParamInterface<AnimalKind> {};

/// Paths of every part under `t`, "Model/Neck/Head" style.
void Paths(const Transform& t, const std::string& prefix, std::set<std::string>& out) {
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
    EXPECT_EQ(anim->player().GetClip(clips::kAttack)->wrapMode, WrapMode::Once);

    auto* dm = o.GetComponent<DamageManager>();
    EXPECT_EQ(dm->hp, p.hp);
    EXPECT_EQ(dm->Score, p.score);
    EXPECT_EQ(dm->cashReward, p.cashReward);
    ASSERT_FALSE(dm->deadbody.empty());

    Transform* head = o.transform().Find("Model/Neck/Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->gameObject().tag, "Head");
    auto* headZone = head->gameObject().GetComponent<Hit_Head>();
    ASSERT_NE(headZone, nullptr);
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
        Transform* organ = o.transform().Find(part);
        ASSERT_NE(organ, nullptr) << part;
        auto* zone = organ->gameObject().GetComponent<game::weapons::Hit_Vital>();
        ASSERT_NE(zone, nullptr) << part;
        EXPECT_EQ(zone->Suffix, suffix) << part;
        EXPECT_EQ(zone->damageManage.get(), dm) << part;
    }
    EXPECT_EQ(animal->Mats.size(), p.skinned ? 3u : 0u);

    GameObject& body = engine.Instantiate(dm->deadbody.front(), {20, 0, 0}, Identity());
    Step();
    EXPECT_EQ(body.tag, "Untagged") << "a dead body is no longer counted or shown as its kind";
    EXPECT_NE(body.GetComponent<Rigidbody>(), nullptr);
    EXPECT_NE(body.GetComponent<RagdollForce>(), nullptr);
    EXPECT_EQ(body.GetComponent<DamageManager>(), nullptr);
    EXPECT_TRUE(body.GetComponent<Animation>()->IsPlaying(clips::kDeath));
    std::set<std::string> live, dead;
    Paths(o.transform(), "", live);
    // The organs are hit zones inside the trunk, not parts a body shows.
    live.erase("Model/Body/Heart");
    live.erase("Model/Body/Lungs");
    Paths(body.transform(), "", dead);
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
    auto hold = [&](const char* clip) {
        anim->CrossFade(clip, 0.1f);
        StepSeconds(1);
        return head->position().y;
    };
    float rest = hold(clips::kIdle);
    float up = hold(clips::kAlert);
    EXPECT_GT(up, rest * 1.03f) << "the head comes up (a rabbit's by 1.4 cm, a deer's by 12)";
}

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
    for (int i = 0; i < 40; ++i) {
        Step();
        swing = std::max(swing, Angle(leg->localRotation * Up(), Up()));
    }
    EXPECT_GT(swing, 10);

    Transform* neck = o.transform().Find("Neck");
    Quat rest = neck->localRotation;
    o.GetComponent<Animal>()->SetEnabled(false);  // left alone it would walk on
    anim->CrossFade(clips::kGraze, 0.1f);
    anim->Stop(clips::kWalk);
    StepSeconds(1.3);
    EXPECT_GT(Angle(neck->localRotation * Forward(), rest * Forward()), 40) << "the muzzle goes down to the grass";
}

namespace {

Template StraightBullet(int damage) {
    return {"Bullet", [damage](GameObject& root) {
                root.tag = "Bullet";
                root.AddComponent<Rigidbody>()->useGravity = false;
                root.AddComponent<AS_Bullet>()->Damage = damage;
            }};
}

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
        field.transform().localPosition = {0, -0.5f, 0};
        field.AddComponent<BoxCollider>()->size = {80, 1, 80};
    }
    GameObject& deer = engine.Instantiate(content::hunt::AnimalTemplate(Animals::Deer), {0, 0, 10}, Euler(0, 90, 0));
    auto* dm = deer.GetComponent<DamageManager>();
    Ref<GameObject> alive = &deer;
    Step();
    deer.GetComponent<NavMeshAgent>()->speed = 0;
    Vec3 aim = deer.transform().Find(p.zone)->position() + Vec3{0, 0.02f, 0};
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
    EXPECT_EQ(head, std::string(p.zone) == "Head") << "the zone struck names the shot";
    EXPECT_FALSE(book->hits.empty());
    auto bodies = engine.FindObjectsOfType<RagdollForce>();
    ASSERT_EQ(bodies.size(), 1u);
    GameObject& body = bodies[0]->gameObject();
    StepSeconds(1.5);
    Transform* model = body.transform().Find("Model");
    EXPECT_NEAR(Angle(model->rotation() * Up(), Up()), 85, 3) << "rolled onto its side";
    Vec3 trunk = body.transform().Find("Body")->position();
    EXPECT_GT(trunk.y, 0.1f);
    EXPECT_LT(trunk.y, 0.45f) << "the trunk rests on the ground";
}

INSTANTIATE_TEST_SUITE_P(Zones, Shots,
                         ::testing::Values(ShotCase{"Head", 30, true, 0}, ShotCase{"Body", 30, false, 50},
                                           ShotCase{"Body", 80, true, 0}),
                         [](const auto& info) {
                             return std::string(info.param.zone) + "_" + std::to_string(info.param.damage);
                         });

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
        Vec3 from = head->TransformPoint({3, 0, 0.15f});
        auto hit = Physics::Raycast(engine(), from, glm::normalize(at - from), 10);
        ++shots;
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
        herd->rankFrames = 1 << 30;
    }
    herd->fullDetail = 0;
    GameObject& deer = engine.Instantiate(content::hunt::AnimalTemplate(Animals::Deer), {0, 0, 20}, Identity());
    StepSeconds(0.5);
    herd->Rank();
    Animal* animal = deer.GetComponent<Animal>();
    ASSERT_FALSE(animal->cadence().everyFrame());
    Animal::Alert = true;  // running, a turn at a time
    GameObject& gun = engine.CreateObject("Gun");
    auto* shots = gun.AddComponent<HeadShots>();
    shots->animal = &deer;
    Vec3 start = deer.transform().position();
    StepSeconds(2);
    EXPECT_GT(glm::length(deer.transform().position() - start), 0.5f) << "walked, a turn at a time";
    EXPECT_GT(shots->shots, 100);
    EXPECT_EQ(shots->hits, shots->shots);
}

namespace {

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
        Step();
        animal.GetComponent<Animal>()->SetEnabled(false);
        animal.GetComponent<NavMeshAgent>()->speed = 0;
        Step();
        return animal;
    }
    static Vec3 Middle(GameObject& animal, const char* zone) {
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
        GameObject& animal = StandingStill({x += 8, 0, 10});
        Ref<GameObject> alive = &animal;
        Vec3 aim = Middle(animal, k.zone);
        Vec3 from{aim.x, aim.y, -2};
        book->hits.clear();
        engine.Instantiate(StraightBullet(1), from, LookRotation(aim - from));
        Step(2);
        EXPECT_EQ(!alive, k.dies);
        ASSERT_FALSE(book->hits.empty());
        EXPECT_EQ(book->hits.front(), k.word) << "the zone in front is the one struck";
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
    Vec3 from = aim - animal.transform().forward() * 4.0f;
    engine.Instantiate(StraightBullet(1), from, LookRotation(aim - from));
    Step(2);
    EXPECT_FALSE(alive);
    EXPECT_EQ(book->hits, std::vector<std::string>{"Lung"});
    EXPECT_EQ(book->cleanKills, 25);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZoneShot, ::testing::ValuesIn(AnimalKinds()),
                         [](const auto& info) { return info.param.name; });
