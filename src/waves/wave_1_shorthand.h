// The shorthands the later timeline sections write their events in: the
// timeline's randoms, the soul's place and aim, cannons aimed at the soul
// or placed, tweens by ease code and frames, point bones with their
// lifetime, and the clears between scenes. Every slot, list and instance
// reference goes through find, so a reference to an instance that has gone
// is skipped. Depends on the makers, the soul, the value animations and the
// sounds. Holds no state: the wave's slots do.
#pragma once

#include <initializer_list>
#include <string_view>

#include "attacks/makers.h"
#include "engine/instance.h"
#include "framework/anim.h"
#include "framework/vector.h"

namespace halvir {

struct wave_1;

namespace w1 {

// A uniform whole number, both ends included.
double Random(double lo, double hi);
// One of the values, each as likely.
double Pick(std::initializer_list<double> values);

// The soul's place now, (320, 320) with no soul.
Vector2 Soul_At();
void Soul_To(double x, double y);
// The angle a cannon or thorn at (x, y) turns to fire at the soul: the
// direction to it + 90.
double Aim_At_Soul(double x, double y);

// A cannon from the default start to (x, y), aimed at the soul.
battle_gb_main* Cannon_At_Soul(double x, double y, double shoot, double stay, const Vector2& scale,
                               double colour);
// A cannon whose start is its target: it does not fly in.
battle_gb_main* Placed_Cannon(const Vector3& at, double shoot, double stay, const Vector2& scale,
                              double colour);

// An additive tween of a named field over `frames` updates with the ease
// code; `p` is the period of codes 9 and 10. Nothing when the target is gone.
void Tween(engine::InstanceId target, std::string_view field, double value, int curve,
           double frames, double p = 0);
void Tween(wave_1& wave, std::string_view field, double value, int curve, double frames);

// A masked point bone on (pos.x, pos.y), pos.z long along pos.w; the anchor.
bullet_bone_point* Point_Bone(const Vector4& pos, const Vector4& deltas, double colour,
                              double lifetime);

// The instance a slot names, if it is still there.
engine::Instance* Alive(engine::InstanceId id);

void Sound(std::string_view name);
// Every bone with its caps; every cannon and its beams.
void Clear_Bones();
void Clear_Cannons();

}  // namespace w1
}  // namespace halvir
