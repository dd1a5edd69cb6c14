// The dialog constructors: text boxes put on screen for each kind of text,
// and the enemy's speech bubble, Enemy_Dialog. Dialog_Update drops the
// bubbles whose text is gone.
#pragma once

#include "framework/kind_macro.h"

namespace halvir {

HALVIR_KIND(Enemy_Dialog);  // the enemy's speech bubble

void Dialog_Update();

}  // namespace halvir
