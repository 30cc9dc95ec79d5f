// Baking a font atlas for a new size (every glyph drawn), and laying out a paragraph of UI text.
#include "platform/text/TextLayout.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace platform;

namespace {

// Text drawing is timed in two halves: drawing glyphs for a new font, and laying out a paragraph
// whose glyphs have already been drawn. The font file is read whole before either timed loop, so
// disk time stays out of the figures; if it cannot be opened, the byte vector comes back empty.
std::vector<std::uint8_t> FontBytes() {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_BakeAtlas(benchmark::State& state) {
    auto bytes = FontBytes();
    std::u32string all;
    for (char32_t c = 32; c < 256; ++c) all += c;
    for (auto _ : state) {
        // A new Font each time, because one that already held these glyphs would leave nothing to
        // bake.
        Font font(bytes);
        benchmark::DoNotOptimize(font.Ink(static_cast<int>(state.range(0)), all));
    }
}
BENCHMARK(BM_BakeAtlas)->Arg(16)->Arg(32)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

void BM_LayoutParagraph(benchmark::State& state) {
    auto bytes = FontBytes();
    Font font(bytes);
    const char* text =
        "Kill 3 stags and 2 boars before the clock runs out. Head shots pay five times the points, "
        "and a charging bear ends the hunt if it reaches your stand.\nTemperature: -4\xC2\xB0";
    TextSettings s;
    s.fontSize = 22;
    s.alignment = TextAnchor::MiddleCenter;
    LayoutText(font, text, {0, 0, 600, 300}, s);  // its glyphs drawn
    for (auto _ : state) benchmark::DoNotOptimize(LayoutText(font, text, {0, 0, 600, 300}, s));
}
BENCHMARK(BM_LayoutParagraph);

}  // namespace

BENCHMARK_MAIN();
