// One frame of both value animations at a heavy load: 10,000 live additive
// records and 10,000 tweens over 1,000 instances, stepped as the main loop
// steps them (the additive pass, then the tween step).
// Goal: at most 1 ms per frame (median, one core, Release).
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "engine/engine.h"
#include "framework/global.h"

namespace {

struct Animated : engine::Instance {
    static constexpr std::string_view kind_name = "bench_Animated";
    double glow = 0, size = 1;
    engine::Var var(std::string_view name) override {
        static const engine::FieldTable<Animated> fields{{"glow", &Animated::glow},
                                                         {"size", &Animated::size}};
        if (auto v = fields.find(*this, name)) return v;
        return Instance::var(name);
    }
};

// Ten variables per instance, own fields and built-in ones, for each engine.
constexpr std::array<std::string_view, 10> names = {
    "x",           "y",           "glow",         "size",  "image_alpha",
    "image_angle", "image_xscale", "image_yscale", "depth", "speed",
};
constexpr double forever = 1e9;  // frames: nothing ends while the benchmark runs

void BM_AnimFrame(benchmark::State& state) {
    using namespace halvir;
    global = Global{};
    engine::Engine eng;
    eng.world.add_room({.name = "bench", .layers = {{"Instances", 0}}});
    eng.world.start();
    Anim_Init();
    for (int i = 0; i < 1000; ++i) {
        auto& a = eng.world.create<Animated>(i, i, eng.world.layer_get_id("Instances"));
        for (std::size_t n = 0; n < names.size(); ++n) {
            Anim(a, names[n], 100, n % 2 ? 23 : 9, Vector2{forever, 32});
            const int tween = static_cast<int>(n % 11);
            Anim_Create(engine::Ref::instance(a.id()), names[n], tween, 2, 0, 50, forever);
        }
    }
    for (auto _ : state) {
        AnimUpdate(engine::all);
        Anim_Step();
    }
    state.counters["records"] = static_cast<double>(global.TweenData_maplist.size());
    state.counters["tweens"] = static_cast<double>(global._zul_anim_list->size());
    global = Global{};
}
BENCHMARK(BM_AnimFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
