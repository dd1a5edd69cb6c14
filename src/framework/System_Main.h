// System_Main: the main object. Persistent from its creation in room_Init
// until the game restarts. Its room start sets up each room (the battle
// room's long set-up included); its five phase handlers run the main loop's
// rows (main_loop.h), so every driven object updates and draws in one fixed
// order. It keeps no state of its own beyond the globals.
#pragma once

#include <string_view>

#include "engine/instance.h"

namespace halvir {

struct System_Main : engine::Instance {
    static constexpr std::string_view kind_name = "System_Main";
    void on_create() override;
    void on_room_start() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;
    void on_draw() override;
    void on_draw_end() override;
};

// The battle room's set-up, in the game's thirteen steps.
void Battle_Setup();

}  // namespace halvir
