// The death screen's four kinds. Every title calls Game_Restart once its
// cover is complete, in every frame until the restart takes place; all of
// them complete in the same frame, and the restart runs its resets once.
#include "battle/death.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/current.h"
#include "framework/dialog.h"
#include "framework/event.h"
#include "framework/global.h"
#include "framework/helpers.h"
#include "framework/input.h"
#include "framework/restart.h"
#include "framework/sound.h"
#include "framework/text_box.h"

namespace halvir {

namespace {

constexpr int snd_heart_crack = 12, snd_heart_burst = 4;
constexpr int heart_red = 255;

void black_cover(double alpha) {
    engine::current().renderer.draw_rectangle(0, 0, engine::view_width - 1, engine::view_height - 1,
                                              engine::Corners::all(engine::c_black), alpha);
}

}  // namespace

void System_Death::on_create() {
    const Vector2 at = global.soul_died_pos.value_or(Vector2{death_default_x, death_default_y});
    world().create(engine::kind_of<soul_broken>(), at.x, at.y, global.Layer.Instances);
}

void System_Death::on_step() {
    perform_user<soul_hard>(1);
    perform_user<death_title>(1);
}

void System_Death::on_draw() {
    black_cover(1);
}

void System_Death::on_user(int n) {
    if (n != 0) return;
    // Covers whatever the frame drew before, the text boxes included, so
    // the boxes are drawn again above it.
    black_cover(1);
    perform_user<soul_broken>(0);
    perform_user<Text>(0);
    perform_user<soul_hard>(0);
    perform_user<death_title>(0);
}

void soul_broken::on_create() {
    sprite_index = sprite("spr_battle_soul");
    image_index = 0;
    image_speed = 0;
    image_blend = heart_red;
    visible = false;
    alarm[0] = 60;
}

void soul_broken::on_alarm(int n) {
    if (n == 0) {
        PlaySound(snd_heart_crack);
        sprite_index = sprite("spr_soul_hard");
        image_index = 0;  // the cracked heart
        alarm[1] = 90;
    } else if (n == 1) {
        PlaySound(snd_heart_burst);
        const auto shards = world().engine().random.whole(3, 5);
        for (std::int64_t i = 0; i < shards; ++i)
            world().create(engine::kind_of<soul_hard>(), x, y, layer);
        world().destroy(*this);
    }
}

void soul_broken::on_user(int n) {
    if (n == 0) draw_self();
}

void soul_hard::on_create() {
    engine::Random& random = world().engine().random;
    sprite_index = sprite("spr_soul_hard");
    image_speed = 0;
    image_blend = heart_red;
    visible = false;
    image_index = static_cast<double>(random.whole(1, 5));
    const double leftward = random.range(-3, -1), rightward = random.range(1, 3);
    xspeed = random.choose({leftward, rightward});
    yspeed = random.range(-3, 1);
    timer = 0;
    alarm[0] = 60;
}

void soul_hard::on_alarm(int n) {
    if (n == 0) world().create(engine::kind_of<death_title>(), 320, 125, layer);
}

void soul_hard::on_user(int n) {
    if (n == 0) {
        draw_self();
        return;
    }
    if (n != 1) return;
    timer += 1;
    x += xspeed;
    y += yspeed;
    // The sideways drift slows to 1 px a frame and stays there; a speed
    // within 0.1 of it goes straight to it rather than below.
    if (xspeed > 0) {
        xspeed = std::max(xspeed - 0.1, 1.0);
    } else if (xspeed < 0) {
        xspeed = std::min(xspeed + 0.1, -1.0);
    }
    yspeed += 0.1;
    if (TimerSpace(timer, 15)) {
        image_index = static_cast<double>(world().engine().random.whole(1, 5));
    }
}

engine::Var soul_hard::var(std::string_view name) {
    static const engine::FieldTable<soul_hard> fields{{"xspeed", &soul_hard::xspeed},
                                                      {"yspeed", &soul_hard::yspeed},
                                                      {"timer", &soul_hard::timer}};
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

void death_title::on_create() {
    sprite_index = sprite("spr_death_title");
    image_speed = 0;
    visible = false;
    image_alpha = 0;
    text = engine::noone;
    confirm = false;
    printed = false;
    bg_alpha = 0;
}

void death_title::on_user(int n) {
    if (n == 0) {
        draw_self();
        black_cover(bg_alpha);
        return;
    }
    if (n != 1) return;
    if (!confirm) {
        image_alpha += 0.01;
        if (engine::fge(image_alpha, 1)) {
            if (text == engine::noone) {
                text = id_of(
                    Create_Text({100, 360}, layer, std::string("{noshadow}") + global.Death.text));
            }
            // The player cannot close the line; confirming once it is
            // complete starts the fade.
            if (auto* box = world().find_as<Text>(text)) {
                box->candestroy = false;
                printed = true;
                if (box->final && Input_Confirm_Pressed()) confirm = true;
            }
        }
    }
    if (confirm) bg_alpha += 0.01;
    if (engine::fge(bg_alpha, 1)) Game_Restart();
}

engine::Var death_title::var(std::string_view name) {
    static const engine::FieldTable<death_title> fields{{"confirm", &death_title::confirm},
                                                        {"printed", &death_title::printed},
                                                        {"bg_alpha", &death_title::bg_alpha}};
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

}  // namespace halvir
