// Colours as the game packs them: red in the low byte, then green, then blue
// (255 is red, 65535 yellow, 16777215 white). Alpha travels separately as a
// real from 0 to 1. Every channel is clamped when a colour is made.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

using Color = std::uint32_t;

inline constexpr Color c_black = 0;
inline constexpr Color c_white = 0xFFFFFF;
inline constexpr Color c_red = 0x0000FF;
inline constexpr Color c_green = 0x00FF00;
inline constexpr Color c_blue = 0xFF0000;

// One channel from any real: clamped to 0..255 and rounded; NaN is 0.
constexpr std::uint8_t channel(double v) {
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<std::uint8_t>(v + 0.5);
}

constexpr Color make_color(double red, double green, double blue) {
    return Color(channel(red)) | Color(channel(green)) << 8 | Color(channel(blue)) << 16;
}

// Only the low 24 bits of a packed colour carry channels.
constexpr int color_red(Color c) { return int(c & 0xFF); }
constexpr int color_green(Color c) { return int(c >> 8 & 0xFF); }
constexpr int color_blue(Color c) { return int(c >> 16 & 0xFF); }

// Alpha as it is used: clamped to 0..1; NaN is 0.
constexpr double clamp_alpha(double a) { return a > 0 ? (a < 1 ? a : 1) : 0; }

// Colour mixed from a toward b by t (0..1), channel by channel.
inline Color merge_color(Color a, Color b, double t) {
    t = clamp_alpha(t);
    return make_color(color_red(a) + (color_red(b) - color_red(a)) * t,
                      color_green(a) + (color_green(b) - color_green(a)) * t,
                      color_blue(a) + (color_blue(b) - color_blue(a)) * t);
}

}  // namespace engine
