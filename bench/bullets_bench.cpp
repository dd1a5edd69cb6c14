// The fight's busiest bullet load in the real battle room: one whole frame
// through the real frame loop with N live bones (body and two caps each,
// turning, masked, 20 to 200 long) and M sprite bullets over the soul and
// the box, half of them masked; and, to see where the time goes, the same
// room with no bullets, the bullets' update slots alone (step and end step),
// their drawing slots alone (into the mask and onto the frame) and the
// soul's hurt check alone. The hurt check runs against them all in every
// frame; dying is off, so the soul stays in the box however often it is hit.
// Goal: 400 bones and 100 bullets, update, hurt check and drawing together,
// in at most 1 ms (median, one core, Release). 1,500 bones and 300 bullets
// are reported too.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "../tests/support/data_dir.h"
#include "attacks/makers.h"
#include "battle/soul.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "framework/event.h"
#include "framework/game_start.h"
#include "framework/global.h"
#include "framework/tween.h"

namespace {

using namespace halvir;

// The real game in its battle room, its box grown, with the bullets made;
// its settings file in a fresh data folder of our own.
class Battle {
  public:
    Battle(int bones, int bullets) {
        eng_ = std::make_unique<engine::Engine>();
        eng_->random.fix(1);
        game_start(*eng_);
        eng_->world.start();
        eng_->input.physical_down('Z');
        eng_->run_frame();
        eng_->input.physical_up('Z');
        for (int i = 0; i < 40; ++i) eng_->run_frame();
        global.Player.CanDeath = false;

        std::uint32_t seed = 2024;
        auto next = [&](int range) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
        };
        const double codes[] = {0, 1, 2, 3, 5, 6, 7};
        // Half of them point bones, as the fight makes most: their anchors turn them.
        for (int i = 0; i < bones; ++i) {
            const double length = 20 + next(181);
            const double turn = (next(2) ? 1 : -1) * (0.5 + next(25) / 10.0);
            const Vector4 pos{60.0 + next(520), 60.0 + next(360), length, double(next(360))};
            if (i % 2 == 0) {
                MakeBone(pos, {0, 0, 0, turn}, codes[next(7)]);
            } else {
                MakeBone_Point(pos, {0, 0, 0, turn}, codes[next(7)]);
            }
        }
        // Over the soul and the box (35 to 605 across, 255 to 385 down).
        for (int i = 0; i < bullets; ++i) {
            CreateBullet(55, {40.0 + next(560), 260.0 + next(120), double(next(360))}, {0, 0, 2},
                         codes[next(7)], i % 2 == 0, -engine::infinity, 1 + next(10) / 10.0);
        }
    }
    ~Battle() {
        eng_.reset();
        global = Global{};
    }
    engine::Engine& eng() { return *eng_; }

  private:
    test::TempDataDir data_;  // made before the engine, removed after it
    std::unique_ptr<engine::Engine> eng_;
};

void report(benchmark::State& state, Battle& battle) {
    state.counters["bones"] = battle.eng().world.count(engine::kind_of<bullet_bone>());
    state.counters["bullets"] = battle.eng().world.count(engine::kind_of<bullet_bullet>());
}

void BM_BattleFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) battle.eng().run_frame();
    report(state, battle);
}
BENCHMARK(BM_BattleFrame)
    ->Args({0, 0})
    ->Args({400, 100})
    ->Args({1500, 300})
    ->Unit(benchmark::kMicrosecond);

// The bullets' own slots of the main loop, in its order, and the anchors'
// own step.
void BM_BulletUpdate(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine::World& world = battle.eng().world;
    for (auto _ : state) {
        perform_user<bullet_bone>(1);
        perform_user<bullet_bullet>(1);
        world.perform(engine::kind_of<bullet_bone_point>(), engine::Handler::step);
        perform_user<bullet_bone>(2);
    }
    report(state, battle);
}
BENCHMARK(BM_BulletUpdate)->Args({400, 100})->Args({1500, 300})->Unit(benchmark::kMicrosecond);

// The soul's hurt check alone: its seventeen rows against every bullet.
void BM_SoulHurtCheck(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) perform_user<battle_Soul>(2);
    report(state, battle);
}
BENCHMARK(BM_SoulHurtCheck)->Args({400, 100})->Args({1500, 300})->Unit(benchmark::kMicrosecond);

void BM_BulletDraw(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        perform_user<bullet_bone>(0);
        perform_user<bullet_bullet>(0);
    }
    report(state, battle);
}
BENCHMARK(BM_BulletDraw)->Args({400, 100})->Args({1500, 300})->Unit(benchmark::kMicrosecond);

// Twenty beam cannons firing over the bones: heads on a ring round the box,
// each beam held wide across the screen. The heads are put back on their
// posts before every frame: a recoiling head soon leaves the screen, which
// would flatter the figure. Same goal, the whole frame.
void BM_BattleFrameWithCannons(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine::Engine& eng = battle.eng();
    Anim_Init();
    struct Post {
        battle_gb_main* head;
        double x, y;
    };
    std::vector<Post> posts;
    for (int i = 0; i < 20; ++i) {
        const double a = i * 18.0 * std::numbers::pi / 180;
        const Vector2 at{320 + 260 * std::cos(a), 320 - 200 * std::sin(a)};
        // Aimed at the box's middle: the angle that fires toward it.
        const double angle = Snipe(at, {320, 320}, 90);
        battle_gb_main* g = CreateGB({at.x, at.y, angle}, std::make_shared<Vector3>(at.x, at.y, angle), 1,
                                     1e9, {2, 2});
        posts.push_back({g, at.x, at.y});
    }
    for (int i = 0; i < 10; ++i) eng.run_frame();  // open
    for (auto _ : state) {
        for (Post& p : posts) {
            p.head->x = p.x;
            p.head->y = p.y;
            p.head->speed = 0;
        }
        eng.run_frame();
    }
    report(state, battle);
    state.counters["beams"] = eng.world.count(engine::kind_of<battle_gb_beam>());
}
BENCHMARK(BM_BattleFrameWithCannons)->Args({0, 0})->Args({400, 100})->Unit(benchmark::kMicrosecond);

}  // namespace
