// Overlays over the frame: the full-screen fader and the RGB drift pass.
#pragma once

#include "framework/kind_macro.h"

namespace halvir {

HALVIR_KIND(fader);
HALVIR_KIND(obj_rgb);

}  // namespace halvir
