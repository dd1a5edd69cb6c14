// wave_1's timeline, frames 1-2209, in the order its events run: the quiet
// opening under the dim overlay; the turning bone cross with its corner
// bones, side bones and two cannons; the spinning blue and orange arms with
// aimed thorns and four walls; the look up at the enemy; then slams with
// walls in the widened box, two swinging emitters firing rings and
// sweeping bones. Slots: `a`, `b` (the arms, later the emitters), `c` to
// `k` (corner bones), `x1`, `y1`, `time`, `time1`, `cd`, `cd1`.
#include <array>
#include <cmath>

#include "attacks/makers.h"
#include "battle/enemy.h"
#include "framework/System_Camera.h"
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
InstanceId camera() {
    return id_of(script::Camera());
}

// ---- phase 0: the opening ----

void opening(wave_1& w) {
    Tween(w.id(), "__alpha", 0.25, 22, 65);
    w.cd = 0;
    if (enemy_0* e = script::Enemy_0()) e->head_index = 4;
}

// ---- phase 1: the turning cross ----

struct CornerBone {
    InstanceId wave_1::*slot;
    double x, y, angle;  // the anchor, and the edge the bone lies along
};
constexpr std::array<CornerBone, 8> corner_bones{{
    {&wave_1::c, 255, 260, 0},    // top edge, from the top-left corner
    {&wave_1::d, 260, 255, -90},  // left edge, from the top-left corner
    {&wave_1::e, 255, 380, 0},    // bottom edge, from the bottom-left corner
    {&wave_1::f, 260, 385, 90},   // left edge, from the bottom-left corner
    {&wave_1::g, 385, 260, 180},  // top edge, from the top-right corner
    {&wave_1::h, 380, 255, -90},  // right edge, from the top-right corner
    {&wave_1::j, 385, 380, 180},  // bottom edge, from the bottom-right corner
    {&wave_1::k, 380, 385, 90},   // right edge, from the bottom-right corner
}};

void cross_and_corners(wave_1& w) {
    w.a = id_of(MakeBone(Vector4(320, 320, 0, 0), {}, purple, true, 740));
    w.b = id_of(MakeBone(Vector4(320, 320, 0, 90), {}, purple, true, 740));
    for (InstanceId arm : {w.a, w.b}) Tween(arm, "length", 65, 23, 25);
    script::Sound("snd_pierce");
    for (const CornerBone& cb : corner_bones) {
        w.*cb.slot =
            id_of(MakeBone_Point(Vector4(cb.x, cb.y, 0, cb.angle), {}, purple, true, 1300));
        Tween(w.*cb.slot, "length", 50, 23, 25);
    }
}

// A side bone by side r (1 left, 2 right, 3 top, 4 bottom), u off the
// middle of its side.
struct SideBone {
    double x, y, u_x, u_y;  // centre, and how u moves it
    double angle;
    double dx, dy;
};
constexpr std::array<SideBone, 4> side_bones{{
    {220, 320, 0, 1, 90, 2, 0},   // from the left
    {420, 320, 0, 1, 90, -2, 0},  // from the right
    {320, 220, 1, 0, 0, 0, 2},    // from the top
    {320, 420, 1, 0, 0, 0, -2},   // from the bottom
}};

void side_bone(wave_1&) {
    const SideBone& s = side_bones[static_cast<std::size_t>(random().whole(1, 4) - 1)];
    const double u = static_cast<double>(random().whole(-60, 60));
    MakeBone(Vector4(s.x + u * s.u_x, s.y + u * s.u_y, 20, s.angle), Vector4(s.dx, s.dy, 0, 0),
             purple, true, 1300);
    script::Sound("snd_pierce");
}

// The cross's quarter turns: the arms' angles after each.
struct CrossTurn {
    double a, b;
};
template <CrossTurn turn>
void cross_turn(wave_1& w) {
    Tween(w.a, "image_angle", turn.a, 23, 25);
    Tween(w.b, "image_angle", turn.b, 23, 25);
    script::Sound("snd_shakerbreaker");
}

void side_cannons(wave_1&) {
    script::Cannon(470, 320, -90, 35, 65, {2, 2});
    script::Cannon(170, 320, 90, 35, 65, {2, 2});
}

void zoom_pulse(wave_1& w) {
    Tween(camera(), "camera_size", 0.85, 21, 10);
    w.shake_value = 3;
}

void zoom_back(wave_1&) {
    Tween(camera(), "camera_size", 1, 22, 55);
}

// ---- phase 2: blue and orange arms ----

void coloured_arms(wave_1& w) {
    Tween(w.a, "image_angle", 540, 23, 25);
    Tween(w.b, "image_angle", 540, 23, 25);
    for (InstanceId arm : {w.a, w.b}) Tween(arm, "length", 130, 23, 25);
    // a blue arm turning one way, an orange one the other
    constexpr struct {
        InstanceId wave_1::*slot;
        double Color, dangle;
    } arms[] = {{&wave_1::a, blue, 2}, {&wave_1::b, orange, -2}};
    for (const auto& arm : arms) {
        if (bullet_bone* bone = script::live<bullet_bone>(w.*arm.slot)) {
            bone->Color = arm.Color;
            bone->speed_transform.w = arm.dangle;
        }
    }
    w.x1 = w.y1 = 0;
    if (enemy_0* e = script::Enemy_0()) e->body_index = 10;
}

