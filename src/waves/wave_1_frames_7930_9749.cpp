// wave_1's timeline, frames 7930-9749: four scenes, each opened by a
// blackout of 32 frames that hides the change of scene (the last scene has
// three): two crossing corridors of waving bones; a swinging bone pendulum
// with spinning bones sweeping in; two rows of bones; and three cannon
// sets, each after its own blackout. The music rests under the blackouts.
// Slots that name gone instances are skipped.
#include <array>
#include <cmath>
#include <memory>

#include "attacks/makers.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/object.h"
#include "waves/wave_1.h"
#include "waves/wave_1_script.h"
#include "waves/wave_1_timeline.h"

namespace halvir {

namespace {

using script::live;

// ---- phase 16: crossing corridors ----

void corridors_open(wave_1& w) {
    w.Create_Black(32);
    script::Clear_Cannons();
    script::Clear_Bones();
}

// The floor and ceiling bones leave a 50 px gap that wanders with s as they
// run left, the wall bones one that wanders sideways as they run up.
struct CorridorBone {
    Vector4 anchor;  // x, y, the base length and the angle
    double wave;     // how s moves the length: +30 or -30
    Vector4 deltas;
};
const std::array corridor_bones{
    CorridorBone{{470, 385, 40, 90}, 30, {-5, 0, 0, 0}},    // floor, from the right
    CorridorBone{{470, 255, 40, -90}, -30, {-5, 0, 0, 0}},  // ceiling, from the right
    CorridorBone{{385, 470, 40, 180}, 30, {0, -5, 0, 0}},   // right wall, from below
    CorridorBone{{255, 470, 40, 0}, -30, {0, -5, 0, 0}},    // left wall, from below
};

void corridor(wave_1& w) {
    const double s = std::sin(0.05 * w.timer);
    for (const CorridorBone& bone : corridor_bones) {
        script::Point_Bone(
            Vector4(bone.anchor.x, bone.anchor.y, bone.anchor.z + bone.wave * s, bone.anchor.w),
            bone.deltas, 7, 100);
    }
    script::Sound("snd_pierce");
    script::Point_Bone(Vector4(170, 385, 130, 90), {5, 0, 0, 0}, 2,
                       100);  // full height, from the left
}

void random_cannon(wave_1& w) {
    w.x1 = script::Random(0, 640);
    w.y1 = script::Random(0, 480);
    script::Cannon_At_Soul(w.x1, w.y1, 16, 10, {1, 2}, 7);
}

// ---- phase 17: the pendulum ----

void pendulum_open(wave_1& w) {
    w.Create_Black(32);
    script::Clear_Bones();
    script::Clear_Cannons();
}

void pendulum_hangs(wave_1& w) {
    w.Arena_Y = 240;
    w.Arena_Width = w.Arena_Height = 160;
    script::Soul_To(320, 320);
    w.x0 = 320;
    w.y0 = 160;
    w.time = 0;
    for (engine::InstanceId* slot : {&w.a, &w.b, &w.c, &w.d, &w.e, &w.f, &w.j}) {
        *slot = id_of(script::Point_Bone(Vector4(320, 160, 20, -90), {}, 2, 1000));
        script::Tween(*slot, "image_angle", 40, 9, 999, 32);
    }
    w.g = id_of(MakeBone(Vector4(320, 160, 60, 90), {0, 0, 0, 3}, 1, true, 1000));
    w.h = id_of(MakeBone(Vector4(320, 160, 60, 0), {0, 0, 0, 3}, 1, true, 1000));
}

// Where the chain's parts hang: their distance from the pivot along the
// swing and their sideways nudge.
struct ChainLink {
    engine::InstanceId wave_1::*slot;
    double distance;
    double dx;
};
constexpr std::array chain{
    ChainLink{&wave_1::b, 20, 5}, ChainLink{&wave_1::c, 20, -5}, ChainLink{&wave_1::d, 40, 0},
    ChainLink{&wave_1::e, 60, 5}, ChainLink{&wave_1::f, 60, -5}, ChainLink{&wave_1::j, 80, 0},
};

// A spinning bone sweeping in from one side and back out.
struct Sweep {
    double time;
    double from_x, to_x;
};
constexpr std::array sweeps{
    Sweep{16, 520, 270},
    Sweep{32, 120, 370},
    Sweep{48, 520, 270},
    Sweep{65, 120, 370},
};

void pendulum(wave_1& w) {
    for (const ChainLink& link : chain) {
        engine::Instance* part = live<bullet_bone_point>(w.*link.slot);
        if (!part) continue;
        const double A = part->image_angle;
        part->x = w.x0 + link.distance * engine::dcos(A) + link.dx;
        part->y = w.y0 - link.distance * engine::dsin(A);
    }
    if (const engine::Instance* j = live<bullet_bone_point>(w.j)) {
        const double A = j->image_angle;
        for (engine::InstanceId id : {w.g, w.h}) {
            if (engine::Instance* cross = live<bullet_bone>(id)) {
                cross->x = w.x0 + 100 * engine::dcos(A);
                cross->y = w.y0 - 100 * engine::dsin(A);
            }
        }
    }

    w.time += 1;
    for (const Sweep& sweep : sweeps) {
        if (!engine::feq(w.time, sweep.time)) continue;
        bullet_bone* bone = MakeBone(Vector4(sweep.from_x, 240 + script::Random(-75, 75), 30, 90),
                                     {0, 0, 0, 5}, 7, true, 300);
        w.a1 = id_of(bone);
        script::Tween(w.a1, "x", sweep.to_x, 8, 130);
        script::Sound("snd_pierce");
    }
    if (engine::feq(w.time, 65)) w.time = 0;
}

// ---- phase 18: two rows ----

void rows_open(wave_1& w) {
    w.Create_Black(32);
    script::Clear_Bones();
    w.Arena_Y = 320;
    w.Arena_Width = w.Arena_Height = 130;
    script::Soul_To(320, 320);
}

void soul_home(wave_1&) {
    script::Soul_To(320, 320);
}

void rows(wave_1&) {
    script::Point_Bone(Vector4(390, 255, 65, -90), {-2, 0, 0, 0}, 7,
                       300);  // from the ceiling, going left
    script::Point_Bone(Vector4(250, 385, 65, 90), {2, 0, 0, 0}, 7,
                       300);  // on the floor, going right
    script::Sound("snd_pierce");
}

// ---- phase 19: three cannon sets ----

void set_open(wave_1& w) {
    w.Create_Black(32);
    script::Clear_Bones();
}

void set_open_home(wave_1& w) {
    set_open(w);
    script::Soul_To(320, 320);
}

struct PlacedCannon {
    Vector3 at;  // x, y, angle
    double shoot;
    Vector2 scale;
};

// The middle column and row, then two diagonals from the top corners.
const std::array first_set{
    PlacedCannon{{320, 170, 0}, 32, {2, 2}},
    PlacedCannon{{470, 320, -90}, 32, {2, 2}},
    PlacedCannon{{170, 170, 45}, 65, {2, 2}},
    PlacedCannon{{470, 170, -45}, 65, {2, 2}},
};

// Columns from above and rows from the right, opening outward on the beat.
const std::array second_set{
    PlacedCannon{{320, 170, 0}, 16, {1, 2}}, PlacedCannon{{470, 320, -90}, 16, {1, 2}},
    PlacedCannon{{335, 170, 0}, 32, {1, 2}}, PlacedCannon{{470, 305, -90}, 32, {1, 2}},
    PlacedCannon{{305, 170, 0}, 32, {1, 2}}, PlacedCannon{{470, 335, -90}, 32, {1, 2}},
    PlacedCannon{{350, 170, 0}, 48, {1, 2}}, PlacedCannon{{470, 290, -90}, 48, {1, 2}},
    PlacedCannon{{290, 170, 0}, 48, {1, 2}}, PlacedCannon{{470, 350, -90}, 48, {1, 2}},
    PlacedCannon{{365, 170, 0}, 65, {2, 2}}, PlacedCannon{{470, 275, -90}, 65, {2, 2}},
    PlacedCannon{{275, 170, 0}, 65, {2, 2}}, PlacedCannon{{470, 365, -90}, 65, {2, 2}},
};

template <std::size_t N>
void place(const std::array<PlacedCannon, N>& set, double stay) {
    script::Soul_To(320, 320);
    for (const PlacedCannon& c : set) script::Placed_Cannon(c.at, c.shoot, stay, c.scale, 7);
}

void first_cannons(wave_1&) {
    place(first_set, 10);
}
void second_cannons(wave_1&) {
    place(second_set, 5);
}

// Eighteen cannons round the centre, each turning half a circle in place,
// then firing at (320, 320) in turn, counterclockwise, every 4 frames.
void cannon_ring(wave_1& w) {
    script::Soul_To(320, 320);
    w.cd = 0;
    w.cd1 = 32;
    for (int k = 0; k < 18; ++k) {
        const double a = 20.0 * k;
        const double x = 320 + 200 * engine::dcos(a), y = 320 - 200 * engine::dsin(a);
        CreateGB(Vector3(x, y, a + 90), std::make_shared<Vector3>(x, y, a + 270), 32 + 4 * k, 5,
                 {1, 2}, 7);
    }
}

constexpr std::array events{
    // phase 16
    at(7930, corridors_open),
    every(7962, 8385, 8, corridor),
    every(7962, 8385, 65, random_cannon),
    // phase 17
    at(8417, pendulum_open),
    at(8450, pendulum_hangs),
    span(8450, 8840, pendulum),
    // phase 18
    at(8840, rows_open),
    at(8872, soul_home),
    every(8872, 9295, 16, rows),
    // phase 19
    at(9295, set_open),
    at(9327, first_cannons),
    at(9425, set_open_home),
    at(9457, second_cannons),
    at(9555, set_open_home),
    at(9587, cannon_ring),
};

}  // namespace

std::span<const TimelineEvent> wave_1_frames_7930_9749() {
    return events;
}

}  // namespace halvir
