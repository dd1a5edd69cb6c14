// What the makers share: making an instance of a kind on a layer through
// the Object record, and a countdown length from a frame count.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/kinds.h"
#include "engine/types.h"
#include "framework/object.h"
#include "framework/vector.h"

namespace halvir {

template <class T>
T* make_on(Vector2 pos, engine::LayerId layer) {
    return instance_as<T>(NewObject(pos, layer, engine::kind_of<T>()));
}

// Whole frames for a countdown; what is not a finite count of at least one
// frame does not run.
inline int countdown_frames(double frames) {
    if (!std::isfinite(frames) || frames < 1) return -1;
    return static_cast<int>(std::min(frames, double(std::numeric_limits<int>::max())));
}

}  // namespace halvir
