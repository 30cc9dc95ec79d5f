// Frame cost of the engine core: components updated, routines resumed, UI hit tests.
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiFactory.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// Three costs are timed against a growing load: Update calls on many components, routines that
// sleep and resume, and a hit test over many buttons. Spinner and Waiter supply the load for the
// first two, one component to an object, while Quiet configures every engine here without log
// echo.
struct Spinner : Component {
    void Update() override { transform().Rotate({0, 1, 0}); }
};

struct Waiter : Component {
    void Start() override { StartRoutine(Loop()); }
    Routine Loop() {
        // At 60 ticks a second the wait spans about three frames, so many ticks find a given
        // routine still asleep.
        for (;;) co_await WaitSeconds(0.05);
    }
};

EngineOptions Quiet() {
    EngineOptions o;
    o.echoLog = false;
    return o;
}

}  // namespace

static void BM_FrameWithComponents(benchmark::State& state) {
    Engine engine(Quiet());
    for (int i = 0; i < state.range(0); ++i) engine.CreateObject("o").AddComponent<Spinner>();
    for (auto _ : state) engine.Tick(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(1000)->Arg(5000);

static void BM_FrameWithRoutines(benchmark::State& state) {
    Engine engine(Quiet());
    for (int i = 0; i < state.range(0); ++i) engine.CreateObject("o").AddComponent<Waiter>();
    engine.Tick(1.0 / 60);
    for (auto _ : state) engine.Tick(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRoutines)->Arg(100)->Arg(1000);

static void BM_UiRaycast(benchmark::State& state) {
    Engine engine(Quiet());
    auto& canvas = ui::MakeCanvas(engine, "Canvas");
    // Buttons fill rows of twenty, and the integer division keeps a row level: button 21 lands at
    // x = -450, y = -270.
    for (int i = 0; i < state.range(0); ++i)
        ui::MakeButton(canvas.gameObject(), "b" + std::to_string(i), "B", {0.5f, 0.5f},
                       {float(i % 20) * 50 - 500, float(i / 20) * 30 - 300}, {40, 20});
    auto& events = engine.Service<EventSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(events.RaycastTop({640, 360}));
}
BENCHMARK(BM_UiRaycast)->Arg(50)->Arg(400);

BENCHMARK_MAIN();
