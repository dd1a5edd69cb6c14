// The fight's later phases in the game itself, each started a few frames
// before its first event: the shield phase (the pinned soul, the spear
// triples on one bearing, the release); the six blackouts with the music
// resting under them; a touch just before and just after the frame from
// which nothing deals damage; the purple lines and their removal with
// Soul.Line; the black end, which F2 still leaves; slots whose instances
// have gone; the end of the platforms scene; and three busy frames as
// golden pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "attacks/attack_kinds.h"
#include "attacks/makers.h"
#include "battle/System_UI.h"
#include "battle/battle_kinds.h"
#include "battle/soul.h"
#include "battle/soul_extras.h"
#include "battle/state.h"
#include "engine/image.h"
#include "framework/global.h"
#include "game/fixture.h"
#include "support/golden.h"
#include "waves/wave_1.h"

namespace {

using namespace halvir;
using engine::kind_of;

class Wave1Late : public test::GameTest {
  protected:
    // In the battle, before the timeline's first frame: nothing the
    // opening starts (its long dim tween) runs into the jumped-to frames.
    // Dying is off for good: set again at the end of every frame, after the
    // debug key's rule has had its say.
    Wave1Late() {
        enter_battle();
        eng.hooks.end_frame = [] { global.Player.CanDeath = false; };
    }
    wave_1& wave() { return *static_cast<wave_1*>(eng.world.first(kind_of<wave_1>())); }
    engine::Instance& soul() { return *eng.world.find(global.battle_soul); }

