// The attack bar's objects: the gauge that fills the box (battle_target),
// the cursor that sweeps across it (battle_target_choice) and the slash over
// the enemy (battle_Slice). The state machine makes them and decides the
// attack (attack_bar.cpp); here they only draw themselves and the slash
// removes itself. Depends on the sprites and global.Mask.
#pragma once

#include <string_view>

#include "engine/instance.h"

namespace halvir {

// spr_target at (320, 320): user handler 0 draws it with its own alpha and
// scale, in the draw pass after the arena.
struct battle_target : engine::Instance {
    static constexpr std::string_view kind_name = "battle_target";
    void on_create() override;
    void on_draw() override {}  // drawn by user handler 0 only
    void on_user(int n) override;
};

// spr_target_choice, still until a blow lands; dir 0 starts at x 30 and
// sweeps right, dir 1 starts at 610 and sweeps left. User handler 0 draws
// it into global.Mask, so it shows only inside the box.
struct battle_target_choice : engine::Instance {
    static constexpr std::string_view kind_name = "battle_target_choice";
    double dir = 0;
    void on_create() override;
    void on_draw() override {}  // drawn by user handler 0 only
    void on_user(int n) override;
    engine::Var var(std::string_view name) override;
};

// spr_slice at twelve times the sprite's pace: user handler 1 (begin step)
// removes it once its frame reaches 6, user handler 0 (draw end) draws it.
struct battle_Slice : engine::Instance {
    static constexpr std::string_view kind_name = "battle_Slice";
    void on_create() override;
    void on_draw() override {}  // drawn by user handler 0 only
    void on_user(int n) override;
};

}  // namespace halvir
