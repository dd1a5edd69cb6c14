// wave_1's timeline, frames 6077-7929: the shield phase, where the pinned
// soul turns its green shield against 68 spears (the first two are made in
// the frames before, at 6049 and 6065); single bones around the small box;
// the blue soul among pops from floor and ceiling; bone pairs and random
// cannons in the full box; and the blue soul on platforms over a wavy floor
// of bones, with thorns, an orbit of bones around the big platform and a
// large cannon that the next blackout removes before it fires. Slots that
// name gone instances are skipped.
#include <array>
#include <cmath>

#include "attacks/makers.h"
#include "battle/System_UI.h"
#include "battle/soul_extras.h"
#include "battle/soul_modes.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/System_Camera.h"
#include "framework/global.h"
#include "framework/helpers.h"
#include "framework/object.h"
#include "waves/wave_1.h"
#include "waves/wave_1_script.h"
#include "waves/wave_1_timeline.h"

namespace halvir {

namespace {

using script::live;

// ---- the table rows' lookup ----

// The row of `rows` whose frame is the timer, or nullptr.
template <class Row, std::size_t N>
const Row* row_at(const std::array<Row, N>& rows, double timer) {
    for (const Row& row : rows) {
        if (engine::feq(row.frame, timer)) return &row;
    }
    return nullptr;
}

// ---- phase 11: the shield ----

// How a spear's bearing is chosen.
enum class Bearing {
    random,        // its own, among 0, 90, 180, 270
    triple_first,  // a new one for a triple, kept in cd
    triple,        // the triple's, from cd
    fixed,         // the row's angle
};

struct SpearCue {
    double frame;
    Bearing bearing;
    double angle = 0;
};

constexpr SpearCue R(double f) {
    return {f, Bearing::random};
}
constexpr SpearCue T1(double f) {
    return {f, Bearing::triple_first};
}
constexpr SpearCue T(double f) {
    return {f, Bearing::triple};
}
constexpr SpearCue F(double f, double angle) {
    return {f, Bearing::fixed, angle};
}

// The spears: singles on the beat, triples 4 frames after a beat spear; one
// row per row of the schedule. The schedule's first two, at 6049 and 6065,
// come before the shield, with the frames before it; these are the other 66.
// clang-format off
constexpr std::array spear_cues{
    R(6081), R(6098), R(6114),
    T1(6118), T(6122), T(6126),
    R(6146), R(6163), R(6179), R(6195), R(6211), R(6228), R(6244),
    T1(6248), T(6252), T(6256),
    R(6276), R(6293), R(6309), R(6325), R(6341),
    T1(6345), T(6349), T(6353),
    F(6374, 270), F(6390, 90), F(6406, 270), F(6423, 90), F(6439, 0), F(6455, 180), F(6471, 0), F(6488, 180),
    R(6504), R(6520), R(6536), R(6553), R(6569),
    T1(6573), T(6577), T(6581),
    R(6601), R(6618), R(6634), R(6650), R(6666),
    T1(6670), T(6674), T(6678),
    R(6683), R(6699), R(6715), R(6731), R(6748), R(6764), R(6780), R(6796),
    T1(6800), T(6804), T(6808),
    F(6829, 270), F(6845, 90), F(6861, 270), F(6878, 90), F(6894, 0), F(6910, 180), F(6926, 0),
};
// clang-format on
static_assert(spear_cues.size() == 66);

double random_bearing() {
    return script::Pick({0, 90, 180, 270});
}

void shield_on(wave_1& w) {
    w.dim_alpha = 0;
    script::Tween(global.System_Camera, "camera_size", 1, 22, 16);
    SetSoulMode(7, 0, 0);
    global.Soul.Green = true;
    if (auto* ui = live<System_UI>(global.System_UI)) ui->can_shield = false;
    script::Soul_To(w.Arena_X, w.Arena_Y);
}

void box_rises(wave_1& w) {
    script::Tween(w.id(), "Arena_Y", 240, 22, 16);
    script::Tween(w.id(), "Arena_Width", 70, 22, 16);
    script::Tween(w.id(), "Arena_Height", 70, 22, 16);
}

// The soul rides with the box and cannot walk; it only turns the shield.
void pinned(wave_1& w) {
    global.can_move = false;
    script::Soul_To(w.Arena_X, w.Arena_Y);
}

void spear(wave_1& w) {
    const SpearCue* cue = row_at(spear_cues, w.timer);
    if (!cue) return;
    double angle = cue->angle;
    switch (cue->bearing) {
        case Bearing::random:
            angle = random_bearing();
            break;
        case Bearing::triple_first:
            angle = w.cd = random_bearing();
            break;
        case Bearing::triple:
            angle = w.cd;
            break;
        case Bearing::fixed:
            break;
    }
    MakeSpear(0, 320, angle, 5);
}

void shield_off(wave_1&) {
    global.Soul.Green = false;
    SetSoulMode(2, 0, 0);
    SpawnSoul_Shadow();
    global.can_move = true;
    if (auto* ui = live<System_UI>(global.System_UI)) ui->can_shield = true;
    Destroy_Object(engine::Ref::kind(engine::kind_of<soul_shield>()));
}

// ---- phase 12: single bones around the small box ----

struct SingleBone {
    double frame;
    Vector4 anchor;  // x, y, and the angle in w
    Vector4 deltas;
};

constexpr double single_length = 40;
const std::array single_bones{
    SingleBone{7036, {380, 275, 0, 90}, {-3, 0, 0, 0}},   // on the floor line, from the right
    SingleBone{7052, {285, 180, 0, 0}, {0, 3, 0, 0}},     // from the left wall, from above
    SingleBone{7069, {260, 205, 0, -90}, {3, 0, 0, 0}},   // from the ceiling line, from the left
    SingleBone{7085, {355, 300, 0, 180}, {0, -3, 0, 0}},  // from the right wall, from below
};

void single_bone(wave_1& w) {
    const SingleBone* row = row_at(single_bones, w.timer);
    if (!row) return;
    script::Point_Bone(Vector4(row->anchor.x, row->anchor.y, single_length, row->anchor.w),
                       row->deltas, 7, 100);
    script::Sound("snd_pierce");
}

// ---- phase 13: blue soul in the 100 x 100 box ----

void blue_box(wave_1& w) {
    script::Tween(w.id(), "Arena_Width", 100, 22, 16);
    script::Tween(w.id(), "Arena_Height", 100, 22, 16);
    SetSoulMode(3, 0, 0);
    SpawnSoul_Shadow();
    w.cd = 0;
}

// A floor pop moving left and a ceiling pop moving right, 20 px into the box.
void pops(wave_1& w) {
    if (auto* up = script::Point_Bone(Vector4(370 - w.cd, 440, 40, 90), {}, 7, 100)) {
        script::Tween(up->id(), "y", 310, 8, 32);
    }
    if (auto* down = script::Point_Bone(Vector4(270 + w.cd, 40, 40, -90), {}, 7, 100)) {
        script::Tween(down->id(), "y", 170, 8, 32);
    }
    w.cd += 10;
    if (engine::feq(w.cd, 110)) w.cd = 0;
}

void orange_pair(wave_1& w) {
    w.c = id_of(script::Point_Bone(Vector4(325, 390, 110, 90), {}, 2, 100));
    w.d = id_of(script::Point_Bone(Vector4(315, 390, 110, 90), {}, 2, 100));
    script::Tween(w.c, "y", 300, 21, 5);
    script::Tween(w.d, "y", 300, 21, 5);
    script::Sound("snd_pierce");
}

void pair_lands(wave_1&) {
    Camera_Shake(5, 5);
    script::Sound("snd_slam");
}

void pair_splits(wave_1& w) {
    script::Tween(w.c, "x", 420, 21, 16);
    script::Tween(w.d, "x", 220, 21, 16);
    script::Tween(w.id(), "Arena_Width", 130, 22, 16);
    script::Tween(w.id(), "Arena_Height", 130, 22, 16);
    script::Tween(w.id(), "Arena_Y", 320, 22, 16);
    SetSoulMode(2, 0, 0);
}

// ---- phase 14: the 130 x 130 box ----

struct Frame {
    double frame;
};
constexpr std::array pair_frames{Frame{7247}, Frame{7264}, Frame{7280}, Frame{7296}};
constexpr std::array cannon_frames{Frame{7312}, Frame{7317}, Frame{7321}, Frame{7325},
                                   Frame{7329}, Frame{7333}, Frame{7337}, Frame{7341}};

void bone_pair(wave_1& w) {
    if (!row_at(pair_frames, w.timer)) return;
    script::Point_Bone(Vector4(390, 385, 130, 90), {-5, 0, 0, 0}, script::Pick({2, 1}), 100);
    script::Point_Bone(Vector4(250, 385, 130, 90), {5, 0, 0, 0}, script::Pick({2, 1}), 100);
    script::Sound("snd_pierce");
}

void random_cannon(wave_1& w) {
    if (!row_at(cannon_frames, w.timer)) return;
    w.x1 = script::Random(0, 640);
    w.y1 = script::Random(0, 480);
    script::Cannon_At_Soul(w.x1, w.y1, 16, 10, {1, 2}, 7);
}

// ---- phase 15: blue soul on platforms ----

void platforms_open(wave_1& w) {
    script::Clear_Bones();
    script::Tween(w.id(), "Arena_Width", 300, 23, 32);
    SetSoulMode(3, 0, 0);
    SpawnSoul_Shadow();
    w.cd = w.cd1 = 0;
    w.array_1.clear();
    w.array_2.clear();
    w.array_3.clear();
}

// A short floor bone running left whose length waves by 15 px.
void floor_bone(wave_1& w) {
    auto* bone = script::Point_Bone(Vector4(470, 385, 25 + script::Random(-5, 5), 90),
                                    {-5, 0, 0, 0}, 7, 650);
    if (bone) {
        script::Tween(bone->id(), "length", script::Pick({15, -15}),
                      static_cast<int>(script::Pick({9, 10})), 9999, 16);
    }
    w.cd += 1;
    w.array_2.push_back(id_of(bone));
}

void small_platform(wave_1& w) {
    w.array_3.push_back(id_of(NewPlatform(0, Vector4(500, 290, 20, 0), {-3, 0, 0, 0}, 650)));
    w.cd1 += 1;
}

void side_thorn(wave_1& w) {
    w.x2 = 320 + script::Pick({-150, 150});
    w.y2 = 240;
    const Vector2 soul = script::Soul_Position();
    const double aim = script::Aim(w.x2, w.y2, soul.x, soul.y);
    CreateThron(Vector3(w.x2, w.y2, aim + 360), std::make_shared<Vector3>(w.x2, w.y2, aim), 10, 0,
                7, 0.25);
}

void big_platform(wave_1& w) {
    w.b = id_of(NewPlatform(1, Vector4(320, 420, 50, 0), {}, 800));
    script::Tween(w.b, "y", 360, 22, 32);
    script::Tween(w.b, "x", 50, 9, 999, 65);
}

void orbit_starts(wave_1& w) {
    w.bc_l = 30;
    w.bc_a = 0;
    w.angle_speed = 5;
    w.number = 3;
    w.x1 = 300;
    w.y1 = 120;
    script::Tween(w.id(), "x1", 100, 22, 32);
    script::Tween(w.id(), "y1", 40, 22, 32);
    for (int i = 0; i < 3; ++i) {
        const double a = 120.0 * i;
        auto* bone = MakeBone_Point(
            Vector4(320 + 150 * engine::dcos(a), 320 - 150 * engine::dsin(a), 65, a + 180), {}, 7,
            true);
        w.array_1.push_back(id_of(bone));
    }
}

// Three bones pointing inward circle the ellipse around a centre above the
// big platform, which the centre follows one frame late.
void orbit(wave_1& w) {
    w.bc_a += w.angle_speed;
    for (int i = 0; i < w.number && i < static_cast<int>(w.array_1.size()); ++i) {
        auto* anchor = live<bullet_bone_point>(w.array_1[i]);
        if (!anchor) continue;
        const double a = w.bc_a + 120.0 * i;
        anchor->x = w.bc_x + (w.x1 + w.bc_o) * engine::dcos(a);
        anchor->y = w.bc_y - (w.y1 + w.bc_o) * engine::dsin(a);
        anchor->image_angle = a + 180 + w.bc_r;
        anchor->length = w.bc_l;
    }
    if (const engine::Instance* b = live<soul_platform>(w.b)) w.bc_x = b->x;
}

void orbit_widens(wave_1& w) {
    script::Tween(w.id(), "x1", 300, 22, 32);
    script::Tween(w.id(), "y1", 120, 22, 32);
    script::Tween(w.b, "y", 340, 22, 16);
}

void platform_sinks(wave_1& w) {
    script::Tween(w.b, "y", 420, 21, 32);
}

// The floor drops away and the small platforms rise out of the box.
void floor_falls(wave_1& w) {
    for (std::size_t i = 0; i < w.array_2.size() && i < static_cast<std::size_t>(w.cd); ++i) {
        if (engine::Instance* anchor = live<bullet_bone_point>(w.array_2[i])) anchor->y += 2;
    }
    for (std::size_t i = 0; i < w.array_3.size() && i < static_cast<std::size_t>(w.cd1); ++i) {
        if (engine::Instance* platform = live<soul_platform>(w.array_3[i])) platform->y -= 2;
    }
}

void large_cannon(wave_1& w) {
    SetSoulMode(2, 0, 0);
    SpawnSoul_Shadow();
    script::Tween(w.id(), "Arena_Width", 130, 28, 65);
    CreateGB(Vector3(320, 0, 0), std::make_shared<Vector3>(320, 170, 0), 35, 65, {6, 3}, 7);
}

constexpr std::array events{
    // phase 11
    at(6077, shield_on),
    at(6093, box_rises),
    span(6077, 7020, pinned),
    span(6081, 6926, spear),
    at(7020, shield_off),
    // phase 12
    span(7036, 7085, single_bone),
    // phase 13
    at(7101, blue_box),
    every(7117, 7182, 2, pops),
    at(7177, orange_pair),
    at(7182, pair_lands),
    at(7199, pair_splits),
    // phase 14
    span(7247, 7296, bone_pair),
    span(7312, 7341, random_cannon),
    // phase 15
    at(7377, platforms_open),
    every(7410, 7800, 4, floor_bone),
    every(7410, 7832, 65, small_platform),
    every(7410, 7832, 32, side_thorn),
    at(7410, big_platform),
    at(7410, orbit_starts),
    span(7411, 7897, orbit),
    at(7832, orbit_widens),
    at(7848, platform_sinks),
    span(7832, 7897, floor_falls),
    at(7897, large_cannon),
};

}  // namespace

std::span<const TimelineEvent> wave_1_frames_6077_7929() {
    return events;
}

}  // namespace halvir
