// The bones' behaviour: the body's update (recolour, count, move, size,
// lifetime, spears, yellow shots), the cap placement of the end step, the
// first sizing, the drawing of body and caps; the anchor's step and the
// rider's update. Moving d toward an angle a means x += d cos a,
// y -= d sin a.
#include "attacks/bone.h"

#include <cmath>

#include "attacks/attack_kinds.h"
#include "battle/arena.h"
#include "battle/battle_kinds.h"
#include "engine/collision.h"
#include "engine/engine.h"
#include "engine/geometry.h"
#include "engine/numbers.h"
#include "framework/current.h"
#include "framework/draw.h"
#include "framework/global.h"

namespace halvir {

namespace {

// The cap sprite reaches this far beyond its origin: a bone shorter than
// two of them shows only its caps, squashed.
constexpr double cap_reach = 6;

constexpr double recoloured_codes[] = {bullet_color::white,  bullet_color::blue,
                                       bullet_color::orange, bullet_color::red,
                                       bullet_color::yellow, bullet_color::green};

bullet_bone_head* cap(engine::World& w, engine::InstanceId id) {
    return w.find_as<bullet_bone_head>(id);
}

// Destroys every instance of `kind` that touches `self`; true when one did.
bool destroy_touching(engine::Instance& self, engine::KindId kind) {
    engine::World& w = self.world();
    bool any = false;
    w.each(kind, [&](engine::Instance& other) {
        if (!engine::collides(self, other)) return;
        w.destroy(other);
        any = true;
    });
    return any;
}

}  // namespace

ArenaBox Main_Arena_Box() {
    const auto* arena = engine::current().world.find_as<battle_Arena>(global.MainArena);
    if (!arena) return {};
    return {arena->x, arena->y, arena->Arena_Width, arena->Arena_Height};
}

std::optional<RiderWall> Rider_Wall(double dir, const ArenaBox& a, double length, double inward) {
    const double half = length / 2;
    if (engine::feq(dir, 180)) return RiderWall{true, a.y - a.h / 2 + half + inward, 0};
    if (engine::feq(dir, 0)) return RiderWall{true, a.y + a.h / 2 - half - inward, 0};
    if (engine::feq(dir, 270)) return RiderWall{false, a.x - a.w / 2 + half + inward, 90};
    if (engine::feq(dir, 90)) return RiderWall{false, a.x + a.w / 2 - half - inward, 90};
    return std::nullopt;
}

// ---- the body ----

void bullet_bone::on_create() {
    sprite_index = sprite("spr_bone_round_body");
    visible = false;
}

void bullet_bone::on_destroy() {
    // No cap outlives its bone: an unseen cap would go on hurting.
    world().destroy(top);
    world().destroy(bottom);
}

void bullet_bone::on_user(int n) {
    switch (n) {
        case 0:
            Bone_Draw();
            break;
        case 1:
            Bone_Update(true);
            break;
        case 2:
            Bone_Place_Caps(true);
            break;
        case 3:
            Bone_Size();
            Bone_Place_Caps(false);
            break;
        default:
            break;
    }
}

void bullet_bone::Bone_Update(bool full) {
    // Purple (and any code off the table) keeps the colour its maker gave
    // it; the others follow the table, so a wave recolours a bone by its code.
    if (full) {
        for (double code : recoloured_codes) {
            if (engine::feq(Color, code)) color = SetBulletColor(code);
        }
    }
    timer += 1;
    x += speed_transform.x;
    y += speed_transform.y;
    length += speed_transform.z;
    image_angle += speed_transform.w;

    if (Bone_Size()) {
        // Too short for a body: the caps squash to make up the length.
        engine::World& w = world();
        for (engine::InstanceId id : {top, bottom}) {
            if (bullet_bone_head* c = cap(w, id)) c->image_yscale = length / (2 * cap_reach);
        }
    }

    // The margin is half the bone's size, whichever way it points.
    const double margin = std::fabs(length) / 2;
    const bool outside = engine::flt(x, -margin) || engine::fgt(x, engine::view_width + margin) ||
                         engine::flt(y, -margin) || engine::fgt(y, engine::view_height + margin);
    if (Bullet_Lifetime_Over(destroy_time, outside)) {
        world().destroy(*this);  // its caps with it
        return;                  // gone: nothing more of this update
    }
    if (!full) return;

    destroy_touching(*this, engine::kind_of<bullet_spear>());
    if (engine::feq(Color, bullet_color::yellow) &&
        destroy_touching(*this, engine::kind_of<soul_bullet>())) {
        world().destroy(*this);
    }
}

bool bullet_bone::Bone_Size() {
    if (engine::fge(length, 2 * cap_reach)) {
        image_yscale = length / 2 - cap_reach;
        return false;
    }
    if (engine::fle(length, -2 * cap_reach)) {
        image_yscale = length / 2 + cap_reach;
        return false;
    }
    image_yscale = 0;
    return true;
}

void bullet_bone::Bone_Place_Caps(bool with_menu_hurt) {
    engine::World& w = world();
    const double s = image_yscale;
    const engine::Vec2 cs = engine::cos_sin_degrees(image_angle);
    // Along the bone from its centre toward the top cap: (-sin, -cos).
    const double ax = -s * cs.y, ay = -s * cs.x;
    auto place = [&](engine::InstanceId id, double sign, double turn) {
        bullet_bone_head* c = cap(w, id);
        if (!c) return;
        c->x = x + sign * ax;
        c->y = y + sign * ay;
        c->image_angle = image_angle + turn;
        c->color = color;
        c->Color = Color;
        if (with_menu_hurt) c->menu_hurt = menu_hurt;
        c->image_alpha = image_alpha;
    };
    place(top, 1, 0);
    place(bottom, -1, 180);
}

void bullet_bone::Bone_Draw() {
    Bullet_Draw_Target(mask, [&] {
        draw_bullet(sprite_index, std::nullopt, std::nullopt, std::nullopt, std::nullopt, color);
        engine::World& w = world();
        for (engine::InstanceId id : {top, bottom}) {
            if (bullet_bone_head* c = cap(w, id)) w.run(*c, engine::Handler::user, 0);
        }
    });
}

engine::Var bullet_bone::var(std::string_view name) {
    static const engine::FieldTable<bullet_bone> fields{{"length", &bullet_bone::length}};
    if (auto v = fields.find(*this, name)) return v;
    if (auto v = BulletFields_var(*this, name)) return v;
    return Instance::var(name);
}

// ---- the reduced copy ----

void bullet_bone_1::on_user(int n) {
    if (n == 1) {
        Bone_Update(false);
        return;
    }
    bullet_bone::on_user(n);
}

// ---- a cap ----

void bullet_bone_head::on_create() {
    sprite_index = sprite("spr_bone_round_head");
    visible = false;
}

void bullet_bone_head::on_user(int n) {
    if (n == 0) draw_bullet(sprite_index, 0, std::nullopt, std::nullopt, std::nullopt, color);
}

// ---- the point anchor ----

void bullet_bone_point::on_create() {
    x = 320;
    y = 320;
    visible = false;
}

void bullet_bone_point::on_step() {
    timer += 1;
    auto* b = world().find_as<bullet_bone>(bone);
    if (!b) {
        world().destroy(*this);
        return;
    }
    x += speed_transform.x;
    y += speed_transform.y;
    length += speed_transform.z;
    image_angle += speed_transform.w;

    const engine::Vec2 cs = engine::cos_sin_degrees(image_angle);
    b->x = x + length / 2 * cs.x;
    b->y = y - length / 2 * cs.y;
    b->image_angle = image_angle + 90;
    b->image_xscale = image_xscale;
    b->Color = Color;
    b->mask = mask;
    b->length = length;
    b->color = SetBulletColor(Color);
    b->menu_hurt = menu_hurt;
    b->image_alpha = image_alpha;
}

engine::Var bullet_bone_point::var(std::string_view name) {
    static const engine::FieldTable<bullet_bone_point> fields{
        {"length", &bullet_bone_point::length},       {"mask", &bullet_bone_point::mask},
        {"timer", &bullet_bone_point::timer},         {"Color", &bullet_bone_point::Color},
        {"menu_hurt", &bullet_bone_point::menu_hurt},
    };
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

// ---- the wall rider ----

void bullet_bone_arena::on_create() {
    visible = false;
}

void bullet_bone_arena::on_destroy() {
    world().destroy(bone);
}

void bullet_bone_arena::on_user(int n) {
    if (n == 1) Rider_Update();
}

void bullet_bone_arena::Rider_Update() {
    auto* b = world().find_as<bullet_bone>(bone);
    if (!b) {
        world().destroy(*this);
        return;
    }
    timer += 1;
    length += speed_transform.x;
    moved += speed_transform.y;
    image_angle += speed_transform.z;

    // Across the wall from the arena as it is now; along it by movespeed.
    auto slide = [&](double& along, double forward, double backward) {
        if (engine::feq(offset, forward)) along += movespeed;
        if (engine::feq(offset, backward)) along -= movespeed;
    };
    if (const auto wall = Rider_Wall(dir, Main_Arena_Box(), length, distance.y)) {
        if (wall->along_x) {
            y = wall->across + moved;
            slide(x, 270, 90);
        } else {
            x = wall->across + moved;
            slide(y, 180, 0);
        }
        b->image_angle = image_angle + wall->turn;
    }

    b->x = x;
    b->y = y;
    b->length = length;
    b->Color = Color;
    b->color = SetBulletColor(Color);
    b->menu_hurt = menu_hurt;
    b->image_alpha = image_alpha;
}

engine::Var bullet_bone_arena::var(std::string_view name) {
    static const engine::FieldTable<bullet_bone_arena> fields{
        {"dir", &bullet_bone_arena::dir},
        {"offset", &bullet_bone_arena::offset},
        {"length", &bullet_bone_arena::length},
        {"movespeed", &bullet_bone_arena::movespeed},
        {"moved", &bullet_bone_arena::moved},
        {"mask", &bullet_bone_arena::mask},
        {"timer", &bullet_bone_arena::timer},
        {"Color", &bullet_bone_arena::Color},
        {"menu_hurt", &bullet_bone_arena::menu_hurt},
    };
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

}  // namespace halvir
