// The battle's object kinds whose behaviour arrives with their own files:
// declared here under their names so that the main loop's tables and the
// factories can name them. A kind without handlers does nothing and, with
// no sprite, draws nothing.
#pragma once

#include "framework/kind_macro.h"

namespace halvir {

HALVIR_KIND(System_UI);             // the status bar
HALVIR_KIND(System_Death);          // the death screen's controller
HALVIR_KIND(battle_Soul);           // the soul
HALVIR_KIND(battle_Soul_1);         // an older copy of the soul; nothing makes it
HALVIR_KIND(soul_shadow);           // after-images
HALVIR_KIND(soul_shield);           // the green soul's shield
HALVIR_KIND(soul_shield_shadow);    // the shield's after-image
HALVIR_KIND(soul_bullet);           // the yellow soul's shots
HALVIR_KIND(soul_line);             // the purple soul's lines
HALVIR_KIND(soul_platform);         // platforms
HALVIR_KIND(battle_soul_flee);      // the fleeing soul
HALVIR_KIND(battle_Slice);          // the attack slash
HALVIR_KIND(battle_target);         // the attack bar
HALVIR_KIND(battle_target_choice);  // the attack cursor
HALVIR_KIND(soul_broken);           // the death screen's heart
HALVIR_KIND(soul_hard);             // a shard of it
HALVIR_KIND(death_title);           // the death screen's title

}  // namespace halvir
