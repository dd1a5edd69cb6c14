// battle_Soul: the heart the player steers in the arena during the enemy's
// turn (global.battle_soul). The main loop runs user handler 1 (one moving
// frame) in the begin step of state 11 only, 2 (hits and death) in every end
// step and 0 (drawing) in every draw. Its mode, speed, colour and flags live
// in global.Soul, which outlives it. Depends on the arena's colliders, the
// platforms and lines, input, sound and the camera's shakes. What its moving
// frame drives besides itself (shield, shots, trails) is in soul_extras.h;
// the hit checks are in soul_hurt.h.
#pragma once

#include <string>
#include <string_view>

#include "engine/instance.h"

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

// The movement of step 3 for a mode (modes 2, 3, 4, 5, 6 and 9; any other
// code leaves the soul still), and mode 8's walk in screen axes, which the
// moving frame makes in step 8. The older soul (soul_1.h) shares them.
void Soul_Move(battle_Soul& s, double mode);
void Soul_Move_Yellow(battle_Soul& s);

// The orange soul's run from the arrows held: Up or Down with a side makes a
// diagonal; Left and Right together give Right, or Left when left_wins.
void Orange_Pick_Dir(battle_Soul& s, bool left_wins);

}  // namespace halvir
