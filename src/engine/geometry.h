// Plain 2D geometry shared by collision and drawing: a point and a four-cornered
// shape. No behaviour beyond what a value type needs.
#pragma once

#include <array>

namespace engine {

struct Vec2 {
    double x = 0, y = 0;
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

// Four corners in order around the shape. Collision reads it as an oriented
// rectangle (any parallelogram works); drawing takes the corners as top-left,
// top-right, bottom-right, bottom-left of what is drawn onto them.
struct Quad {
    std::array<Vec2, 4> corner;
};

}  // namespace engine
