// The fight in the real game, as the headless runner runs it (drawing
// included), the soul kept alive so that every attack plays: its frames 1
// to 6076, and the whole fight from the title to frame 12,100 with the mean
// and the worst of the frames from the shield phase on besides. Each gives
// the mean and the worst frame time and the timeline frame of the worst
// (each repetition plays a fresh game); the whole fight also the 99th
// percentile, the times real time and the process's peak memory. Frames
// are timed in the thread's own CPU time, so that other work on a shared
// machine does not count.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "../tests/support/data_dir.h"
#include "engine/engine.h"
#include "framework/game_start.h"
#include "framework/global.h"
#include "waves/wave_1.h"

namespace {

constexpr int last_frame = 6076;

double thread_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct FreshGame {
    test::TempDataDir data;
    ~FreshGame() { halvir::global = halvir::Global{}; }
};

void BM_FightFrames1To6076(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreshGame fresh;
        engine::Engine eng;
        eng.random.fix(11);
        halvir::game_start(eng);
        eng.world.start();
        eng.input.physical_down('Z');
        eng.run_frame();
        eng.input.physical_up('Z');
        state.ResumeTiming();
        double total = 0, worst = 0, worst_frame = 0;
        for (int t = 1; t <= last_frame; ++t) {
            halvir::global.Player.CanDeath = false;
            const double start = thread_ms();
            eng.run_frame();
            const double ms = thread_ms() - start;
            total += ms;
            if (ms > worst) {
                worst = ms;
                const auto* w = static_cast<const halvir::wave_1*>(
                    eng.world.first(engine::kind_of<halvir::wave_1>()));
                worst_frame = w ? w->timer : -1;
            }
        }
        state.counters["mean_ms"] = total / last_frame;
        state.counters["worst_ms"] = worst;
        state.counters["worst_frame"] = worst_frame;
        benchmark::DoNotOptimize(eng.renderer.frame().pixels.data());
    }
}
BENCHMARK(BM_FightFrames1To6076)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// Peak resident memory of this process so far, in MB (Linux counts kB).
double peak_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// Goal: at least 30 times real time on one core (mean at most 0.55 ms a
// frame), no frame over 2 ms, at most 128 MB. Run it alone
// (--benchmark_filter=BM_WholeFight) for the peak memory to be the fight's.
void BM_WholeFight(benchmark::State& state) {
    for (auto _ : state) {
        FreshGame fresh;
        engine::Engine eng;
        eng.random.fix(11);
        eng.renderer.set_gui_margin(engine::default_gui_margin);  // as the runner lays out the GUI
        halvir::game_start(eng);
        // The runner's null audio device: 1/60 s of every playing sound a frame.
        eng.hooks.end_frame = [&eng, earlier = std::move(eng.hooks.end_frame)] {
            if (earlier) earlier();
            eng.audio.advance_frame();
        };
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
        std::vector<double> times;
        times.reserve(12200);
        double total = 0, worst = 0, worst_at = 0, late = 0, late_worst = 0, late_worst_at = 0;
        int late_frames = 0;
        while (wave->timer < 12100) {
            halvir::global.Player.CanDeath = false;  // what the debug key F sets
            const double start = thread_ms();
            eng.run_frame();
            const double ms = thread_ms() - start;
            benchmark::DoNotOptimize(eng.renderer.frame().pixels.data());
            total += ms;
            times.push_back(ms);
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
        eng.hooks.end_frame = nullptr;
        const auto frames = static_cast<double>(times.size());
        std::sort(times.begin(), times.end());
        state.SetIterationTime(total / 1000);
        state.counters["frames"] = frames;
        state.counters["mean_ms"] = total / frames;
        state.counters["p99_ms"] = times[static_cast<std::size_t>(0.99 * (frames - 1))];
        state.counters["worst_ms"] = worst;
        state.counters["worst_frame"] = worst_at;
        state.counters["x_real_time"] = (frames / 60) / (total / 1000);
        state.counters["mean_6077_12057_ms"] = late / late_frames;
        state.counters["worst_6077_12057_ms"] = late_worst;
        state.counters["worst_6077_12057_frame"] = late_worst_at;
        state.counters["peak_MB"] = peak_mb();
    }
}
BENCHMARK(BM_WholeFight)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace
