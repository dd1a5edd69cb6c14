// The two object kinds that only draw: Object64, the battle's backdrop, and
// object_nil, a hidden sprite holder that the main loop draws late in the
// frame through its user handler 0. Depends on the engine's renderer and
// world, and on global.Layer for the backdrop's depth. Neither kind is made
// by code: rooms place them.
#pragma once

#include <string_view>

#include "engine/instance.h"

namespace halvir {

struct Object64 : engine::Instance {
    static constexpr std::string_view kind_name = "Object64";

    double bg_alpha_ = 1;  // the backdrop sprites' alpha

    // Just behind the Enemy_Bottom layer of the layer record as it stands;
    // the battle room's second creation pass sees the rebuilt record.
    void on_create() override;
    // Grey fill of the view, the ground, then the pillars in mirrored pairs.
    void on_draw() override;
    engine::Var var(std::string_view name) override;
};

struct object_nil : engine::Instance {
    static constexpr std::string_view kind_name = "object_nil";

    void on_create() override;  // hidden from the engine's own draw
    // 0: draws its own sprite with its own values; 1: nothing.
    void on_user(int n) override;
};

}  // namespace halvir
