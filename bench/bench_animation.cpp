// Cost of animating a hunt's herd: players blending clips, and the component posing the children.
#include "platform/Engine.h"
#include "platform/animation/Animation.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// Two generated clips drive a lone player in the first benchmark and a whole engine of jointed
// objects in the second; the third builds the same objects without an Animation component, so the
// gap between the two herd figures is the cost of animating. Names tie the halves together: the
// clips' tracks and the herds' children both run from Part0 to Part24.
constexpr int kParts = 25;

// Nine evenly spaced keys per track run from 0 to length inclusive; with length 0.6, k = 4 falls
// at 0.3 s. A different phase gives two clips different poses, so blending them changes the
// result.
AnimationClipPtr MakeClip(const std::string& name, float length, float phase) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    for (int p = 0; p < kParts; ++p) {
        auto& t = c->Track("Part" + std::to_string(p));
        for (int k = 0; k <= 8; ++k) {
            float time = length * k / 8;
            t.rotation.push_back({time, AngleAxis(20 * std::sin(phase + k + p), Right())});
            if (p == 0) t.position.push_back({time, {0, 0.1f * std::sin(phase + k), 0}});
        }
    }
    return c;
}

void BM_PlayerCrossFading(benchmark::State& state) {
    AnimationPlayer player;
    player.AddClip(MakeClip("Walk", 1.0f, 0));
    player.AddClip(MakeClip("Run", 0.6f, 1));
    player.Play("Walk");
    int frame = 0;
    for (auto _ : state) {
        // At frame 30 the remainder is 30, which picks Run; at frame 60 it is 0, which picks Walk.
        // A 0.3 s fade fills 18 of the 30 frames between switches, so both blended and plain
        // frames are measured.
        if (++frame % 30 == 0) player.CrossFade(frame % 60 ? "Run" : "Walk", 0.3f);
        player.Update(1.0f / 60);
        benchmark::DoNotOptimize(player.pose().parts.data());
    }
}
BENCHMARK(BM_PlayerCrossFading);

/// A frame of a herd: every model's Animation advanced and its 25 parts posed by the system.
void BM_HerdFrame(benchmark::State& state) {
    EngineOptions options;
    options.echoLog = false;
    Engine engine(options);
    auto walk = MakeClip("Walk", 1.0f, 0), run = MakeClip("Run", 0.6f, 1);
    std::vector<Animation*> herd;
    {
        Engine::BuildScope scope(engine);
        for (int a = 0; a < state.range(0); ++a) {
            auto& root = engine.CreateObject("Animal");
            Transform* parent = &root.transform();
            // Each part hangs under the one before it, making a chain 25 deep rather than 25
            // siblings.
            for (int p = 0; p < kParts; ++p)
                parent = &parent->gameObject().AddChild("Part" + std::to_string(p)).transform();
            auto* anim = root.AddComponent<Animation>();
            anim->clips = {walk, run};
            herd.push_back(anim);
        }
    }
    engine.Tick(1.0 / 60);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0)
            for (auto* a : herd) a->CrossFade(frame % 60 ? "Run" : "Walk", 0.3f);
        engine.Tick(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HerdFrame)->Arg(1)->Arg(20);

/// The same herd with nothing playing: what the frame costs without animation.
void BM_HerdFrameStill(benchmark::State& state) {
    EngineOptions options;
    options.echoLog = false;
    Engine engine(options);
    {
        Engine::BuildScope scope(engine);
        for (int a = 0; a < state.range(0); ++a) {
            auto& root = engine.CreateObject("Animal");
            Transform* parent = &root.transform();
            for (int p = 0; p < kParts; ++p)
                parent = &parent->gameObject().AddChild("Part" + std::to_string(p)).transform();
        }
    }
    for (auto _ : state) engine.Tick(1.0 / 60);
}
BENCHMARK(BM_HerdFrameStill)->Arg(20);

}  // namespace

BENCHMARK_MAIN();
