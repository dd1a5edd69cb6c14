// battle_Soul: the soul the player steers in the enemy's turn, and the
// older copy battle_Soul_1 that nothing makes.
#pragma once

#include "framework/kind_macro.h"

namespace halvir {

HALVIR_KIND(battle_Soul);
HALVIR_KIND(battle_Soul_1);

}  // namespace halvir
