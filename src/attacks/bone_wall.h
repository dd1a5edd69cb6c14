// bullet_bone_wall: a row of bones covering one side of the box, pushed in
// from that side, held and pulled back, after an outline that warns where
// it will strike. Here: its fields at their creation values, as
// MakeBoneWall fills them; its update and drawing come with their own file.
#pragma once

#include <string_view>

#include "attacks/bullet_protocol.h"
#include "engine/color.h"
#include "engine/instance.h"

namespace halvir {

struct bullet_bone_wall : engine::Instance, HurtFields, HasColor {
    static constexpr std::string_view kind_name = "bullet_bone_wall";
    double dir = 0;                            // the side: 0 bottom, 180 top, 270 left, 90 right
    double wall_x = 0, wall_y = 0;             // middle of the side
    double warn_timer = 10;                    // frames of warning
    double move_speed = 10;                    // pixels per update of the linear push
    double move_timer = 10;                    // frames of the push
    double move_timer_initial = 10;            // the maker's move_timer, kept
    double back_timer = 10;                    // frames of the hold at full push
    engine::Color warn_color = engine::c_red;  // the outline
    double move = 0;                           // current push depth
    bool HD = false;                           // true: eased push
    double length = 100;                       // full push depth of the eased push
    double hd_timer = 0;
    bool hd_moved = false;
    bool candestroy = true;  // removes itself outside the enemy's turn

    bullet_bone_wall() { color = {85, 0, 255}; }
};

}  // namespace halvir
