// wave_1's timeline, frames 2210-4224, in the order its events run: the
// orange soul with drifting bone groups, cannon fans, pellets, closing bone
// pairs and two slams before aimed cannons; the bouncing soul with bones
// from two corners on the beat, marching cannons, pellets and closing
// cannon pairs; then the yellow shooter in a box that turns 2 degrees a
// frame for 845 frames, with side bones and aimed spinning bones that fire
// fans of three, and then unwinds every turn. Slots: `a` to `d` (a bone
// group; in the turning box the aimed bone and its fan), `cd` (the drift
// speed, then the unwinding angle), `cd1`, `time`.
#include <array>
#include <cmath>

#include "attacks/makers.h"
#include "battle/arena.h"
#include "battle/enemy.h"
#include "battle/soul_extras.h"
#include "battle/soul_modes.h"
#include "framework/object.h"
#include "waves/wave_1.h"
#include "waves/wave_1_script.h"
#include "waves/wave_1_timeline.h"

namespace halvir {

namespace {

using engine::InstanceId;
using script::Tween;

constexpr int purple = 7, yellow = 5;  // colour codes

engine::Random& random() {
    return engine::current().random;
}
std::array<InstanceId, 4> group(const wave_1& w) {
    return {w.a, w.b, w.c, w.d};
}

// ---- phase 5: orange soul ----

// A group of four point bones rising from one edge at the given x, each
// growing to 75.
void bone_group(wave_1& w, const std::array<double, 4>& xs, double y, double angle) {
    InstanceId wave_1::*slots[] = {&wave_1::a, &wave_1::b, &wave_1::c, &wave_1::d};
    for (std::size_t i = 0; i < 4; ++i) {
        w.*slots[i] = id_of(MakeBone_Point(Vector4(xs[i], y, 0, angle), {}, purple, true, 130));
        Tween(w.*slots[i], "length", 75, 22, 16);
    }
    script::Sound("snd_pierce");
}

// The group's anchors all move at `cd` across.
void drift(wave_1& w, double change) {
    w.cd += change;
    for (InstanceId slot : group(w)) {
        if (bullet_bone_point* anchor = script::live<bullet_bone_point>(slot))
            anchor->speed_transform.x = w.cd;
    }
}

void orange_soul(wave_1& w) {
    Tween(std::array{w.a, w.b}, "scale", 0, 22, 16);  // the emitters shrink away
    Tween(w.id(), "Arena_Width", 160, 23, 65);
    SetSoulMode(5, 0, 0);
    SpawnSoul_Shadow();
    w.cd = 2;
    bone_group(w, {400, 380, 360, 340}, 385, 90);
}
void drift_right_then_left(wave_1& w) {
    drift(w, -0.1);
}

// Two pellets across at heights around y, each its own.
template <int x, int y, int dx>
void pellets(wave_1&) {
    for (int n = 0; n < 2; ++n) {
        const double h = y + static_cast<double>(random().whole(-30, 30));
        CreateBullet(55, Vector3(x, h, 0), Vector3(dx, 0, 0), purple, true, 65, 1);
    }
    script::Sound("snd_chick");
}

struct Cannon {
    double x, y, angle;
};
constexpr std::array<Cannon, 6> fan_cannons{{
    {320, 470, 180},
    {320, 170, 0},
    {320, 470, 150},
    {320, 170, 30},
    {320, 470, 210},
    {320, 170, -30},
}};
constexpr std::array<Cannon, 6> row_cannons{{
    {470, 320, -90},
    {170, 320, 90},
    {470, 270, -90},
    {170, 270, 90},
    {470, 370, -90},
    {170, 370, 90},
}};
template <const std::array<Cannon, 6>& set>
void cannon_set(wave_1&) {
    for (const Cannon& c : set) script::Cannon(c.x, c.y, c.angle, 32, 10, {1, 2});
}

void orange_soul_mirrored(wave_1& w) {
    w.cd = -2;
    bone_group(w, {240, 260, 280, 300}, 255, -90);
}
void drift_left_then_right(wave_1& w) {
    drift(w, 0.1);
}

// Two point bones closing in from the sides along one edge.
struct BonePair {
    double y, angle;
};
constexpr BonePair hanging{255, -90}, standing{385, 90};
template <const BonePair& pair>
void closing_pair(wave_1&) {
    MakeBone_Point(Vector4(220, pair.y, 65, pair.angle), Vector4(4, 0, 0, 0), purple, true, 130);
    MakeBone_Point(Vector4(420, pair.y, 65, pair.angle), Vector4(-4, 0, 0, 0), purple, true, 130);
    script::Sound("snd_pierce");
}

// A slam to one wall, then two cannons beside it aimed at one point.
struct SlamShot {
    double dir, x, aim_x;
};
template <SlamShot s>
void slam_and_cannons(wave_1&) {
    Slam(s.dir, 15);
    for (double y : {380.0, 260.0})
        script::Cannon(s.x, y, script::Aim(s.x, y, s.aim_x, 320), 16, 10, {1, 2});
}

// ---- phase 6: bouncing soul ----

void bouncing_soul(wave_1& w) {
    SetSoulMode(6, 0, 0);
    SpawnSoul_Shadow();
    Tween(w.id(), "Arena_Width", 250, 23, 65);
}

struct CornerBone {
    double x, y, length, angle, dx;
};
constexpr CornerBone low_left{170, 385, 30, 90, 4}, high_right{470, 255, 90, -90, -6},
    long_low_left{170, 385, 40, 90, 6};
template <const CornerBone& b>
void corner_bone(wave_1&) {
    MakeBone_Point(Vector4(b.x, b.y, b.length, b.angle), Vector4(b.dx, 0, 0, 0), purple, true, 130);
    script::Sound("snd_pierce");
}

template <int x, int shoot>
void marching_cannon(wave_1&) {
    script::Cannon(x, 240, 0, shoot, 10, {2, 2});
}
void last_marching_cannon(wave_1& w) {
    marching_cannon<445, 10>(w);
    w.cd = 0;
}

void pellets_both_sides(wave_1&) {
    CreateBullet(55, Vector3(470, 320 + static_cast<double>(random().whole(-30, 30)), 0),
                 Vector3(-5, 0, 0), purple, true, 130, 1);
    CreateBullet(55, Vector3(170, 320 + static_cast<double>(random().whole(-30, 30)), 0),
                 Vector3(5, 0, 0), purple, true, 130, 1);
    script::Sound("snd_chick");
}

template <int left, int right>
void closing_cannons(wave_1&) {
    for (double x : {left, right}) script::Cannon(x, 240, 0, 8, 10, {2, 2});
}

// ---- phase 7: yellow soul in a turning box ----

void yellow_soul(wave_1& w) {
    Tween(w.id(), "Arena_Width", 150, 23, 65);
    Tween(w.id(), "Arena_Height", 150, 23, 65);
    script::Clear_Bones();
    SetSoulMode(8, 0, 0);
    SpawnSoul_Shadow();
    w.cd = w.cd1 = w.time = 0;
}

void turn_box(wave_1&) {
    if (battle_Arena* arena = script::Main_Arena()) arena->Target.Angle += 2;
}

// A side r = 1..4: left, right, top, bottom, with the bone's angle and
// its deltas per unit of speed.
struct Side {
    double x, y, angle, dx, dy;
};
constexpr std::array<Side, 4> sides{{
    {230, 320, 0, 1, 0},
    {410, 320, 0, -1, 0},
    {320, 230, 90, 0, 1},
    {320, 410, 90, 0, -1},
}};
const Side& random_side() {
    return sides[static_cast<std::size_t>(random().whole(1, 4) - 1)];
}
void pierce_four_times() {
    for (int n = 0; n < 4; ++n) script::Sound("snd_pierce");
}

void yellow_side_bone(wave_1&) {
    const Side& s = random_side();
    MakeBone(Vector4(s.x, s.y, 120, s.angle), Vector4(2 * s.dx, 2 * s.dy, 0, 0), yellow, true, 130);
    pierce_four_times();
}

// When `time` is 32: the aimed bone `a`, spinning, from a random side on
// the soul's line.
void aimed_bone(wave_1& w) {
    if (w.time != 32) return;
    constexpr std::array<double, 4> start{200, 440, 200, 440};  // across, by side
    const std::size_t side = static_cast<std::size_t>(random().whole(1, 4) - 1);
    const Side& s = sides[side];
    const Vector2 soul = script::Soul_Position();
    const double x = s.dx != 0 ? start[side] : soul.x;
    const double y = s.dx != 0 ? soul.y : start[side];
    const double spin = side % 2 == 0 ? 4 : -4;
    w.a = id_of(MakeBone(Vector4(x, y, 40, s.angle), Vector4(3 * s.dx, 3 * s.dy, 0, spin), purple,
                         true, 130));
    pierce_four_times();
}

// When `time` is 65: a fan of three from where `a` is now, at the soul and
// 30 degrees either side, each flying lengthwise; then `time` = 0.
void fan(wave_1& w) {
    if (w.time != 65) return;
    if (const engine::Instance* from = script::live<bullet_bone>(w.a)) {
        const Vector2 soul = script::Soul_Position();
        const double D = script::Direction(from->x, from->y, soul.x, soul.y);
        InstanceId wave_1::*slots[] = {&wave_1::b, &wave_1::c, &wave_1::d};
        const double turns[] = {0, 30, -30};
        for (int n = 0; n < 3; ++n) {
            bullet_bone* bone =
                MakeBone(Vector4(from->x, from->y, 20, D + turns[n] + 90), {}, purple, true, 130);
            w.*slots[n] = id_of(bone);
            if (!bone) continue;
            bone->speed = 4;
            bone->direction = D + turns[n];
        }
    }
    w.time = 0;
}

void count(wave_1& w) {
    w.time += 1;
}

void unwind_start(wave_1& w) {
    if (const battle_Arena* arena = script::Main_Arena()) w.cd = arena->Target.Angle;
    Tween(w.id(), "cd", 0, 22, 260);
}
void unwind(wave_1& w) {
    if (battle_Arena* arena = script::Main_Arena()) arena->Target.Angle = w.cd;
}

void dim_and_shrink(wave_1& w) {
    Tween(w.id(), "__alpha", 0.75, 21, 65);
    Tween(w.id(), "Arena_Width", 130, 23, 65);
    Tween(w.id(), "Arena_Height", 130, 23, 65);
}

constexpr std::array events{
    // phase 5
    at(2210, orange_soul),
    span(2210, 2275, drift_right_then_left),
    every(2259, 2275, 5, pellets<220, 290, 5>),
    at(2243, cannon_set<fan_cannons>),
    at(2340, orange_soul_mirrored),
    span(2340, 2405, drift_left_then_right),
    every(2389, 2405, 5, pellets<420, 350, -5>),
    at(2373, cannon_set<row_cannons>),
    at(2486, closing_pair<hanging>),
    at(2502, closing_pair<standing>),
    at(2519, closing_pair<hanging>),
    at(2535, closing_pair<standing>),
    at(2551, slam_and_cannons<SlamShot{90, 470, 380}>),
    at(2584, slam_and_cannons<SlamShot{270, 170, 260}>),
    // phase 6
    at(2665, bouncing_soul),
    at(2665, corner_bone<low_left>),
    at(2681, corner_bone<low_left>),
    at(2697, corner_bone<low_left>),
    at(2714, corner_bone<low_left>),
    at(2730, corner_bone<low_left>),
    at(2738, corner_bone<high_right>),
    at(2746, corner_bone<high_right>),
    at(2754, corner_bone<high_right>),
    at(2762, corner_bone<high_right>),
    at(2925, corner_bone<high_right>),
    at(2957, corner_bone<high_right>),
    at(2974, corner_bone<high_right>),
    at(2941, corner_bone<long_low_left>),
    at(2779, marching_cannon<195, 16>),
    at(2795, marching_cannon<278, 14>),
    at(2811, marching_cannon<362, 12>),
    at(2827, last_marching_cannon),
    every(2860, 2892, 4, pellets_both_sides),
    at(3006, closing_cannons<195, 445>),
    at(3023, closing_cannons<220, 420>),
    at(3039, closing_cannons<245, 395>),
    at(3055, closing_cannons<270, 370>),
    // phase 7
    at(3120, yellow_soul),
    span(3120, 3964, turn_box),
    every(3120, 3964, 65, yellow_side_bone),
    span(3120, 3964, aimed_bone),
    span(3120, 3964, fan),
    span(3120, 3964, count),
    at(3965, unwind_start),
    span(3965, 4225, unwind),
    at(4160, dim_and_shrink),
};

}  // namespace

std::span<const TimelineEvent> wave_1_frames_2210_4224() {
    return events;
}

}  // namespace halvir
