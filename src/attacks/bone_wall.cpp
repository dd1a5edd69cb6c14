// The bone wall's update (warning count, the linear or eased push, hold and
// retract, placement on the box's side, removal) and its drawing (the
// blinking outline where it will strike, then the wall clipped to the box).
#include "attacks/bone_wall.h"

#include <cmath>

#include "attacks/bone.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/current.h"
#include "framework/draw.h"
#include "framework/ease.h"
#include "framework/global.h"
#include "framework/sound.h"

namespace halvir {

namespace {

constexpr engine::Color outline_yellow = 65535;

int snd_pierce() {
    return engine::current().sounds.find("snd_pierce");
}

// A side of the box: the wall's angle, which edge's middle it stands on
// (kx, ky in half sizes) and the way into the box.
struct WallSide {
    double dir;
    double kx, ky;
};
constexpr WallSide wall_sides[] = {
    {0, 0, 1},     // bottom: pushed up
    {180, 0, -1},  // top: pushed down
    {270, -1, 0},  // left: pushed right
    {90, 1, 0},    // right: pushed left
};

const WallSide* side_of(double dir) {
    for (const WallSide& s : wall_sides)
        if (engine::feq(dir, s.dir)) return &s;
    return nullptr;
}

}  // namespace

void bullet_bone_wall::on_create() {
    sprite_index = sprite("spr_bone_wall");
    visible = false;
    wall_x = x;
    wall_y = y;
}

void bullet_bone_wall::on_user(int n) {
    if (n == 1) Wall_Update();
    if (n == 0) Wall_Draw();
}

void bullet_bone_wall::Wall_Update() {
    // An eased push with no push time could never be eased in or out.
    if (HD && !(move_timer > 0)) {
        world().destroy(*this);
        return;
    }
    warn_timer -= 1;
    if (engine::fle(warn_timer, 0)) {
        if (!HD) {
            if (engine::feq(warn_timer, 0)) PlaySound_Once(snd_pierce());
            if (engine::fgt(move_timer, 0)) {
                move_timer -= 1;
                move += move_speed;
            } else if (engine::fgt(back_timer, 0)) {
                back_timer -= 1;
            } else {
                move -= move_speed;
            }
        } else {
            if (engine::feq(warn_timer, -1)) PlaySound_Once(snd_pierce());
            if (engine::flt(hd_timer, move_timer)) {
                hd_timer += 1;
                move = easeOut(hd_timer, 0, length, move_timer);
            } else if (engine::fgt(back_timer, 0)) {
                back_timer -= 1;
            } else {
                // Each retract frame takes a growing share of what is left.
                hd_moved = true;
                hd_timer += 1;
                move = easeIn(hd_timer - move_timer, move, -move, move_timer);
            }
        }
    }

    if (const WallSide* side = side_of(dir)) {
        const ArenaBox a = Main_Arena_Box();
        image_angle = side->dir;
        wall_x = a.x + side->kx * a.w / 2;
        wall_y = a.y + side->ky * a.h / 2;
        x = wall_x - side->kx * move;
        y = wall_y - side->ky * move;
    }

    const bool retracted = HD ? engine::fle(move, 0) && hd_moved : engine::flt(move, 0);
    if (retracted || (candestroy && !engine::feq(global.State.Now, 11))) world().destroy(*this);
}

void bullet_bone_wall::Wall_Draw() {
    const double beat = std::fmod(global.Global_Timer, 8);
    if (engine::feq(beat, 0)) warn_color = engine::c_red;
    if (engine::feq(beat, 4)) warn_color = outline_yellow;

    if (engine::fgt(warn_timer, 0)) {
        // The strip the wall will cover, drawn over everything, unclipped.
        const ArenaBox a = Main_Arena_Box();
        const double left = a.x - a.w / 2, right = a.x + a.w / 2;
        const double top = a.y - a.h / 2, bottom = a.y + a.h / 2;
        const double D = HD ? length : move_speed * move_timer_initial;
        struct Outline {
            double x1, y1, x2, y2;
        };
        Outline o{};
        bool known = true;
        if (engine::feq(dir, 0)) {
            o = {left + 3, bottom + 1 - D, right - 3, bottom - 4};
        } else if (engine::feq(dir, 180)) {
            o = {left + 3, top + 3, right - 3, top - 2 + D};
        } else if (engine::feq(dir, 270)) {
            o = {left + 3, top + 3, left - (HD ? 2 : 1) + D, bottom - 4};
        } else if (engine::feq(dir, 90)) {
            o = {right + 1 - D, top + 3, right - 4, bottom - 4};
        } else {
            known = false;
        }
        if (known) {
            engine::current().renderer.draw_rectangle(o.x1, o.y1, o.x2, o.y2,
                                                     engine::Corners::all(warn_color), 1, true);
        }
    }

    Bullet_Draw_Target(true, [&] {
        draw_bullet(sprite_index, std::nullopt, std::nullopt, std::nullopt, std::nullopt, color);
    });
}

engine::Var bullet_bone_wall::var(std::string_view name) {
    static const engine::FieldTable<bullet_bone_wall> fields{
        {"dir", &bullet_bone_wall::dir},
        {"warn_timer", &bullet_bone_wall::warn_timer},
        {"move_speed", &bullet_bone_wall::move_speed},
        {"move_timer", &bullet_bone_wall::move_timer},
        {"back_timer", &bullet_bone_wall::back_timer},
        {"move", &bullet_bone_wall::move},
        {"length", &bullet_bone_wall::length},
        {"Color", &bullet_bone_wall::Color},
    };
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

}  // namespace halvir
