// The whole fight, frame by frame: the real game from the title through the
// wave's frame 12,100 with dying off (so every attack plays), the whole
// frame loop with drawing, as the headless runner runs it. Reports the mean
// and the worst frame time and the timeline frame of the worst, in the
// thread's own CPU time, so other work on the machine does not count; also
// the mean and the worst over the frames from the shield phase to the end.
// Goal: mean under 1 ms and worst under 4 ms (one core, Release).
#include <benchmark/benchmark.h>

#include <time.h>

#include "../tests/support/data_dir.h"
#include "engine/engine.h"
#include "framework/game_start.h"
#include "framework/global.h"
#include "waves/wave_1.h"

namespace {

struct FreshGame {
    test::TempDataDir data;
    ~FreshGame() { halvir::global = halvir::Global{}; }
};

double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_WholeFight(benchmark::State& state) {
    for (auto _ : state) {
        FreshGame fresh;
        engine::Engine eng;
        eng.random.fix(11);
        halvir::game_start(eng);
        eng.world.start();
        eng.run_frame();
        eng.input.physical_down('Z');
        eng.run_frame();
        eng.input.physical_up('Z');
        const auto* wave =
            static_cast<const halvir::wave_1*>(eng.world.first(engine::kind_of<halvir::wave_1>()));
        if (!wave) {
            state.SkipWithError("the fight did not start");
            return;
        }
        double total = 0, worst = 0, worst_at = 0, late = 0, late_worst = 0, late_worst_at = 0;
        int frames = 0, late_frames = 0;
        while (wave->timer < 12100) {
            halvir::global.Player.CanDeath = false;
            const double start = cpu_ms();
            eng.run_frame();
            const double ms = cpu_ms() - start;
            benchmark::DoNotOptimize(eng.renderer.frame().pixels.data());
            total += ms;
            ++frames;
            if (wave->timer >= 6077 && wave->timer <= 12057) {
                late += ms;
                ++late_frames;
                if (ms > late_worst) {
                    late_worst = ms;
                    late_worst_at = wave->timer;
                }
            }
            if (ms > worst) {
                worst = ms;
                worst_at = wave->timer;
            }
        }
        state.SetIterationTime(total / 1000);
        state.counters["mean_ms"] = total / frames;
        state.counters["mean_6077_12057_ms"] = late / late_frames;
        state.counters["worst_6077_12057_ms"] = late_worst;
        state.counters["worst_6077_12057_frame"] = late_worst_at;
        state.counters["worst_ms"] = worst;
        state.counters["worst_frame"] = worst_at;
    }
}
BENCHMARK(BM_WholeFight)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace
