// The beam cannons' behaviour: the head's update (glide, wait, the shot's
// sound and shake, recoil, mouth, and its beam's opening, pulsing hold and
// closing), the beam's touch shape and drawing; and the older cannon, whose
// instance is its own beam. Moving d toward an angle a means x += d cos a,
// y -= d sin a.
#include "attacks/beam_cannon.h"

#include <algorithm>
#include <cmath>

#include "attacks/glide.h"
#include "engine/engine.h"
#include "engine/geometry.h"
#include "engine/numbers.h"
#include "framework/System_Camera.h"
#include "framework/current.h"
#include "framework/draw.h"
#include "framework/ease.h"
#include "framework/object.h"
#include "framework/sound.h"
#include "framework/tween.h"

namespace halvir {

namespace {

constexpr int snd_gb_arrive = 19;  // a cannon arrives
constexpr int snd_gb_fire = 20;    // a cannon fires
constexpr int spr_beam = 38;       // the beam as drawn
constexpr int spr_gb_old_head = 19;
constexpr int spr_gb_old_beam = 27;

const engine::Sprite* sprite_at(int index) {
    return engine::current().sprites.get(index);
}

// Beyond this far past any screen edge a recoiling head stops.
bool far_off_screen(const engine::Instance& head) {
    constexpr double margin = 250;
    return head.x > engine::view_width + margin || head.x < -margin ||
           head.y > engine::view_height + margin || head.y < -margin;
}

}  // namespace

// ---- the head ----

void battle_gb_main::on_create() {
    sprite_index = sprite("spr_gb");
    visible = false;
    // A second creation pass makes a new beam: the old one goes.
    world().destroy(beam);
    auto* b = instance_as<battle_gb_beam>(NewObject({x, y}, layer, engine::kind_of<battle_gb_beam>()));
    if (!b) return;
    b->image_angle = image_angle;
    b->image_xscale = 0;
    b->image_alpha = 0;
    beam = b->id();
}

void battle_gb_main::on_user(int n) {
    if (n == 1) GB_Update();
    if (n == 0) draw_bullet(sprite_index, std::nullopt, std::nullopt, std::nullopt, std::nullopt, color);
}

void battle_gb_main::GB_Update() {
    timer += 1;
    auto* b = world().find_as<battle_gb_beam>(beam);
    if (b) {
        b->x = x;
        b->y = y;
        b->image_angle = image_angle;
        b->Color = Color;
        b->color = color;
    }
    direction = image_angle + 90;
    image_xscale = scale.x;
    image_yscale = scale.y;

    Glide_And_Wait(*this);
    if (engine::feq(shoot_timer, 1)) {
        // Restarted, not stacked: cannons firing together sound once.
        StopSound(snd_gb_fire);
        PlaySound(snd_gb_fire);
        Camera_Shake_2(5 * scale.x, 15);
    }
    if (engine::feq(shoot_timer, 0)) shoot = true;

    if (shoot) {
        speed += 0.5;
        if (engine::flt(gb_index, 3)) {
            gb_index += 0.5;
            image_index = gb_index;
        }
        if (engine::fge(gb_index, 3)) sprite_index = sprite("spr_gb_2");

        if (b) {
            // The stages follow each other within one update.
            if (engine::feq(firep, 0)) {
                b->image_xscale = Anim_Step_old(b->image_xscale, 0.125 * scale.x, 0, scale.x);
                b->image_alpha = Anim_Step_old(b->image_alpha, 0.3, 0, 1);
                if (engine::fle(std::fabs(b->image_xscale - scale.x), 0.1)) firep = 1;
            }
            if (engine::feq(firep, 1)) {
                beam_sin_timer += 1;
                stay_timer -= 1;
                b->image_xscale = 1.05 * scale.x + 0.2 * scale.x * std::sin(0.4 * beam_sin_timer);
                if (engine::fle(stay_timer, 0)) firep = 2;
            }
            if (engine::feq(firep, 2)) {
                _end_timer += 1;
                // A new pair every update: the newest sets the value last,
                // so width and alpha fall to four fifths a frame.
                const engine::Ref to = engine::Ref::instance(b->id());
                Anim_Create(to, "image_xscale", 0, 2, b->image_xscale, -b->image_xscale, 5);
                Anim_Create(to, "image_alpha", 0, 2, b->image_alpha, -b->image_alpha, 5);
            }
        }
        if (engine::fge(_end_timer, 60) || !b) {
            world().destroy(beam);
            world().destroy(*this);
            return;
        }
    }
    if (far_off_screen(*this)) speed = 0;
}

engine::Var battle_gb_main::var(std::string_view name) {
    static const engine::FieldTable<battle_gb_main> fields{
        {"gb_index", &battle_gb_main::gb_index},
        {"shoot", &battle_gb_main::shoot},
        {"firep", &battle_gb_main::firep},
        {"shoot_timer", &battle_gb_main::shoot_timer},
        {"stay_timer", &battle_gb_main::stay_timer},
        {"updatespeed", &battle_gb_main::updatespeed},
        {"timer", &battle_gb_main::timer},
        {"Color", &battle_gb_main::Color},
    };
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

// ---- the beam ----

void battle_gb_beam::on_create() {
    // Its sprite is its touch shape; it is drawn as the beam picture.
    sprite_index = sprite("spr_nil");
    visible = false;
    image_xscale = 0;
    image_alpha = 0;
}

void battle_gb_beam::on_user(int n) {
    if (n == 1) sprite_index = sprite(engine::fle(image_xscale, 0.5) ? "spr_nil" : "spr_gb_beam");
    if (n == 0) draw_bullet(spr_beam, std::nullopt, std::nullopt, std::nullopt, std::nullopt, color);
}

// ---- the older cannon ----

void bullet_gb::on_create() {
    sprite_index = sprite("spr_gb_beam");
    visible = false;
    image_xscale = 0;
    gb_transform.now = {x, y, 0};
    // Cannons made together arrive with one voice.
    PlaySound_Once(snd_gb_arrive);
}

void bullet_gb::on_user(int n) {
    switch (n) {
        case 1:
            GB_Old_Update();
            break;
        case 2:
            draw_bullet(spr_gb_old_beam, 0, std::nullopt, std::nullopt, std::nullopt, color[1]);
            break;
        case 0:
            draw_bullet(spr_gb_old_head, gb_index, Vector2{gb_transform.now.x, gb_transform.now.y},
                        gb_transform.scale, gb_transform.now.z, color[0], gb_transform.alpha);
            break;
        default:
            break;
    }
}

void bullet_gb::GB_Old_Update() {
    GbTransform& pose = gb_transform;
    if (alarm[0] > 0) {
        // Taking aim: a fifth of the way each update, arrived or not.
        pose.now.x += (pose.target.x - pose.now.x) * 0.2;
        pose.now.y += (pose.target.y - pose.now.y) * 0.2;
        pose.now.z += (pose.target.z - pose.now.z) * 0.2;
        if (alarm[0] == 12) gb_index = 1;
        if (alarm[0] == 8) gb_index = 2;
        if (alarm[0] == 4) gb_index = 3;
        return;
    }
    if (!shoot) {
        shoot = true;
        PlaySound_Once(snd_gb_fire);
        pose.now = pose.target;
        gb_index = 4;
        Camera_Shake(1.5, 10);
    }
    shoot_timer += 1;
    const double beat = std::fmod(shoot_timer, 8);
    if (engine::feq(beat, 0)) gb_index = 4;
    if (engine::feq(beat, 4)) gb_index = 5;
    // The head retreats, one pixel per update faster each update.
    const engine::Vec2 back = engine::cos_sin_degrees(pose.now.z + 90);
    pose.now.x += shoot_timer * back.x;
    pose.now.y -= shoot_timer * back.y;

    const engine::Sprite* head = sprite_at(spr_gb_old_head);
    const double half_w = head ? head->width * image_xscale * pose.scale.x / 2 : 0;
    const double half_h = head ? head->height * image_yscale * pose.scale.y / 2 : 0;
    const double reach = 22;
    const bool head_near = pose.now.x >= -reach - half_w && pose.now.x <= engine::view_width + reach + half_w &&
                           pose.now.y >= -reach - half_h && pose.now.y <= engine::view_height + reach + half_h;
    if (head_near) {
        // The beam leaves the mouth, 22 pixels (scaled) toward the shot.
        const engine::Vec2 cs = engine::cos_sin_degrees(pose.now.z);
        x = pose.now.x + reach * pose.scale.x * cs.y;
        y = pose.now.y + reach * pose.scale.y * cs.x;
        image_angle = pose.now.z;
    }

    GB_Old_Beam_Width();

    if (engine::fle(image_xscale, 0)) {
        const engine::Sprite* beam = sprite_at(sprite_index);
        const double beam_half = beam ? beam->height * pose.scale.y / 2 : 0;
        if (pose.now.x < -reach || pose.now.x > engine::view_width + reach ||
            pose.now.y < -reach - beam_half || pose.now.y > engine::view_height + reach + beam_half)
            world().destroy(*this);
    }
}

void bullet_gb::GB_Old_Beam_Width() {
    const double full = gb_transform.scale.x;
    const engine::Sprite* beam = sprite_at(sprite_index);
    const double w = beam ? beam->width * std::fabs(image_xscale) : 0;
    // The pulse is 10 pixels of the current width; a beam with no width yet
    // (or no more) does not pulse rather than dividing by nothing.
    const double pulse = w > 0 ? 10 / w * std::sin(beam_sin_timer / 3) : 0;
    if (shoot_timer <= 8) {
        image_xscale = Anim_Step_old(image_xscale, full / 8, 0, full);
    } else if (stay_timer > 0) {
        image_xscale = full + pulse;
        stay_timer -= 1;
        beam_sin_timer += 1;
    } else {
        image_xscale = Anim_Step_old(image_xscale, full / 8, 0, 0);
        const double held = full + pulse;
        if (held > 0) {
            for (std::size_t c = 0; c < 3; ++c)
                color[1][c] = std::max(0.0, color[1][c] - 0.125 * color[2][c] / held);
        }
    }
}

}  // namespace halvir
