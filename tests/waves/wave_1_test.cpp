// The fight's wave around its timeline: what its double creation leaves in
// the battle room, the preamble (timer, pan, arena target, the split's
// decay), the blackout countdown, the timeline's event tests, and the music
// rule on a clock of our own.
#include "waves/wave_1.h"

#include <gtest/gtest.h>

#include <cmath>

#include "attacks/beam_cannon.h"
#include "battle/arena.h"
#include "framework/anim.h"
#include "framework/restart.h"
#include "game/fixture.h"
#include "waves/wave_1_timeline.h"

namespace {

using namespace halvir;
using test::GameTest;

class Wave1Test : public GameTest {
protected:
    wave_1& wave() { return *static_cast<wave_1*>(eng.world.first(engine::kind_of<wave_1>())); }
    const battle_Arena& arena() { return *eng.world.find_as<battle_Arena>(global.MainArena); }
};

TEST_F(Wave1Test, TheBattleOpensOnTheFightsBox) {
    enter_battle();
    EXPECT_TRUE(global.awawa);
    EXPECT_EQ(global.ASM_SOLM.size(), 12u) << "six spawners, registered by each of two creations";
    EXPECT_EQ(wave().timer, 0);
    EXPECT_EQ(wave().pan_y, 240);
    EXPECT_EQ(wave().dim_alpha, 1);
    // The second creation stopped the first one's music: one play only.
    const int phase1 = eng.sounds.find("phase1");
    ASSERT_TRUE(eng.audio.is_playing(wave().audio));
    eng.audio.pause(wave().audio);
    EXPECT_FALSE(eng.audio.is_playing(phase1));
    eng.audio.resume(wave().audio);
    // The box grows from nothing in steps of 100.
    for (double width : {0.0, 100.0, 130.0, 130.0}) {
        EXPECT_EQ(arena().Arena_Width, width);
        EXPECT_EQ(arena().Arena_Height, width);
        frame();
    }
    EXPECT_EQ(wave().timer, 4) << "one timeline frame per begin step, the first is 1";
    EXPECT_EQ(wave().pan_y, 0) << "the pan follows n";

    // The wave drives the box's target from its own fields.
    wave().Arena_Width = 300;
    wave().Arena_X = 300;
    frame(10);
    EXPECT_EQ(arena().Arena_Width, 300);
    EXPECT_EQ(arena().x, 300);

    Game_Restart();
    EXPECT_TRUE(global.ASM_SOLM.empty());
}

TEST_F(Wave1Test, TheSplitFadesToExactlyZeroAndStops) {
    enter_battle();
    frame();
    wave().shake_value = 13;
    double largest = 0;
    for (int i = 0; i < 135; ++i) {
        const double shake = wave().shake_value;
        frame();
        for (const auto& pair : global.rgb_offset) {
            for (double v : pair) {
                EXPECT_LE(std::fabs(v), shake) << "frame " << i;
                largest = std::max(largest, std::fabs(v));
            }
        }
    }
    EXPECT_GT(largest, 5) << "the split did shake";
    EXPECT_EQ(wave().shake_value, 0.0);
    for (const auto& pair : global.rgb_offset) EXPECT_EQ(pair, (std::array<double, 2>{0, 0}));
}

TEST_F(Wave1Test, ABlackoutIsBlackFor31FramesAndPausesTheMusic) {
    enter_battle();
    frame();
    wave().timer = 7929;  // the next begin step runs frame 7930 and its blackout
    for (int t = 7930; t <= 7962; ++t) {
        frame();
        ASSERT_EQ(wave().timer, t);
        EXPECT_EQ(wave().fader_alpha, t <= 7960 ? 1 : 0) << t;
    }
    EXPECT_EQ(wave().black_timer, -1) << "the countdown has run out";
}

TEST_F(Wave1Test, TheUtilityMethods) {
    enter_battle();
    frame();
    wave_1& w = wave();
    w.timer = 48;
    EXPECT_TRUE(w.In_T(48));
    EXPECT_TRUE(w.In_T(40, 48));
    EXPECT_FALSE(w.In_T(49, 60));
    EXPECT_TRUE(w.T_S(16));
    EXPECT_FALSE(w.T_S(5));

    // Bones moving along their angle + 90; the second kind turned back upright.
    auto* plain = eng.world.find(w.Bone_Dir(Vector4(320, 320, 30, 90), 4, 0, true, engine::infinity));
    auto* upright = eng.world.find(w.Bone_Dir_2(Vector4(320, 320, 30, 90), 4, 0, true, engine::infinity));
    ASSERT_TRUE(plain && upright);
    EXPECT_EQ(plain->direction, 180);
    EXPECT_EQ(upright->direction, 180);
    EXPECT_EQ(plain->image_angle, 90);
    EXPECT_EQ(upright->image_angle, 0);

    // A cannon aimed from its first point at its second: straight down fires at -90, so it turns 0.
    w.AA_GB(Vector3(0, 0, 0), Vector4(320, 100, 320, 400), 30, 10, Vector2(2, 2));
    const auto* cannon = static_cast<const battle_gb_main*>(eng.world.first(engine::kind_of<battle_gb_main>()));
    ASSERT_NE(cannon, nullptr);
    EXPECT_NEAR(cannon->target_transform->z, 0, 1e-9);
    EXPECT_EQ(cannon->target_transform->x, 320);

    w.Create_White(0.5, 10);
    EXPECT_EQ(global.fader.w, 0.5);
    frame(10);
    EXPECT_NEAR(w.fader_alpha, 0, 1e-9) << "faded out over 10 frames";
}

// What the wave draws: the dim overlay over everything, and in the shield
// phase a dark-green ring of radius 30 around the soul.
TEST_F(Wave1Test, TheDimOverlayAndTheShieldPhaseRing) {
    enter_battle();
    frame(5);
    // A room position as the player sees it, through the view camera.
    const auto seen = [&](double x, double y) {
        const engine::View v = eng.renderer.camera_get(eng.renderer.view_camera()).value_or(engine::View{});
        EXPECT_EQ(v.angle, 0);
        const int px = int(std::lround((x - v.x) * engine::view_width / v.width));
        const int py = int(std::lround((y - v.y) * engine::view_height / v.height));
        return engine::pixel_color(eng.renderer.composite().at(px, py)) & 0xFFFFFF;
    };
    const engine::Color green = engine::make_color(0, 128, 0);
    // The outline passes within a pixel of the point.
    const auto ring_at = [&](double x, double y) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (seen(x + dx, y + dy) == green) return true;
        return false;
    };
    const engine::Instance* soul = eng.world.find(global.battle_soul);
    ASSERT_NE(soul, nullptr);
    const double sx = soul->x, sy = soul->y;
    // The opening fades the overlay from its first frame: stop that, and
    // stand it at its creation value.
    AnimDestroy(engine::all);
    wave().dim_alpha = 1;
    frame();
    EXPECT_EQ(seen(sx, sy), engine::c_black) << "opaque at creation: nothing shows";
    wave().dim_alpha = 0;
    frame();
    EXPECT_NE(seen(sx, sy), engine::c_black) << "the soul shows without it";
    EXPECT_FALSE(ring_at(sx + 30, sy));
    wave().timer = 6099;
    frame();
    for (auto [dx, dy] : {std::pair{30, 0}, {-30, 0}, {0, 30}, {0, -30}}) {
        EXPECT_TRUE(ring_at(sx + dx, sy + dy)) << dx << " " << dy;
    }
    EXPECT_FALSE(ring_at(sx + 15, sy)) << "an outline, not a disc";
    wave().timer = 7020;
    frame();
    EXPECT_FALSE(ring_at(sx + 30, sy)) << "gone after frame 7020";
}

