// wave_1: the fight's scripted timeline. For now only the camera offsets
// that the battle camera follows; the timeline itself comes with its own file.
#pragma once

#include <string_view>

#include "engine/instance.h"

namespace halvir {

struct wave_1 : engine::Instance {
    static constexpr std::string_view kind_name = "wave_1";
    // The game's `__x` and `__y`: names with a double underscore are
    // reserved in C++, so the members are pan_x and pan_y and the
    // animations reach them as "__x" and "__y".
    double pan_x = 0, pan_y = 0;
    double timer = 0;  // frames of the fight so far; the soul's hurt check reads it

    engine::Var var(std::string_view name) override {
        static const engine::FieldTable<wave_1> fields{
            {"__x", &wave_1::pan_x}, {"__y", &wave_1::pan_y}, {"timer", &wave_1::timer}};
        if (auto v = fields.find(*this, name)) return v;
        return Instance::var(name);
    }
};

}  // namespace halvir
