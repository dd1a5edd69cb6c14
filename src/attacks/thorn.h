// battle_bone_thron: a thorn that glides to its aim point, waits, kicks back
// and shoots itself along its aim (toward its angle - 90), faster every
// update, until it has left the screen. It touches only once it has fired.
// The main loop runs user handler 1 (one update) in the step and user
// handler 0 (drawing, the last kind of the draw) in the draw; the engine
// does not draw it. Made by CreateThron. Depends on the bullet protocol
// and the sounds; the soul tests thorns as a kind.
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

    void on_create() override;
    void on_user(int n) override;  // 1 update, 0 draw
    engine::Var var(std::string_view name) override;

  private:
    void Thron_Update();
};

}  // namespace halvir
