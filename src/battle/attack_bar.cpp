// The attack: FIGHT and an enemy start it (state 1), state 10 sweeps the
// cursor and tests Confirm against the hit window, user handler 2 plays out
// the decided attack (the slash, the enemy stepping aside and back, the
// popup for an enemy that can be hurt) and hands over to the enemy's
// speech; in every other state the gauge and cursor of the last attack fade
// and are removed once gone. And the three objects' own handlers.
#include <algorithm>

#include "battle/System_State.h"
#include "battle/attack_bar.h"
#include "battle/enemy.h"
#include "battle/state.h"
#include "engine/engine.h"
#include "framework/anim.h"
#include "framework/global.h"
#include "framework/input.h"
#include "framework/object.h"
#include "framework/sound.h"

namespace halvir {

namespace {

constexpr double sweep_left = 30, sweep_right = 610;
constexpr double window_left = 50, window_right = 590;
constexpr double sweep_step = 5;
constexpr double fade_step = 0.05;
constexpr double slide_frames = 30;
constexpr int snd_slash = 13;
constexpr int ease_out_and_back = 8, ease_sine_out = 22;
constexpr Vector2 over_enemy{320, 150};

engine::World& world_now() {
    return engine::current().world;
}

// One step of `step` toward 0, not past it.
double fade(double v) {
    return std::max(v - fade_step, 0.0);
}

// Every enemy figure slides to x over the slide's frames.
void slide_enemies(double x) {
    world_now().each(engine::kind_of<enemy_0>(), [x](engine::Instance& figure) {
        Anim(figure, "x", x, ease_sine_out, Vector2{slide_frames, 0});
    });
}

}  // namespace

void System_State::Attack_Start() {
    engine::World& w = world();
    // The last attack's gauge and cursor, if still fading, make way.
    if (w.exists(ins_target)) w.destroy(ins_target);
    if (w.exists(ins_target_choice)) w.destroy(ins_target_choice);
    ins_target = id_of(NewObject({320, 320}, global.Layer.Arena, engine::kind_of<battle_target>()));
    ins_target_choice =
        id_of(NewObject({30, 320}, global.Layer.Arena, engine::kind_of<battle_target_choice>()));
    atk = atked = false;
    atk_timer = hurt_timer = 0;
}

void System_State::Attack_Frame() {
    auto* cursor = world().find_as<battle_target_choice>(ins_target_choice);
    if (!cursor) return;
    // The window is tested where the cursor stood before this frame's move.
    if (Input_Confirm_Pressed() && cursor->x >= window_left && cursor->x <= window_right &&
        !atked) {
        atk = atked = true;
        cursor->image_speed = 1;
    }
    if (atked) {
        on_user(2);
        return;
    }
    if (cursor->dir == 0) {
        cursor->x = std::min(cursor->x + sweep_step, sweep_right);
    } else {
        cursor->x = std::max(cursor->x - sweep_step, sweep_left);
    }
    if (cursor->x <= sweep_left || cursor->x >= sweep_right) {
        atked = true;
        atk_timer = global.Battle.Dodge_time;
    }
}

void System_State::Attack_Resolve() {
    atk_timer += 1;
    const double dodge = global.Battle.Dodge_time;
    if (atk && atk_timer == 1) {
        ins_slice = id_of(
            NewBattle(engine::kind_of<battle_Slice>(), over_enemy, global.Layer.Enemy_Bottom));
        PlaySound(snd_slash);
        Anim(*this, "miss_y", 100, ease_out_and_back, Vector2{slide_frames, 0});
        Anim(*this, "miss_alpha", 1, ease_out_and_back, Vector2{slide_frames, 0});
        slide_enemies(420);
    }
    if (atk_timer == dodge + 20) slide_enemies(320);
    if (atk_timer < dodge + 20) return;
    const auto& enemy = global.enemy_select;
    if (!enemy || !enemy->canhurt) {
        SetState(12);
        return;
    }
    hurt_timer += 1;
    if (hurt_timer != 1) return;
    // The popup ends the attack when its time is up.
    if (atk) {
        NewEnemyHurt(0, over_enemy, enemy, 100);
    } else {
        NewEnemyHurt(1, over_enemy);
    }
}

void System_State::Attack_Fade() {
    engine::World& w = world();
    if (engine::Instance* target = w.find(ins_target)) {
        target->image_alpha = fade(target->image_alpha);
        target->image_xscale = fade(target->image_xscale);
        if (target->image_alpha <= 0) w.destroy(ins_target);
    }
    if (engine::Instance* cursor = w.find(ins_target_choice)) {
        cursor->image_alpha = fade(cursor->image_alpha);
        if (cursor->image_alpha <= 0) w.destroy(ins_target_choice);
    }
}

// ---- the objects ----

void battle_target::on_create() {
    sprite_index = engine::current().sprites.find("spr_target");
    visible = false;
}

void battle_target::on_user(int n) {
    if (n != 0) return;
    engine::current().renderer.draw_sprite(sprite_index, image_index, x, y, image_xscale,
                                           image_yscale, image_angle, engine::c_white, image_alpha);
}

void battle_target_choice::on_create() {
    sprite_index = engine::current().sprites.find("spr_target_choice");
    visible = false;
    image_speed = 0;
    dir = static_cast<double>(engine::current().random.whole(0, 1));
    x = dir == 0 ? sweep_left : sweep_right;
    y = 320;
}

void battle_target_choice::on_user(int n) {
    if (n != 0) return;
    engine::Renderer& r = engine::current().renderer;
    if (!r.set_target(global.Mask)) return;
    r.draw_sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                  engine::c_white, image_alpha);
    r.reset_target();
}

engine::Var battle_target_choice::var(std::string_view name) {
    static const engine::FieldTable<battle_target_choice> fields{
        {"dir", &battle_target_choice::dir}};
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

void battle_Slice::on_create() {
    sprite_index = engine::current().sprites.find("spr_slice");
    visible = false;
    image_speed = 12;
}

void battle_Slice::on_user(int n) {
    if (n == 1) {
        // At 6 or past it: a frame that steps over 6 must not leave the slash for good.
        if (image_index >= 6) world_now().destroy(id());
        return;
    }
    if (n == 0) {
        engine::current().renderer.draw_sprite(sprite_index, image_index, x, y, image_xscale,
                                               image_yscale, image_angle, engine::c_white,
                                               image_alpha);
    }
}

}  // namespace halvir
