// bullet_spear: stands on a bearing from the soul and closes in on it, so
// that the player must turn the shield toward it. Type 0 closes straight
// in; type 1 first closes to 75 px on the far side, swings back through
// half a turn about the soul, then closes in. Its position follows the soul
// every update: soul + length * (sin t, cos t), t = angle + offset. The main
// loop runs its update (1) in the step and its drawing (0) after the soul's
// in the draw. It has no lifetime and is never clipped to the box: the
// soul's shield, the soul's hit check and bones remove it. Its frame
// (nearest spear's mark) is set by the soul. Made by MakeSpear. Depends on
// the soul's position; it hurts only in the enemy's turn.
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

    void on_create() override;
    void on_user(int n) override;  // 1 update, 0 draw
    engine::Var var(std::string_view name) override;

  private:
    void Spear_Update();
};

}  // namespace halvir