    // The next frame runs timeline frame t; the music's clock goes along.
    void jump(double t) {
        wave().timer = t - 1;
        wave().audio_timer = t - 1;
    }
    // Runs frames until the timeline has run frame t.
    void run_to(double t) {
        while (wave().timer < t) frame();
    }
    // The y of every live instance of the kind, by id.
    template <class T>
    std::map<engine::InstanceId, double> heights() {
        std::map<engine::InstanceId, double> out;
        eng.world.each<T>([&](T& i) { out[i.id()] = i.y; });
        return out;
    }
    // Instances of the kind made by the next frame.
    template <class T>
    std::vector<T*> made_by_frame() {
        const engine::InstanceId from = eng.world.next_id();
        frame();
        std::vector<T*> out;
        eng.world.each<T>([&](T& i) {
            if (i.id() >= from) out.push_back(&i);
        });
        return out;
    }
};

TEST_F(Wave1Late, TheShieldPhasePinsTheSoulAndReleasesIt) {
    wave().Arena_Width = 200;  // as the frames before leave the box
    jump(6077);
    frame();
    EXPECT_TRUE(global.Soul.Green);
    EXPECT_EQ(count<soul_shield>(), 1);
    EXPECT_FALSE(eng.world.find_as<System_UI>(global.System_UI)->can_shield);
    EXPECT_EQ(wave().dim_alpha, 0);

    // The player walks right: the soul rides up with the box and stays at its centre.
    eng.input.physical_down(39);
    run_to(6115);
    EXPECT_FALSE(global.can_move);
    EXPECT_EQ(soul().x, wave().Arena_X);
    EXPECT_EQ(soul().y, wave().Arena_Y);
    EXPECT_NEAR(wave().Arena_Y, 240, 1e-9);
    EXPECT_NEAR(wave().Arena_Width, 70, 1e-9);
    eng.input.physical_up(39);

    // Each triple comes from one side; the fixed rows from theirs.
    struct Cue {
        double frame;
        double angle;  // -1: the triple's own
    };
    const Cue triples[] = {{6118, -1}, {6248, -1}, {6345, -1}, {6573, -1}, {6670, -1}, {6800, -1}};
    for (const Cue& c : triples) {
        run_to(c.frame - 1);
        std::vector<double> angles;
        for (double f = c.frame; f <= c.frame + 8; f += 4) {
            run_to(f - 1);
            const auto spears = made_by_frame<bullet_spear>();
            ASSERT_EQ(spears.size(), 1u) << f;
            angles.push_back(spears[0]->angle);
        }
        EXPECT_EQ(angles[1], angles[0]) << c.frame;
        EXPECT_EQ(angles[2], angles[0]) << c.frame;
        EXPECT_NEAR(std::remainder(angles[0], 90), 0, 1e-9) << c.frame;
    }
    const Cue fixed[] = {{6829, 270}, {6845, 90},  {6861, 270}, {6878, 90},
                         {6894, 0},   {6910, 180}, {6926, 0}};
    for (const Cue& c : fixed) {
        run_to(c.frame - 1);
        const auto spears = made_by_frame<bullet_spear>();
        ASSERT_EQ(spears.size(), 1u) << c.frame;
        // The spear keeps its bearing up to whole turns.
        EXPECT_NEAR(std::remainder(spears[0]->angle - c.angle, 360), 0, 1e-9) << c.frame;
    }

    run_to(7019);
    EXPECT_FALSE(global.can_move);
    frame();  // 7020: pinned once more, then let go
    EXPECT_FALSE(global.Soul.Green);
    EXPECT_TRUE(global.can_move);
    EXPECT_EQ(count<soul_shield>(), 0);
    EXPECT_TRUE(eng.world.find_as<System_UI>(global.System_UI)->can_shield);
    EXPECT_EQ(global.Soul.Mode, 2);
    const double x = soul().x;
    eng.input.physical_down(39);
    frame(5);
    EXPECT_GT(soul().x, x) << "the soul walks again";
}

TEST_F(Wave1Late, EachBlackoutIsBlackFor31FramesWithTheMusicResting) {
    for (double start : {7930.0, 8417.0, 8840.0, 9295.0, 9425.0, 9555.0}) {
        SCOPED_TRACE(start);
        jump(start);
        for (double t = start; t <= start + 31; ++t) {
            frame();
            ASSERT_EQ(wave().timer, t);
            const bool black = t <= start + 30;
            EXPECT_EQ(wave().fader_alpha, black ? 1 : 0) << t;
            EXPECT_EQ(eng.audio.is_playing(wave().audio), !black) << t;
        }
        EXPECT_NEAR(eng.audio.position(wave().audio), wave().audio_timer / 60, 1.0 / 60 + 1e-9)
            << "sought back to the wave's clock";
    }
}

// A white bone on the soul as the timeline runs: at frame 11,050 it costs
// its row's damage, from 11,051 nothing, though the soul still flinches.
TEST_F(Wave1Late, ATouchCostsNothingFromFrame11051) {
    struct Case {
        double frame;
        double hp_after;
    };
    for (const Case c : {Case{11050, 98}, Case{11051, 99}}) {
        SCOPED_TRACE(c.frame);
        eng.world.destroy_kind(kind_of<bullet_bone>());
        eng.world.destroy_kind(kind_of<battle_gb_main>());
        eng.world.destroy_kind(kind_of<battle_gb_beam>());
        global.Player.HP = 99;
        global.Player.KR = 0;
        soul().alarm[0] = -1;
        jump(c.frame);
        MakeBone(Vector4(soul().x, soul().y, 40, 0), {}, 0, false, 5);
        eng.audio.take_started();
        frame();
        ASSERT_EQ(wave().timer, c.frame);
        EXPECT_EQ(global.Player.HP, c.hp_after);
        EXPECT_GT(soul().alarm[0], 0) << "the invincibility restarts";
        const auto sounds = eng.audio.take_started();
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "snd_hurt"), sounds.end());
    }
}

TEST_F(Wave1Late, ThePurpleLinesComeAndGoWithSoulLine) {
    jump(9750);
    frame();
    EXPECT_EQ(global.Soul.Mode, 9);
    ASSERT_TRUE(global.Soul.Line);
    ASSERT_EQ(global.Soul.Line->size(), 3u);
    const double heights[] = {280, 360, 320};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto* line = eng.world.find_as<soul_line>((*global.Soul.Line)[i]);
        ASSERT_NE(line, nullptr) << i;
        EXPECT_EQ(line->y, heights[i]) << i;
    }
    EXPECT_EQ(global.Soul.Line_Count, 2);
    frame(3);
    EXPECT_NEAR(soul().y, 320, 1) << "on the line of index 2";

    run_to(10626);
    EXPECT_EQ(count<soul_line>(), 3);
    frame();
    EXPECT_EQ(global.Soul.Mode, 2);
    EXPECT_EQ(count<soul_line>(), 0);
    EXPECT_TRUE(global.Soul.Line->empty()) << "no destroyed line is kept";
    frame(10);
    EXPECT_EQ(global.Soul.Mode, 2);
}

