// Pairs measured side by side in one process, each against the plain thing it wraps or replaces:
//   routines  1,000 routines waiting 0.05 s vs 1,000 Update calls counting down the same waits,
//             and the heap allocations per frame of each
//   crowd     NavCrowd with 40 wandering agents vs a raw dtCrowd with the same agents on the same mesh
//   ray       a 2 km shot through PhysicsWorld::RaycastAll vs a raw Bullet rayTest with its stock
//             all-hits callback, on the same colliders
//   hunt      the headless hunt tick (assault series, level 14) with its 26 animals or with more:
//             writes one "frame,update_us" line per measured frame for bench/compare to read
// Rounds alternate the two sides so the machine's other load falls on both alike; each figure is the
// median over the rounds. Prints "name value" lines for bench/compare.
#include "content/BuiltInDocuments.h"
#include "content/Game.h"
#include "data/GameConstants.h"
#include "hunt/GamePlayController.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshImpl.h"
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <DetourCrowd.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <time.h>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // the replacements below pair malloc with free

// Every heap allocation of the process is counted, so a frame's allocations can be read off.
static std::atomic<long> gAllocations{0};
// Counts first, then allocates. A request for 0 bytes asks malloc for 1, because malloc(0) may
// return null and that would be taken for exhaustion. Relaxed order is enough for a plain running
// total.
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single form, so an array allocation is counted once.
void* operator new[](std::size_t n) { return operator new(n); }
// Memory from the replaced new comes from malloc, so each delete form must hand it to free. The
// sized forms ignore the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

// Wall time of one call to f. Callers put their whole loop inside f, so the cost of the
// std::function call is spread over many iterations.
double Seconds(const std::function<void()>& f) {
    auto t = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// This clock advances only while the calling thread is running, so time spent waiting for a
// processor does not appear in it.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A running total of the calling thread's involuntary context switches; callers subtract two
// readings.
long Preemptions() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nivcsw;
}

// Takes a copy because sorting the caller's vector would break the pairing by round that Pair
// relies on. An even count gives the upper middle value, so {1, 2, 3, 4} yields 3, and an empty
// vector yields 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Seconds per round for the two sides: a is the platform's version, b the plain one. Entry i of
// both comes from the same round, so the vectors must grow together.
struct Pair {
    std::vector<double> a, b;
    // The ratio is the median of the per-round ratios, not the ratio of the two medians. With a =
    // {2, 6, 3} and b = {1, 2, 3} the ratios are 2, 3 and 1, so it prints 2, while the medians 3
    // and 2 would give 1.5. perIteration turns a round's seconds into microseconds per frame, step
    // or ray.
    void Report(const char* name, double perIteration) const {
        std::vector<double> ratio;
        for (size_t i = 0; i < a.size(); ++i) ratio.push_back(a[i] / b[i]);
        std::printf("%s_us %.3f\n%s_raw_us %.3f\n%s_ratio %.3f\n", name, Median(a) * 1e6 / perIteration, name,
                    Median(b) * 1e6 / perIteration, name, Median(ratio));
    }
};

// ---------------------------------------------------------------- routines

struct Waiter : Component {
    void Start() override { StartRoutine(Loop()); }
    Routine Loop() {
        for (;;) co_await WaitSeconds(0.05);
    }
};

// The same waits written as a countdown in Update.
struct Counter : Component {
    double left = 0.05;
    long wakes = 0;
    void Update() override {
        left -= engine().time().deltaTime;
        // Three steps of 1/60 s make 0.05 s, but rounding can leave a tiny positive rest; the
        // tolerance keeps that from costing a fourth frame.
        if (left <= 1e-9) {
            // Adding the period instead of resetting it carries any overshoot into the next wait,
            // so the wakes do not drift.
            left += 0.05;
            ++wakes;
        }
    }
};

EngineOptions Quiet() {
    EngineOptions o;
    o.echoLog = false;
    return o;
}

