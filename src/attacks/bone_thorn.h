// bullet_bone_thorn: fades in, turns into its aim and flies along it. The
// soul does not test it. Here: its fields at their creation values, as
// MakeBoneThorn fills them; its step and drawing come with their own file.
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
};

}  // namespace halvir