TEST_F(Wave1Late, TheEndStaysBlackAndF2StillRestarts) {
    jump(12020);
    run_to(12025);
    EXPECT_EQ(count<battle_Slice>(), 1) << "the slash over the enemy";
    run_to(12057);
    EXPECT_EQ(wave().dim_alpha, 1);
    const engine::InstanceId next = eng.world.next_id();
    frame(600);
    EXPECT_EQ(GetState().Now, 11);
    EXPECT_EQ(room(), "room_battle");
    const engine::Image& picture = eng.renderer.composite();
    for (int y = 0; y < picture.height; y += 7)
        for (int x = 0; x < picture.width; x += 7)
            ASSERT_EQ(engine::pixel_color(picture.at(x, y)), engine::c_black) << x << " " << y;
    int attacks = 0;
    eng.world.each([&](engine::Instance& i) { attacks += i.id() >= next; });
    EXPECT_EQ(attacks, 0) << "nothing is made in ten seconds of the black end";
    tap(113);
    frame();
    EXPECT_EQ(room(), "room_Init");
}

// The end of the platforms scene: from frame 7832 the floor drops 2 px a
// frame beyond its own motion and the small platforms rise 2 px a frame,
// while the big platform sinks out of the box under the orbit.
TEST_F(Wave1Late, TheFloorDropsAndThePlatformsRiseOutOfTheBox) {
    jump(7377);
    run_to(7840);
    const auto floor = heights<bullet_bone_point>();
    const auto platforms = heights<soul_platform>();
    ASSERT_FALSE(floor.empty());
    ASSERT_EQ(platforms.size(), 8u) << "seven small ones and the big one";
    frame(10);
    int dropped = 0, risen = 0;
    for (const auto& [id, y] : heights<bullet_bone_point>()) {
        if (!floor.count(id)) continue;
        // The floor anchors stand at 385 and have no dy of their own.
        if (floor.at(id) >= 385) dropped += y == floor.at(id) + 20;
    }
    const engine::InstanceId big = wave().b;
    for (const auto& [id, y] : heights<soul_platform>()) {
        if (id != big) risen += y == platforms.at(id) - 20;
    }
    EXPECT_GT(dropped, 20);
    EXPECT_EQ(risen, 7);
    run_to(7897);
    ASSERT_NE(eng.world.find(big), nullptr);
    EXPECT_GT(eng.world.find(big)->y, 385) << "sunk below the box's floor";
}

// Every slot and list the timeline moves, emptied under it: the events
// skip what has gone.
TEST_F(Wave1Late, SlotsWhoseInstancesHaveGoneAreSkipped) {
    struct Case {
        double start, gone_at, until;
    };
    const Case cases[] = {
        {7376, 7420, 7930},     // the orbit, the floor, the platforms and the big platform
        {7176, 7190, 7220},     // the orange pair before it splits
        {8449, 8460, 8841},     // the pendulum
        {10200, 10210, 10330},  // the emitters before their rings
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        jump(c.start);
        run_to(c.gone_at);
        for (auto kind : {kind_of<bullet_bone>(), kind_of<bullet_bone_point>(),
                          kind_of<soul_platform>(), kind_of<bullet_bullet>()})
            eng.world.destroy_kind(kind);
        const engine::InstanceId next = eng.world.next_id();
        run_to(c.until);
        if (c.start == 10200) {
            int pellets = 0;
            eng.world.each<bullet_bullet>([&](bullet_bullet& b) { pellets += b.id() >= next; });
            EXPECT_EQ(pellets, 0) << "no emitter, no ring";
        }
    }
}

// Three busy frames, each from a fresh battle: the platforms over the wavy
// floor with the orbit and a thorn; the pendulum with sweeping bones; the
// purple lines with crosses, the emitters and a ring.
class Wave1LateGolden : public Wave1Late {
  protected:
    void shoot(double start, double shot, const char* name) {
        wave().dim_alpha = 0;  // as the shield phase leaves it
        jump(start);
        run_to(shot);
        test::expect_golden(eng.renderer.composite(), name);
    }
};

TEST_F(Wave1LateGolden, Platforms) {
    shoot(7377, 7640, "fight_platforms");
}
TEST_F(Wave1LateGolden, Pendulum) {
    shoot(8417, 8600, "fight_pendulum");
}
TEST_F(Wave1LateGolden, Lines) {
    shoot(9750, 10316, "fight_lines");
}

}  // namespace
