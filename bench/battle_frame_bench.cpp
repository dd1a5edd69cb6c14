// One frame of the real game in its battle room, idle: the box grown to its
// size, the soul still, the fight's wave held in its opening, which makes
// no attacks (each repetition starts a fresh game). The whole
// frame loop runs, drawing included (the backdrop, the box's frame and mask
// composite, the screen effects' frame copies, the RGB split when it is on),
// as the headless runner runs it.
// Goal: at most 0.5 ms per frame (median, one core, Release).
#include <benchmark/benchmark.h>

#include "../tests/support/data_dir.h"
#include "engine/engine.h"
#include "framework/game_start.h"
#include "framework/global.h"
#include "waves/wave_1.h"

namespace {

// The game keeps its settings file in the data folder: a fresh one of our
// own, and the game's globals as they started once the run is over.
struct FreshGame {
    test::TempDataDir data;
    ~FreshGame() { halvir::global = halvir::Global{}; }
};

void BM_BattleFrameIdle(benchmark::State& state) {
    FreshGame fresh;
    engine::Engine eng;
    eng.random.fix(1234);
    halvir::game_start(eng);
    eng.world.start();
    eng.run_frame();
    // Confirm on the title, then let the box grow and the room settle.
    eng.input.physical_down('Z');
    eng.run_frame();
    eng.input.physical_up('Z');
    for (int i = 0; i < 120; ++i) eng.run_frame();
    if (eng.world.room_name() != "room_battle") {
        state.SkipWithError("the game did not reach the battle room");
        return;
    }
    auto* wave = static_cast<halvir::wave_1*>(eng.world.first(engine::kind_of<halvir::wave_1>()));
    if (!wave) {
        state.SkipWithError("the fight's wave is not running");
        return;
    }
    for (auto _ : state) {
        wave->timer = 200;  // before the first attack, however long the run
        eng.run_frame();
        benchmark::DoNotOptimize(eng.renderer.frame().pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BattleFrameIdle)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
