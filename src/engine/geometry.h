// Plain 2D geometry shared by collision and drawing: a point, a four-cornered
// shape and the turn of an angle.
#pragma once

#include <array>
#include <cmath>
#include <numbers>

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

// std::fmod(degrees, 360) to the last bit (the remainder is exact, so a
// quotient one off is mended by a whole turn), without the library call for
// the angles that spin for a long time. Huge and non-finite angles take fmod.
inline double wrap_degrees(double degrees) {
    if (degrees > -360 && degrees < 360) return degrees;
    if (!(std::abs(degrees) < 1e15)) return std::fmod(degrees, 360.0);
    const double turns = double(static_cast<long long>(degrees / 360));
    double d = degrees - 360 * turns;
    if (degrees > 0) {
        if (d < 0) d += 360;
        if (d >= 360) d -= 360;
    } else {
        if (d > 0) d -= 360;
        if (d <= -360) d += 360;
    }
    return d;
}

// Cosine and sine of an angle in degrees, exact at whole right angles so that
// unturned and right-angled shapes stay on whole pixels. A non-finite angle
// gives NaNs, which collide with nothing and draw nothing.
inline Vec2 cos_sin_degrees(double degrees) {
    double d = wrap_degrees(degrees);
    if (d < 0) d += 360;
    if (d == 0) return {1, 0};
    if (d == 90) return {0, 1};
    if (d == 180) return {-1, 0};
    if (d == 270) return {0, -1};
    const double r = d * (std::numbers::pi / 180);
    return {std::cos(r), std::sin(r)};
}

}  // namespace engine
