// The fight's frames 1 to 6076 played in this process with the soul kept
// alive, read back frame by frame: the soul's modes and the enemy's slams,
// the dim overlay with its flicker, the camera's zoom and pan and the RGB
// split, the box's size at the ends of phases and its target angle through
// the spin and the unwind, and the additive records left at the end. One
// run serves the suite.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/arena.h"
#include "battle/enemy.h"
#include "battle/soul_modes.h"
#include "engine/engine.h"
#include "framework/System_Camera.h"
#include "framework/anim.h"
#include "framework/game_start.h"
#include "framework/global.h"
#include "support/data_dir.h"
#include "waves/wave_1.h"

namespace {

using namespace halvir;

constexpr int last_frame = 6076;

// What one timeline frame left, read at its end.
struct Sample {
    double timer = 0;
    double Mode = 0, soul_angle = 0;
    bool Yellow = false;
    double slam_dir = 0, slam_timer = 0;
    double dim_alpha = 0, camera_size = 0, n = 0, pan_y = 0, shake_value = 0;
    double target_angle = 0, angle = 0, width = 0, height = 0;
    double cd = 0;  // the wave's counter: a drift speed, then the unwinding angle
};

struct Fight {
    std::vector<Sample> samples;  // samples[t - 1] is frame t
    std::size_t dead_records = 0, records = 0;
    const Sample& at(int t) const { return samples.at(static_cast<std::size_t>(t - 1)); }
};

Fight play() {
    test::TempDataDir data;
    engine::Engine eng;
    eng.random.fix(21);
    game_start(eng);
    eng.world.start();
    eng.input.physical_down('Z');
    eng.run_frame();
    eng.input.physical_up('Z');
    Fight fight;
    while (fight.samples.size() < std::size_t(last_frame)) {
        global.Player.CanDeath = false;
        eng.run_frame();
        const auto* w = static_cast<const wave_1*>(eng.world.first(engine::kind_of<wave_1>()));
        const auto* arena = eng.world.find_as<battle_Arena>(global.MainArena);
        const auto* camera = eng.world.find_as<System_Camera>(global.System_Camera);
        const auto* enemy =
            static_cast<const enemy_0*>(eng.world.first(engine::kind_of<enemy_0>()));
        if (!w || !arena || !camera || !enemy) break;
        const SoulValue angle = GetSoul(1);
        fight.samples.push_back({
            .timer = w->timer,
            .Mode = global.Soul.Mode,
            .soul_angle = std::holds_alternative<double>(angle) ? std::get<double>(angle) : NAN,
            .Yellow = global.Soul.Yellow,
            .slam_dir = enemy->slam_dir,
            .slam_timer = enemy->slam_timer,
            .dim_alpha = w->dim_alpha,
            .camera_size = camera->camera_size,
            .n = w->n,
            .pan_y = w->pan_y,
            .shake_value = w->shake_value,
            .target_angle = arena->Target.Angle,
            .angle = arena->image_angle,
            .width = arena->Arena_Width,
            .height = arena->Arena_Height,
            .cd = w->cd,
        });
    }
    for (const auto& r : global.TweenData_maplist.records) {
        if (r->removed) continue;
        ++fight.records;
        if (r->target.ref().is(engine::Ref::Tag::instance) && !StructOrEtc_exists(r->target))
            ++fight.dead_records;
    }
    global = Global{};
    return fight;
}

class FightValues : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { fight = std::make_unique<Fight>(play()); }
    static void TearDownTestSuite() { fight.reset(); }
    static const Sample& at(int t) { return fight->at(t); }
    static inline std::unique_ptr<Fight> fight;
};

