#include "framework/main_loop.h"

#include <array>

#include "assets/shaders.h"
#include "attacks/attack_kinds.h"
#include "attacks/spawn_manager.h"
#include "battle/System_State.h"
#include "battle/arena.h"
#include "battle/battle_kinds.h"
#include "battle/enemy.h"
#include "battle/enemy_hurt.h"
#include "engine/engine.h"
#include "framework/anim.h"
#include "framework/dialog.h"
#include "framework/event.h"
#include "framework/framework_kinds.h"
#include "framework/global.h"
#include "framework/input.h"
#include "framework/restart.h"
#include "framework/scenery.h"
#include "framework/tween.h"

namespace halvir {

namespace {

template <class T>
LoopRow run(int n) {
    return {engine::kind_of<T>(), n, nullptr};
}
LoopRow call(void (*f)()) { return {engine::no_kind, 0, f}; }

void AnimUpdate_All() { AnimUpdate(engine::all); }
void Anim_Step_All() { Anim_Step(); }

// Kinds whose handlers no kind defines yet still have their slots: the
// order is the game's, whatever fills it.
std::vector<LoopRow> begin_step_rows() {
    return {
        call(Global_Timer_Step),
        call(AnimUpdate_All),      // additive animation records
        call(Anim_Step_All),       // absolute tweens
        call(ASM_Update),          // the spawn manager's processes
        run<System_Camera>(1),
        call(Waves_Step),
        run<battle_Arena>(1),
        run<System_State>(4),
        run<System_State>(1),      // the current state's per-frame work
        run<battle_Slice>(1),
        run<soul_platform>(1),
        call(Soul_Step_In_Turn),
    };
}

std::vector<LoopRow> step_rows() {
    return {
        run<System_State>(5),  // the turn's frame timer
        run<Text>(1),          // typewriter and keys
        run<Text>(2),          // glyph animation
        run<battle_soul_flee>(1),
        run<soul_shadow>(1),
        run<soul_shield>(1),
        run<soul_shield_shadow>(1),
        run<soul_bullet>(1),
        run<Enemy_Hurt>(1),
        run<System_Effect>(1),
        run<soul_line>(1),
        run<bullet_gb>(1),
        run<battle_gb_main>(1),
        run<battle_gb_beam>(1),
        run<bullet_gb>(2),  // the older cannon's beam drawing runs here as well
        run<bullet_bone_wall>(1),
        run<bullet_bone_arena>(1),
        run<bullet_bone>(1),
        run<battle_bone_thron>(1),
        run<bullet_spear>(1),
        run<bullet_box>(1),
        run<bullet_bullet>(1),
        run<bullet_blade>(1),
        call(Restart_Key),
        call(FullScreen_Key),
    };
}

std::vector<LoopRow> end_step_rows() {
    return {
        run<bullet_bone>(2),  // the bones' end caps
        run<battle_Soul>(2),  // hit tests and the death check
        run<System_State>(6),
        run<System_UI>(1),    // health and karma clamps, karma drain
        run<object_nil>(1),
        call(Dialog_Update),  // drop finished speech bubbles
    };
}

// Bottom to top.
std::vector<LoopRow> draw_rows() {
    return {
        run<System_UI>(0),
        run<Enemy_Dialog>(0),
        run<enemy_0>(0),
        run<battle_Arena>(0),
        run<System_State>(0),
        run<battle_target>(0),
        run<battle_target_choice>(0),
        run<battle_soul_flee>(0),
        run<Enemy_Hurt>(0),
        run<Text>(0),
        run<soul_line>(0),
        run<bullet_bone_wall>(0),
        run<bullet_bone>(0),
        run<soul_platform>(0),
        run<soul_shadow>(0),
        run<soul_shield>(0),
        run<soul_bullet>(0),
        run<battle_Soul>(0),
        run<bullet_spear>(0),
        run<bullet_box>(0),
        run<bullet_bullet>(0),
        run<soul_shield_shadow>(0),
        run<bullet_blade>(0),
        run<bullet_gb>(2),  // beam, then head
        run<bullet_gb>(0),
        run<battle_bone_thron>(0),
    };
}

std::vector<LoopRow> draw_end_rows() {
    return {
        run<battle_Slice>(0),
        run<System_Effect>(3),  // copy of the frame so far
        run<battle_Arena>(3),   // the mask, clipped to the box
        run<battle_gb_beam>(0),
        run<battle_gb_main>(0),
        run<bullet_blade_1>(0),
        run<System_Effect>(0),  // screen effects; leaves the frame in surface_effect
        run<System_Effect>(2),  // blur decay
        run<object_nil>(0),
        call(RGB_Split_Pass),
        run<System_Death>(0),   // the death screen, over everything
    };
}

}  // namespace

const std::vector<LoopRow>& main_loop_rows(LoopPhase phase) {
    static const std::array<std::vector<LoopRow>, 5> rows{
        begin_step_rows(), step_rows(), end_step_rows(), draw_rows(), draw_end_rows(),
    };
    return rows[static_cast<std::size_t>(phase)];
}

void run_main_loop(LoopPhase phase) {
    for (const LoopRow& row : main_loop_rows(phase)) {
        if (row.call) {
            row.call();
        } else {
            Event_Perform(row.kind, ev_other, ev_user0 + row.user);
        }
    }
}

void Global_Timer_Step() { global.Global_Timer += 1; }

void Waves_Step() {
    // The list is re-read before each member: a wave that ends itself
    // empties it, and the loop stops there.
    engine::World& world = engine::current().world;
    for (std::size_t i = 0; i < global.Waves.size(); ++i) {
        engine::Instance* wave = world.find(global.Waves[i]);
        if (wave) world.run(*wave, engine::Handler::user, 1);
    }
}

void Soul_Step_In_Turn() {
    // The state as the state machine left it this frame.
    if (global.State.Now == 11) perform_user<battle_Soul>(1);
}

void Restart_Key() {
    if (Input_Restart_Pressed() && engine::current().world.room_name() != "room_map") Game_Restart();
}

void FullScreen_Key() {
    if (!Input_FullScreen_Pressed()) return;
    if (const auto& toggle = engine::current().hooks.toggle_fullscreen) toggle();
}

void RGB_Split_Pass() {
    if (!global.awawa) return;
    engine::Renderer& renderer = engine::current().renderer;
    // Without the frame copy there is nothing to split; clearing the frame
    // first would leave it black.
    if (!renderer.surface_exists(global.surface_effect)) return;
    const auto& o = global.rgb_offset;
    const ShaderUniforms uniforms{
        {"r_transform", {o[0][0], o[0][1], 1, 1}},
        {"g_transform", {o[1][0], o[1][1], 1, 1}},
        {"b_transform", {o[2][0], o[2][1], 1, 1}},
    };
    renderer.set_target(engine::Renderer::frame_surface);
    // The copy is opaque (copy_frame made it) and the split only moves its
    // texels, leaving transparent black where they come from off the copy.
    // Drawn over a frame cleared to transparent black, such pixels land as
    // they are; so a copy that covers the frame replaces it, without the clear.
    const bool covers = renderer.surface_width(global.surface_effect) >= engine::view_width &&
                        renderer.surface_height(global.surface_effect) >= engine::view_height;
    if (covers) {
        renderer.set_blend_enabled(false);
    } else {
        renderer.clear(engine::c_black, 0);
    }
    renderer.set_shader(shader_pass("shd_RGB_Separation", uniforms));
    renderer.draw_surface(global.surface_effect, 0, 0);
    renderer.reset_shader();
    renderer.set_blend_enabled(true);
    renderer.reset_target();
}

}  // namespace halvir
