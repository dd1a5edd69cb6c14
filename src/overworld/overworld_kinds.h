// The map room's kind that has no behaviour: System_Camera_ow, a second
// follow camera that nothing in the game makes (the room's controller keeps
// the view on the body). The room's other kinds have files of their own.
#pragma once

#include "framework/kind_macro.h"

namespace halvir {

HALVIR_KIND(System_Camera_ow);

}  // namespace halvir
