// The framework's object kinds whose behaviour arrives with their own files
// (camera, screen effects, text boxes): declared here under their names so
// that the main loop's tables can name them.
#pragma once

#include "framework/kind_macro.h"

namespace halvir {

HALVIR_KIND(System_Camera);  // the battle camera
HALVIR_KIND(System_Effect);  // screen effects and the frame copy
HALVIR_KIND(fader);          // a full-screen fade
HALVIR_KIND(obj_rgb);        // an RGB-split pass over the frame copy; nothing makes it
HALVIR_KIND(Text);           // a text box
HALVIR_KIND(Text_Letter);    // one glyph on its own; nothing makes it
HALVIR_KIND(Enemy_Dialog);   // the enemy's speech bubble

}  // namespace halvir
