// battle_Soul: the heart the player steers in the arena during the enemy's
// turn (global.battle_soul). The main loop runs user handler 1 (one moving
// frame) in the begin step of state 11 only, 2 (hits and death) in every end
// step and 0 (drawing) in every draw. Its mode, speed, colour and flags live
// in global.Soul, which outlives it. Depends on the arena's colliders, the
// platforms and lines, input, sound and the camera's shakes. What its moving
// frame drives besides itself (shield, shots, trails) is in soul_extras.h.
#pragma once

#include <string>
#include <string_view>

#include "engine/instance.h"
#include "framework/kind_macro.h"

namespace halvir {

// Which letter keys steer the shield while global.Soul.Null is on.
struct ControlMannerRecord {
    double Green = 0;  // 0: W, S, A, D; else T, G, F, H
};

struct battle_Soul : engine::Instance {
    static constexpr std::string_view kind_name = "battle_Soul";

    double timer = 0;  // moving frames so far

    // Jumping and falling of the gravity modes.
    bool canjump = true;
    bool jumping = false;
    double jumpspeed = 5.5;
    double fallspeed = 0;
    bool fall = true;  // false while the soul hangs after a released jump

    // The orange run: "" until an arrow picks one of "Up", "Down", "Left",
    // "Right", "LeftUp", "RightUp", "LeftDown", "RightDown".
    std::string orangesoul_dir;

    double move_length = 0;  // offset along the purple line ridden

    // The shield.
    engine::InstanceId green_shield = engine::noone;
    double shield_angle_target = 0;
    ControlMannerRecord ControlManner;

    // The shooter's turn.
    bool turning = false;
    bool yellow_up = false, yellow_down = false, yellow_left = false, yellow_right = false;
    double turn_timer = 0;

    // The arena whose walls push the soul: the last whose core it overlapped.
    engine::InstanceId last_arena = engine::noone;

    // Countdowns: 0 invincibility after a hit, 1 the shield's flash, 2 the
    // hang after a released jump.
    void on_create() override;
    void on_user(int n) override;
    void on_alarm(int n) override;
    engine::Var var(std::string_view name) override;

  private:
    void Soul_Step();
    void Soul_Draw();
};

// The older copy of the soul, which nothing creates and the main loop does
// not drive. It differed in: speed 2.5 (1.25 while cancel is held) gated by
// its own `canmove`; orange runs in screen axes with Left winning and
// diagonals at 0.707 per axis, running down before any arrow; five fixed
// lanes instead of lines; one plain shake on a slam landing; N and M to turn
// the shooter; its own hit table and death rule.
HALVIR_KIND(battle_Soul_1);

}  // namespace halvir
