// One frame of the engine's loop with 2,000 live instances across 20 kinds
// whose handlers do trivial work, and the main object's way of driving them:
// a user handler run on every instance of each kind.
// Goal: at most 0.2 ms of engine overhead per frame (median, one core).
#include <benchmark/benchmark.h>

#include <array>
#include <utility>

#include "engine/engine.h"

namespace {

constexpr std::array<std::string_view, 20> names = {
    "b0", "b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9",
    "b10", "b11", "b12", "b13", "b14", "b15", "b16", "b17", "b18", "b19",
};

template <int N>
struct Busy : engine::Instance {
    static constexpr std::string_view kind_name = names[N];
    double t = 0;
    Busy() { visible = N % 2 == 0; }
    void on_step() override { t += 1; }
    void on_user(int) override { x += 0.001; }
    void on_draw() override { t -= 1; }
};

template <int... N>
void fill(engine::World& w, std::integer_sequence<int, N...>) {
    for (int i = 0; i < 100; ++i) (w.create<Busy<N>>(i, i, w.layer_get_id("Instances")), ...);
}

template <int... N>
void drive(engine::World& w, std::integer_sequence<int, N...>) {
    (w.perform_user(engine::kind_of<Busy<N>>(), 1), ...);
}

void BM_FrameWith2000Instances(benchmark::State& state) {
    engine::Engine eng;
    eng.world.add_room({.name = "bench", .layers = {{"Instances", 0}}});
    eng.world.start();
    fill(eng.world, std::make_integer_sequence<int, 20>{});
    for (auto _ : state) {
        eng.run_frame();
        drive(eng.world, std::make_integer_sequence<int, 20>{});
    }
    state.counters["instances"] = eng.world.count();
}
BENCHMARK(BM_FrameWith2000Instances)->Unit(benchmark::kMicrosecond);

}  // namespace
