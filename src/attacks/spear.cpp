// The spear's update (close in, or close to the swing's radius, swing, then
// close in; stand on the bearing from where the soul is now) and its
// drawing, on the screen.
#include "attacks/spear.h"

#include "engine/engine.h"
#include "engine/geometry.h"
#include "engine/numbers.h"
#include "framework/current.h"
#include "framework/draw.h"
#include "framework/global.h"

namespace halvir {

namespace {

constexpr double swing_radius = 75;  // a type-1 spear swings this far from the soul
constexpr double swing_step = 5;     // degrees of the swing per update

}  // namespace

void bullet_spear::on_create() {
    // Its frames are chosen, never animated: the plain spear, the nearest
    // spear's mark, the swinging kind.
    sprite_index = sprite("spr_bullet_spear");
    image_speed = 0;
    visible = false;
}

void bullet_spear::on_user(int n) {
    if (n == 1) Spear_Update();
    if (n == 0)
        draw_bullet(sprite_index, std::nullopt, std::nullopt, std::nullopt, std::nullopt, color);
}

void bullet_spear::Spear_Update() {
    if (engine::feq(type, 0)) length -= movespeed;
    if (engine::feq(type, 1)) {
        if (engine::fgt(offset, 0)) {
            if (engine::fgt(length, swing_radius)) length -= movespeed;
            if (engine::fle(length, swing_radius)) {
                length = swing_radius;
                offset -= swing_step;
            }
        }
        // The swing's last step already closes in.
        if (engine::fle(offset, 0)) {
            offset = 0;
            length -= movespeed;
        }
    }
    // The bearing holds wherever the soul has gone this frame.
    const engine::Instance* soul = world().find(global.battle_soul);
    if (!soul) return;
    const engine::Vec2 cs = engine::cos_sin_degrees(angle + offset);
    x = soul->x + length * cs.y;
    y = soul->y + length * cs.x;
}

engine::Var bullet_spear::var(std::string_view name) {
    static const engine::FieldTable<bullet_spear> fields{
        {"type", &bullet_spear::type},
        {"movespeed", &bullet_spear::movespeed},
        {"length", &bullet_spear::length},
        {"angle", &bullet_spear::angle},
        {"angle_offset", &bullet_spear::angle_offset},
        {"offset", &bullet_spear::offset},
        {"Color", &bullet_spear::Color},
        {"menu_hurt", &bullet_spear::menu_hurt},
    };
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

}  // namespace halvir
