// bullet_bone_thorn: fades in, turns into its aim and, after a wait of 45
// updates (scaled by updatespeed), flies along it (toward its angle - 90),
// at a fixed speed or at a speed that kicks back and then eases up. It
// steps and draws itself; the main loop does not drive it, and the soul
// does not test it. Made by MakeBoneThorn, whose lifetime of plus infinity
// lasts until the thorn is far off screen. Depends on the bullet protocol,
// the additive animation and the sounds.
#pragma once

#include <string_view>

#include "attacks/bullet_protocol.h"
#include "engine/instance.h"
#include "engine/numbers.h"

namespace halvir {

struct bullet_bone_thorn : engine::Instance, HurtFields, HasColor {
    static constexpr std::string_view kind_name = "bullet_bone_thorn";
    double angle = 0;   // the aim: it flies toward angle - 90
    bool sound = true;  // the launch sound is still to play
    double type = 0;    // 0 fixed speed, 1 tweened speed
    double timer = 0;
    double t_movespeed = 0;  // the tweened speed
    double movespeed = 10;
    double updatespeed = 1;
    double destroy_time = -engine::infinity;
    double back_value = 5;  // frames of the type-1 speed tween

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    engine::Var var(std::string_view name) override;

  private:
    bool Thorn_Lifetime_Over();
};

}  // namespace halvir
