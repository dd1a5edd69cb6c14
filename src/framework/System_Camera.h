// System_Camera: the battle room's view camera, its zoom and its shakes.
#pragma once

#include "framework/kind_macro.h"

namespace halvir {

HALVIR_KIND(System_Camera);

}  // namespace halvir