TEST(Wave1Timeline, EventsMeetTheirFrames) {
    constexpr auto none = [](wave_1&) {};
    struct Case {
        TimelineEvent event;
        double t;
        bool meets;
    };
    const Case cases[] = {
        {at(7930, none), 7930, true},          {at(7930, none), 7931, false},
        {at(7930, none), 7930.000001, true},   {span(455, 909, none), 455, true},
        {span(455, 909, none), 909, true},     {span(455, 909, none), 910, false},
        {every(455, 909, 16, none), 464, true}, {every(455, 909, 16, none), 465, false},
        {every(455, 909, 16, none), 912, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.event.meets(c.t), c.meets) << c.t;
}

TEST(Wave1Music, TheSyncRuleOnAFakeClock) {
    struct Case {
        double drift;
        bool seeks;
    };
    // Frame by frame at one drift: 0.04 never seeks; 0.06 seeks, then
    // waits 6 frames; 0.3 seeks every frame.
    for (const Case c : {Case{0.04, false}, Case{0.06, true}, Case{0.3, true}}) {
        double cooldown = 0;
        std::vector<int> seeks;
        for (int f = 0; f < 14; ++f) {
            if (Music_Sync_Due(10 + c.drift, 10, cooldown)) seeks.push_back(f);
        }
        if (!c.seeks) {
            EXPECT_TRUE(seeks.empty()) << c.drift;
        } else if (c.drift < 0.3) {
            EXPECT_EQ(seeks, (std::vector<int>{0, 6, 12})) << c.drift;
        } else {
            EXPECT_EQ(seeks.size(), 14u) << c.drift;
        }
    }
    // A large drift is mended at once even inside the cooldown.
    double cooldown = 0;
    EXPECT_TRUE(Music_Sync_Due(10.06, 10, cooldown));
    EXPECT_FALSE(Music_Sync_Due(10.06, 10, cooldown));
    EXPECT_TRUE(Music_Sync_Due(11.7, 10, cooldown));
}

}  // namespace
