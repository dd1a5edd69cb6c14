// The battle's object kinds whose behaviour arrives with their own files are
// declared here under their names, so that the main loop's tables and the
// factories can name them; the soul's own headers are included for the same
// tables. A kind without handlers does nothing and, with no sprite, draws
// nothing.
#pragma once

#include "battle/System_UI.h"
#include "battle/death.h"
#include "battle/soul.h"
#include "battle/soul_1.h"
#include "battle/soul_extras.h"
#include "framework/kind_macro.h"

namespace halvir {

HALVIR_KIND(battle_Slice);          // the attack slash
HALVIR_KIND(battle_target);         // the attack bar
HALVIR_KIND(battle_target_choice);  // the attack cursor

}  // namespace halvir
