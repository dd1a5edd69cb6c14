// bullet_bone_wall: a row of bones covering one side of the box, pushed in
// from that side, held and pulled back, after an outline that warns where
// it will strike. It stands on the main arena's current side every frame,
// so it follows a box that moves or grows. The main loop runs user handler
// 1 (one update) in the step and user handler 0 (outline on the screen,
// wall into global.Mask) in the draw. Made by MakeBoneWall. Depends on the
// bullet protocol, the main arena, the battle state and the quadratic
// easing; does not test the soul: the soul tests walls as a kind.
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
    void on_create() override;
    void on_user(int n) override;  // 1 update, 0 draw
    engine::Var var(std::string_view name) override;

  private:
    void Wall_Update();
    void Wall_Draw();
};

}  // namespace halvir
