// Start-up cost of the asset catalogue: drawing every sprite, synthesising
// every sound and filling the font table into a fresh engine, as the game
// does once before its first frame; and each part on its own. Also the
// music: making its score, and rendering one frame of its loudest stretch
// (the audio thread's work per 1/60 s).
// Goals (Release): at most 150 ms for load_assets as a whole; the music
// renders far faster than it plays.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "assets/catalogue.h"
#include "assets/music_phase1.h"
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
BENCHMARK(BM_Load<halvir::add_music>)->Name("add_music")->Unit(benchmark::kMillisecond);

// One game frame (800 stereo samples) of the last phase, frame after frame.
void BM_MusicFrame(benchmark::State& state) {
    const auto track = halvir::make_phase1();
    std::vector<float> out(2 * halvir::phase1::frame_samples);
    std::int64_t frame = 11440;
    for (auto _ : state) {
        track->render(frame * halvir::phase1::frame_samples, halvir::phase1::frame_samples, out.data());
        benchmark::DoNotOptimize(out.data());
        frame = frame < 12100 ? frame + 1 : 11440;
    }
}
BENCHMARK(BM_MusicFrame)->Name("music_one_frame")->Unit(benchmark::kMicrosecond);

}  // namespace
