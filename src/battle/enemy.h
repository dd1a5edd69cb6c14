// The enemy: enemy_0, the figure itself, and Enemy, the registry object that
// holds every registered enemy's act lists, the enemy's speeches
// (global.Enemy_Dialog) and the speech box currently open. The battle works
// on the enemy's record in global.Enemy, not on the figure. The figure sways,
// changes face and pose when the texts or the wave tell it to, and throws
// the soul against a wall with its slam. Depends on the world, the sprites
// and the soul's modes. Does not open its speeches: the state machine does.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/instance.h"
#include "framework/list.h"
#include "framework/object.h"

namespace halvir {

struct Enemy : engine::Instance {
    static constexpr std::string_view kind_name = "Enemy";
    // One entry per registered enemy: that enemy's own list.
    List<List<std::string>> act = NewList<List<std::string>>();
    List<List<std::string>> act_menu_dialog = NewList<List<std::string>>();
    List<List<std::string>> act_enemy_dialog = NewList<List<std::string>>();
    engine::InstanceId ins_enemy_dialog = engine::noone;
    engine::InstanceId ins_enemy_dialog_bubble = engine::noone;
    void on_create() override;
};

// One of the two further figures the enemy carries fields for; nothing
// draws them or sets their faces.
struct FigureFields {
    double x = 0, y = 0;
    double head_index = 0, body_index = 0;
    double x_offest = 0, y_offest = 0;
    double alpha = 1;
    double timer = 0;  // paces the head's cycle
};

struct enemy_0 : engine::Instance, EnemyFields {
    static constexpr std::string_view kind_name = "enemy_0";
    double head_index = 0;  // frame of spr_head
    double body_index = 0;  // frame of spr_body, and of spr_hat
    double body_x_offest = 0, body_y_offest = 0;  // body and hat during a slam
    double anim_timer = 0;  // frames drawn: drives the sway
    bool slam = false;      // a slam is playing
    double slam_dir = 0;    // 0, 90, 180 or 270 degrees
    double slam_timer = 0;  // the slam's clock
    double slam_speed = 20;  // the speed the slam gives the soul
    double anim_speed = 5;   // added to slam_timer each step
    double time1 = 0;        // counter of the face loop
    std::array<FigureFields, 2> figures;

    void on_create() override;
    void on_step() override;
    void on_draw() override {}     // drawn by the main loop, through user handler 0
    void on_user(int n) override;  // 0: legs, body, head and hat
    engine::Var var(std::string_view name) override;

  private:
    void face_loop();
    void slam_step();
    void figures_step();
};

// Starts enemy_0's slam: the soul is thrown toward `dir` at slam_speed in
// the step where the clock, from -10 - delay and rising by anim_speed,
// reaches exactly 0; the body follows at 10, 20 and 30 and the slam ends at
// 30 (90 and 270) or 40. A clock that misses those values never reaches
// them. With no enemy_0 it does nothing.
void Slam(double dir, double slam_speed = 10, double anim_speed = 5, double delay = 0);

// The enemy's words: its check text and its reply to it, and the nine
// speeches by enemy turn (entry 0 empty).
std::string Enemy_Check_Text(std::string_view name);
std::string Enemy_Check_Reply();
std::array<std::string, 10> Enemy_Speeches();

}  // namespace halvir
