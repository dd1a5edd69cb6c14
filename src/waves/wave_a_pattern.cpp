// wave_a's pattern, by pattern frame: slams with bone walls, edge bones
// that drop to the box's floor, a stretch where the box slides right and
// narrows while bone pairs sweep across it with a moving gap, and a last
// slam and two growing corner bones. Events that test the wave timer come
// one pattern frame after their number (the timer restarts at the confirm).
#include <array>
#include <memory>

#include "attacks/makers.h"
#include "battle/arena.h"
#include "battle/enemy.h"
#include "battle/soul_extras.h"
#include "battle/soul_modes.h"
#include "engine/engine.h"
#include "framework/anim.h"
#include "framework/helpers.h"
#include "framework/tween.h"
#include "waves/wave_a.h"

namespace halvir {

namespace {

using engine::InstanceId;

InstanceId id(const engine::Instance* made) {
    return made ? made->id() : engine::noone;
}

// An absolute tween of an instance's field; nothing for a gone instance.
void Tween_To(InstanceId target, std::string_view field, int tween, int ease, double start,
              double change, double frames, double delay = 0) {
    if (!engine::current().world.find(target)) return;
    Anim_Create(engine::Ref::instance(target), field, tween, ease, start, change, frames, delay);
}

// 10 px below the bottom edge of the box's target.
double below_floor(const wave_a& w) {
    return w.Arena_Y + w.Arena_Height / 2 + 10;
}

// The anchor's y drops from where it stands to below the floor.
void drop(const wave_a& w, InstanceId anchor, int tween, int ease, double frames) {
    if (const auto* a = engine::current().world.find(anchor))
        Tween_To(anchor, "y", tween, ease, a->y, below_floor(w) - a->y, frames);
}

void opening_slam(wave_a&) {
    Slam(0, 20);
    MakeBoneWall(180, 10, 85, 10, 5, true);
    for (int k = 1; k <= 3; ++k) {
        DownRBone(10 * k, 30 + 5 * k, 3, 0, 1);
        DownLBone(10 * k, 30 + 5 * k, 3, 0, 1);
    }
}
void widen(wave_a&) {
    SetArena(global.MainArena, 1, std::make_shared<Vector3>(565, 130, 20), 5);
}
void slam_right(wave_a&) {
    Slam(90, 25);
}
void side_walls(wave_a&) {
    MakeBoneWall(90, 10, 20, 10, 5, true);
    MakeBoneWall(270, 10, 505, 10, 5, true);
}
void slam_down(wave_a&) {
    Slam(0, 25);
}
void orange_drop(wave_a& w) {
    w.bone2 = id(RightDBone(0, 60, 0, 2, 1));
    drop(w, w.bone2, 1, 2, 40);
    Slam(180, 25);
}
void slam_left(wave_a&) {
    Slam(270, 50);
}
void side_walls_swapped(wave_a&) {
    MakeBoneWall(270, 10, 20, 10, 5, true);
    MakeBoneWall(90, 10, 505, 10, 5, true);
}
void free_soul(wave_a&) {
    SetSoulMode(2, 0);
    SpawnSoul_Shadow();
}
// The box slides right and narrows over 300 frames while the pairs speed up.
void squeeze(wave_a& w) {
    w.self_control = true;
    Anim(w, "Arena_X", 537.5, 1, Vector2{300, 0});
    Anim(w, "Arena_Width", 130, 1, Vector2{300, 0});
    w.timer2 = 90;
    Anim(w, "timer2", 45, 1, Vector2{300, 0});
    w.index = 0;
    Anim(w, "index", -15, 9, Vector2{80, 20});
}
void gap_swing(wave_a& w) {
    w.index = 0;
    Anim(w, "index", 20, 9, Vector2{80, 30});
}
void release(wave_a& w) {
    w.self_control = false;
    Slam(0, 20);
    MakeBoneWall(0, 60, 60, 10, 5, true);
}
void corner_bones(wave_a& w) {
    w.bone1 = id(RightDBone(0, 20, 0, 0, 1));
    w.bone2 = id(LeftDBone(0, 20, 0, 0, 1));
    for (InstanceId anchor : {w.bone1, w.bone2}) {
        drop(w, anchor, 0, 0, 50);
        Tween_To(anchor, "length", 7, 1, 20, 45, 60);
    }
}

// One bone on the floor and one on the ceiling just past the right end;
// each sweeps to the left edge and back again, and lives 180 frames.
void bone_pair(wave_a& w) {
    w.bone1 = id(DownRBone(0, 55 + w.index, 0, 0, 1));
    w.bone2 = id(UpRBone(0, 55 - w.index, 0, 0, 1));
    const double left = w.Arena_X - w.Arena_Width / 2;
    for (InstanceId anchor : {w.bone1, w.bone2}) {
        auto* a = engine::current().world.find_as<bullet_bone_point>(anchor);
        if (!a) continue;
        // The lifetime is the bone's: the anchor has none and follows it.
        if (auto* bone = engine::current().world.find_as<bullet_bone>(a->bone))
            bone->destroy_time = 180;
        Tween_To(anchor, "x", 1, 1, a->x, left - a->x, w.timer2);
        Tween_To(anchor, "x", 1, 0, left, w.Arena_Width + 10, w.timer2, w.timer2);
    }
}

struct Event {
    double frame;
    void (*run)(wave_a&);
};
constexpr std::array<Event, 13> events{{
    {0, opening_slam},
    {50, widen},
    {70, slam_right},
    {80, side_walls},
    {100, slam_down},
    {110, orange_drop},
    {120, slam_left},
    {130, side_walls_swapped},
    {150, free_soul},
    {160, squeeze},
    {460, gap_swing},
    {630, release},
    {690, corner_bones},
}};

// Frames where the wave timer is a multiple of the period make a pair.
struct Pairs {
    double from, to, period;
};
constexpr std::array<Pairs, 2> pairs{{{160, 280, 10}, {460, 520, 5}}};

}  // namespace

void Wave_A_Pattern(wave_a& w) {
    for (const Event& e : events) {
        if (e.frame == w.frame) e.run(w);
    }
    for (const Pairs& p : pairs) {
        if (InTimer(w.frame, p.from, p.to) && TimerSpace(w.timer, p.period)) bone_pair(w);
    }
}

}  // namespace halvir