// Each side has its own engine, so a tick runs only one kind of component. A round is 60 frames of
// one engine and then 60 of the other, with the allocation counter read before, between and after.
void Routines(int rounds) {
    constexpr int kCount = 1000, kFrames = 60;
    Engine routines(Quiet()), updates(Quiet());
    for (int i = 0; i < kCount; ++i) {
        routines.CreateObject("o").AddComponent<Waiter>();
        updates.CreateObject("o").AddComponent<Counter>();
    }
    for (int i = 0; i < 120; ++i) routines.Tick(1.0 / 60), updates.Tick(1.0 / 60);  // past start-up
    Pair p;
    p.a.reserve(size_t(rounds));  // the rounds' own bookkeeping must not count as the frames' allocations
    p.b.reserve(size_t(rounds));
    long routineAllocs = 0, updateAllocs = 0;
    for (int r = 0; r < rounds; ++r) {
        long before = gAllocations.load();
        p.a.push_back(Seconds([&] {
            for (int f = 0; f < kFrames; ++f) routines.Tick(1.0 / 60);
        }));
        long mid = gAllocations.load();
        p.b.push_back(Seconds([&] {
            for (int f = 0; f < kFrames; ++f) updates.Tick(1.0 / 60);
        }));
        routineAllocs += mid - before;
        updateAllocs += gAllocations.load() - mid;
    }
    p.Report("routines", kFrames);
    std::printf("routines_allocs_per_frame %.3f\nroutines_raw_allocs_per_frame %.3f\n",
                double(routineAllocs) / (rounds * kFrames), double(updateAllocs) / (rounds * kFrames));
}

// ---------------------------------------------------------------- crowd

float HillHeight(float x, float z) {
    // The two waves have amplitudes 6 and 2.5, so heights stay within 8.5 m of zero.
    return 6 * std::sin(x * 0.021f) * std::cos(z * 0.017f) + 2.5f * std::sin(x * 0.07f + z * 0.05f);
}

// Samples HillHeight on a square grid and builds a navigation mesh from it. Size 200 at spacing 1
// gives 201 vertices a side and 80,000 triangles. The result can be null, which Crowd checks.
std::shared_ptr<NavMesh> Hills(float size, float spacing) {
    std::vector<Vec3> v;
    std::vector<std::uint32_t> idx;
    int n = static_cast<int>(size / spacing) + 1;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) v.push_back({c * spacing, HillHeight(c * spacing, r * spacing), r * spacing});
    // Vertices were pushed row by row, so column c of row r is at r * n + c.
    auto at = [n](int c, int r) { return static_cast<std::uint32_t>(r * n + c); };
    // Two triangles per cell, both wound so that their normals point up. The loops stop one short
    // of n because each cell also uses the next row and column.
    for (int r = 0; r + 1 < n; ++r)
        for (int c = 0; c + 1 < n; ++c)
            idx.insert(idx.end(), {at(c, r), at(c, r + 1), at(c + 1, r), at(c + 1, r), at(c, r + 1), at(c + 1, r + 1)});
    return NavMesh::Build(v, idx);
}

// What NavCrowd asks of Detour for an agent with the default parameters.
dtCrowdAgentParams RawParams() {
    dtCrowdAgentParams d{};
    d.radius = 0.5f;
    d.height = 2;
    d.maxAcceleration = 8;
    d.maxSpeed = 3.5f;
    // Both ranges scale with the radius: 6 m here and 15 m for the path optimisation below.
    d.collisionQueryRange = d.radius * 12;
    d.pathOptimizationRange = d.radius * 30;
    d.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    // Selects one of the crowd's stored sets of avoidance settings; it is an index, not an amount.
    d.obstacleAvoidanceType = 3;
    return d;
}

