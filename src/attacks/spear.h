// bullet_spear: stands on a bearing from the soul and closes in on it. Here:
// its fields at their creation values, as MakeSpear fills them; its update
// and drawing come with their own file. It hurts only in the enemy's turn.
#pragma once

#include <string_view>

#include "attacks/bullet_protocol.h"
#include "engine/instance.h"

namespace halvir {

struct bullet_spear : engine::Instance, HurtFields, HasColor {
    static constexpr std::string_view kind_name = "bullet_spear";
    double type = 0;          // 0 closes straight in; 1 stops at 75 px, swings, then closes in
    double movespeed = 0;     // pixels per update by which length shrinks
    double length = 0;        // distance from the soul's centre
    double angle = 0;         // bearing from the soul
    double angle_offset = 0;  // 180 for type 1; nothing reads it
    double offset = 0;        // extra bearing
};

}  // namespace halvir
