// Start-up cost of the asset catalogue: drawing every sprite, synthesising
// every sound and filling the font table into a fresh engine, as the game
// does once before its first frame; and each part on its own.
// Goal (Release): at most 150 ms for load_assets as a whole.
#include <benchmark/benchmark.h>

#include <memory>

#include "assets/catalogue.h"
#include "engine/engine.h"

namespace {

// Times `load` into a new engine per iteration; making the engine is not timed.
template <void (*load)(engine::Engine&)>
void BM_Load(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto eng = std::make_unique<engine::Engine>();
        state.ResumeTiming();
        load(*eng);
        benchmark::DoNotOptimize(eng->sounds.size());
        state.PauseTiming();
        eng.reset();
        state.ResumeTiming();
    }
}

// The font table, then every face opened as a text's first draw would.
void fonts_opened(engine::Engine& eng) {
    halvir::add_fonts(eng);
    for (int i = 0; i < eng.fonts.size(); ++i) benchmark::DoNotOptimize(eng.text.check(i));
}

BENCHMARK(BM_Load<halvir::load_assets>)->Name("load_assets")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load<halvir::add_sprites>)->Name("add_sprites")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load<halvir::add_sounds>)->Name("add_sounds")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load<halvir::add_fonts>)->Name("add_fonts")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load<fonts_opened>)->Name("add_fonts_and_open_faces")->Unit(benchmark::kMillisecond);

}  // namespace
