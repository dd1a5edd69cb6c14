// qv_cont_mobile: the touch controller. It sets the touch switches, keeps the
// touch mode (global.ui_state) in "mobile_config.ini", makes the touch
// object of the mode and cycles the modes with Backspace: 1 none, 2 fixed
// zones (obj_mobilekey), 3 the stick layout, 4 the button layout, then 1
// again (mode 2 is left out when add_mobilekey is 0).
//
// It is placed in the start-up room and lives on through every room, as do
// the touch objects it makes. A restart destroys them all and makes them
// again in the same mode, and keys held by touches stay held through it: the
// virtual keys of a layout come back before the next frame, and the fixed
// zones release nothing when destroyed, so a finger held on F2 restarts the
// game once. Leaving a mode with Backspace does release the keys its object
// held.
//
// Depends on the touch objects, the engine's input, storage and frame clock.
// Reads nothing of the game.
#pragma once

#include <string_view>

#include "engine/instance.h"

namespace halvir {

struct qv_cont_mobile : engine::Instance {
    static constexpr std::string_view kind_name = "qv_cont_mobile";

    void on_create() override;
    void on_step() override;  // Backspace, then the speed lock

private:
    void cycle_mode();
    bool made_ = false;  // the creation handler has run (the battle room runs it twice)
};

}  // namespace halvir