// Both crowds walk the same mesh and get the same starting points and targets, so a round compares
// 30 steps of equal work. New targets are handed out outside the timed parts.
void Crowd(int rounds) {
    constexpr int kAgents = 40, kSteps = 30;
    auto mesh = Hills(200, 1);
    if (!mesh) {
        std::printf("crowd_error no-mesh\n");
        return;
    }
    // This refers to data belonging to mesh, and the raw crowd uses it too, so mesh must outlive
    // both.
    const auto& detour = NavMeshAccess::Of(*mesh);
    NavCrowd crowd(mesh);
    dtCrowd* raw = dtAllocCrowd();
    // Room for 256 agents with a radius of up to 2 m.
    raw->init(256, 2.0f, detour.mesh);
    const dtQueryFilter* filter = raw->getFilter(0);
    float ext[3] = {1, 2, 1};
    // Detour wants a polygon and a point on it, not a free position. This finds the nearest
    // polygon within 1 m sideways and 2 m up or down; a ref of 0 means there was none.
    auto snap = [&](Vec3 p, dtPolyRef& ref, float out[3]) {
        float c[3] = {p.x, p.y, p.z};
        detour.query->findNearestPoly(c, ext, filter, &ref, out);
        return ref != 0;
    };
    std::mt19937 rng(3);
    // Keeps starts and targets at least 30 m inside the edges of the 200 m field.
    std::uniform_real_distribution<float> d(30, 170);
    std::vector<NavAgentId> ids;
    std::vector<int> rawIds;
    dtCrowdAgentParams params = RawParams();
    for (int i = 0; i < kAgents; ++i) {
        float x = d(rng), z = d(rng);
        Vec3 p{x, HillHeight(x, z), z};
        dtPolyRef ref;
        float at[3];
        auto id = crowd.AddAgent(p, Identity());
        // An agent that either side cannot place goes into neither list, so ids[i] and rawIds[i]
        // name the same agent.
        if (id == kNoAgent || !snap(p, ref, at)) continue;
        ids.push_back(id);
        rawIds.push_back(raw->addAgent(at, &params));
    }
    auto wander = [&] {
        for (size_t i = 0; i < ids.size(); ++i) {
            float x = d(rng), z = d(rng);
            Vec3 t{x, HillHeight(x, z), z};
            dtPolyRef ref;
            float at[3];
            crowd.SetDestination(ids[i], t);
            if (snap(t, ref, at)) raw->requestMoveTarget(rawIds[i], ref, at);
        }
    };
    wander();
    // Half a simulated second, unmeasured, lets both crowds begin on their first paths.
    for (int i = 0; i < 30; ++i) crowd.Update(1.0f / 60), raw->update(1.0f / 60, nullptr);
    Pair p;
    for (int r = 0; r < rounds; ++r) {
        // Ten rounds of 30 steps are 5 simulated seconds per target, which keeps agents from
        // standing idle for the rest of a long run.
        if (r % 10 == 0) wander();
        p.a.push_back(Seconds([&] {
            for (int s = 0; s < kSteps; ++s) crowd.Update(1.0f / 60);
        }));
        p.b.push_back(Seconds([&] {
            for (int s = 0; s < kSteps; ++s) raw->update(1.0f / 60, nullptr);
        }));
    }
    p.Report("crowd", kSteps);
    std::printf("crowd_agents %zu\n", ids.size());
    dtFreeCrowd(raw);
}

// ---------------------------------------------------------------- ray

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }

// A hunt-sized field: 300 m x 300 m of hills, 400 tree trunks, 40 animals with a body and a head.
struct Field {
    // Shared because the PhysicsWorld shape and the raw Bullet heightfield are both built from
    // this one grid.
    std::shared_ptr<HeightGrid> grid = std::make_shared<HeightGrid>();
    struct Thing {
        Shape shape;
        Vec3 position;
        int layer;
    };
    std::vector<Thing> things;
    // The fixed seed gives the same layout on each run. A trunk is 8 m tall and placed by its
    // centre, hence the 4 m lift that stands it on the ground.
    Field() {
        grid->columns = grid->rows = 301;
        grid->cellSize = 1;
        for (int r = 0; r < grid->rows; ++r)
            for (int c = 0; c < grid->columns; ++c) grid->heights.push_back(HillHeight(float(c), float(r)));
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> d(20, 280);
        for (int i = 0; i < 400; ++i) {
            float x = d(rng), z = d(rng);
            things.push_back({Shape::Capsule(0.4f, 8), {x, HillHeight(x, z) + 4, z}, 0});
        }
        for (int i = 0; i < 40; ++i) {
            float x = d(rng), z = d(rng), y = HillHeight(x, z);
            things.push_back({Shape::Box({0.4f, 0.5f, 0.9f}), {x, y + 1, z}, 9});
            things.push_back({Shape::Sphere(0.25f), {x, y + 1.6f, z + 1}, 9});
        }
    }
};

