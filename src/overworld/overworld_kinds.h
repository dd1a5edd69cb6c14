// The map room's object kinds, declared under their names; their behaviour
// arrives with the overworld.
#pragma once

#include "framework/kind_macro.h"

namespace halvir {

HALVIR_KIND(System_Main_ow);  // the room's controller
HALVIR_KIND(Player_PZ);       // the invisible body that moves and collides
HALVIR_KIND(OW_Player);       // the visible walker
HALVIR_KIND(Area);            // the zone that leads to the battle
HALVIR_KIND(Wall);            // a collision block
HALVIR_KIND(obj_Chest);       // a chest
HALVIR_KIND(ow_text_bullet);       // the companion sprite of a top text box
HALVIR_KIND(ow_text_bullet_down);  // the companion sprite of a bottom text box
HALVIR_KIND(System_Camera_ow);     // a second follow camera; nothing makes it

}  // namespace halvir
