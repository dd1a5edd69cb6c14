// The enemy: enemy_0, the figure itself, and Enemy, the registry object that
// holds every registered enemy's act lists and the enemy's speeches. The
// battle works on the enemy's record in global.Enemy, not on the figure.
#pragma once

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
};

struct enemy_0 : engine::Instance, EnemyFields {
    static constexpr std::string_view kind_name = "enemy_0";
    double head_index = 0;  // frame of the head
    double body_index = 0;  // frame of the body, and of the hat
};

}  // namespace halvir
