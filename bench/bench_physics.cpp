// Ray casts against a hunt-sized scene: a 300 m x 300 m height field with trees and animals on it.
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

using namespace platform;

float HillHeight(float x, float z) {
    return 6 * std::sin(x * 0.021f) * std::cos(z * 0.017f) + 2.5f * std::sin(x * 0.07f + z * 0.05f);
}

struct Scene {
    PhysicsWorld world;
    Scene() {
        auto grid = std::make_shared<HeightGrid>();
        grid->columns = grid->rows = 301;
        grid->cellSize = 1;
        for (int r = 0; r < grid->rows; ++r)
            for (int c = 0; c < grid->columns; ++c) grid->heights.push_back(HillHeight(float(c), float(r)));
        ColliderDesc ground;
        ground.shape = Shape::HeightField(grid);
        ground.tag = "scene";
        world.AddCollider(ground);
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> d(20, 280);
        for (int i = 0; i < 400; ++i) {  // tree trunks
            ColliderDesc tree;
            float x = d(rng), z = d(rng);
            tree.shape = Shape::Capsule(0.4f, 8);
            tree.position = {x, HillHeight(x, z) + 4, z};
            world.AddCollider(tree);
        }
        for (int i = 0; i < 40; ++i) {  // animals: a body box and a head sphere each
            float x = d(rng), z = d(rng), y = HillHeight(x, z);
            ColliderDesc body;
            body.shape = Shape::Box({0.4f, 0.5f, 0.9f});
            body.position = {x, y + 1, z};
            body.layer = 9;
            world.AddCollider(body);
            ColliderDesc head;
            head.shape = Shape::Sphere(0.25f);
            head.position = {x, y + 1.6f, z + 1};
            head.layer = 9;
            world.AddCollider(head);
        }
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// A shot: from the stand in the middle, out to 2 km, every collider along it.
void BM_RaycastAll_Shot(benchmark::State& state) {
    Scene& s = TheScene();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> yaw(0, 6.2831853f), pitch(-0.15f, 0.02f);
    Vec3 stand{150, HillHeight(150, 150) + 3, 150};
    size_t hits = 0;
    for (auto _ : state) {
        float a = yaw(rng), p = pitch(rng);
        Vec3 dir{std::sin(a) * std::cos(p), std::sin(p), std::cos(a) * std::cos(p)};
        hits += s.world.RaycastAll(stand, dir, 2000, static_cast<std::uint32_t>(-738197525)).size();
    }
    state.counters["hits/ray"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RaycastAll_Shot);

// A bullet's per-step swept ray: 16 m (790 m/s over 0.02 s) somewhere over the field.
void BM_RaycastAll_BulletStep(benchmark::State& state) {
    Scene& s = TheScene();
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> d(20, 280), yaw(0, 6.2831853f);
    for (auto _ : state) {
        float x = d(rng), z = d(rng), a = yaw(rng);
        Vec3 from{x, HillHeight(x, z) + 1.2f, z};
        benchmark::DoNotOptimize(s.world.RaycastAll(from, {std::sin(a), -0.02f, std::cos(a)}, 16));
    }
}
BENCHMARK(BM_RaycastAll_BulletStep);

// Ground probe straight down, the nearest hit only.
void BM_Raycast_GroundProbe(benchmark::State& state) {
    Scene& s = TheScene();
    std::mt19937 rng(13);
    std::uniform_real_distribution<float> d(1, 299);
    for (auto _ : state) {
        float x = d(rng), z = d(rng);
        benchmark::DoNotOptimize(s.world.Raycast({x, 50, z}, {0, -1, 0}, 100));
    }
}
BENCHMARK(BM_Raycast_GroundProbe);

// The same shot through the engine: 500 collider objects, hits named by object. The first query
// of each frame pushes moved transforms to the world; the rest of the frame's queries do not.
void BM_PhysicsRaycastAll_500Objects(benchmark::State& state) {
    EngineOptions options;
    options.echoLog = false;
    Engine engine(options);
    for (int i = 0; i < 500; ++i) {
        GameObject& o = engine.CreateObject("rock");
        o.transform().localPosition = {float(i % 25) * 4, 0, float(i / 25) * 4};
        o.AddComponent<BoxCollider>();
    }
    engine.Tick(1.0 / 60);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> d(0, 100);
    const bool newFrameEachRay = state.range(0) != 0;
    for (auto _ : state) {
        if (newFrameEachRay) {
            state.PauseTiming();
            engine.Tick(1.0 / 60);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(Physics::RaycastAll(engine, {d(rng), 0, -5}, {0, 0, 1}, 200));
    }
}
BENCHMARK(BM_PhysicsRaycastAll_500Objects)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
