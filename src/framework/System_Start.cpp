/*
 * Creation sets up the logo, its tween and its sound once; each step then only polls for confirm.
 */
#include "framework/System_Start.h"

#include "engine/engine.h"
#include "framework/input.h"
#include "framework/sound.h"
#include "framework/tween.h"

namespace halvir {

namespace {
constexpr int snd_title = 23;  // the title logo's sound
}

void System_Start::on_create() {
    x = 320;
    y = 0;
    image_xscale = 0.5;
    image_yscale = 0.5;
    sprite_index = engine::current().sprites.find("spr_logo");
    Anim_Create(engine::Ref::instance(id()), "y", 8, 1, 0, 140, 60);
    PlaySound(snd_title);
}

void System_Start::on_step() {
    if (!Input_Confirm_Pressed()) return;
    engine::World& w = world();
    // The name must match the one System_Main::on_room_start compares, or Battle_Setup never runs.
    w.room_goto(w.find_room("room_battle"));
}

}  // namespace halvir
