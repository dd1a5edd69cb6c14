// The glide that beam cannons and thorns share on their way to the aim: a
// fifth of the remaining way per update, and "arrived" within a tenth of a
// pixel and of a degree; and the wait at the aim that follows it. Angles are
// plain numbers, so a glide from 360 to -90 turns 450 degrees.
#pragma once

#include <cmath>

#include "engine/instance.h"
#include "engine/numbers.h"
#include "framework/ease.h"
#include "framework/vector.h"

namespace halvir {

// One update of the glide: the position at 0.2 times updatespeed, the angle
// at 0.2 whatever updatespeed.
inline void Glide_To_Target(engine::Instance& self, const Vector3& target, double updatespeed) {
    if (self.x == target.x && self.y == target.y && self.image_angle == target.z) return;
    self.x = Anim_Step_old(self.x, 0.2 * updatespeed, 1, target.x);
    self.y = Anim_Step_old(self.y, 0.2 * updatespeed, 1, target.y);
    self.image_angle = Anim_Step_old(self.image_angle, 0.2, 1, target.z);
}

// Position and angle each within 0.1 of the aim.
inline bool At_Target(const engine::Instance& self, const Vector3& target) {
    return engine::fle(std::fabs(self.x - target.x), 0.1) &&
           engine::fle(std::fabs(self.y - target.y), 0.1) &&
           engine::fle(std::fabs(self.image_angle - target.z), 0.1);
}

// One update of the way to the aim and the wait there, for a kind with
// target_transform (none aims at the origin), shoot, shoot_timer and
// updatespeed: the glide until it has fired, and one update less to wait
// in every update that finds it at the aim. What happens when the wait
// reaches 1 and 0 is the kind's own.
template <class T>
void Glide_And_Wait(T& self) {
    const Vector3 target = self.target_transform ? *self.target_transform : Vector3{};
    if (!self.shoot) Glide_To_Target(self, target, self.updatespeed);
    if (At_Target(self, target)) self.shoot_timer -= 1;
}

}  // namespace halvir
