#pragma once
// A hunt book that records what is reported to it, over a small square of walkable ground, a player,
// and stand-in animals with the behaviour, an agent and a few named clips. The hunt controller, which
// answers the reports in the game, lies above this folder; its answers are tested in tests/hunt.
#include "EngineFixture.h"

#include "data/GameConstants.h"
#include "wildlife/Animal.h"
#include "wildlife/DamageManager.h"
#include "wildlife/HuntBook.h"
#include "wildlife/RagdollForce.h"
#include "wildlife/ScoreManager.h"

#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/animation/Animation.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include <memory>
#include <string>
#include <vector>

namespace wildlife_test {

/// Flat walkable ground at y = 0, `half` metres each way from the origin.
inline std::shared_ptr<platform::NavMesh> SquareMesh(float half) {
    std::vector<platform::Vec3> v;
    std::vector<std::uint32_t> idx;
    const int n = 20;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) v.push_back({-half + 2 * half * i / n, 0, -half + 2 * half * j / n});
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            auto a = static_cast<std::uint32_t>(j * (n + 1) + i);
            std::uint32_t b = a + n + 1, c = a + 1, d = b + 1;
            idx.insert(idx.end(), {a, b, c, c, b, d});
        }
    return platform::NavMesh::Build(v, idx);
}

/// A looping clip that moves the part "Body" a little, so it has something to play.
inline platform::AnimationClipPtr Clip(const std::string& name, platform::WrapMode wrap = platform::WrapMode::Loop,
                                       float length = 1) {
    auto c = std::make_shared<platform::AnimationClip>();
    c->name = name;
    c->length = length;
    c->wrapMode = wrap;
    c->Track("Body").position = {{0, {0, 0.5f, 0}}, {length, {0, 0.6f, 0}}};
    return c;
}

inline std::string TagOf(game::wildlife::Animal::Animals kind) { return game::data::KindOf(kind).tag; }

/// What the hunt is told: target kills, bonus, score, zone names and game-over reports. It answers
/// with the wind and alert radii a case sets.
struct RecordingBook : game::wildlife::HuntBook {
    int targetKilled = 0, targetKilledShotgun = 0, bonus = 0, cleanKills = 0, score = 0, gameOvers = 0;
    std::vector<std::string> hits;
    game::data::HuntWind air;
    game::data::AlertRadii radii;

    game::data::HuntWind wind() const override { return air; }
    game::data::AlertRadii alertRadii() const override { return radii; }

    void getTarget(int count) override { targetKilled += count; }
    void getTargetKilledShotgun(int kills) override { targetKilledShotgun += kills; }
    void addBonus(int value) override { bonus += value; }
    void addCleanKill(int value) override { cleanKills += value; }
    void getScore(int points) override { score += points; }
    void getHitPoint(const std::string& name) override { hits.push_back(name); }
    void OnGameOver() override { ++gameOvers; }
    bool getPauseStatus() const override { return false; }
};

/// A stand-in animal: clips "walk", "run", "idle", "graze", "alert" and a once clip "attack".
inline game::wildlife::Animal& MakeStandIn(platform::Engine& engine, game::wildlife::Animal::Animals kind,
                                           platform::Vec3 at) {
    using namespace platform;
    Engine::BuildScope scope(engine);
    GameObject& o = engine.CreateObject(TagOf(kind));
    o.tag = TagOf(kind);
    o.transform().localPosition = at;
    o.AddChild("Body");
    o.AddComponent<NavMeshAgent>();
    auto* anim = o.AddComponent<Animation>();
    anim->clips = {Clip("walk"),  Clip("run"),   Clip("idle"),
                   Clip("graze"), Clip("alert"), Clip("attack", WrapMode::Once)};
    anim->clip = "idle";
    auto* a = o.AddComponent<game::wildlife::Animal>();
    a->TypeOfAnimal = kind;
    a->walkAnim = {"walk"};
    a->runAnim = {"run"};
    a->idleAnim = {"idle", "graze"};
    a->attackAnim = "attack";
    a->alertAnim = "alert";
    return *a;
}

struct WildTest : testing_support::EngineTest {
    platform::NavigationSystem& nav = engine.Service<platform::NavigationSystem>();
    platform::GameObject* player = nullptr;
    RecordingBook* book = nullptr;
    static constexpr unsigned kSeed = 29;

    /// A hunt of `series`: its book, as the hunt controller stands in the hunt scene.
    void Hunt(const std::string& series) {
        engine.prefs().SetString(game::data::keys::kCurrentSeries, series);
        // The stand-ins' waypoints come from this draw; the pace checks of a few cases want first
        // waypoints that are not close by (as they say when one is).
        engine.random().Seed(kSeed);
        book = engine.CreateObject("HuntBook").AddComponent<RecordingBook>();
    }

    void Ground(float half = 40) { nav.SetNavMesh(SquareMesh(half)); }

    platform::GameObject& MakePlayer(platform::Vec3 at) {
        player = &engine.CreateObject("Player");
        player->tag = "Player";
        player->transform().localPosition = at;
        return *player;
    }

    game::wildlife::Animal& MakeAnimal(game::wildlife::Animal::Animals kind, platform::Vec3 at) {
        return MakeStandIn(engine, kind, at);
    }

    static bool Playing(const game::wildlife::Animal& a, const std::string& clip) {
        auto* anim = a.gameObject().GetComponent<platform::Animation>();
        return anim && anim->IsPlaying(clip);
    }
};

}  // namespace wildlife_test
