// wave_1's timeline, frames 9750-12057: the purple soul on three lines with
// rolling bone crosses and two drifting emitters that fire rings; columns
// of cannons and cannons from random places, in which the soul's hurt
// check stops dealing damage; slams from every side with walls and orange
// bones; and the end: a slash over the enemy, then a black screen that
// stays. The lines that go at the end of the purple section leave
// Soul.Line with them. Slots that name gone instances are skipped.
#include <array>

#include "attacks/makers.h"
#include "battle/battle_kinds.h"
#include "battle/enemy.h"
#include "battle/soul_extras.h"
#include "battle/soul_modes.h"
#include "engine/engine.h"
#include "framework/global.h"
#include "framework/helpers.h"
#include "framework/object.h"
#include "waves/wave_1.h"
#include "waves/wave_1_script.h"
#include "waves/wave_1_timeline.h"

namespace halvir {

namespace {

using script::live;

// ---- phase 20: purple soul on three lines ----

constexpr std::array line_heights{280.0, 360.0, 320.0};  // by index in Soul.Line

void lines_open(wave_1& w) {
    script::Tween(w.id(), "__alpha", 0.5, 22, 32);
    SetSoulMode(9, 0, 3, Vector4(320, 320, 270, 0), 0, 2);
    SpawnSoul_Shadow();
    for (std::size_t i = 0; i < line_heights.size(); ++i) {
        const engine::InstanceId* id = list_at(global.Soul.Line, static_cast<double>(i));
        if (engine::Instance* line = id ? live<soul_line>(*id) : nullptr) line->y = line_heights[i];
    }
    script::Tween(w.id(), "Arena_Width", 300, 23, 32);
    w.cd = 0;
}

double random_line() {
    return script::Pick({280, 360, 320});
}

// A plus sign of two bones rolling along a line, turning as it goes.
void cross(engine::InstanceId& first, engine::InstanceId& second, double x, double dx,
           double turn) {
    const double y = random_line();
    const Vector4 deltas(dx, 0, 0, turn);
    first = id_of(MakeBone(Vector4(x, y, 30, 90), deltas, 7, true, 300));
    second = id_of(MakeBone(Vector4(x, y, 30, 0), deltas, 7, true, 300));
}

void crosses(wave_1& w) {
    cross(w.a, w.b, 120, 3, 5);    // from the left
    cross(w.a, w.b, 520, -3, -5);  // from the right
}

// Eight pellets from each emitter, a ring at a random base angle.
void rings(wave_1& w) {
    if (w.timer < 10270 || !TimerSpace(w.timer, 64)) return;
    const double base = script::Random(0, 360);
    script::Sound("snd_chick");
    for (int k = 0; k < 8; ++k) {
        for (engine::InstanceId* slot : {&w.q, &w.r}) {
            const engine::Instance* emitter = live<bullet_bullet>(slot == &w.q ? w.o : w.p);
            if (!emitter) continue;
            bullet_bullet* pellet =
                CreateBullet(55, Vector3(emitter->x, emitter->y, 0), {}, 7, false, 300, 1);
            if (!pellet) continue;
            pellet->speed = 5;
            pellet->direction = base + 45 * k;
            *slot = pellet->id();
        }
    }
}

void emitters(wave_1& w) {
    w.o = id_of(CreateBullet(55, Vector3(120, 320, 0), {1, 0, 0}, 7, true, 600, 2));
    w.p = id_of(CreateBullet(55, Vector3(520, 320, 0), {-1, 0, 0}, 7, true, 600, 2));
}

// ---- phase 21: cannon columns ----

void columns_open(wave_1& w) {
    SetSoulMode(2, 0, 0);
    SpawnSoul_Shadow();
    Destroy_Object(engine::Ref::kind(engine::kind_of<soul_line>()));
    // The list would otherwise keep the lines it no longer has.
    if (global.Soul.Line) global.Soul.Line->clear();
    w.cd = 0;
}

void column(wave_1& w) {
    const double x = 190 + w.cd;
    CreateGB(Vector3(x, -130, 0), std::make_shared<Vector3>(x, 170, 0), 16, 5, {1, 2}, 7);
    w.cd += 40;
    if (engine::feq(w.cd, 320)) w.cd = 0;
}

void random_cannon(wave_1& w) {
    w.x1 = script::Random(0, 640);
    w.y1 = script::Random(0, 480);
    script::Cannon_At_Soul(w.x1, w.y1, 16, 10, {1, 2}, 7);
}

void box_narrows(wave_1& w) {
    script::Tween(w.id(), "Arena_Width", 130, 23, 32);
}

// ---- phase 22: slams from every side ----

struct SlamSide {
    double slam;  // the slam's direction
    double wall;  // the side the wall rises on
};
constexpr std::array slam_sides{
    SlamSide{180, 180},  // to the top
    SlamSide{0, 0},      // to the bottom
    SlamSide{270, 270},  // to the left
    SlamSide{90, 90},    // to the right
};

struct OrangeBone {
    Vector4 pos;
    Vector4 deltas;
};
const std::array orange_bones{
    OrangeBone{{220, 320, 130, 0}, {5, 0, 0, 0}},    // from the left
    OrangeBone{{420, 320, 130, 0}, {-5, 0, 0, 0}},   // from the right
    OrangeBone{{320, 220, 130, 90}, {0, 5, 0, 0}},   // from the top
    OrangeBone{{320, 420, 130, 90}, {0, -5, 0, 0}},  // from the bottom
};

void slam(wave_1&) {
    const SlamSide& side = slam_sides[static_cast<std::size_t>(script::Random(0, 3))];
    Slam(side.slam, 15);
    MakeBoneWall(side.wall, 8, 35, 4, 4);
    for (const OrangeBone& bone : orange_bones) MakeBone(bone.pos, bone.deltas, 2, true, 300);
}

// ---- phase 23: the end ----

void slash(wave_1& w) {
    engine::Instance* slice =
        NewBattle(engine::kind_of<battle_Slice>(), Vector2{320, 150}, global.Layer.Enemy_Bottom);
    if (slice) slice->image_speed = 12;
    w.ins_slice = id_of(slice);
}

void black_screen(wave_1& w) {
    w.dim_alpha = 1;
}

constexpr std::array events{
    // phase 20
    at(9750, lines_open),
    every(9750, 10530, 32, crosses),
    every(9750, 10530, 32, rings),
    at(10205, emitters),
    // phase 21
    at(10627, columns_open),
    every(10660, 11440, 16, column),
    every(10660, 11440, 32, random_cannon),
    every(11050, 11440, 16, random_cannon),
    at(11440, box_narrows),
    // phase 22
    every(11505, 11960, 16, slam),
    // phase 23
    at(12025, slash),
    at(12057, black_screen),
};

}  // namespace

std::span<const TimelineEvent> wave_1_frames_9750_12057() {
    return events;
}

}  // namespace halvir
