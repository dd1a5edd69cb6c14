// wave_1's timeline, frames 4225-6076, in the order its events run: the
// free soul again, with twelve thorns, orange and blue bone pairs, walls,
// cannon sets, four bones orbiting the box and columns of bones dropped
// from above; then the blue soul among bones popping from the floor, the
// ceiling and the walls while gravity flips; then the pause before the
// shield, a slow zoom under a flickering dim overlay and the first two
// spears. Slots: `cd` (thorn offset, pop offset, flicker level), `time`,
// `time1`, `array_1` (the orbiting anchors), the orbit fields `bc_*`,
// `angle_speed` and `number`, `b` to `r` (the dropped columns), `a` to `d`
// (the latest pops).
#include <array>
#include <cmath>

#include "attacks/makers.h"
#include "battle/soul_extras.h"
#include "battle/soul_modes.h"
#include "framework/System_Camera.h"
#include "framework/global.h"
#include "framework/object.h"
#include "waves/wave_1.h"
#include "waves/wave_1_script.h"
#include "waves/wave_1_timeline.h"

namespace halvir {

namespace {

using engine::InstanceId;
using script::Tween;

constexpr int purple = 7, blue = 1, orange = 2;  // colour codes

engine::Random& random() {
    return engine::current().random;
}

double aim_at_soul(double x, double y) {
    const Vector2 soul = script::Soul_Position();
    return script::Aim(x, y, soul.x, soul.y);
}

// ---- phase 8: the free soul again ----

void free_soul_and_thorns(wave_1& w) {
    SetSoulMode(2, 0, 0);
    SpawnSoul_Shadow();
    script::Clear_Bones();
    w.cd = 65;
    SetSoul(1, 0.0);
    global.Soul.Yellow = false;  // the shooter is switched off directly
    // Two columns, each thorn aimed across at the middle line, turning a
    // full circle into its aim.
    for (int n = 0; n < 6; ++n) {
        for (double x : {420.0, 220.0}) {
            const double y = 420 + w.cd;
            const double dir = script::Direction(x, y, 320, 320 + w.cd);
            CreateThron(Vector3(x, y, dir + 450), std::make_shared<Vector3>(x, y, dir + 90), 10, 0,
                        purple, 0.25);
        }
        w.cd -= 50;
    }
}

template <int colour>
void floor_pair(wave_1&) {
    MakeBone_Point(Vector4(400, 385, 130, 90), Vector4(-5, 0, 0, 0), colour, true, 130);
    MakeBone_Point(Vector4(240, 385, 130, 90), Vector4(5, 0, 0, 0), colour, true, 130);
    script::Sound("snd_pierce");
}

void side_walls(wave_1&) {
    MakeBoneWall(90, 16, 65, 5, 5);
    MakeBoneWall(270, 32, 65, 5, 5);
}

void three_cannons(wave_1&) {
    script::Cannon(320, 200, 0, 32, 130, {3, 3});
    script::Cannon(200, 200, aim_at_soul(200, 200), 65, 98, {1, 2});
    script::Cannon(440, 200, aim_at_soul(440, 200), 130, 33, {1, 2});
}

void top_and_bottom_walls(wave_1&) {
    for (double side : {180, 0}) MakeBoneWall(side, 32, 50, 32, 65);
}

void cannon_row(wave_1&) {
    constexpr struct { double x, shoot; } row[] = {{260, 8}, {300, 24}, {340, 40}};
    for (const auto& c : row) script::Cannon(c.x, 200, 0, c.shoot, 65, {2, 2});
}

// Short bones 30 px in from the right wall, one sliding up from below the
// box, one down from above it.
void orange_edge_pair(wave_1&) {
    MakeBone_Point(Vector4(385, 400, 30, 180), Vector4(0, -5, 0, 0), orange, true, 130);
    MakeBone_Point(Vector4(385, 240, 30, 180), Vector4(0, 5, 0, 0), orange, true, 130);
    script::Sound("snd_pierce");
}

// Four point bones round the centre, pointing at it; their length swells
// and falls back once.
void orbit_start(wave_1& w) {
    w.bc_l = 65;
    Tween(w.id(), "bc_l", 140, 8, 65);
    w.bc_a = 0;
    w.angle_speed = 5;
    w.number = 4;
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2 cs = engine::cos_sin_degrees(90.0 * i);
        bullet_bone_point* anchor = MakeBone_Point(
            Vector4(320 + 150 * cs.x, 320 - 150 * cs.y, 65, 90.0 * i + 180), {}, purple, true);
        w.array_1.push_back(id_of(anchor));
    }
}

// The anchors of `array_1` circle (`bc_x`, `bc_y`), `bc_o` further out
// than 150, turned `bc_r` past pointing inward; a dead one is passed over.
void orbit(wave_1& w) {
    w.bc_a += w.angle_speed;
    for (int i = 0; i < static_cast<int>(w.number); ++i) {
        if (static_cast<std::size_t>(i) >= w.array_1.size()) break;
        bullet_bone_point* anchor = script::live<bullet_bone_point>(w.array_1[i]);
        if (!anchor) continue;
        const double angle = w.bc_a + 90.0 * i;
        const engine::Vec2 cs = engine::cos_sin_degrees(angle);
        anchor->x = w.bc_x + (150 + w.bc_o) * cs.x;
        anchor->y = w.bc_y - (150 + w.bc_o) * cs.y;
        anchor->image_angle = angle + 180 + w.bc_r;
        anchor->length = w.bc_l;
    }
}

// A column of bones dropped into the box: made above it, falling to fill
// its height.
struct Column {
    InstanceId wave_1::*slot;
    double x;
};
using Drop = std::array<Column, 4>;
constexpr Drop first_drop{
    {{&wave_1::b, 260}, {&wave_1::c, 270}, {&wave_1::d, 380}, {&wave_1::e, 370}}};
constexpr Drop second_drop{
    {{&wave_1::f, 280}, {&wave_1::g, 290}, {&wave_1::h, 360}, {&wave_1::j, 350}}};
constexpr Drop third_drop{
    {{&wave_1::k, 300}, {&wave_1::l, 310}, {&wave_1::o, 340}, {&wave_1::p, 330}}};

template <const Drop& drop>
void drop_columns(wave_1& w) {
    for (const Column& c : drop) {
        w.*c.slot = id_of(MakeBone(Vector4(c.x, 190, 130, 0), {}, purple, true, 200));
        Tween(w.*c.slot, "y", 320, 21, 5);
    }
}

void slam_sound_and_shake(wave_1&) {
    script::Sound("snd_slam");
    Camera_Shake(5, 5);
}

// The centre line half closed from above and below, and the twelve
// columns sliding outward.
constexpr std::array<Column, 12> spread{{
    {&wave_1::b, 200},
    {&wave_1::c, 210},
    {&wave_1::d, 440},
    {&wave_1::e, 430},
    {&wave_1::f, 220},
    {&wave_1::g, 230},
    {&wave_1::h, 420},
    {&wave_1::j, 410},
    {&wave_1::k, 240},
    {&wave_1::l, 250},
    {&wave_1::o, 400},
    {&wave_1::p, 390},
}};
void centre_bones_and_spread(wave_1& w) {
    w.q = id_of(MakeBone(Vector4(320, 190, 130, 0), {}, purple, true, 200));
    Tween(w.q, "y", 220, 21, 5);
    w.r = id_of(MakeBone(Vector4(320, 450, 130, 0), {}, purple, true, 200));
    Tween(w.r, "y", 420, 21, 5);
    script::Sound("snd_pierce");
    for (const Column& c : spread) Tween(w.*c.slot, "x", c.x, 21, 32);
}

void centre_closes(wave_1& w) {
    Tween(w.q, "y", 255, 21, 5);
    Tween(w.r, "y", 385, 21, 5);
}

void centre_moves_apart(wave_1& w) {
    if (bullet_bone* q = script::live<bullet_bone>(w.q)) q->speed_transform.x = 3;
    if (bullet_bone* r = script::live<bullet_bone>(w.r)) r->speed_transform.x = -3;
    script::Sound("snd_pierce");
}

// ---- phase 9: blue soul, popping bones ----

void blue_soul(wave_1& w) {
    script::Clear_Bones();
    Tween(w.id(), "Arena_Width", 200, 23, 65);
    SetSoulMode(3, 0, 0);
    SpawnSoul_Shadow();
    w.cd = w.time = w.time1 = 0;
}

// A full-height bone made at (x, y) that pokes in to `to` along one axis
// and withdraws.
InstanceId pop(double x, double y, std::string_view axis, double to) {
    const InstanceId made = id_of(MakeBone(Vector4(x, y, 130, 0), {}, purple, true, 200));
    Tween(made, axis, to, 8, 65);
    return made;
}

// A floor pop and a ceiling pop at mirrored x; `cd` walks them across.
void floor_and_ceiling_pops(wave_1& w) {
    w.a = pop(420 - w.cd, 450, "y", 400);
    w.b = pop(220 + w.cd, 190, "y", 240);
    w.cd += 10;
    if (w.cd >= 210) w.cd = 0;
}

// From the right wall when `time` is 65, from the left when it is 130.
void side_pops(wave_1& w) {
    if (w.time == 65) {
        w.c = pop(430, 320, "x", 350);
        script::Sound("snd_pierce");
    }
    if (w.time == 130) {
        w.d = pop(210, 320, "x", 290);
        script::Sound("snd_pierce");
        w.time = 0;
    }
}

// Gravity up when `time1` is 260, down again when it is 520.
void gravity_flips(wave_1& w) {
    if (w.time1 == 260) {
        SetSoulMode(3, 180, 0);
        SpawnSoul_Shadow();
    }
    if (w.time1 == 520) {
        SetSoulMode(3, 0, 0);
        SpawnSoul_Shadow();
        w.time1 = 0;
    }
}

void count_both(wave_1& w) {
    w.time += 1;
    w.time1 += 1;
}

void orange_pellet(wave_1&) {
    CreateBullet(55, Vector3(440, 320, 0), Vector3(-2, 0, 0), orange, true);
}

// ---- phase 10: the pause before the shield ----

void pause_before_shield(wave_1& w) {
    script::Clear_Bones();
    w.cd = 0.6;
    w.time = w.time1 = 0;
    SetSoulMode(2, 0, 0);
}

// Four frames at the dim level, four at a brighter level that rises each
// time; the camera zooms in a little every frame.
void flicker(wave_1& w) {
    if (System_Camera* camera = script::Camera()) camera->camera_size -= 0.001;
    if (w.time == 4) w.dim_alpha = w.cd;
    if (w.time == 8) {
        w.dim_alpha = 0.75;
        w.cd -= 0.05;
        w.time = 0;
    }
    w.time += 1;
}

// The spear schedule of the shield phase begins here; the next section
// goes on with it.
void beat_spear(wave_1&) {
    MakeSpear(0, 320, random().choose({0.0, 90.0, 180.0, 270.0}), 5);
}

constexpr std::array events{
    // phase 8
    at(4225, free_soul_and_thorns),
    at(4241, floor_pair<orange>),
    at(4257, floor_pair<orange>),
    at(4274, floor_pair<orange>),
    at(4290, floor_pair<orange>),
    at(4306, floor_pair<blue>),
    at(4355, side_walls),
    at(4420, three_cannons),
    at(4615, top_and_bottom_walls),
    at(4680, cannon_row),
    every(4810, 4818, 2, orange_edge_pair),
    at(4842, orbit_start),
    span(4843, 5069, orbit),
    at(4935, drop_columns<first_drop>),
    at(4940, slam_sound_and_shake),
    at(4951, drop_columns<second_drop>),
    at(4956, slam_sound_and_shake),
    at(4967, drop_columns<third_drop>),
    at(4972, slam_sound_and_shake),
    at(4989, centre_bones_and_spread),
    at(5032, centre_closes),
    at(5037, slam_sound_and_shake),
    at(5053, centre_moves_apart),
    // phase 9
    at(5070, blue_soul),
    every(5070, 5915, 4, floor_and_ceiling_pops),
    span(5070, 5915, side_pops),
    span(5070, 5915, gravity_flips),
    span(5070, 5915, count_both),
    every(5070, 5915, 32, orange_pellet),
    // phase 10
    at(5980, pause_before_shield),
    span(5980, 6077, flicker),
    at(6049, beat_spear),
    at(6065, beat_spear),
};

}  // namespace

std::span<const TimelineEvent> wave_1_frames_4225_6076() {
    return events;
}

}  // namespace halvir
