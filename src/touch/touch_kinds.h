// The touch controls' object kinds, declared under their names; their
// behaviour arrives with the touch controls.
#pragma once

#include "framework/kind_macro.h"

namespace halvir {

HALVIR_KIND(qv_cont_mobile);             // the controller: mode, switches, Backspace
HALVIR_KIND(obj_mobilekey);              // fixed screen zones
HALVIR_KIND(obj_mobilecontrols);         // the joystick layout
HALVIR_KIND(obj_mobilecontrols_button);  // the arrow-button layout

}  // namespace halvir
