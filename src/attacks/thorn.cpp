// The thorn's update (glide, wait, kick back, launch, leave the screen) and
// its drawing; its creation restarts the arrival sound, so thorns made
// together sound once.
#include "attacks/thorn.h"

#include <cmath>

#include "attacks/glide.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/current.h"
#include "framework/draw.h"
#include "framework/sound.h"

namespace halvir {

namespace {

constexpr int snd_thorn_arrive = 32;
constexpr int spr_thorn = 20;  // the thorn as drawn

// Codes 0 to 3 show their own colour; any other keeps the maker's (purple).
void take_code_color(battle_bone_thron& t) {
    for (double code : {bullet_color::white, bullet_color::blue, bullet_color::orange, bullet_color::red})
        if (engine::feq(t.Color, code)) t.color = SetBulletColor(code);
}

}  // namespace

void battle_bone_thron::on_create() {
    // Its sprite is its touch shape, none before it fires; it is drawn as
    // the thorn picture.
    sprite_index = sprite("spr_nil");
    visible = false;
    StopSound(snd_thorn_arrive);
    PlaySound(snd_thorn_arrive);
}

void battle_bone_thron::on_user(int n) {
    if (n == 1) Thron_Update();
    if (n == 0) {
        take_code_color(*this);
        draw_bullet(spr_thorn, std::nullopt, std::nullopt, std::nullopt, std::nullopt, color);
    }
}

void battle_bone_thron::Thron_Update() {
    timer += 1;
    direction = image_angle - 90;
    image_xscale = scale.x;
    image_yscale = scale.y;

    Glide_And_Wait(*this);
    if (engine::feq(shoot_timer, 1)) {
        shoot_timer = 0;
        speed = -5;  // the kick away from the aim
    }
    if (engine::feq(shoot_timer, 0)) shoot = true;
    if (!shoot) return;

    sprite_index = sprite("spr_bone_thron");
    if (engine::feq(Color, bullet_color::white)) image_index = 0;
    for (double code : {bullet_color::blue, bullet_color::orange, bullet_color::red, bullet_color::purple})
        if (engine::feq(Color, code)) image_index = 1;
    take_code_color(*this);
    speed += 0.35;
    const engine::Sprite* s = engine::current().sprites.get(sprite_index);
    const double w = s ? s->width * std::fabs(image_xscale) : 0;
    const double h = s ? s->height * std::fabs(image_yscale) : 0;
    if (x > engine::view_width + w || x < -w || y > engine::view_height + h || y < -h)
        world().destroy(*this);
}

engine::Var battle_bone_thron::var(std::string_view name) {
    static const engine::FieldTable<battle_bone_thron> fields{
        {"shoot", &battle_bone_thron::shoot},
        {"shoot_timer", &battle_bone_thron::shoot_timer},
        {"updatespeed", &battle_bone_thron::updatespeed},
        {"timer", &battle_bone_thron::timer},
        {"Color", &battle_bone_thron::Color},
    };
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

}  // namespace halvir
