// Navigation mesh build and queries on a hunt-sized landscape: 300 m x 300 m of rolling hills.
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

using platform::Vec3;

// A generated landscape is triangulated once and shared: HillHeight gives the ground at a point,
// MakeHills samples it into a grid, and HuntHills and HuntMesh each keep one copy, built on first
// use. One benchmark meshes the triangles at two cell sizes; the others query the shared mesh,
// with HillHeight placing their fixed points, agents and destinations on the ground. Fixed random
// seeds repeat the same draws in each run.
struct Hills {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
};

// Three wave sizes are summed, so heights stay within 9.1 of zero (6 + 2.5 + 0.6).
float HillHeight(float x, float z) {
    return 6 * std::sin(x * 0.021f) * std::cos(z * 0.017f) + 2.5f * std::sin(x * 0.07f + z * 0.05f) +
           0.6f * std::sin(x * 0.31f) * std::sin(z * 0.27f);
}

// `spacing` m between samples: 0.75 m gives 401 x 401 samples, 320 000 triangles.
Hills MakeHills(float size, float spacing) {
    Hills h;
    int n = static_cast<int>(size / spacing) + 1;
    h.vertices.reserve(static_cast<size_t>(n) * n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            h.vertices.push_back({c * spacing, HillHeight(c * spacing, r * spacing), r * spacing});
    // This must match the row-by-row order in which the vertices were pushed, or the triangles
    // join the wrong samples.
    auto v = [n](int c, int r) { return static_cast<std::uint32_t>(r * n + c); };
    // Stopping one short of the edge keeps r + 1 and c + 1 in range. A cell gives two triangles
    // sharing a diagonal, both wound to face up.
    for (int r = 0; r + 1 < n; ++r)
        for (int c = 0; c + 1 < n; ++c)
            h.indices.insert(h.indices.end(),
                             {v(c, r), v(c, r + 1), v(c + 1, r), v(c + 1, r), v(c, r + 1), v(c + 1, r + 1)});
    return h;
}

const Hills& HuntHills() {
    static const Hills hills = MakeHills(300, 0.75f);
    return hills;
}

// Callers take the reference before their timed loop, so the one slow build is not measured.
const std::shared_ptr<platform::NavMesh>& HuntMesh() {
    static const auto mesh = platform::NavMesh::Build(HuntHills().vertices, HuntHills().indices);
    return mesh;
}

void BM_NavMeshBuild_300m_Hills(benchmark::State& state) {
    const Hills& hills = HuntHills();
    platform::NavMeshBuildSettings settings;
    // Benchmark arguments are integers, so the size comes in hundredths: 25 means 0.25.
    settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = platform::NavMesh::Build(hills.vertices, hills.indices, settings);
        polygons = mesh ? mesh->polygonCount() : -1;
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["triangles"] = static_cast<double>(hills.indices.size() / 3);
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuild_300m_Hills)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

// The spawner's per-candidate work: nearest point within 30 m, then a path back to the centre.
void BM_SampleAndPath_300m_Hills(benchmark::State& state) {
    const auto& mesh = HuntMesh();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> d(-30, 30);
    Vec3 centre{150, HillHeight(150, 150), 150};
    for (auto _ : state) {
        // The offset applies to height as well, so a candidate may float above the hills or lie
        // under them; a path is computed only if a point was found.
        Vec3 candidate = centre + Vec3{d(rng), d(rng), d(rng)};
        auto point = mesh->SamplePosition(candidate, 30);
        if (point) benchmark::DoNotOptimize(mesh->CalculatePath(centre, *point));
    }
}
BENCHMARK(BM_SampleAndPath_300m_Hills)->Unit(benchmark::kMicrosecond);

// One frame of a hunt's herd: 40 agents wandering.
void BM_CrowdUpdate_40Agents(benchmark::State& state) {
    platform::NavCrowd crowd(HuntMesh());
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> d(40, 260);
    std::vector<platform::NavAgentId> agents;
    for (int i = 0; i < 40; ++i) {
        float x = d(rng), z = d(rng);
        auto id = crowd.AddAgent({x, HillHeight(x, z), z}, platform::Identity());
        if (id == platform::kNoAgent) continue;
        agents.push_back(id);
        float tx = d(rng), tz = d(rng);
        crowd.SetDestination(id, {tx, HillHeight(tx, tz), tz});
    }
    // Half a second of simulated walking gets the agents moving before timing starts.
    for (int i = 0; i < 30; ++i) crowd.Update(1.0f / 60);
    for (auto _ : state) crowd.Update(1.0f / 60);
    state.counters["agents"] = static_cast<double>(agents.size());
}
BENCHMARK(BM_CrowdUpdate_40Agents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
