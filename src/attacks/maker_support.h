// What the makers share: making an instance of a kind on a layer through
// the Object record, filling the shared bullet fields, and a countdown
// length from a frame count.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "attacks/bullet_protocol.h"
#include "engine/instance.h"
#include "engine/kinds.h"
#include "engine/types.h"
#include "framework/object.h"
#include "framework/vector.h"

namespace halvir {

template <class T>
T* make_on(Vector2 pos, engine::LayerId layer) {
    return instance_as<T>(NewObject(pos, layer, engine::kind_of<T>()));
}

// The colour code with its table colour, the mask, the lifetime and the
// alpha, as the plain makers fill them.
template <class T>
void set_bullet_fields(T& bullet, double color, bool mask, double destroy_time, double alpha) {
    bullet.Color = color;
    bullet.color = SetBulletColor(color);
    bullet.mask = mask;
    bullet.destroy_time = destroy_time;
    bullet.image_alpha = alpha;
}

// Whole frames for a countdown; what is not a finite count of at least one
// frame does not run.
inline int countdown_frames(double frames) {
    if (!std::isfinite(frames) || frames < 1) return -1;
    return static_cast<int>(std::min(frames, double(std::numeric_limits<int>::max())));
}

}  // namespace halvir
