// The body's step (the death-room key, the zone test, the walk against the
// walls) and the walker's (position, facing, walk cycle), with their
// read-outs. The arrow keys are taken in the order up, down, right, left
// by both: the body moves for each in turn, the walker faces the last.
#include "overworld/ow_player.h"

#include <array>
#include <optional>

#include "engine/collision.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/current.h"
#include "framework/global.h"
#include "framework/input.h"
#include "overworld/System_Main_ow.h"
#include "overworld/map_blocks.h"

namespace halvir {

namespace {

// The arrow keys in the order they are taken, with the facing each gives and
// the way each moves the body.
struct Arrow {
    int key;
    double facing;
    double dx, dy;
};
constexpr std::array<Arrow, 4> arrows{{
    {ow_key::up, ow_dir::up, 0, -1},
    {ow_key::down, ow_dir::down, 0, 1},
    {ow_key::right, ow_dir::right, 1, 0},
    {ow_key::left, ow_dir::left, -1, 0},
}};

// The walker's frames: standing, then walking by band.
struct Facing {
    double facing;
    int standing;
    std::array<int, 4> walking;
};
constexpr std::array<Facing, 4> facings{{
    {ow_dir::up, 7, {7, 8, 7, 9}},
    {ow_dir::down, 0, {0, 1, 0, 2}},
    {ow_dir::right, 5, {5, 6, 5, 6}},
    {ow_dir::left, 3, {3, 4, 3, 4}},
}};

// The walk cycle: the counter grows by this each step up to its top, then
// starts again at 0; each band spans two.
constexpr double walk_step = 0.15, walk_top = 8, band_span = 2;

// The death room reads where the soul died; only a battle stores that. Its
// view shows the room unscrolled, so its centre is the middle of 640x480.
constexpr Vector2 no_death_position{320, 240};

}  // namespace

Player_PZ* ow_body() {
    return static_cast<Player_PZ*>(world().first(engine::kind_of<Player_PZ>()));
}

std::optional<int> walk_band(double walk_timer) {
    for (int band = 1; band <= 4; ++band)
        if (engine::fle(walk_timer, band * band_span)) return band;
    return std::nullopt;
}

int walker_frame(double facing, int band) {
    const Facing* f = &facings[1];  // a facing that is none of the four shows as down
    for (const Facing& candidate : facings)
        if (engine::feq(candidate.facing, facing)) f = &candidate;
    if (band < 1 || band > 4) return f->standing;
    return f->walking[static_cast<std::size_t>(band - 1)];
}

// ---- the body ----

void Player_PZ::on_create() {
    sprite_index = engine::current().sprites.find("spr_ow_player_mask");
    x = body_start_x;
    y = body_start_y;
    image_alpha = 0;
    OW_speed = 2.5;
}

void Player_PZ::on_step() {
    if (Input_GetKey_Pressed_VK(ow_key::f)) {
        if (!global.soul_died_pos) global.soul_died_pos = no_death_position;
        world().room_goto(world().find_room("room_death"));
    }
    zone_test();
    if (global.ow_canmove && !global.Changeing) walk();
}

void Player_PZ::zone_test() {
    // Both rectangles stand on the instance's position and reach upward; the
    // zone's runs right from it, the body's is centred on it.
    const Vector2 b = sprite_extent(*this);
    const bool inside = world().find_if(engine::kind_of<Area>(), [&](engine::Instance& zone) {
        const Vector2 z = sprite_extent(zone);
        return engine::rectangle_in_rectangle(x - b.x / 2, y - b.y, x + b.x / 2, y, zone.x, zone.y - z.y,
                                              zone.x + z.x, zone.y) == engine::RectRelation::inside;
    });
    if (inside) global.Changeing = true;
}

void Player_PZ::walk() {
    const engine::KindId wall = engine::kind_of<Wall>();
    for (const Arrow& a : arrows) {
        if (!Input_GetKey_VK(a.key)) continue;
        const double nx = x + a.dx * OW_speed, ny = y + a.dy * OW_speed;
        if (!engine::place_meeting(world(), *this, nx, ny, wall)) {
            x = nx;
            y = ny;
        }
    }
}

void Player_PZ::on_draw() {
    draw_self();
    draw_readout(320, 320, global.Changeing ? 1 : 0);
}

engine::Var Player_PZ::var(std::string_view name) {
    static const engine::FieldTable<Player_PZ> fields{{"OW_speed", &Player_PZ::OW_speed}};
    if (engine::Var v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

// ---- the walker ----

bool OW_Player::Moving() {
    for (const Arrow& a : arrows)
        if (Input_GetKey_VK(a.key)) return true;
    return false;
}

void OW_Player::on_create() {
    sprite_index = engine::current().sprites.find("spr_ow_player");
    image_speed = 0;  // the step picks every frame
    image_index = walker_frame(ow_dir::down, 0);
    Walk_timer = 0;
    OW_Dir = ow_dir::down;
}

void OW_Player::on_step() {
    if (const Player_PZ* body = ow_body()) {
        x = body->x;
        y = body->y;
    }
    if (!global.ow_canmove) {
        Walk_timer = 0;
        image_index = walker_frame(OW_Dir, 0);
        return;
    }
    // Walls play no part: the walker turns toward a key it cannot walk.
    for (const Arrow& a : arrows)
        if (Input_GetKey_VK(a.key)) OW_Dir = a.facing;
    if (!Moving()) {
        Walk_timer = 0;
        image_index = walker_frame(OW_Dir, 0);
        return;
    }
    Walk_timer = engine::fle(Walk_timer, walk_top) ? Walk_timer + walk_step : 0;
    if (const std::optional<int> band = walk_band(Walk_timer)) image_index = walker_frame(OW_Dir, *band);
}

void OW_Player::on_draw() {
    draw_self();
    draw_readout(320, 50, Moving() ? 1 : 0);
    draw_readout(320, 100, Walk_timer);
}

engine::Var OW_Player::var(std::string_view name) {
    static const engine::FieldTable<OW_Player> fields{
        {"Walk_timer", &OW_Player::Walk_timer},
        {"OW_Dir", &OW_Player::OW_Dir},
    };
    if (engine::Var v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

}  // namespace halvir
