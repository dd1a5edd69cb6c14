// System_State: the battle state machine. User handler 3 is the state
// entry (SetState runs it at once, switching on State.New); user handler 5
// is the turn's frame timer, run first in every step. The menus, their
// per-frame work (user handler 1) and their drawing (user handler 0) come
// with the menus themselves.
#pragma once

#include <string_view>

#include "engine/instance.h"

namespace halvir {

struct System_State : engine::Instance {
    static constexpr std::string_view kind_name = "System_State";
    engine::InstanceId ins_encounter_text = engine::noone;  // the menu's narration box
    // 1 while the menu has that command button chosen; the status bar lights it.
    double Button_Fight_Chosen = 0, Button_Act_Chosen = 0, Button_Item_Chosen = 0, Button_Mercy_Chosen = 0;
    void on_create() override;
    void on_user(int n) override;
};

}  // namespace halvir
