// What the later timeline sections add to the shared tools
// (wave_1_script.h): the timeline's randoms, putting the soul somewhere,
// cannons aimed at the soul or placed, masked point bones with their
// lifetime, and the clear of every cannon and beam. Depends on the makers
// and the soul; holds no state: the wave's slots do.
#pragma once

#include <initializer_list>

#include "attacks/makers.h"
#include "framework/vector.h"

namespace halvir::w1 {

// A uniform whole number, both ends included.
double Random(double lo, double hi);
// One of the values, each as likely.
double Pick(std::initializer_list<double> values);

void Soul_To(double x, double y);

// A cannon from the default start to (x, y), aimed at the soul.
void Cannon_At_Soul(double x, double y, double shoot, double stay, const Vector2& scale,
                    double colour);
// A cannon whose start is its target: it does not fly in.
battle_gb_main* Placed_Cannon(const Vector3& at, double shoot, double stay, const Vector2& scale,
                              double colour);

// A masked point bone on (pos.x, pos.y), pos.z long along pos.w; the anchor.
bullet_bone_point* Point_Bone(const Vector4& pos, const Vector4& deltas, double colour,
                              double lifetime);

// Every cannon and every beam.
void Clear_Cannons();

}  // namespace halvir::w1
