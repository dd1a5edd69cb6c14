// System_Effect: the battle room's frame copy and its screen effects.
#pragma once

#include "framework/kind_macro.h"

namespace halvir {

HALVIR_KIND(System_Effect);

}  // namespace halvir