// Every frame was played; the modes the timeline sets, on their frames,
// and what holds between; the slams; the orange soul's drifts.
TEST_F(FightValues, TheSoulModesAndTheSlams) {
    ASSERT_EQ(fight->samples.size(), std::size_t(last_frame));
    for (int t = 1; t <= last_frame; ++t) ASSERT_EQ(at(t).timer, t);
    struct Case {
        int from, to;  // frames over which the mode holds
        double Mode, soul_angle;
        bool Yellow;
    };
    const Case cases[] = {
        {1, 1364, 2, 0, false},      {2210, 2550, 5, 0, false}, {2665, 3119, 6, 0, false},
        {3120, 4224, 8, 0, true},    {4225, 5069, 2, 0, false}, {5070, 5329, 3, 0, false},
        {5330, 5589, 3, 180, false}, {5590, 5849, 3, 0, false}, {5850, 5979, 3, 180, false},
        {5980, 6076, 2, 0, false},
    };
    for (const Case& c : cases) {
        for (int t = c.from; t <= c.to; ++t) {
            const Sample& s = at(t);
            ASSERT_EQ(s.Mode, c.Mode) << "frame " << t;
            ASSERT_EQ(s.Yellow, c.Yellow) << "frame " << t;
            if (c.Mode != 8) {
                ASSERT_NEAR(s.soul_angle, c.soul_angle, 1e-9) << "frame " << t;
            }
        }
    }
    // Slams leave the soul in the blue modes until the orange soul.
    for (int t = 1366; t <= 2209; ++t) {
        ASSERT_TRUE(at(t).Mode == 3 || at(t).Mode == 4) << "frame " << t << ": " << at(t).Mode;
    }
    EXPECT_EQ(at(2209).Mode, 3) << "falling toward the bottom after the last slam";
    EXPECT_EQ(at(2209).soul_angle, 0);
    for (int t = 2552; t <= 2664; ++t) ASSERT_NE(at(t).Mode, 5) << "thrown: frame " << t;

    // The orange soul's bone groups drift one way, stop and leave the
    // other way at 4.6 px a frame.
    struct Drift {
        int t;
        double cd;
    };
    for (const Drift d : {Drift{2210, 1.9}, Drift{2229, 0}, Drift{2275, -4.6}, Drift{2339, -4.6},
                          Drift{2340, -1.9}, Drift{2359, 0}, Drift{2405, 4.6}, Drift{2485, 4.6}}) {
        EXPECT_NEAR(at(d.t).cd, d.cd, 1e-9) << d.t;
    }

    // A slam starts where the enemy's slam clock goes back to -10, toward
    // its direction; its first step, in the frame of the call, makes it -5
    // (the clock stands at -1 between slams).
    std::vector<std::pair<int, double>> slams;
    for (int t = 2; t <= last_frame; ++t) {
        if (at(t).slam_timer == -5 && at(t - 1).slam_timer != -5)
            slams.emplace_back(t, at(t).slam_dir);
    }
    const std::vector<std::pair<int, double>> want = {
        {1365, 0},   {1495, 180}, {1624, 0},  {1755, 180}, {1884, 0},
        {2015, 180}, {2144, 0},   {2551, 90}, {2584, 270},
    };
    EXPECT_EQ(slams, want);
}

