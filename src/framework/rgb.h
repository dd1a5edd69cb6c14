// Colours as the game's records hold them: [red, green, blue], 0 to 255
// each, packed into the engine's colour (red in the low byte) when drawn.
#pragma once

#include <array>

#include "engine/color.h"

namespace halvir {

using RGB = std::array<double, 3>;

inline engine::Color rgb_pack(const RGB& c) {
    return engine::make_color(c[0], c[1], c[2]);
}

}  // namespace halvir
