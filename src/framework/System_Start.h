// System_Start: the title. The logo drops in from the top with a back-out
// tween while the title sound plays; confirm goes to the battle room, also
// while the logo is still moving.
#pragma once

#include <string_view>

#include "engine/instance.h"

namespace halvir {

struct System_Start : engine::Instance {
    static constexpr std::string_view kind_name = "System_Start";
    void on_create() override;
    void on_step() override;
};

}  // namespace halvir
