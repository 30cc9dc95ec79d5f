// The hunting ground at load: geometry, season textures, walkable ground and the navigation mesh.
#include "content/world/GroundTextures.h"
#include "content/world/HuntingGround.h"
#include "platform/Engine.h"
#include "platform/navigation/NavMesh.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace platform;
using namespace content;

namespace {

EngineOptions Quiet() {
    EngineOptions o;
    o.echoLog = false;
    return o;
}

GroundLayout WithoutNavMesh() {
    GroundLayout l;
    l.buildNavMesh = false;
    return l;
}

struct WalkableGround {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    WalkableGround() {
        Engine engine(Quiet());
        HuntingGround::Build(engine, WithoutNavMesh()).WalkableGeometry(vertices, indices);
    }
};

const WalkableGround& Ground() {
    static const WalkableGround ground;
    return ground;
}

}  // namespace

// Everything but the navigation mesh: terrain, lake, stand, trees, rocks, flowers, colliders and the
// first scenery's textures.
static void BM_GroundGeometry(benchmark::State& state) {
    Engine engine(Quiet());
    for (auto _ : state) {
        HuntingGround& g = HuntingGround::Build(engine, WithoutNavMesh());
        benchmark::DoNotOptimize(&g);
        state.PauseTiming();
        engine.UnloadSceneObjects();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GroundGeometry)->Unit(benchmark::kMillisecond);

// The six textures of one season (drawn when a scenery of another season is first shown).
static void BM_SeasonTextures(benchmark::State& state) {
    for (auto _ : state)
        for (auto slot : kMaterialSlots) benchmark::DoNotOptimize(MakeSeasonTexture(Season::Snow, slot, 1907));
}
BENCHMARK(BM_SeasonTextures)->Unit(benchmark::kMillisecond);

static void BM_WalkableGeometry(benchmark::State& state) {
    Engine engine(Quiet());
    HuntingGround& g = HuntingGround::Build(engine, WithoutNavMesh());
    std::vector<Vec3> v;
    std::vector<std::uint32_t> i;
    for (auto _ : state) {
        g.WalkableGeometry(v, i);
        benchmark::DoNotOptimize(v.data());
    }
    state.counters["triangles"] = static_cast<double>(i.size() / 3);
}
BENCHMARK(BM_WalkableGeometry)->Unit(benchmark::kMillisecond);

// The navigation mesh of the hunting ground with the engine's default agent (radius 0.5 m), at the
// default voxel size (0.25 m) and a coarser one for comparison.
static void BM_NavMeshBuild(benchmark::State& state) {
    const WalkableGround& ground = Ground();
    NavMeshBuildSettings settings;
    settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = NavMesh::Build(ground.vertices, ground.indices, settings);
        if (!mesh) {
            state.SkipWithError("navigation mesh build failed");
            break;
        }
        polygons = mesh->polygonCount();
    }
    state.counters["polygons"] = polygons;
    state.counters["input_triangles"] = static_cast<double>(ground.indices.size() / 3);
}
BENCHMARK(BM_NavMeshBuild)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

// One frame of a scene holding only the hunting ground: what its objects and colliders cost the loop.
static void BM_FrameWithGround(benchmark::State& state) {
    Engine engine(Quiet());
    HuntingGround::Build(engine);
    for (auto _ : state) engine.Tick(1.0 / 60);
    state.counters["objects"] = static_cast<double>(engine.objects().size());
}
BENCHMARK(BM_FrameWithGround)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
