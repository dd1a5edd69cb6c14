// battle_bone_thron: a thorn that glides to its aim point, waits, kicks back
// and shoots itself along its aim. Here: its fields at their creation
// values, as CreateThron fills them; its behaviour comes with its own file.
#pragma once

#include <memory>
#include <string_view>

#include "attacks/bullet_protocol.h"
#include "engine/instance.h"
#include "framework/vector.h"

namespace halvir {

struct battle_bone_thron : engine::Instance, HurtFields, HasColor {
    static constexpr std::string_view kind_name = "battle_bone_thron";
    // The aim point and angle: the caller's record itself, as for cannons.
    std::shared_ptr<Vector3> target_transform = std::make_shared<Vector3>(0, 0, 0);
    Vector2 scale{1, 1};
    bool shoot = false;
    double shoot_timer = 30;  // updates to wait at the aim point
    double shoot_speed = 10;  // kept from the maker; the thorn does not read it
    double updatespeed = 1;
    double timer = -1;
};

}  // namespace halvir
