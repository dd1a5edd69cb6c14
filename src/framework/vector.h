// The game's vector records. A Vector2 is a plain record of two numbers with
// its members published by name, so it can be animated like any record and
// passed where the game takes a length or a callback mode. Missing components
// are 0. Depends on the engine's Var only; no arithmetic lives here.
#pragma once

#include <string_view>

#include "engine/variables.h"

namespace halvir {

struct Vector2 {
    double x = 0;
    double y = 0;

    engine::Var var(std::string_view name) {
        static const engine::FieldTable<Vector2> fields{{"x", &Vector2::x}, {"y", &Vector2::y}};
        return fields.find(*this, name);
    }
};

}  // namespace halvir
