// The bone thorn's step (turn into the aim and fade in; after the wait, fly
// at its speed or at its tweened one, with the launch sound once; its
// lifetime; its colour from its code) and its drawing.
#include "attacks/bone_thorn.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/geometry.h"
#include "framework/anim.h"
#include "framework/current.h"
#include "framework/draw.h"
#include "framework/sound.h"

namespace halvir {

namespace {

constexpr int snd_thorn_launch = 0;
constexpr double wait_updates = 45;  // before it flies, at updatespeed 1
constexpr int ease_in_back = 42;     // the speed kicks back before it rises

// Beyond the screen by more than the screen's own size.
bool far_off_screen(const engine::Instance& t) {
    return t.x < -engine::view_width || t.x > 2 * engine::view_width ||
           t.y < -engine::view_height || t.y > 2 * engine::view_height;
}

}  // namespace

void bullet_bone_thorn::on_create() {
    sprite_index = sprite("spr_bone_thron");
    image_angle = angle + 180;
    image_alpha = 0;
}

void bullet_bone_thorn::on_step() {
    timer += 1;
    image_angle += (angle - image_angle) / 10 * updatespeed;
    image_alpha += (1 - image_alpha) / 10 * updatespeed;

    // From update 45 / updatespeed on; a thorn that does not advance never
    // gets there.
    const double launch = updatespeed > 0 ? wait_updates / updatespeed : engine::infinity;
    const bool flying = engine::fge(timer, launch);
    double step = 0;
    if (engine::feq(type, 0) && flying) {
        step = movespeed;
        if (sound) PlaySound(snd_thorn_launch);
        sound = false;
    }
    if (engine::feq(type, 1)) {
        // The update that reaches the launch, also when 45 / updatespeed is
        // no whole number.
        if (flying && engine::flt(timer - 1, launch))
            Anim(*this, "t_movespeed", movespeed, ease_in_back, Vector2{back_value, 0});
        if (flying) {
            step = t_movespeed;
            if (sound && engine::fge(t_movespeed, 5)) {
                PlaySound(snd_thorn_launch);
                sound = false;
            }
        }
    }
    const engine::Vec2 heading = engine::cos_sin_degrees(angle - 90);
    const double dx = step * heading.x, dy = -step * heading.y;
    x += dx;
    y += dy;

    if (Thorn_Lifetime_Over()) {
        world().destroy(*this);
        return;
    }
    // A thorn that never runs out would fly on for good once it has left:
    // far off screen and still going away, it goes.
    const bool going_away =
        dx * (x - engine::view_width / 2) + dy * (y - engine::view_height / 2) > 0;
    if (destroy_time != -engine::infinity && going_away && far_off_screen(*this)) {
        world().destroy(*this);
        return;
    }

    for (double code :
         {bullet_color::white, bullet_color::blue, bullet_color::orange, bullet_color::red})
        if (engine::feq(Color, code)) color = SetBulletColor(code);
}

bool bullet_bone_thorn::Thorn_Lifetime_Over() {
    if (destroy_time == -engine::infinity) return Bullet_Outside_Screen(*this);
    if (engine::feq(destroy_time, 0)) return true;
    destroy_time -= 1;  // plus infinity and negative counts never reach 0
    return false;
}

void bullet_bone_thorn::on_draw() {
    draw_bullet(sprite_index, std::nullopt, std::nullopt, std::nullopt, std::nullopt, color);
}

engine::Var bullet_bone_thorn::var(std::string_view name) {
    static const engine::FieldTable<bullet_bone_thorn> fields{
        {"angle", &bullet_bone_thorn::angle},
        {"sound", &bullet_bone_thorn::sound},
        {"type", &bullet_bone_thorn::type},
        {"timer", &bullet_bone_thorn::timer},
        {"t_movespeed", &bullet_bone_thorn::t_movespeed},
        {"movespeed", &bullet_bone_thorn::movespeed},
        {"updatespeed", &bullet_bone_thorn::updatespeed},
        {"destroy_time", &bullet_bone_thorn::destroy_time},
        {"back_value", &bullet_bone_thorn::back_value},
        {"Color", &bullet_bone_thorn::Color},
        {"menu_hurt", &bullet_bone_thorn::menu_hurt},
    };
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

}  // namespace halvir
