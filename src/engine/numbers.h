// Tolerant comparison of reals, as the game's logic compares them, and the
// infinite lifetimes.
#pragma once

#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

inline constexpr double epsilon = 0.00001;
inline constexpr double infinity = std::numeric_limits<double>::infinity();

inline bool feq(double a, double b) { return a == b || std::fabs(a - b) <= epsilon; }
inline bool flt(double a, double b) { return a < b && !feq(a, b); }
inline bool fgt(double a, double b) { return a > b && !feq(a, b); }
inline bool fle(double a, double b) { return !fgt(a, b); }
inline bool fge(double a, double b) { return !flt(a, b); }

inline double degtorad(double d) { return d * (std::numbers::pi / 180.0); }
inline double dcos(double deg) { return std::cos(degtorad(deg)); }
inline double dsin(double deg) { return std::sin(degtorad(deg)); }

}  // namespace engine