void aimed_thorn(wave_1& w) {
    w.x1 = 320 + static_cast<double>(random().whole(-200, 200));
    w.y1 = 240 + static_cast<double>(random().whole(-200, 200));
    const Vector2 soul = script::Soul_Position();
    const double dir = script::Direction(w.x1, w.y1, soul.x, soul.y);
    // one full turn into its aim
    CreateThron(Vector3(w.x1, w.y1, dir + 450), std::make_shared<Vector3>(w.x1, w.y1, dir + 90), 10,
                0, purple, 0.25);
}

void arms_out_and_walls(wave_1& w) {
    for (InstanceId arm : {w.a, w.b}) Tween(arm, "length", 0, 23, 25);
    for (double side : {180, 270, 0, 90}) MakeBoneWall(side, 65, 55, 5, 100);
}

// ---- phase 3: the look at the enemy ----

void look_at_enemy(wave_1& w) {
    script::Clear_Bones();
    Tween(w.id(), "n", -80, 23, 65);
    Tween(camera(), "camera_size", 0.75, 23, 96);
    w.shake_value = 13;
    Tween(w.id(), "__alpha", 0, 22, 130);
    if (enemy_0* e = script::Enemy_0()) e->head_index = 0;
}

// ---- phase 4: slams and emitters ----

void slams_and_emitters(wave_1& w) {
    Tween(w.id(), "n", 0, 23, 16);
    Tween(camera(), "camera_size", 1, 23, 16);
    w.time = 0;
    Slam(0, 15);
    MakeBoneWall(0, 32, 30, 5, 28);
    Tween(w.id(), "Arena_Width", 300, 23, 65);
    // the two emitters swing against each other
    constexpr struct {
        InstanceId wave_1::*slot;
        double y, swing;
    } emitters[] = {{&wave_1::a, 220, 150}, {&wave_1::b, 420, -150}};
    for (const auto& em : emitters) {
        bullet_bullet* emitter =
            CreateBullet(55, Vector3(320, em.y, 0), {}, purple, false, 1040, 0);
        w.*em.slot = id_of(emitter);
        Tween(w.*em.slot, "x", em.swing, 9, 1040, 65);
        Tween(w.*em.slot, "scale", 3, 22, 16);
        if (emitter) emitter->image_speed = 12;
    }
    w.time1 = w.cd = w.cd1 = 0;
}

// Top slams when `time` is 65, bottom slams when it has become 195.
void slam_cycle(wave_1& w) {
    if (w.time == 65) {
        Slam(180, 15);
        MakeBoneWall(180, 32, 30, 5, 28);
    }
    w.time += 1;
    if (w.time == 195) {
        Slam(0, 15);
        MakeBoneWall(0, 32, 30, 5, 28);
        w.time = -65;
    }
}

// Every 65 frames of `time1` each live emitter fires eight pellets at 45
// degrees apart from one random base.
void ring(wave_1& w) {
    if (w.time1 == 0) {
        const double base = static_cast<double>(random().whole(0, 360));
        for (int k = 0; k < 8; ++k) {
            for (InstanceId slot : {w.a, w.b}) {
                const engine::Instance* emitter = script::live<bullet_bullet>(slot);
                if (!emitter) continue;
                bullet_bullet* pellet =
                    CreateBullet(55, Vector3(emitter->x, emitter->y, 0), {}, purple, false, 130, 1);
                if (!pellet) continue;
                pellet->speed = 5;
                pellet->direction = base + 45 * k;
            }
        }
        script::Sound("snd_chick");
    }
    w.time1 += 1;
    if (w.time1 >= 65) w.time1 = 0;
}

void sweeping_bones(wave_1&) {
    MakeBone_Point(Vector4(160, 255, 130, -90), Vector4(5, 0, 0, 0), blue, true, 130);
    MakeBone_Point(Vector4(480, 255, 130, -90), Vector4(-5, 0, 0, 0), orange, true, 130);
    script::Sound("snd_pierce");
}

constexpr std::array events{
    // phase 0
    at(1, opening),
    // phase 1
    at(455, cross_and_corners),
    every(455, 845, 16, side_bone),
    at(520, cross_turn<CrossTurn{90, 180}>),
    at(585, cross_turn<CrossTurn{180, 270}>),
    at(650, cross_turn<CrossTurn{270, 360}>),
    at(715, cross_turn<CrossTurn{360, 450}>),
    at(780, cross_turn<CrossTurn{450, 540}>),
    at(845, cross_turn<CrossTurn{540, 630}>),
    at(780, side_cannons),
    at(845, zoom_pulse),
    at(855, zoom_back),
    // phase 2
    at(910, coloured_arms),
    every(910, 1170, 16, aimed_thorn),
    at(1170, arms_out_and_walls),
    // phase 3
    at(1235, look_at_enemy),
    // phase 4
    at(1365, slams_and_emitters),
    span(1430, 2145, slam_cycle),
    span(1430, 2145, ring),
    every(1430, 2145, 65, sweeping_bones),
};

}  // namespace

std::span<const TimelineEvent> wave_1_frames_1_2209() {
    return events;
}

}  // namespace halvir
