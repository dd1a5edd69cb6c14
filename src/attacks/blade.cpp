// The blade's update by type (the warning and the wait before the blow; the
// growth, pulsing hold and darkening shrink; the one-frame flash with its
// widening, fading shadow; the wait for the slash), its drawing (body,
// shadow, warning) and the slash it takes with it when it goes. The blow
// comes in the first update that finds the countdowns run out.
#include "attacks/blade.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/System_Camera.h"
#include "framework/current.h"
#include "framework/draw.h"

namespace halvir {

namespace {

constexpr double growth_updates = 5;  // the blow and the four updates after it
constexpr double slash_last_frame = 7;

}  // namespace

void bullet_blade::on_create() {
    sprite_index = sprite("spr_blade_blaster");
    visible = false;  // its own drawing shows it, with its shadow
    // Nothing of it shows or touches before its blow: a slash or a warning
    // comes first.
    image_xscale = 0;
}

void bullet_blade::on_destroy() {
    world().destroy(slice);
}

void bullet_blade::on_user(int n) {
    if (n == 1) Blade_Update();
    if (n == 0) Blade_Draw();
}

void bullet_blade::Blade_Update() {
    const engine::Sprite* s = engine::current().sprites.get(sprite_index);
    // The x scale of the full width.
    const double k = s && s->width > 0 ? width / s->width : 0;
    bool gone = false;
    if (engine::feq(type, 0)) gone = Blade_Grow(k, true);
    if (engine::feq(type, 1)) Blade_Flash(k, true);
    if (engine::feq(type, 2) && Blade_Slash_Over()) {
        world().destroy(*this);  // its slash with it
        return;
    }
    if (engine::feq(type, 3) || engine::feq(type, 4)) {
        if (!slice_warn_final) {
            if (Blade_Slash_Over()) {
                world().destroy(slice);
                slice_warn_final = true;
            }
        } else if (engine::feq(type, 3)) {
            Blade_Flash(k, false);
        } else {
            gone = Blade_Grow(k, false);
        }
    }
    if (gone) return;
    // Plain comparisons: a flash's shadow, faded by twentieths, goes just
    // below 0 in its twentieth update.
    if (image_xscale < 0 || shadow_alpha < 0) world().destroy(*this);
}

bool bullet_blade::Blade_Waits(bool with_warning) {
    if (with_warning && engine::fgt(warn_timer, 0)) {
        warn_timer -= 1;
        return true;
    }
    if (engine::fgt(space_timer, 0)) {
        space_timer -= 1;
        return true;
    }
    return false;
}

bool bullet_blade::Blade_Grow(double k, bool with_warning) {
    if (!Blade_Waits(with_warning)) {
        if (engine::feq(space_timer, 0)) Camera_Shake(3, 3);
        if (engine::fgt(space_timer, -growth_updates)) {
            width_now += k / growth_updates;
            space_timer -= 1;
        } else if (engine::fgt(stay_timer, 0)) {
            sin_timer += 1;
            stay_timer -= 1;
            width_sin = k / 4;
        } else {
            // A blade with no width would never shrink below 0: it is done.
            if (!(k > 0)) {
                world().destroy(*this);
                return true;
            }
            width_now -= k / growth_updates;
            if (engine::feq(collision_type, 0)) {
                // Darker as it narrows; the body's width here is above k - k/4.
                const double body = k + width_sin + k / 4 * std::sin(sin_timer / 5);
                const double fall = k / growth_updates / body * 255;
                for (double* c : {&color_r, &color_g, &color_b}) *c = std::max(0.0, *c - fall);
            }
        }
    }
    const double pulsed = width_now + width_sin + k / 4 * std::sin(sin_timer / 5);
    if (engine::feq(collision_type, 0)) {
        image_xscale = pulsed;
    } else {
        // The body that touches keeps the plain width; the shadow pulses.
        image_xscale = width_now;
        shadow_xscale = pulsed;
    }
    return false;
}

void bullet_blade::Blade_Flash(double k, bool with_warning) {
    if (Blade_Waits(with_warning)) return;
    if (engine::feq(space_timer, 0)) {
        Camera_Shake(3, 3);
        image_xscale = k;
        shadow_xscale = k;
        space_timer -= 1;
    } else {
        image_xscale = 0;
    }
    shadow_xscale += shadow_xscale_speed;
    shadow_alpha -= shadow_alpha_speed;
}

bool bullet_blade::Blade_Slash_Over() {
    const auto* s = world().find_as<bullet_blade_slice>(slice);
    if (!s) return true;  // a slash that has gone is over
    const double index = s->image_index;
    // A slash faster than a frame per update may wrap past its last frame
    // without showing an index above 7; it has passed it all the same.
    const bool wrapped = s->image_speed > 0 && slice_index_seen_ >= 0 && index < slice_index_seen_;
    slice_index_seen_ = index;
    return engine::fgt(index, slash_last_frame) || wrapped;
}

void bullet_blade::Blade_Draw() {
    const RGB body{color_r, color_g, color_b};
    draw_bullet(sprite_index, 0, std::nullopt, std::nullopt, std::nullopt, body, shadow_alpha);
    draw_bullet(sprite_index, 0, std::nullopt, Vector2{shadow_xscale, image_yscale}, std::nullopt,
                body, shadow_alpha);
    const bool warns = engine::feq(type, 0) || engine::feq(type, 1);
    if (warns && engine::fgt(warn_timer, 0)) {
        draw_bullet(sprite("spr_blade_warn"), 0, std::nullopt, Vector2{warn_xscale, image_yscale},
                    std::nullopt, RGB{255, 255, 255}, warn_alpha);
    }
}

engine::Var bullet_blade::var(std::string_view name) {
    static const engine::FieldTable<bullet_blade> fields{
        {"type", &bullet_blade::type},
        {"collision_type", &bullet_blade::collision_type},
        {"width", &bullet_blade::width},
        {"warn_timer", &bullet_blade::warn_timer},
        {"space_timer", &bullet_blade::space_timer},
        {"stay_timer", &bullet_blade::stay_timer},
        {"sin_timer", &bullet_blade::sin_timer},
        {"width_now", &bullet_blade::width_now},
        {"width_sin", &bullet_blade::width_sin},
        {"warn_xscale", &bullet_blade::warn_xscale},
        {"warn_alpha", &bullet_blade::warn_alpha},
        {"shadow_xscale", &bullet_blade::shadow_xscale},
        {"shadow_alpha", &bullet_blade::shadow_alpha},
        {"slice_speed", &bullet_blade::slice_speed},
        {"color_r", &bullet_blade::color_r},
        {"color_g", &bullet_blade::color_g},
        {"color_b", &bullet_blade::color_b},
        {"Color", &bullet_blade::Color},
        {"menu_hurt", &bullet_blade::menu_hurt},
    };
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

void bullet_blade_slice::on_create() {
    sprite_index = sprite("spr_slice");
}

void bullet_blade_slice::on_step() {
    // The slash sprite runs slowly, for the attack's twelvefold speed; at
    // that pace a blade's slash (and the blade waiting for it) would stay
    // for half a minute. A blade's slash takes image_speed frames per
    // update: the engine's step adds the sprite's share after this one.
    const engine::Sprite* s = engine::current().sprites.get(sprite_index);
    if (s) image_index += image_speed * (1 - s->speed);
}

}  // namespace halvir
