// Plain shapes and the waves' bullets: the empty sprite, the 2-pixel square,
// the arena's wall strip, bone bodies, caps and the bone wall, the box, the
// pellet, the spear, the two thorn pictures, the blade with its warnings, and
// the slash. Bullets are drawn white so that the game's colour tints them.
// Depends on the paint box; knows nothing of the bullets' behaviour.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/pixel_canvas.h"
#include "assets/sprite_table.h"

namespace halvir::sprites {
namespace {

using art::Canvas;
using art::rgb;

// A bone's end seen from the side, knobs up, joining a 6-pixel body at the
// bottom (columns 2 to 7).
// clang-format off
const engine::ArtFrame cap_rows = {
    ".WWW..WWW.",
    "WWWWWWWWWW",
    "WWWWWWWWWW",
    ".WWWWWWWW.",
    "..WWWWWW..",
    "..WWWWWW..",
};
// clang-format on
constexpr int cap_width = 10, cap_height = 6, bone_width = 6;
const engine::Palette white_only = {{'W', art::white}};

// Whether a pixel of the bone wall is ink: bones side by side, 12 pixels
// apart, caps on the inner edge (row 0).
bool bone_wall_ink(int x, int y) {
    const int col = x % 12 - 1;
    if (col < 0 || col >= cap_width) return false;
    if (y < cap_height) return cap_rows[std::size_t(y)][std::size_t(col)] == 'W';
    return col >= 2 && col < 2 + bone_width;
}

// The thorn pointing down: a bone's knob at the top, a shaft, then a long
// point. The hollow look (for coloured thorns) keeps a white rim round a
// grey core, so the game's colour reads as an outline.
Canvas thorn_picture(bool hollow) {
    Canvas c(12, 32);
    c.stamp(cap_rows, white_only, 1, 0);
    for (int y = 6; y < 32; ++y) {
        const double half = y < 14 ? 3.0 : 3.0 * (1.0 - (y - 14) / 18.0);
        for (int x = 0; x < 12; ++x) {
            const double d = std::abs(x + 0.5 - 6);
            if (d > half) continue;
            const bool inner = hollow && d < half - 1.5 && y < 26;
            c.set(x, y, inner ? rgb(130, 130, 130) : art::white);
        }
    }
    if (hollow)
        for (int y = 2; y < 6; ++y)
            for (int x = 3; x < 9; ++x)
                if (engine::pixel_alpha(c.get(x, y))) c.set(x, y, rgb(130, 130, 130));
    return c;
}

// A point on the slash's curve, t from 0 (top right) to 1 (bottom left).
art::Point slash_point(double t) {
    const art::Point a{54, 6}, control{52, 84}, b{8, 122};
    const double u = 1 - t;
    return {u * u * a.x + 2 * u * t * control.x + t * t * b.x,
            u * u * a.y + 2 * u * t * control.y + t * t * b.y};
}

}  // namespace

engine::Sprite nil(const std::string& name) {
    // Nothing to see and nothing to touch.
    return art::make_sprite({name, 0, 0, 0, engine::NoMask{}}, {Canvas(1, 1)});
}

engine::Sprite pixel_2(const std::string& name) {
    // 2 by 2 about its centre: scale factors of half a size give that size.
    Canvas c(2, 2);
    c.fill(art::white);
    return art::make_sprite({name, 1, 1, 0, engine::InkBounds{}}, {c});
}

engine::Sprite arena_collision(const std::string& name) {
    // One pixel long about its origin and 40 deep, starting one pixel below
    // the origin: at y scale s the strip's inner edge lies s below the origin
    // and it reaches 40 s beyond, so a soul flung hard still meets it.
    Canvas c(1, 41);
    c.rect(0, 1, 1, 40, rgb(255, 255, 255, 64));
    return art::make_sprite({name, 0.5, 0, 0, engine::CollisionRect{0, 1, 1, 41}}, {c});
}

engine::Sprite bone_body(const std::string& name) {
    // 2 pixels tall about its centre: y scale s makes it 2 s long.
    Canvas c(bone_width, 2);
    c.fill(art::white);
    return art::make_sprite({name, bone_width / 2.0, 1, 0, engine::InkBounds{}}, {c});
}

engine::Sprite bone_head(const std::string& name) {
    // The origin is where the body ends; the cap reaches 6 pixels beyond it.
    Canvas c(cap_width, cap_height);
    c.stamp(cap_rows, white_only, 0, 0);
    return art::make_sprite({name, cap_width / 2.0, cap_height, 0, engine::InkBounds{}}, {c});
}

engine::Sprite bone_wall(const std::string& name) {
    // 720 along the side and 520 deep, extending below its origin (the middle
    // of the inner edge) at angle 0: pushed p pixels in, exactly p of it lie
    // inside the box. Only the part inside the box is ever seen.
    constexpr int width = 720, depth = 520;
    return engine::sprite_from_paint(
        {name, width / 2.0, 0, 0, engine::CollisionRect{0, 0, width, depth}}, width, depth, 1,
        [](int x, int y, int) { return bone_wall_ink(x, y) ? art::white : art::none; });
}

engine::Sprite box(const std::string& name) {
    // A braced crate the yellow soul shoots apart.
    Canvas c(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool border = x < 2 || x > 17 || y < 2 || y > 17;
            const bool brace = std::abs(x - y) <= 1 || std::abs(x + y - 19) <= 1;
            const bool seam = y == 7 || y == 12;
            c.set(x, y,
                  border || brace ? art::white
                  : seam          ? rgb(150, 150, 150)
                                  : rgb(200, 200, 200));
        }
    for (int corner : {0, 19}) {
        c.set(corner, 0, art::none);
        c.set(corner, 19, art::none);
    }
    return art::make_sprite({name, 10, 10, 0, engine::InkBounds{}}, {c});
}

engine::Sprite pellet(const std::string& name) {
    // A four-pointed star turning through a quarter in four frames; only its
    // middle touches.
    std::vector<Canvas> frames;
    for (int f = 0; f < 4; ++f) {
        Canvas c(11, 11);
        std::vector<art::Point> star;
        for (int k = 0; k < 8; ++k) {
            const double a = (f * 22.5 + k * 45) * std::numbers::pi / 180;
            const double r = k % 2 == 0 ? 5.4 : 1.9;
            star.push_back({5.5 + r * std::sin(a), 5.5 - r * std::cos(a)});
        }
        c.polygon(star, rgb(225, 225, 225));
        c.disc(5.5, 5.5, 1.8, art::white);
        frames.push_back(c);
    }
    return art::make_sprite({name, 5.5, 5.5, 0.05, engine::CollisionRect{3.5, 3.5, 7.5, 7.5}},
                            frames);
}

engine::Sprite spear(const std::string& name) {
    // Points up at angle 0. Frame 0 a spear, frame 1 the nearest spear's mark
    // (a red head), frame 2 a spear that swings round first (yellow), headed
    // at both ends: its drawn angle is fixed as it swings back through half a
    // turn, so it closes in tail first.
    // clang-format off
    const engine::ArtFrame head = {
        ".....W.....",
        "....WHW....",
        "....WHW....",
        "...WHHHW...",
        "...WHHHW...",
        "..WHHHHHW..",
        "..WHHHHHW..",
        ".WHHHHHHHW.",
        ".WHH.S.HHW.",
        "WHH..S..HHW",
        "WH..SSS..HW",
    };
    const engine::ArtFrame shaft_and_tail = {
        "....SSS....",
        "....SPS....",
        "....SPS....",
        "....SPS....",
        "....SPS....",
        "....SPS....",
        "....SPS....",
        "....SPS....",
        "....SPS....",
        "....SPS....",
        "....SPS....",
        "....SPS....",
        "....SPS....",
        "...FSPSF...",
        "..F.SPS.F..",
        ".F..SPS..F.",
        "F...SPS...F",
        "....SSS....",
        "...........",
        "...........",
    };
    // clang-format on
    struct Look {
        art::Pixel head;
        bool both_ends;
    };
    const Look looks[] = {
        {rgb(170, 220, 255), false}, {rgb(255, 90, 90), false}, {rgb(255, 215, 80), true}};
    std::vector<Canvas> frames;
    for (const auto& [h, both_ends] : looks) {
        const engine::Palette palette = {{'W', art::white},
                                         {'H', h},
                                         {'S', rgb(110, 150, 200)},
                                         {'P', rgb(200, 230, 255)},
                                         {'F', art::mix(h, art::white, 0.3)}};
        Canvas c(11, 31);
        c.stamp(head, palette, 0, 0);
        if (!both_ends) {
            c.stamp(shaft_and_tail, palette, 0, 11);
        } else {
            // The shaft's middle, then the head again, pointing down.
            c.stamp(engine::ArtFrame(shaft_and_tail.begin(), shaft_and_tail.begin() + 9), palette,
                    0, 11);
            c.stamp(engine::ArtFrame(head.rbegin(), head.rend()), palette, 0, 20);
        }
        frames.push_back(c);
    }
    return art::make_sprite({name, 5.5, 15.5, 0, engine::CollisionRect{2, 2, 9, 29}}, frames);
}

engine::Sprite thorn_down(const std::string& name) {
    // The thorn as the cannons' thorn draws it: at angle 0 it points down, the
    // way it flies. Frame 0 white, frame 1 for coloured thorns.
    return art::make_sprite({name, 6, 16, 0, engine::CollisionRect{3, 3, 9, 29}},
                            {thorn_picture(false), thorn_picture(true)});
}

engine::Sprite thorn_up(const std::string& name) {
    // The same thorn pointing up at angle 0 (the flying thorn draws it turned
    // half round). Its touch box is the same either way up.
    return art::make_sprite({name, 6, 16, 0, engine::CollisionRect{3, 3, 9, 29}},
                            {thorn_picture(false).flipped(), thorn_picture(true).flipped()});
}

engine::Sprite blade(const std::string& name) {
    // A tall blade of light, 20 wide, soft at its long edges and pointed at
    // both ends; the game stretches it across.
    constexpr int width = 20, height = 640;
    constexpr int edge_alpha[] = {70, 130, 190, 235};
    return engine::sprite_from_paint(
        {name, width / 2.0, height / 2.0, 0, engine::InkBounds{}}, width, height, 1,
        [&](int x, int y, int) {
            const int from_end = std::min(y, height - 1 - y);
            const int narrow = from_end < 20 ? (20 - from_end) / 2 : 0;
            const int from_side = std::min(x, width - 1 - x) - narrow;
            if (from_side < 0) return art::none;
            return from_side < 4 ? art::with_alpha(art::white, edge_alpha[from_side]) : art::white;
        });
}

engine::Sprite blade_warn(const std::string& name) {
    // Where the blade will strike: a dashed red frame over a faint red fill,
    // the blade's own size and origin.
    constexpr int width = 20, height = 640;
    return engine::sprite_from_paint(
        {name, width / 2.0, height / 2.0, 0, engine::NoMask{}}, width, height, 1,
        [](int x, int y, int) {
            const bool border = x == 0 || x == width - 1 || y == 0 || y == height - 1;
            if (border) return (x + y) / 6 % 2 == 0 ? rgb(255, 70, 70) : rgb(255, 70, 70, 90);
            return rgb(255, 40, 40, 48);
        });
}

engine::Sprite warn(const std::string& name) {
    // A warning sign, white for the game to colour: a diamond with a mark.
    Canvas c(20, 20);
    c.polygon({{10, 0}, {20, 10}, {10, 20}, {0, 10}}, art::white);
    c.polygon({{10, 3}, {17, 10}, {10, 17}, {3, 10}}, art::none);
    c.rect(9, 5, 2, 7, art::white);
    c.rect(9, 13, 2, 2, art::white);
    return art::make_sprite({name, 10, 10, 0, engine::InkBounds{}}, {c});
}

engine::Sprite slice(const std::string& name) {
    // The attack's slash: a curved cut drawn from top right to bottom left over
    // frames 0 to 3, then thinning away over frames 4 to 7. Its speed of 1/64
    // is exact in binary: at 12 times it the frame index steps by 3/16 and is
    // exactly 6 after 32 game frames, when the attack removes the slash.
    constexpr int frames_total = 8;
    std::vector<Canvas> frames;
    for (int f = 0; f < frames_total; ++f) {
        Canvas c(64, 128);
        const double reach = f < 4 ? (f + 1) / 4.0 : 1.0;
        const double thickness = f < 4 ? 1.0 : 1.0 - (f - 3) / 5.0;
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i <= 240; ++i) {
                const double t = reach * i / 240.0;
                const double w = 8.5 * thickness * std::pow(std::sin(std::numbers::pi * t), 0.8);
                const art::Point p = slash_point(t);
                if (pass == 0)
                    c.disc(p.x, p.y, w, rgb(235, 40, 50));
                else
                    c.disc(p.x, p.y, w * 0.45, w > 3 ? art::white : rgb(255, 190, 190));
            }
        }
        frames.push_back(c);
    }
    return art::make_sprite({name, 32, 64, 1.0 / 64, engine::InkBounds{}}, frames);
}

}  // namespace halvir::sprites
