// Weapons: a shot's whole flight among a wood of trunks (the first ray, then one swept ray a physics
// step until it strikes or runs out of life), and building the player's rig with its six guns.
#include "content/hunt/PlayerRig.h"
#include "weapons/AS_Bullet.h"

#include "platform/Engine.h"
#include "platform/audio/SoundSynth.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace platform;

EngineOptions Quiet() {
    EngineOptions o;
    o.echoLog = false;
    return o;
}

/// 400 trunks scattered over 300 m x 300 m, seen from the middle.
void Wood(Engine& engine) {
    Engine::BuildScope scope(engine);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> d(-150, 150);
    for (int i = 0; i < 400; ++i) {
        GameObject& tree = engine.CreateObject("Tree");
        tree.tag = "scene";
        float x = d(rng), z = d(rng);
        if (x * x + z * z < 25) continue;
        tree.transform().localPosition = {x, 4, z};
        auto* c = tree.AddComponent<CapsuleCollider>();
        c->radius = 0.4f;
        c->height = 8;
    }
}

void BM_ShotFlight(benchmark::State& state) {
    Engine engine(Quiet());
    Wood(engine);
    Template bullet = content::hunt::BulletTemplate(100, SynthesizeClip("impact"));
    float yaw = 0;
    for (auto _ : state) {
        yaw += 37;  // a new line through the wood each shot
        GameObject& shot = engine.Instantiate(bullet, {0, 1.5f, 0}, Euler(0, yaw, 0));
        Ref<game::weapons::AS_Bullet> flying(shot.GetComponent<game::weapons::AS_Bullet>());
        int frames = 0;
        while (flying && !flying->isDestroyed() && frames < 200) {  // until it strikes or its life ends
            engine.Tick(1.0 / 60);
            ++frames;
        }
        engine.Destroy(&shot);
        engine.Tick(1.0 / 60);
        state.counters["frames"] = frames;
    }
}
BENCHMARK(BM_ShotFlight)->Unit(benchmark::kMicrosecond);

void BM_BuildPlayerRig(benchmark::State& state) {
    Engine engine(Quiet());
    for (auto _ : state) {
        GameObject* player;
        {
            Engine::BuildScope scope(engine);
            player = &content::hunt::BuildPlayerRig(engine);
        }
        state.PauseTiming();
        for (auto& o : engine.objects())
            if (!o->transform().parent()) engine.Destroy(o.get());
        engine.Tick(1.0 / 60);
        state.ResumeTiming();
        benchmark::DoNotOptimize(player);
    }
}
BENCHMARK(BM_BuildPlayerRig)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
