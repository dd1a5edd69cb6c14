// The blade bar's step (the warning's count, the blow with its sound, shake
// and opening, the pulsing hold and the closing) and its drawing: the
// warning sign with its beeps every fifth frame, then the bar itself.
#include "attacks/blade.h"

#include <cmath>
#include <string_view>

#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/System_Camera.h"
#include "framework/anim.h"
#include "framework/current.h"
#include "framework/draw.h"
#include "framework/sound.h"
#include "framework/tween.h"

namespace halvir {

namespace {

constexpr int snd_blade_beep = 25;
constexpr int snd_blade_blow = 33;
constexpr double beep_gain = 5;      // the beep is made for this gain
constexpr double opening = 10;       // frames of the opening
constexpr double closing = 5;        // frames of each closing tween
constexpr double closed_after = 25;  // closing updates before it goes

// The enemy's pose for the blow. Nothing gives the enemy a pose of that
// name, so asking for one does nothing.
void Enemy_Anim(std::string_view /*name*/) {}

}  // namespace

void bullet_blade_1::on_create() {
    // Its sprite is its touch shape, none until it fires; its own drawing
    // shows it as a stretched pixel.
    sprite_index = sprite("spr_nil");
    visible = false;
    image_xscale = 0;
    image_yscale = 1000;
}

void bullet_blade_1::on_step() {
    beam_sin_timer += 1;
    if (!shoot) warn_timer -= 1;
    if (engine::feq(warn_timer, 1)) Blade_Bar_Blow();
    if (!shoot && !blown_ && warn_timer < 1) {
        // A warning that runs out without its blow would leave a bar that
        // never fires or never opens, for good.
        world().destroy(*this);
        return;
    }
    if (engine::feq(warn_timer, 0)) {
        shoot = true;
        sprite_index = sprite("pixel_2");
    }
    if (!shoot) return;
    // The stages follow each other within one update.
    if (engine::feq(firep, 0) && engine::feq(image_xscale, width)) firep = 1;
    if (engine::feq(firep, 1)) {
        beam_sin_timer += 1;
        stay_timer -= 1;
        image_xscale = 1.05 * width + 0.2 * width * std::sin(0.4 * beam_sin_timer);
        if (engine::fle(stay_timer, 0)) firep = 2;
    }
    if (engine::feq(firep, 2)) {
        _end_timer += 1;
        // A new pair every update, as the beam cannon closes.
        const engine::Ref to = engine::Ref::instance(id());
        Anim_Create(to, "image_xscale", 0, 2, image_xscale, -image_xscale, closing);
        Anim_Create(to, "image_alpha", 0, 2, image_alpha, -image_alpha, closing);
        sprite_index = sprite("spr_nil");
        if (engine::fge(_end_timer, closed_after)) world().destroy(*this);
    }
}

void bullet_blade_1::Blade_Bar_Blow() {
    blown_ = true;
    Enemy_Anim("Blade");
    StopSound(snd_blade_blow);
    PlaySound(snd_blade_blow);
    Camera_Shake_2(2.5 * width, 12);
    Anim(*this, "image_xscale", width, 22, Vector2{opening, 0});
    Anim(*this, "image_alpha", 1, 22, Vector2{opening, 0});
    Enemy_Anim("Blade");
}

void bullet_blade_1::on_user(int n) {
    if (n == 0) Blade_Bar_Draw();
}

void bullet_blade_1::Blade_Bar_Draw() {
    if (engine::fgt(warn_timer, 0)) {
        if (engine::feq(std::fmod(warn_timer, 5), 0)) {
            const engine::SoundHandle beep = PlaySound(snd_blade_beep);
            if (beep != engine::no_sound) engine::current().audio.set_gain(beep, beep_gain);
        }
        const double scale = 0.5 * width / 10;
        draw_bullet(sprite("spr_warn"), 0, std::nullopt, Vector2{scale, scale}, std::nullopt, color,
                    1);
        return;
    }
    draw_bullet(sprite("pixel_2"), 0, std::nullopt, std::nullopt, std::nullopt, color);
}

engine::Var bullet_blade_1::var(std::string_view name) {
    static const engine::FieldTable<bullet_blade_1> fields{
        {"warn_timer", &bullet_blade_1::warn_timer},
        {"stay_timer", &bullet_blade_1::stay_timer},
        {"width", &bullet_blade_1::width},
        {"beam_sin_timer", &bullet_blade_1::beam_sin_timer},
        {"firep", &bullet_blade_1::firep},
        {"shoot", &bullet_blade_1::shoot},
        {"_end_timer", &bullet_blade_1::_end_timer},
        {"Color", &bullet_blade_1::Color},
        {"menu_hurt", &bullet_blade_1::menu_hurt},
    };
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

}  // namespace halvir
