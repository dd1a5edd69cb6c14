// The older soul, made by the test since nothing in the fight makes it: it
// moves by its own rules where they differ from battle_Soul's (speed and its
// own canmove, orange in screen axes, five lanes, N and M turning the
// shooter, the shield's blocks by direction) and dies by its own rule.
#include <gtest/gtest.h>

#include <cmath>

#include "attacks/attack_kinds.h"
#include "attacks/makers.h"
#include "battle/soul_1.h"
#include "engine/input.h"
#include "fixture.h"

namespace {

using namespace halvir;
using test::SoulTest;
namespace vk = engine::vk;

// The older soul's slots, as the main loop would give them if it drove one.
struct OldSoulDriver : engine::Instance {
    static constexpr std::string_view kind_name = "test_OldSoulDriver";
    void on_begin_step() override { perform_user<battle_Soul_1>(1); }
    void on_end_step() override { perform_user<battle_Soul_1>(2); }
};

class OldSoul : public SoulTest {
  protected:
    OldSoul() {
        eng.world.create<OldSoulDriver>(0, 0, global.Layer.Top);
        box = &arena(320, 240, 300, 180);  // interior 170 to 470 across, 150 to 330 down
    }
    battle_Soul_1& old_soul(double x, double y) {
        auto* s = instance_as<battle_Soul_1>(
            NewObject({x, y}, global.Layer.Player, engine::kind_of<battle_Soul_1>()));
        s->last_arena = box->id();
        return *s;
    }
    battle_Arena* box = nullptr;
};

TEST_F(OldSoul, MadeWithItsOwnFieldsAndLeavingCanMoveAlone) {
    global.can_move = false;
    global.easymode = true;
    battle_Soul_1& s = old_soul(320, 240);
    EXPECT_FALSE(global.can_move);
    EXPECT_FALSE(global.easymode);
    EXPECT_TRUE(s.canmove);
    EXPECT_EQ(s.ControlManner.Green, 1);
    EXPECT_EQ(s.target_line_index, 3);
    EXPECT_EQ(s.line_number, 5);
    EXPECT_EQ(s.purple_target_y, 320);
    EXPECT_EQ(s.jumpspeed, 5.5);  // the soul's own fields as well
}

TEST_F(OldSoul, WalksAtTwoAndAHalfWhateverCanMoveSaysButNotWithoutCanmove) {
    battle_Soul_1& s = old_soul(320, 240);
    global.can_move = false;
    hold(vk::right);
    frame();
    EXPECT_EQ(s.x, 322.5);
    hold(vk::shift);
    frame();
    EXPECT_EQ(s.x, 323.75);
    s.canmove = false;
    frame();
    EXPECT_EQ(s.x, 323.75);
}

TEST_F(OldSoul, OrangeRunsInScreenAxesLeftWinningAndDownBeforeAnyArrow) {
    struct Case {
        std::vector<int> keys;
        double dx, dy;
    };
    const double d = 0.707 * 2.5;
    const Case cases[] = {
        {{}, 0, 2.5},                       // before any arrow: down
        {{vk::left, vk::right}, -2.5, 0},   // Left wins
        {{vk::up, vk::right}, d, -d},       // a diagonal moves Speed in all
        {{vk::down, vk::left}, -d, d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        battle_Soul_1& s = old_soul(320, 240);
        SetSoulMode(5, 90);  // the soul's angle is not read
        for (int k : c.keys) hold(k);
        frame();
        EXPECT_NEAR(s.x - 320, c.dx, 1e-9);
        EXPECT_NEAR(s.y - 240, c.dy, 1e-9);
        for (int k : c.keys) release(k);
        eng.world.destroy(s);
    }
}

TEST_F(OldSoul, PurpleRidesFiveLanesOfTheBox) {
    battle_Soul_1& s = old_soul(320, 240);
    SetSoulMode(9, 0);
    hold(vk::up);
    frame();
    release(vk::up);
    EXPECT_EQ(s.target_line_index, 2);
    EXPECT_EQ(s.y, 240 + (210 - 240) / 2.0);  // halfway to lane 2 at 150 + 2 * 30
    frame(30);
    EXPECT_NEAR(s.y, 210, 1e-6);
    for (int i = 0; i < 7; ++i) {  // kept in 1 to 5
        hold(vk::down);
        frame();
        release(vk::down);
        frame();
    }
    EXPECT_EQ(s.target_line_index, 5);
    hold(vk::left);
    frame(100);
    // Kept 3 px inside the left edge, then the walls' push-out holds it.
    EXPECT_EQ(s.x, 170 + test::soul_half_width);
}

TEST_F(OldSoul, TheShooterTurnsWithNAndMAndFiresWithTheHeartShot) {
    battle_Soul_1& s = old_soul(320, 240);
    SetSoulMode(8, 0);
    hold(vk::up);  // moves, but turns nothing
    hold('N');
    frame();
    EXPECT_EQ(s.image_angle, 2.5);
    EXPECT_EQ(s.y, 237.5);
    release('N');
    hold('M');
    frame(2);
    EXPECT_EQ(s.image_angle, -2.5);
    EXPECT_FALSE(s.turning);
    sounds();
    hold('Z');
    frame();
    EXPECT_EQ(sounds(), std::vector<std::string>{"snd_heartshot"});
    EXPECT_EQ(eng.world.count(engine::kind_of<soul_bullet>()), 1);
}

TEST_F(OldSoul, TheShieldBlocksSpearsFromItsSideWithinFiftyAndGreenBones) {
    battle_Soul_1& s = old_soul(320, 240);
    global.battle_soul = s.id();  // where the spear maker aims
    // SetSoulMode makes shields for battle_Soul only: this one by hand.
    SetSoulMode(7, 0);
    s.green_shield = eng.world.create<soul_shield>(s.x, s.y, global.Layer.Player).id();
    bullet_spear* above = MakeSpear(0, 30, 180, 0);
    const engine::InstanceId above_id = above->id();
    const engine::InstanceId far_above = MakeSpear(0, 60, 180, 0)->id();
    const engine::InstanceId below = MakeSpear(0, 30, 0, 0)->id();
    // Coming from up, the direction the shield guards, though the maker
    // writes it as -180.
    ASSERT_EQ(above->angle, -180);
    bullet_bone* green = MakeBone({320, 230, 40, 90}, {}, bullet_color::green);
    bullet_bone* white = MakeBone({320, 230, 40, 90}, {}, bullet_color::white);
    sounds();
    frame();
    EXPECT_FALSE(eng.world.exists(above_id));
    EXPECT_TRUE(eng.world.exists(far_above));
    EXPECT_TRUE(eng.world.exists(below));
    EXPECT_EQ(green->destroy_time, 0);
    EXPECT_NE(white->destroy_time, 0);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"snd_afterimage", "snd_afterimage"}));
    EXPECT_EQ(eng.world.count(engine::kind_of<soul_shield_shadow>()), 2);

    // With Green off, the shield it made goes in its next frame.
    global.Soul.Green = false;
    frame();
    EXPECT_EQ(eng.world.count(engine::kind_of<soul_shield>()), 0);
}

TEST_F(OldSoul, DiesOnlyWithNoHealthAndNoKarma) {
    old_soul(300, 200);
    global.Player.HP = 0;
    global.Player.KR = 3;
    frame();
    EXPECT_FALSE(global.soul_died_pos);
    global.Player.KR = 0;
    frame();
    ASSERT_TRUE(global.soul_died_pos);
    EXPECT_EQ(global.soul_died_pos->x, 300);
    EXPECT_EQ(global.soul_died_pos->y, 200);
}

}  // namespace
