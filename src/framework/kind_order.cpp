/*
 * Fixes the numbers of the object kinds by asking the engine for each kind's id in one written
 * order. register_kinds holds that order as a template argument list, and number_kinds unfolds it
 * into a run of kind_of calls whose results are dropped, since the numbering is their side effect.
 * Nothing is stored here. The main loop's row tables get their ids from the same kind_of calls, so
 * the registration has to run before they are built.
 */
#include "framework/kind_order.h"

#include "attacks/attack_kinds.h"
#include "battle/System_State.h"
#include "battle/arena.h"
#include "battle/battle_kinds.h"
#include "battle/enemy.h"
#include "battle/enemy_hurt.h"
#include "engine/kinds.h"
#include "framework/System_Main.h"
#include "framework/System_Start.h"
#include "framework/framework_kinds.h"
#include "framework/scenery.h"
#include "overworld/System_Main_ow.h"
#include "overworld/map_blocks.h"
#include "overworld/obj_Chest.h"
#include "overworld/overworld_kinds.h"
#include "overworld/ow_player.h"
#include "touch/obj_mobilecontrols.h"
#include "touch/obj_mobilecontrols_button.h"
#include "touch/obj_mobilekey.h"
#include "touch/qv_cont_mobile.h"
#include "waves/wave_kinds.h"

namespace halvir {

namespace {

// Numbers the kinds in the order given (a comma fold runs left to right).
template <class... Kinds>
void number_kinds() {
    (engine::kind_of<Kinds>(), ...);
}

}  // namespace

// The place in the list decides a kind's number: System_Main is asked for first, System_Start
// second, and a kind put between fader and obj_rgb comes ahead of obj_rgb and everything after it.
// A kind that has a number keeps it, so a kind_of call made before this one would take its kind
// out of the order.
void register_kinds() {
    // Kinds are program structure: numbering them again (another engine in
    // the same process) finds them numbered already.
    number_kinds<
        // Framework.
        System_Main,
        System_Start,
        System_Camera,
        System_Effect,
        fader,
        obj_rgb,
        Text,
        Text_Letter,
        Enemy_Dialog,
        Object64,
        object_nil,
        // Battle.
        System_State,
        System_UI,
        battle_Arena,
        Arena_Collision,
        battle_Soul,
        battle_Soul_1,
        soul_shadow,
        soul_shield,
        soul_shield_shadow,
        soul_bullet,
        soul_line,
        soul_platform,
        battle_soul_flee,
        battle_Slice,
        battle_target,
        battle_target_choice,
        Enemy,
        enemy_0,
        Enemy_Hurt,
        System_Death,
        soul_broken,
        soul_hard,
        death_title,
        // Attacks.
        bullet_bone,
        bullet_bone_head,
        bullet_bone_point,
        bullet_bone_arena,
        bullet_bone_wall,
        bullet_bone_thorn,
        bullet_bone_1,
        bullet_gb,
        battle_gb_main,
        battle_gb_beam,
        battle_bone_thron,
        bullet_spear,
        bullet_box,
        bullet_bullet,
        bullet_blade,
        bullet_blade_1,
        bullet_blade_slice,
        // Waves.
        wave_1,
        wave_a,
        wave_test,
        wave_awa,
        // Overworld.
        System_Main_ow,
        Player_PZ,
        OW_Player,
        Area,
        Wall,
        obj_Chest,
        ow_text_bullet,
        ow_text_bullet_down,
        System_Camera_ow,
        // Touch controls.
        qv_cont_mobile,
        obj_mobilekey,
        obj_mobilecontrols,
        obj_mobilecontrols_button
        >();
}

}  // namespace halvir
