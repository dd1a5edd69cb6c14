// What the soul's movement meets besides the arena: the green soul's
// shield, the purple soul's lines and the platforms.
#pragma once

#include "framework/kind_macro.h"

namespace halvir {

HALVIR_KIND(soul_shield);
HALVIR_KIND(soul_line);
HALVIR_KIND(soul_platform);

}  // namespace halvir