TEST_F(FightValues, OverlayZoomPanAndSplit) {
    struct Case {
        int t;
        const char* what;
        double Sample::*field;
        double value;
    };
    const Case cases[] = {
        {1, "dim overlay starts its fade", &Sample::dim_alpha, 1 - 0.75 * std::sin(M_PI / 130)},
        {65, "dim overlay faded", &Sample::dim_alpha, 0.25},
        {844, "zoom before the pulse", &Sample::camera_size, 1},
        {854, "zoom pulse", &Sample::camera_size, 0.85},
        {909, "zoom back", &Sample::camera_size, 1},
        {1235, "split at its strongest", &Sample::shake_value, 13},
        {1299, "panned up", &Sample::n, -80},
        {1300, "the camera one frame behind", &Sample::pan_y, -80},
        {1330, "zoomed in on the enemy", &Sample::camera_size, 0.75},
        {1364, "overlay off", &Sample::dim_alpha, 0},
        {1364, "split all but gone", &Sample::shake_value, 0.1},
        {1365, "split died out", &Sample::shake_value, 0},
        {1380, "panned back", &Sample::n, 0},
        {1380, "zoomed back", &Sample::camera_size, 1},
        {4224, "dimmed for the free soul", &Sample::dim_alpha, 0.75},
        {5979, "no zoom before the pause", &Sample::camera_size, 1},
        {6076, "slow zoom in", &Sample::camera_size, 1 - 0.001 * 97},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(at(c.t).*c.field, c.value, 1e-9) << c.t << ": " << c.what;
    // The split falls by a tenth a frame to exactly 0, and stays there.
    for (int t = 1235; t <= 1365; ++t) {
        EXPECT_NEAR(at(t).shake_value, 13 - 0.1 * (t - 1235), 1e-9) << t;
    }
    for (int t = 1365; t <= last_frame; ++t) ASSERT_EQ(at(t).shake_value, 0) << t;

    // The flicker: four frames at 0.75, four at a level 0.05 brighter each
    // time, from 0.6 down to 0.05.
    for (int t = 5980; t <= last_frame; ++t) {
        const int cycle = (t - 5980) / 8, in_cycle = (t - 5980) % 8;
        const double want = in_cycle < 4 ? 0.75 : 0.6 - 0.05 * cycle;
        EXPECT_NEAR(at(t).dim_alpha, want, 1e-9) << t;
    }
    EXPECT_NEAR(at(6072).dim_alpha, 0.05, 1e-9);
    EXPECT_NEAR(at(6076).dim_alpha, 0.75, 1e-9);
}

// The box turns 2 degrees a frame from 3120 to 3964, then unwinds all its
// 1,690 degrees, fast at first and slowing down, to stand at 0 from 4224
// on; its size at the ends of phases; the additive records left at the end.
TEST_F(FightValues, TheBoxAndTheRecordsLeft) {
    for (int t = 3120; t <= 3964; ++t) {
        ASSERT_EQ(at(t).target_angle, 2.0 * (t - 3119)) << t;
        ASSERT_EQ(at(t).angle, at(t).target_angle) << "the box follows at once: " << t;
    }
    EXPECT_EQ(at(3964).target_angle, 1690);
    double step = 1690;
    for (int t = 3965; t <= 4224; ++t) {
        const double turned = at(t - 1).target_angle - at(t).target_angle;
        ASSERT_GE(turned, 0) << t;
        ASSERT_LE(turned, step + 1e-9) << "slowing down: " << t;
        step = turned;
        ASSERT_EQ(at(t).angle, at(t).target_angle) << t;
    }
    EXPECT_NEAR(at(4224).target_angle, 0, 1e-9);
    // An out-sine from the whole turn, not from it modulo 360: its first step.
    EXPECT_NEAR(1690 - at(3965).target_angle, 1690 * std::sin(M_PI / 2 / 260), 1e-9);
    for (int t = 4224; t <= last_frame; ++t) ASSERT_NEAR(at(t).angle, 0, 1e-9) << t;

    // The box's size where phases end (it follows the wave's fields one
    // frame late, so the ends are read once it has settled).
    struct Case {
        int t;
        double width, height;
    };
    const Case cases[] = {
        {454, 130, 130},  {1364, 130, 130}, {2209, 300, 130}, {2664, 160, 130}, {3119, 250, 130},
        {4159, 150, 150}, {4224, 130, 130}, {5069, 130, 130}, {5979, 200, 130}, {6076, 200, 130},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(at(c.t).width, c.width, 1e-6) << c.t;
        EXPECT_NEAR(at(c.t).height, c.height, 1e-6) << c.t;
    }

    // Nothing is left animating the bones that died.
    EXPECT_EQ(fight->dead_records, 0u) << "of " << fight->records;
}

}  // namespace
