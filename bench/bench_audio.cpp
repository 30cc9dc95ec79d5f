// The mixer's cost per device callback, and the start-up cost of synthesising the sounds.
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundSynth.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

/// One 512-frame callback (11.6 ms of sound at 44.1 kHz) with N voices at assorted pitches.
void BM_MixCallback(benchmark::State& state) {
    auto clips = SynthesizeAllClips();
    AudioMixer mixer;
    mixer.PlayLoop(clips["music"], 0.5f);
    for (int i = 1; i < state.range(0); ++i) mixer.PlayLoop(clips["shot"], 0.3f, 0.8f + 0.05f * i);
    std::vector<float> out(2 * 512);
    for (auto _ : state) {
        mixer.Mix(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MixCallback)->Arg(1)->Arg(8)->Arg(32);

void BM_SynthesizeAllClips(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SynthesizeAllClips());
}
BENCHMARK(BM_SynthesizeAllClips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
