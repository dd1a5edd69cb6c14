// The attacks' object kinds whose behaviour arrives with their own files:
// declared here under their names so that the main loop's tables and the
// makers can name them.
#pragma once

#include "framework/kind_macro.h"

namespace halvir {

HALVIR_KIND(bullet_bone);         // a bone
HALVIR_KIND(bullet_bone_head);    // a bone's end cap
HALVIR_KIND(bullet_bone_point);   // the anchor a point bone stands on
HALVIR_KIND(bullet_bone_arena);   // a bone riding the arena's wall
HALVIR_KIND(bullet_bone_wall);    // a bone wall
HALVIR_KIND(bullet_bone_thorn);   // a bone thorn
HALVIR_KIND(bullet_bone_1);       // a reduced copy of the bone
HALVIR_KIND(bullet_gb);           // the older beam cannon
HALVIR_KIND(battle_gb_main);      // the beam cannon
HALVIR_KIND(battle_gb_beam);      // its beam
HALVIR_KIND(battle_bone_thron);   // a thorn
HALVIR_KIND(bullet_spear);        // a spear
HALVIR_KIND(bullet_box);          // a box
HALVIR_KIND(bullet_bullet);       // a sprite bullet
HALVIR_KIND(bullet_blade);        // a blade
HALVIR_KIND(bullet_blade_1);      // a blade bar with its warning
HALVIR_KIND(bullet_blade_slice);  // a blade's slash

}  // namespace halvir
