// The battle's backdrop: a dim pillared hall (drawn at (320, 300), it fills
// the view) and the pillar that the backdrop object repeats in mirrored
// pairs, receding toward the middle. Kept dark so the fight reads over it.
// Both are painted pixel by pixel. Depends on the paint box.
#include <algorithm>
#include <cmath>

#include "assets/pixel_canvas.h"
#include "assets/sprite_table.h"

namespace halvir::sprites {

using art::rgb;

engine::Sprite background_hall(const std::string& name) {
    // A floor narrowing to a far point above the middle, between two walls
    // of dark stone; the pillar bases stand on the floor's edges.
    constexpr int w = 640, h = 480;
    constexpr double far_x = 320, far_y = 21;
    return engine::sprite_from_paint(
        {name, 320, 300, 0, engine::NoMask{}}, w, h, 1, [](int x, int y, int) {
            const double xc = x + 0.5, yc = y + 0.5;
            const double side = std::abs(xc - far_x);
            const double fade = std::clamp(yc / h, 0.0, 1.0);  // darker toward the top
            if (yc > far_y + 0.93 * side) {
                // Floor: bands that widen toward the viewer, seams that meet far away.
                const double depth = yc - far_y;
                const bool band = std::fmod(std::sqrt(depth) * 3.2, 1.0) < 0.08;
                const double across = (xc - far_x) / depth;
                const bool seam = std::abs(std::fmod(across * 6 + 100.5, 1.0) - 0.5) < 0.09;
                const art::Pixel base = art::mix(rgb(14, 15, 28), rgb(30, 32, 52), fade);
                return band || seam ? art::mix(base, rgb(60, 64, 96), 0.22) : base;
            }
            // Walls: courses of stone, each course offset by half a block.
            const int course = y / 18;
            const int block = (x + (course % 2) * 20) / 40;
            const bool joint = y % 18 == 0 || (x + (course % 2) * 20) % 40 == 0;
            const art::Pixel stone = (block + course) % 3 == 0 ? rgb(20, 20, 36) : rgb(16, 16, 30);
            const art::Pixel lit = art::mix(rgb(6, 6, 14), stone, 0.4 + 0.6 * fade);
            return joint ? art::mix(lit, art::black, 0.5) : lit;
        });
}

engine::Sprite background_pillar(const std::string& name) {
    // 48 by 300, its origin at the middle of its base: a fluted column with
    // a capital and a plinth, lit from the left.
    constexpr int w = 48, h = 300;
    return engine::sprite_from_paint(
        {name, w / 2.0, h, 0, engine::NoMask{}}, w, h, 1, [](int x, int y, int) {
            const bool capital = y < 22, plinth = y >= h - 20;
            const int inset = capital  ? (y < 8    ? 0
                                          : y < 14 ? 2
                                                   : 5)
                              : plinth ? (y < h - 12 ? 4 : 1)
                                       : 8;
            if (x < inset || x >= w - inset) return art::none;
            const double across = double(x - inset) / (w - 2 * inset);  // 0 lit edge, 1 dark edge
            art::Pixel p = art::mix(rgb(82, 86, 116), rgb(26, 28, 44), across);
            if (!capital && !plinth && (x - inset) % 6 == 5) p = art::mix(p, art::black, 0.35);
            if ((capital && (y == 7 || y == 13)) || (plinth && (y == h - 13 || y == h - 20)))
                p = art::mix(p, art::black, 0.4);
            if (x == inset) p = art::mix(p, art::white, 0.15);
            return p;
        });
}

}  // namespace halvir::sprites
