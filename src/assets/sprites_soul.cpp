// The heart and its companions: the soul's two looks, its smaller hurt box,
// the fleeing heart, the cracked heart and its shards, the shield, the
// yellow shots and the blue soul's platforms. The heart is drawn in greys
// so that the game's tint colours it while the facets still show.
// Depends on the paint box; knows nothing of the soul's behaviour.
#include <cmath>
#include <numbers>

#include "assets/pixel_canvas.h"
#include "assets/sprite_table.h"

namespace halvir::sprites {
namespace {

using art::Canvas;
using art::rgb;

// Our faceted heart: a ridge down the middle, light on the upper left.
// clang-format off
const engine::ArtFrame heart_rows = {
    "...............",
    "..WWLL...LLLM..",
    ".WWLLLL.LLLLLM.",
    "WWLLLLLMLLLLLLM",
    "WLLLLLLMLLLLLLM",
    "LLLLLLLMLLLLLLM",
    "LLLLLLLMLLLLLMM",
    ".LLLLLLMLLLLLM.",
    ".LLLLLLMLLLLMM.",
    "..LLLLLMLLLMM..",
    "...LLLLMLLMM...",
    "....LLLMLMM....",
    ".....LLMMD.....",
    "......LMD......",
    ".......D.......",
};
// clang-format on
const engine::Palette heart_palette = {
    {'W', art::white},
    {'L', rgb(235, 235, 235)},
    {'M', rgb(200, 200, 200)},
    {'D', rgb(160, 160, 160)},
};
constexpr int heart_size = 15;
// The heart's box centre: ink fills columns 0-14 and rows 1-14.
constexpr double heart_x = 7.5, heart_y = 8;

Canvas heart() {
    Canvas c(heart_size, heart_size);
    c.stamp(heart_rows, heart_palette, 0, 0);
    return c;
}

// The bouncing soul's look: the same heart hollowed to a bright rim.
Canvas hollow_heart() {
    const Canvas full = heart();
    Canvas c(heart_size, heart_size);
    for (int y = 0; y < heart_size; ++y)
        for (int x = 0; x < heart_size; ++x) {
            if (engine::pixel_alpha(full.get(x, y)) == 0) continue;
            const bool rim = engine::pixel_alpha(full.get(x - 1, y)) == 0 ||
                             engine::pixel_alpha(full.get(x + 1, y)) == 0 ||
                             engine::pixel_alpha(full.get(x, y - 1)) == 0 ||
                             engine::pixel_alpha(full.get(x, y + 1)) == 0;
            c.set(x, y, rim ? art::white : rgb(120, 120, 120));
        }
    c.polygon({{7.5, 5}, {10, 7.5}, {7.5, 10}, {5, 7.5}}, art::white);
    return c;
}

// Angle of a pixel centre from straight up, in degrees (clockwise positive).
double angle_from_up(double dx, double dy) {
    return std::atan2(dx, -dy) * 180 / std::numbers::pi;
}

}  // namespace

engine::Sprite soul(const std::string& name) {
    // Frame 0 the heart of every mode, frame 1 the bouncing soul's hollow heart.
    return art::make_sprite({name, heart_x, heart_y, 0, engine::InkBounds{}},
                            {heart(), hollow_heart()});
}

engine::Sprite soul_hurt_box(const std::string& name) {
    // Only the heart's core hurts: a touch on the lobes' edge or the tip is
    // a graze. The picture marks the box for people reading the sheet.
    Canvas c(heart_size, heart_size);
    c.frame(4, 3, 7, 8, rgb(255, 255, 255, 96));
    return art::make_sprite({name, heart_x, heart_y, 0, engine::CollisionRect{4, 3, 11, 11}}, {c});
}

engine::Sprite soul_flee(const std::string& name) {
    // The heart bobbing away to the left with speed lines behind it.
    constexpr int bob[] = {0, -1, 0, 1};
    constexpr int streak_rows[4][3] = {{4, 8, 12}, {5, 9, 11}, {4, 7, 12}, {6, 9, 13}};
    std::vector<Canvas> frames;
    for (int f = 0; f < 4; ++f) {
        Canvas c(26, 17);
        c.paste(heart(), 0, 1 + bob[f]);
        for (int k = 0; k < 3; ++k) {
            const int row = streak_rows[f][k] + 1 + bob[f];
            const int start = 17 + (f + k) % 3, length = 4 + (k * 3 + f) % 4;
            c.rect(start, row, length, 1, rgb(200, 200, 200, 200 - 40 * k));
        }
        frames.push_back(c);
    }
    return art::make_sprite({name, heart_x, 9, 0.2, engine::InkBounds{}}, frames);
}

engine::Sprite soul_hard(const std::string& name) {
    // Frame 0 the cracked heart; frames 1 to 5 the shards it bursts into.
    std::vector<Canvas> frames;
    Canvas cracked = heart();
    constexpr int crack[][2] = {{7, 2}, {7, 3}, {6, 4},  {6, 5},  {7, 6},  {8, 7},
                                {8, 8}, {7, 9}, {6, 10}, {7, 11}, {7, 12}, {8, 13}};
    for (const auto& p : crack) cracked.set(p[0], p[1], art::none);
    cracked.set(5, 6, art::none);
    cracked.set(9, 9, art::none);
    frames.push_back(cracked);

    const std::vector<art::Point> shards[] = {
        {{4, 4}, {11, 6}, {6, 11}},
        {{5, 5}, {10, 4}, {11, 9}, {6, 11}},
        {{7, 3}, {11, 10}, {4, 9}},
        {{3, 6}, {11, 5}, {10, 8}, {4, 10}},
        {{7.5, 4}, {10.5, 7.5}, {7.5, 11}, {4.5, 7.5}},
    };
    for (const auto& shape : shards) {
        Canvas c(heart_size, heart_size);
        c.polygon(shape, rgb(235, 235, 235));
        Canvas lit(heart_size, heart_size);  // a bright upper edge on each shard
        for (int y = 0; y < heart_size; ++y)
            for (int x = 0; x < heart_size; ++x)
                if (engine::pixel_alpha(c.get(x, y)) && !engine::pixel_alpha(c.get(x, y - 1)))
                    lit.set(x, y, art::white);
        c.paste(lit, 0, 0);
        frames.push_back(c);
    }
    return art::make_sprite({name, heart_x, heart_y, 0, engine::InkBounds{}}, frames);
}

engine::Sprite soul_shield(const std::string& name) {
    // An arc above the heart at angle 0; the game turns it toward the spears.
    // Frame 0 raised, frame 1 the flash of a block, frame 2 the after-image.
    struct Look {
        double inner, outer, half_angle;
        art::Pixel rim, body;
    };
    const Look looks[] = {
        {11, 14.5, 55, art::white, rgb(120, 205, 255)},
        {10, 15.5, 60, art::white, art::white},
        {12, 13.5, 55, rgb(200, 235, 255, 200), rgb(120, 205, 255, 160)},
    };
    std::vector<Canvas> frames;
    for (const Look& look : looks) {
        Canvas c(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const double dx = x + 0.5 - 16, dy = y + 0.5 - 16;
                const double d = std::hypot(dx, dy);
                if (d < look.inner || d > look.outer) continue;
                if (std::abs(angle_from_up(dx, dy)) > look.half_angle) continue;
                c.set(x, y, d < look.inner + 1 ? look.rim : look.body);
            }
        frames.push_back(c);
    }
    return art::make_sprite({name, 16, 16, 0, engine::InkBounds{}}, frames);
}

engine::Sprite heart_bullet(const std::string& name) {
    // The yellow soul's shot: a short bolt, then (frame 1) a long streak.
    const engine::Palette palette = {
        {'W', art::white}, {'Y', rgb(255, 240, 0)}, {'O', rgb(255, 190, 0)}};
    // clang-format off
    const engine::ArtFrame bolt = {
        "......",
        "......",
        "......",
        "..YY..",
        ".YWWY.",
        ".YWWY.",
        ".YWWY.",
        ".YWWY.",
        ".YWWY.",
        ".OYYO.",
        "..OO..",
        "......",
        "......",
        "......",
    };
    const engine::ArtFrame streak = {
        "..YY..",
        ".YWWY.",
        ".YWWY.",
        ".YWWY.",
        ".YWWY.",
        ".YWWY.",
        ".YWWY.",
        ".OYYO.",
        ".OYYO.",
        "..YY..",
        "..OO..",
        "..OO..",
        "..O...",
        "...O..",
    };
    // clang-format on
    Canvas a(6, 14), b(6, 14);
    a.stamp(bolt, palette, 0, 0);
    b.stamp(streak, palette, 0, 0);
    return art::make_sprite({name, 3, 7, 0, engine::InkBounds{}}, {a, b});
}

engine::Sprite soul_platform(const std::string& name) {
    // 48 pixels long at scale 1; frame 0 a plain ledge (type 0), frame 1 one
    // that carries the soul (type 1).
    struct Look {
        art::Pixel top, edge, body, mark;
    };
    const Look looks[] = {
        {rgb(150, 255, 170), rgb(60, 170, 90), rgb(20, 70, 40), rgb(60, 170, 90)},
        {rgb(255, 225, 140), rgb(220, 150, 40), rgb(90, 55, 10), rgb(255, 190, 60)},
    };
    std::vector<Canvas> frames;
    for (const Look& look : looks) {
        Canvas c(48, 8);
        c.rect(1, 0, 46, 8, look.edge);
        c.rect(0, 1, 48, 6, look.edge);
        c.rect(1, 2, 46, 4, look.body);
        c.rect(1, 0, 46, 2, look.top);
        for (int x = 5; x < 44; x += 8) c.rect(x, 4, 2, 1, look.mark);
        frames.push_back(c);
    }
    return art::make_sprite({name, 24, 4, 0, engine::InkBounds{}}, frames);
}

}  // namespace halvir::sprites
