// The attack bar in the real battle room: the hit window's edges, the
// sweep and its miss at the far end, a hit's slash, dodge and slide with
// their frames, the popup for an enemy that can be hurt (its number's jump,
// the bar's drain, victory or the speech after it), the fade of the gauge,
// and the health bars' clamps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/attack_bar.h"
#include "battle/enemy.h"
#include "battle/enemy_hurt.h"
#include "battle/turn_fixture.h"

namespace {

using namespace test;
using halvir::global;

// Runs the fight turn frame by frame and checks it against two clocks, atk_timer and the popup's
// age. A blow starts atk_timer at 1, while a sweep that ends without one sets it to 60; both paths
// meet at 80. There the turn passes from state 10 to the speech (12), unless the enemy can be
// hurt: then a popup holds state 10 and leads to 15 after a kill or 12 after a miss. Tests call
// attack() first, then place the cursor and call strike(), or let the sweep run out. The health
// bar cases at the end are plain arithmetic and need no room.
constexpr int Z = vk::z;

class AttackTest : public TurnTest {
  protected:
    // FIGHT, the enemy, and the bar's first frame; the cursor then stands
    // still at its start until the test says which way it sweeps.
    halvir::battle_target_choice& attack(double dir = 0) {
        to_menu();
        press(Z);
        // Down, one frame, up: this confirm costs exactly one frame, so the cursor is handed over
        // in the bar's first frame and the frame counts in the tests start from there.
        eng.input.physical_down(Z);
        frame();
        eng.input.physical_up(Z);
        EXPECT_EQ(now(), 10);
        auto* c = cursor();
        // Direction and start are set together, so a sweep has a fixed length: dir 0 runs from 30
        // to 610 and dir 1 from 610 to 30, 580 pixels in 116 frames, or 5 a frame on average.
        c->dir = dir;
        c->x = dir == 0 ? 30 : 610;
        return *c;
    }
    halvir::battle_target_choice* cursor() {
        return eng.world.find_as<halvir::battle_target_choice>(state().ins_target_choice);
    }
    // Confirm pressed in the next frame.
    void strike() {
        eng.input.physical_down(Z);
        frame();
        // Released again so that a second strike() in the same test counts as a new press.
        eng.input.physical_up(Z);
    }
    double enemy_x() { return eng.world.first(engine::kind_of<halvir::enemy_0>())->x; }
};

// x is where the cursor stands before the confirming frame runs.
struct Window {
    double x, dir;
    bool hits;
};

class HitWindow : public AttackTest, public ::testing::WithParamInterface<Window> {};

TEST_P(HitWindow, ConfirmHitsOnlyInsideIt) {
    auto& c = attack(GetParam().dir);
    c.x = GetParam().x;
    strike();
    // atked says the attack is decided, atk that it landed. A confirm outside the window sets
    // neither, so the attack stays open; only a finished sweep gives atked without atk.
    EXPECT_EQ(state().atk, GetParam().hits);
    EXPECT_EQ(state().atked, GetParam().hits);
    EXPECT_EQ(c.image_speed, GetParam().hits ? 1 : 0) << "the cursor flashes after a blow";
}

// 50 and 590 still hit, while 45 and 595 do not. The last two cases repeat the outer positions
// with the sweep reversed, so the window does not depend on direction.
INSTANTIATE_TEST_SUITE_P(Edges, HitWindow,
                         ::testing::Values(Window{45, 0, false}, Window{50, 0, true},
                                           Window{590, 0, true}, Window{595, 0, false},
                                           Window{595, 1, false}, Window{45, 1, false}));

TEST_F(AttackTest, ConfirmAfterTheAttackIsDecidedDoesNothing) {
    auto& c = attack();
    c.x = 320;
    strike();
    frame(5);
    // The blow's frame set the timer to 1 and five more bring it to 6; the second strike may only
    // take it to 7. A new blow would put it back to 1 and add a second slash.
    const double timer = state().atk_timer;
    strike();
    EXPECT_EQ(state().atk_timer, timer + 1) << "one frame on, not a second blow";
    EXPECT_EQ(count<halvir::battle_Slice>(), 1);
}

struct Sweep {
    double dir, far_end;
};

class SweepToTheEnd : public AttackTest, public ::testing::WithParamInterface<Sweep> {};

TEST_P(SweepToTheEnd, MissesAndTheSpeechFollows) {
    attack(GetParam().dir);
    int frames = 0;
    while (!state().atked && frames < 200) frame(), ++frames;
    EXPECT_EQ(frames, 116) << "the whole sweep";
    EXPECT_EQ(cursor()->x, GetParam().far_end);
    EXPECT_FALSE(state().atk);
    // A miss joins the hit's count at 60, so the speech at 80 comes 20 frames later: 19 frames
    // reach 79, still in state 10.
    EXPECT_EQ(state().atk_timer, 60);
    frame(19);
    EXPECT_EQ(now(), 10);
    frame();
    EXPECT_EQ(now(), 12) << "20 frames after the cursor arrived";
    EXPECT_EQ(count<halvir::battle_Slice>(), 0);
    EXPECT_EQ(enemy_x(), 320) << "no dodge without a blow";
}

INSTANTIATE_TEST_SUITE_P(Ways, SweepToTheEnd, ::testing::Values(Sweep{0, 610}, Sweep{1, 30}));

TEST_F(AttackTest, AHitOnTheEnemyThatCannotBeHurt) {
    auto& c = attack();
    c.x = 300;
    menu_sounds();
    strike();
    EXPECT_EQ(state().atk_timer, 1);
    EXPECT_EQ(count<halvir::battle_Slice>(), 1);
    EXPECT_EQ(menu_sounds(), std::vector<std::string>{"snd_attack_slash"});
    // atk_timer counts the frames from the blow's, which is 1.
    std::vector<double> miss_y, miss_alpha, xs;
    int slash_gone_at = 0;
    // Each pass is one frame and the first has t = 2, so the value for atk_timer t sits at index t
    // - 2 in the three vectors.
    for (int t = 2; t <= 80; ++t) {
        frame();
        if (t < 80) {
            EXPECT_EQ(state().atk_timer, t);
        }
        miss_y.push_back(state().miss_y);
        miss_alpha.push_back(state().miss_alpha);
        xs.push_back(enemy_x());
        if (!slash_gone_at && count<halvir::battle_Slice>() == 0) slash_gone_at = t;
    }
    EXPECT_EQ(now(), 12) << "in the 80th frame";
    EXPECT_EQ(slash_gone_at, 33) << "its frame reached 6 in the 32nd";
    EXPECT_NEAR(miss_y[15 - 2], 100, 1e-9);
    EXPECT_NEAR(miss_alpha[15 - 2], 1, 1e-9);
    EXPECT_NEAR(miss_y[30 - 2], 160, 1e-9);
    EXPECT_NEAR(miss_alpha[30 - 2], 0, 1e-9);
    EXPECT_LT(xs[29 - 2], 420);
    // The dodge is complete at atk_timer 30 and holds to 79; the slide back to 320 belongs to the
    // speech.
    EXPECT_NEAR(xs[30 - 2], 420, 1e-9);
    EXPECT_NEAR(xs[79 - 2], 420, 1e-9);
    frame(28);
    EXPECT_GT(enemy_x(), 320);
    frame();
    EXPECT_NEAR(enemy_x(), 320, 1e-9) << "back 29 frames into the speech";
}

TEST_F(AttackTest, TheGaugeAndCursorFadeAfterTheAttackAndGo) {
    attack();
    // With no confirm, 116 frames of sweep and 20 of waiting reach state 12 at frame 136, so the
    // fade is caught four frames in, under way but not over.
    frame(140);
    ASSERT_EQ(now(), 12);
    const auto* target = eng.world.find(state().ins_target);
    ASSERT_NE(target, nullptr);
    EXPECT_LT(target->image_alpha, 1);
    EXPECT_EQ(target->image_alpha, target->image_xscale);
    frame(20);
    EXPECT_EQ(count<halvir::battle_target>(), 0);
    EXPECT_EQ(count<halvir::battle_target_choice>(), 0);
}

TEST_F(AttackTest, ASlashWhoseFramesStepOverSixStillGoes) {
    auto* slash = halvir::NewBattle(engine::kind_of<halvir::battle_Slice>(), {320, 150},
                                    global.Layer.Enemy_Bottom);
    slash->image_speed = 6.4;  // a tenth of a frame each step, never exactly 6
    const engine::InstanceId id = slash->id();
    // At 0.1 a step, 58 steps give about 5.8 and 62 about 6.2. Repeated adding of 0.1 need not
    // land on 6 exactly, so the removal has to test for reaching 6, not for equalling it.
    frame(58);
    EXPECT_TRUE(eng.world.exists(id));
    frame(4);
    EXPECT_FALSE(eng.world.exists(id));
}

TEST_F(AttackTest, AHitOnAnEnemyThatCanBeHurtWinsTheBattle) {
    auto& c = attack();
    global.Enemy.front()->canhurt = true;
    c.x = 300;
    strike();
    // From 1 at the blow, 78 frames bring atk_timer to 79, the last frame before the popup.
    frame(78);
    EXPECT_EQ(count<halvir::Enemy_Hurt>(), 0);
    menu_sounds();
    frame();
    ASSERT_EQ(count<halvir::Enemy_Hurt>(), 1) << "made at atk_timer 80";
    EXPECT_EQ(menu_sounds(), std::vector<std::string>{"snd_enemy_hit"});
    EXPECT_TRUE(global.Enemy.empty()) << "the dead enemy leaves the list";
    auto* popup =
        static_cast<halvir::Enemy_Hurt*>(eng.world.first(engine::kind_of<halvir::Enemy_Hurt>()));
    EXPECT_EQ(popup->enemy_hp_change, 100);
    // By the popup's frames, its first the one that made it.
    std::vector<double> jump{popup->hurt_hp_y}, bar{popup->enemy_hp};
    // Stops at the 89th frame because the popup is destroyed in its 90th, and the pointer is read
    // after each frame.
    for (int t = 2; t <= 89 && count<halvir::Enemy_Hurt>() == 1; ++t) {
        frame();
        jump.push_back(popup->hurt_hp_y);
        bar.push_back(popup->enemy_hp);
    }
    ASSERT_EQ(jump.size(), 89u);
    EXPECT_NEAR(*std::min_element(jump.begin(), jump.end()), -21, 1e-6);
    // Index i holds the popup's frame i + 1, so the peak of the jump spans frames 20 and 21.
    EXPECT_NEAR(jump[19], -21, 1e-6);
    EXPECT_NEAR(jump[20], -21, 1e-6);
    EXPECT_LT(jump[39], 0);
    EXPECT_EQ(jump[40], 0) << "at rest from its 41st frame on";
    EXPECT_GT(bar[28], 0);
    EXPECT_NEAR(bar[29], 0, 1e-9) << "drained in 30 frames";
    EXPECT_EQ(now(), 10);
    menu_sounds();
    frame();
    EXPECT_EQ(count<halvir::Enemy_Hurt>(), 0) << "its 90 frames are over";
    EXPECT_EQ(menu_sounds(), std::vector<std::string>{"snd_enemy_down"});
    EXPECT_EQ(now(), 15);
    EXPECT_EQ(narration(), "{*}" + state().kill_dialog);
    finish_narration();
    press(Z);
    EXPECT_EQ(room(), "room_Init");
}

TEST_F(AttackTest, AMissOnAnEnemyThatCanBeHurtShowsMissThenTheSpeech) {
    attack();
    global.Enemy.front()->canhurt = true;
    while (!state().atked) frame();
    // The miss left atk_timer at 60, so 20 frames reach 80, where the popup is made.
    frame(20);
    ASSERT_EQ(count<halvir::Enemy_Hurt>(), 1);
    const auto* popup =
        static_cast<halvir::Enemy_Hurt*>(eng.world.first(engine::kind_of<halvir::Enemy_Hurt>()));
    EXPECT_EQ(popup->type, 1);
    EXPECT_EQ(global.Enemy.size(), 1u);
    // The frame that made the popup is its first, so 58 more end on its 59th. A miss popup lasts
    // 60 frames against 90 for a hit.
    frame(58);
    EXPECT_EQ(now(), 10);
    frame();
    EXPECT_EQ(now(), 12) << "in the popup's 60th frame";
    EXPECT_EQ(count<halvir::Enemy_Hurt>(), 0);
}

struct Bar {
    double hp, maxhp, width;
};

class HealthBar : public ::testing::TestWithParam<Bar> {};

TEST_P(HealthBar, Clamps) {
    EXPECT_EQ(halvir::Health_Bar_Width(GetParam().hp, GetParam().maxhp, 100), GetParam().width);
}

// Health below zero or above the maximum is held to 0 and the full 100. A maximum of 0 or less
// gives an empty bar, though 30 over 0 as a plain ratio would be infinite and clamp to a full one.
INSTANTIATE_TEST_SUITE_P(Widths, HealthBar,
                         ::testing::Values(Bar{50, 100, 50}, Bar{100, 100, 100}, Bar{0, 100, 0},
                                           Bar{-20, 100, 0}, Bar{30, 0, 0}, Bar{30, -5, 0},
                                           Bar{150, 100, 100}));

}  // namespace
