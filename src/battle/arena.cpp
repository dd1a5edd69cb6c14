// The arena's behaviour: its creation (defaults, five colliders, the shared
// mask surface), the walk toward its target, the frame and black interior,
// and the mask composite that shows the masked drawing only inside the box.
// The main loop runs user handler 1 in the begin step, 0 in the draw and 3
// in the draw end.
#include "battle/arena.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/current.h"
#include "framework/draw.h"
#include "framework/global.h"

namespace halvir {

namespace {

engine::Renderer& renderer() {
    return engine::current().renderer;
}
constexpr int mask_width = 640, mask_height = 480;

// One step of the fixed-step walk: by `step` toward the target, or onto it
// once it is closer than one step. A step of 0 or less never moves.
double step_toward(double current, double target, double step) {
    if (!(step > 0)) return current;
    const double d = target - current;
    if (engine::fge(d, step)) return current + step;
    if (engine::fle(d, -step)) return current - step;
    return target;
}

// The fraction walk: `fraction` of the way there.
double fraction_toward(double current, double target, double fraction) {
    return current + (target - current) * fraction;
}

double approach(double type, double current, double target, double step) {
    return type == 1 ? fraction_toward(current, target, step) : step_toward(current, target, step);
}

// A packed colour from a number: whole, within the 24 bits of a colour.
engine::Color to_color(double v) {
    if (!(v > 0)) return engine::c_black;
    return static_cast<engine::Color>(std::lround(std::min(v, double(0xFFFFFF))));
}

// The four walls: which collider, its turn on top of the arena's angle, and
// whether it runs along the width (top and bottom) or the height.
struct Wall {
    engine::InstanceId battle_Arena::*collider;
    double angle;
    bool along_width;
};
constexpr std::array<Wall, 4> walls{{
    {&battle_Arena::Arena_Collision_Down, 0, true},
    {&battle_Arena::Arena_Collision_Up, 180, true},
    {&battle_Arena::Arena_Collision_Left, 270, false},
    {&battle_Arena::Arena_Collision_Right, 90, false},
}};

constexpr std::array<engine::InstanceId battle_Arena::*, 5> colliders{
    &battle_Arena::Arena_Collision_Middle, &battle_Arena::Arena_Collision_Up,
    &battle_Arena::Arena_Collision_Down,   &battle_Arena::Arena_Collision_Left,
    &battle_Arena::Arena_Collision_Right,
};

battle_Arena* arena_of(engine::InstanceId arena) {
    return world().find_as<battle_Arena>(arena);
}

}  // namespace

void battle_Arena::on_create() {
    // Run again by the battle room's second creation pass: that run is what
    // unfreezes the main arena that NewArena made. The first run's colliders
    // and mask go, so one set of each is left.
    static_cast<ArenaFields&>(*this) = ArenaFields{};

    destroy_colliders();
    for (auto field : colliders) {
        engine::Instance* c =
            world().create(engine::kind_of<Arena_Collision>(), 0, 0, global.Layer.Arena);
        this->*field = c ? c->id() : engine::noone;
    }

    // One mask for all arenas: a new arena replaces it.
    surface_release(global.Mask);
    surface_ensure(global.Mask, mask_width, mask_height);
}

void battle_Arena::on_destroy() {
    destroy_colliders();
    std::erase(global.Arenas, id());
}

void battle_Arena::on_user(int n) {
    switch (n) {
        case 0:
            Arena_Draw();
            break;
        case 1:
            Arena_Update();
            break;
        case 3:
            Arena_Mask();
            break;
        default:
            break;
    }
}

void battle_Arena::Arena_Update() {
    if (CanSetArena) {
        const Vector3& pos = *Target.Position;
        x = approach(Move_Type, x, pos.x, pos.z);
        y = approach(Move_Type, y, pos.y, pos.z);
        image_angle = Target.Angle;
        const Vector3& size = *Target.Size;
        Arena_Width = approach(Scale_Type, Arena_Width, size.x, size.z);
        Arena_Height = approach(Scale_Type, Arena_Height, size.y, size.z);
    }
    place_colliders();
    destroy_time -= 1;
    if (engine::feq(destroy_time, 0)) world().destroy(*this);
}

void battle_Arena::place_colliders() {
    auto place = [&](engine::InstanceId id, double angle, double xscale, double yscale) {
        engine::Instance* c = world().find(id);
        if (!c) return;
        c->x = x;
        c->y = y;
        c->image_angle = angle;
        c->image_xscale = xscale;
        c->image_yscale = yscale;
    };
    // The core: the interior shrunk by 16 pixels on every side.
    if (engine::Instance* core = world().find(Arena_Collision_Middle))
        core->sprite_index = sprite("pixel_2");
    place(Arena_Collision_Middle, image_angle, Arena_Width / 2 - 16, Arena_Height / 2 - 16);
    // Each wall's inner edge lies y scale pixels from the centre, on its
    // edge of the interior, and it runs ten times that edge's length.
    for (const Wall& w : walls) {
        const double length = w.along_width ? Arena_Width : Arena_Height;
        const double half_across = w.along_width ? Arena_Height / 2 : Arena_Width / 2;
        place(this->*w.collider, w.angle + image_angle, length * 10, half_across);
    }
}

void battle_Arena::destroy_colliders() {
    for (auto field : colliders) {
        world().destroy(this->*field);
        this->*field = engine::noone;
    }
}

void battle_Arena::Arena_Draw() {
    engine::Renderer& r = renderer();
    const int pixel = sprite("pixel_2");
    r.draw_sprite(pixel, 0, x, y, (Arena_Width + 10) / 2, (Arena_Height + 10) / 2, image_angle,
                  Color, Alpha);
    r.draw_sprite(pixel, 0, x, y, Arena_Width / 2, Arena_Height / 2, image_angle, Arena_Black_Color,
                  Alpha);
    surface_ensure(global.Mask, mask_width, mask_height);
}

void battle_Arena::Arena_Mask() {
    engine::Renderer& r = renderer();
    // The frame's alpha becomes 1 inside the box and 0 everywhere else.
    r.set_blend_enabled(false);
    r.set_color_write(false, false, false, true);
    r.draw_rectangle(0, 0, world().room_width(), world().room_height(),
                     engine::Corners::all(engine::c_black), 0);
    r.draw_sprite(sprite("pixel_2"), 0, x, y, Arena_Width / 2, Arena_Height / 2, image_angle,
                  engine::c_white, 1);
    // Each mask pixel replaces the frame inside the box and leaves it alone
    // outside; clear mask pixels change nothing.
    r.set_blend_enabled(true);
    r.set_color_write(true, true, true, true);
    r.set_blend_factors(engine::BlendFactor::dest_alpha, engine::BlendFactor::inv_dest_alpha);
    r.set_alpha_test(true);
    if (r.surface_exists(global.Mask)) r.draw_surface(global.Mask, 0, 0);
    r.set_alpha_test(false);
    r.set_blend(engine::BlendMode::normal);
    // Empty again for the next frame's masked drawing.
    if (r.set_target(global.Mask)) {
        r.clear(engine::c_black, 0);
        r.reset_target();
    }
}

engine::Var battle_Arena::var(std::string_view name) {
    static const engine::FieldTable<battle_Arena> fields{
        {"Alpha", &battle_Arena::Alpha},
        {"Move_Type", &battle_Arena::Move_Type},
        {"Scale_Type", &battle_Arena::Scale_Type},
        {"CanSetArena", &battle_Arena::CanSetArena},
        {"Arena_Width", &battle_Arena::Arena_Width},
        {"Arena_Height", &battle_Arena::Arena_Height},
        {"destroy_time", &battle_Arena::destroy_time}};
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

void SetArena(engine::InstanceId arena, int what, const ArenaValue& value, int mode) {
    battle_Arena* a = arena_of(arena);
    if (!a || (mode != 5 && mode != 6)) return;
    const auto* number = std::get_if<double>(&value);
    const auto* record = std::get_if<std::shared_ptr<Vector3>>(&value);
    switch (what) {
        // The record itself is kept: changing it later moves the target too.
        // Mode 6 stores it as mode 5 does; its step stays the record's own.
        case 0:
            if (record && *record) a->Target.Position = *record;
            break;
        case 1:
            if (record && *record) a->Target.Size = *record;
            break;
        case 2:
            if (number) (mode == 5 ? a->Target.Angle : a->image_angle) = *number;
            break;
        case 3:
            if (number) a->Color = to_color(*number);
            break;
        case 4:
            if (number) a->Alpha = *number;
            break;
        default:
            break;
    }
}

ArenaValue GetArena(engine::InstanceId arena, int what, int mode) {
    const battle_Arena* a = arena_of(arena);
    if (!a) return {};
    if (mode == 5) {
        switch (what) {
            case 0:
                return a->Target.Position;
            case 1:
                return a->Target.Size;
            case 2:
                return a->Target.Angle;
            case 3:
                return double(a->Color);
            case 4:
                return a->Alpha;
            default:
                return {};
        }
    }
    if (mode == 6) {
        switch (what) {
            case 0:
                return Vector2{a->x, a->y};
            case 1:
                return Vector2{a->Arena_Width, a->Arena_Height};
            case 2:
                return a->image_angle;
            case 3:
                return double(a->Color);
            case 4:
                return a->image_alpha;
            default:
                return {};
        }
    }
    return {};
}

void Arena_Collision::on_create() {
    image_alpha = 0;
    sprite_index = sprite("spr_arena_collision");
}

void Arena_Collision::on_user(int n) {
    if (n == 0) draw_self();
}

}  // namespace halvir