// The same colliders in a bare Bullet world. The order of the members matters: the dispatcher is
// built from the configuration, and the world from the three members above it.
struct RawWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    // Bullet keeps plain pointers to the shape and the object, so the two vectors own them.
    void Add(std::unique_ptr<btCollisionShape> shape, btVector3 at) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        btTransform t;
        t.setIdentity();
        t.setOrigin(at);
        // The transform is set before the object is added, because adding it computes its bounding
        // box from the current transform.
        o->setWorldTransform(t);
        world.addCollisionObject(o.get());
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(o));
    }
    explicit RawWorld(const Field& f) {
        const HeightGrid& g = *f.grid;
        auto [lo, hi] = std::minmax_element(g.heights.begin(), g.heights.end());
        // Bullet reads the heights through this pointer without copying them, so the Field must
        // stay alive and its heights unchanged while rays are cast. The 1 makes y the up axis.
        auto ground =
            std::make_unique<btHeightfieldTerrainShape>(g.columns, g.rows, g.heights.data(), *lo, *hi, 1, false);
        // Precomputes height bounds over blocks of the field so that rays can skip blocks they
        // cannot touch.
        ground->buildAccelerator();
        // Bullet centres a heightfield on its origin, halfway between lowest and highest. Moving
        // it by half its extent puts the first corner at 0, 0: 301 columns span 300 m, so x moves
        // by 150.
        Add(std::move(ground), {(g.columns - 1) * 0.5f, (*lo + *hi) * 0.5f, (g.rows - 1) * 0.5f});
        for (const auto& t : f.things) {
            std::unique_ptr<btCollisionShape> s;
            // Bullet's capsule height is the distance between the end spheres' centres, while
            // Shape holds the full height: 8 m with radius 0.4 becomes 7.2.
            if (t.shape.kind == Shape::Kind::Capsule)
                s = std::make_unique<btCapsuleShape>(t.shape.radius, t.shape.height - 2 * t.shape.radius);
            else if (t.shape.kind == Shape::Kind::Box) s = std::make_unique<btBoxShape>(Bt(t.shape.halfExtents));
            else s = std::make_unique<btSphereShape>(t.shape.radius);
            Add(std::move(s), Bt(t.position));
        }
        world.updateAabbs();
    }
};

// Builds both worlds from one Field and fires the same 200 directions at each in every round. The
// hits per ray printed at the end show whether the two sides find comparable work.
void Ray(int rounds) {
    constexpr int kRays = 200;
    Field field;
    PhysicsWorld ours;
    ColliderDesc ground;
    ground.shape = Shape::HeightField(field.grid);
    ours.AddCollider(ground);
    for (const auto& t : field.things) {
        ColliderDesc c;
        c.shape = t.shape;
        c.position = t.position;
        c.layer = t.layer;
        ours.AddCollider(c);
    }
    RawWorld raw(field);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> yaw(0, 6.2831853f), pitch(-0.15f, 0.02f);
    // Directions are drawn once, before timing, so random numbers and trigonometry cost neither
    // side anything.
    std::vector<Vec3> dirs;
    for (int i = 0; i < kRays; ++i) {
        float a = yaw(rng), p = pitch(rng);
        dirs.push_back({std::sin(a) * std::cos(p), std::sin(p), std::cos(a) * std::cos(p)});
    }
    Vec3 stand{150, HillHeight(150, 150) + 3, 150};
    size_t hits = 0, rawHits = 0;
    Pair p;
    for (int r = 0; r < rounds; ++r) {
        p.a.push_back(Seconds([&] {
            for (Vec3 d : dirs) hits += ours.RaycastAll(stand, d, 2000).size();
        }));
        p.b.push_back(Seconds([&] {
            for (Vec3 d : dirs) {
                // Bullet takes two end points instead of a direction and a length. The callback
                // collects hits, so each ray needs a fresh one.
                btCollisionWorld::AllHitsRayResultCallback cb(Bt(stand), Bt(stand + d * 2000.0f));
                raw.world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
                rawHits += size_t(cb.m_collisionObjects.size());
            }
        }));
    }
    p.Report("ray", kRays);
    std::printf("ray_hits_per_ray %.2f\nray_raw_hits_per_ray %.2f\n", double(hits) / (rounds * kRays),
                double(rawHits) / (rounds * kRays));
}

// ---------------------------------------------------------------- hunt

