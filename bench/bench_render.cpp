// Frames per second of whole scenes in a 1280 x 720 window: events, one frame of game, drawing and the
// buffer swap. On a machine without a GPU this is Mesa's llvmpipe under Xvfb (DISPLAY must be set).
#include "content/BuiltInDocuments.h"
#include "content/Game.h"
#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/Scenes.h"
#include "platform/sdl/SdlBackend.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

using namespace platform;

namespace {

void BM_SceneFrame(benchmark::State& state, const std::string& scene) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under Xvfb");
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    EngineOptions options;
    options.echoLog = false;
    options.resources = content::BuiltInDocuments();
    Engine engine(options);
    SdlBackend backend(1280, 720);
    if (!backend.Init(engine)) {
        state.SkipWithError("the window did not open");
        return;
    }
    engine.app().vSyncCount = 0;  // measure the work, not the display's rate
    engine.app().targetFrameRate = 0;
    content::RegisterScenes(engine);
    if (!engine.scenes().LoadImmediately(scene)) {
        state.SkipWithError(("no scene " + scene).c_str());
        return;
    }
    for (int i = 0; i < 30; ++i) {  // past start-up: first uploads, atlases, routines
        backend.PumpEvents(engine);
        engine.Tick(1.0 / 60.0);
        backend.Present(engine);
    }
    for (auto _ : state) {
        backend.PumpEvents(engine);
        engine.Tick(1.0 / 60.0);
        backend.Present(engine);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = backend.drawCalls();
}

}  // namespace

BENCHMARK_CAPTURE(BM_SceneFrame, Demo, std::string("Demo"))->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneFrame, GamePlay, std::string("GamePlay"))->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