int Hunt(int animals, int frames, const std::string& csv) {
    EngineOptions options = Quiet();
    options.resources = content::BuiltInDocuments();
    Engine engine(options);
    engine.settings().SetDefaults(content::DefaultSettings());
    auto& prefs = engine.prefs();
    prefs.SetInt(game::data::keys::kPheliDafa, 2);
    prefs.SetString(game::data::keys::kCurrentSeries, "shotgun");
    prefs.SetInt(game::data::keys::kCurrentShotgunLevel, 14);
    content::RegisterScenes(engine);
    if (!engine.scenes().LoadImmediately("GamePlay")) return 1;
    engine.Tick(1.0 / 60);
    auto* hunt = engine.FindObjectOfType<game::hunt::GamePlayController>();
    // The controller can exist without a hunt under way; a total of zero or less counts as not
    // started.
    if (!hunt || hunt->spawner.total_Animal <= 0) {
        std::fprintf(stderr, "bench_pairs: the hunt did not start\n");
        return 1;
    }
    // Only tops up: asking for 40 when the level has 26 adds 14, and asking for fewer leaves the
    // level's own number.
    int extra = std::max(0, animals - hunt->spawner.total_Animal);
    hunt->spawner.left[game::data::Animals::Deer] += extra;  // the spawner takes one a frame until none is left
    hunt->spawner.total_Animal += extra;
    // One frame for each animal to be spawned, then 120 more, 2 s of game time, before measuring
    // starts.
    for (int i = 0; i < animals + 120; ++i) engine.Tick(1.0 / 60);
    std::FILE* out = std::fopen(csv.c_str(), "w");
    if (!out) return 1;
    // cpu_us is the thread's own processor time: a frame whose update_us jumps while its cpu_us does
    // not was preempted by another process, not slowed by the game. switches counts the times the
    // system took the processor away during the tick. start_ns (steady clock) lines frames up with a
    // profiler's samples.
    std::fputs("frame,update_us,cpu_us,switches,start_ns\n", out);
    for (int f = 1; f <= frames; ++f) {
        auto start = Clock::now().time_since_epoch();
        // The processor clock is read outside the wall-clock interval, so cpu_us also takes in a
        // little of the measuring itself and can slightly exceed update_us.
        double cpu = ThreadSeconds();
        long switches = Preemptions();
        double s = Seconds([&] { engine.Tick(1.0 / 60); });
        std::fprintf(out, "%d,%.1f,%.1f,%ld,%lld\n", f, s * 1e6, (ThreadSeconds() - cpu) * 1e6,
                     Preemptions() - switches,
                     (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(start).count());
    }
    std::fclose(out);
    std::size_t living = 0;
    // Counted after the measured frames, so this is the number present at the end, not the number
    // asked for.
    for (const char* tag : {"Deer", "Bear", "Rabit", "Rhino", "Boar", "Fox"})
        living += engine.FindGameObjectsWithTag(tag).size();
    std::printf("hunt_animals %zu\n", living);
    return 0;
}

}  // namespace

// Arguments that match no flag are taken as names of pairs, so a misspelt flag or one missing its
// value ends in the usage text and exit code 2.
int main(int argc, char** argv) {
    int rounds = 31, animals = 26, frames = 1200;
    std::string csv = "hunt.csv";
    std::vector<std::string> which;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // At least one round, because the reports divide by the number of rounds.
        if (a == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--animals" && i + 1 < argc) animals = std::atoi(argv[++i]);
        else if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (a == "--csv" && i + 1 < argc) csv = argv[++i];
        else which.push_back(a);
    }
    // The hunt runs only as the sole name and returns its own exit code; listed beside other pairs
    // it gets the usage text.
    if (which.size() == 1 && which[0] == "hunt") return Hunt(animals, frames, csv);
    if (which.empty()) which = {"routines", "crowd", "ray"};
    for (const auto& w : which) {
        if (w == "routines") Routines(rounds);
        else if (w == "crowd") Crowd(rounds);
        else if (w == "ray") Ray(rounds);
        else {
            std::fprintf(stderr,
                         "usage: bench_pairs [--rounds N] [routines] [crowd] [ray]\n"
                         "       bench_pairs hunt [--animals N] [--frames N] [--csv FILE]\n");
            return 2;
        }
        // Sends each pair's figures out as soon as it finishes, so a later failure does not lose
        // them.
        std::fflush(stdout);
    }
    return 0;
}
