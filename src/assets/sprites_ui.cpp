// The battle's own pictures outside the fight itself: the four command
// buttons (plain and highlighted), the health and karma labels, the attack's
// target and cursor, the dodge word, the title logo and the death title.
// Depends on the paint box and the sprite lettering.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "assets/pixel_canvas.h"
#include "assets/pixel_font.h"
#include "assets/sprite_table.h"

namespace halvir::sprites {
namespace {

using art::Canvas;
using art::rgb;

// ---- command buttons --------------------------------------------------------

// 110 by 42 about their centre. The heart sits 16 pixels in from the left
// edge while a button is chosen, so the icon there shows only on the plain
// frame.
constexpr int button_w = 110, button_h = 42;

// clang-format off
const engine::ArtFrame icon_sword = {
    "..............XX",
    ".............XXX",
    "............XXX.",
    "...........XXX..",
    "..........XXX...",
    ".........XXX....",
    "........XXX.....",
    ".......XXX......",
    "..X...XXX.......",
    "..XX.XXX........",
    "...XXXX.........",
    "....XXX.........",
    "...XX.XX........",
    "..XX...X........",
    ".XX.............",
    "XX..............",
};
const engine::ArtFrame icon_talk = {
    "................",
    "..XXXXXXXXXXXX..",
    ".X............X.",
    "X..............X",
    "X..XX..XX..XX..X",
    "X..XX..XX..XX..X",
    "X..............X",
    ".X............X.",
    "..XXXXXXXXXXXX..",
    "....XX..........",
    "...XX...........",
    "..X.............",
    "................",
    "................",
    "................",
    "................",
};
const engine::ArtFrame icon_flask = {
    "......XXXX......",
    "......XooX......",
    ".....XXXXXX.....",
    "......X..X......",
    "......X..X......",
    ".....X....X.....",
    "....X......X....",
    "...X........X...",
    "..X..........X..",
    "..XooooooooooX..",
    "..XooXooooooooX.",
    "..XooooooooooX..",
    "...XooooooooX...",
    "....XXXXXXXX....",
    "................",
    "................",
};
const engine::ArtFrame icon_flag = {
    "..X.............",
    "..XXXXXXXXXX....",
    "..XoooooooooX...",
    "..XooooooooooX..",
    "..XoooooooooX...",
    "..XooooooooX....",
    "..XXXXXXXXX.....",
    "..X.............",
    "..X.............",
    "..X.............",
    "..X.............",
    "..X.............",
    ".XXX............",
    "XXXXX...........",
    "................",
    "................",
};
// clang-format on

engine::Sprite command_button(const std::string& name, std::string_view word,
                              const engine::ArtFrame& icon, art::Pixel colour) {
    const art::Pixel dim = art::mix(colour, art::black, 0.35);
    const int text_x = 30 + (74 - art::text_width(word, 2)) / 2, text_y = 14;
    std::vector<Canvas> frames;
    for (bool chosen : {false, true}) {
        Canvas c(button_w, button_h);
        c.rect(2, 0, button_w - 4, button_h, chosen ? colour : dim);
        c.rect(0, 2, button_w, button_h - 4, chosen ? colour : dim);
        c.rect(1, 1, button_w - 2, button_h - 2, chosen ? colour : dim);
        c.rect(2, 2, button_w - 4, button_h - 4,
               chosen ? art::mix(colour, art::black, 0.8) : rgb(14, 14, 20));
        if (chosen) c.frame(3, 3, button_w - 6, button_h - 6, art::mix(colour, art::black, 0.5));
        if (!chosen) {
            const engine::Palette palette = {{'X', dim}, {'o', art::mix(colour, art::black, 0.65)}};
            c.stamp(icon, palette, 8, 13);
        }
        art::draw_text(c, text_x, text_y, word, chosen ? art::mix(colour, art::white, 0.45) : dim,
                       2);
        frames.push_back(c);
    }
    return art::make_sprite({name, button_w / 2.0, button_h / 2.0, 0, engine::NoMask{}}, frames);
}

// ---- status bar labels ------------------------------------------------------

// Bold 7 by 8 letters for the two labels; the origin is at the left edge,
// halfway down, so the labels line up with the bar's middle.
engine::Sprite bar_label(const std::string& name, const engine::ArtFrame& rows) {
    Canvas c(int(rows[0].size()), int(rows.size()));
    c.stamp(rows, {{'#', art::white}}, 0, 0);
    return art::make_sprite({name, 0, rows.size() / 2.0, 0, engine::NoMask{}}, {c});
}

// ---- block letters ----------------------------------------------------------

// Our display capitals for the title and the death screen: two cells thick,
// nine cells tall, only the letters those words need.
struct DisplayGlyph {
    char c;
    std::array<std::string_view, 9> rows;
};
// clang-format off
constexpr DisplayGlyph display_glyphs[] = {
    {'A', {"..####..",
           ".##..##.",
           "##....##",
           "##....##",
           "########",
           "########",
           "##....##",
           "##....##",
           "##....##"}},
    {'E', {"########",
           "########",
           "##......",
           "##......",
           "######..",
           "######..",
           "##......",
           "########",
           "########"}},
    {'F', {"########",
           "########",
           "##......",
           "##......",
           "######..",
           "######..",
           "##......",
           "##......",
           "##......"}},
    {'H', {"##....##",
           "##....##",
           "##....##",
           "########",
           "########",
           "##....##",
           "##....##",
           "##....##",
           "##....##"}},
    {'I', {"######",
           "..##..",
           "..##..",
           "..##..",
           "..##..",
           "..##..",
           "..##..",
           "..##..",
           "######"}},
    {'L', {"##......",
           "##......",
           "##......",
           "##......",
           "##......",
           "##......",
           "##......",
           "########",
           "########"}},
    {'N', {"##....##",
           "###...##",
           "####..##",
           "##.##.##",
           "##..####",
           "##...###",
           "##....##",
           "##....##",
           "##....##"}},
    {'R', {"#######.",
           "##....##",
           "##....##",
           "##....##",
           "#######.",
           "####....",
           "##.##...",
           "##..##..",
           "##...###"}},
    {'V', {"##....##",
           "##....##",
           "##....##",
           "##....##",
           ".##..##.",
           ".##..##.",
           "..####..",
           "..####..",
           "...##..."}},
};
// clang-format on
constexpr int display_height = 9;

const DisplayGlyph& display_glyph(char c) {
    for (const DisplayGlyph& g : display_glyphs)
        if (g.c == c) return g;
    throw std::invalid_argument(std::string("no display letter for '") + c + "'");
}

// The word laid out on a grid of cells (one cell between letters): a face
// that runs from `top` to `bottom` down the letters, lit and shaded bevels on
// the letters' outer edges only, and a drop shadow.
Canvas block_word(std::string_view word, int cell, art::Pixel top, art::Pixel bottom,
                  art::Pixel shadow, int margin) {
    std::vector<std::string> grid(display_height);
    for (char ch : word) {
        const DisplayGlyph& g = display_glyph(ch);
        for (int r = 0; r < display_height; ++r) {
            if (!grid[std::size_t(r)].empty()) grid[std::size_t(r)] += '.';
            grid[std::size_t(r)] += g.rows[std::size_t(r)];
        }
    }
    const int cols = int(grid[0].size());
    const int width = cols * cell + 2 * margin, height = display_height * cell + 2 * margin;
    const int bevel = std::max(1, cell / 6);
    auto ink = [&](int gx, int gy) {
        return gx >= 0 && gy >= 0 && gx < cols && gy < display_height &&
               grid[std::size_t(gy)][std::size_t(gx)] == '#';
    };
    Canvas face(width, height), out(width, height);
    for (int y = margin; y < height - margin; ++y)
        for (int x = margin; x < width - margin; ++x) {
            const int lx = x - margin, ly = y - margin;
            const int gx = lx / cell, gy = ly / cell, px = lx % cell, py = ly % cell;
            if (!ink(gx, gy)) continue;
            art::Pixel p = art::mix(top, bottom, double(ly) / (display_height * cell));
            if ((py < bevel && !ink(gx, gy - 1)) || (px < bevel && !ink(gx - 1, gy)))
                p = art::mix(p, art::white, 0.6);
            else if ((py >= cell - bevel && !ink(gx, gy + 1)) ||
                     (px >= cell - bevel && !ink(gx + 1, gy)))
                p = art::mix(p, art::black, 0.45);
            face.set(x, y, p);
        }
    const int drop = std::max(1, cell / 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (engine::pixel_alpha(face.get(x - drop, y - drop))) out.set(x, y, shadow);
    out.paste(face, 0, 0);
    return out;
}

}  // namespace

engine::Sprite button_fight(const std::string& name) {
    return command_button(name, "FIGHT", icon_sword, rgb(240, 96, 72));
}
engine::Sprite button_act(const std::string& name) {
    return command_button(name, "ACT", icon_talk, rgb(96, 190, 240));
}
engine::Sprite button_item(const std::string& name) {
    return command_button(name, "ITEM", icon_flask, rgb(120, 214, 120));
}
engine::Sprite button_mercy(const std::string& name) {
    return command_button(name, "MERCY", icon_flag, rgb(214, 170, 240));
}

// clang-format off
engine::Sprite hp_label(const std::string& name) {
    return bar_label(name, {
                               "##...##..######.",
                               "##...##..##...##",
                               "##...##..##...##",
                               "#######..######.",
                               "#######..##.....",
                               "##...##..##.....",
                               "##...##..##.....",
                               "##...##..##.....",
                           });
}

engine::Sprite kr_label(const std::string& name) {
    return bar_label(name, {
                               "##...##..######.",
                               "##..##...##...##",
                               "##.##....##...##",
                               "####.....######.",
                               "####.....####...",
                               "##.##....##.##..",
                               "##..##...##..##.",
                               "##...##..##...##",
                           });
}
// clang-format on

engine::Sprite target(const std::string& name) {
    // The attack's gauge across the box: ticks that grow and brighten toward
    // the middle, where a bright diamond marks the best place to strike.
    constexpr int w = 546, h = 116;
    constexpr double cx = w / 2.0, cy = h / 2.0;
    return engine::sprite_from_paint(
        {name, cx, cy, 0, engine::NoMask{}}, w, h, 1, [](int x, int y, int) {
            const bool border = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            if (border) return rgb(110, 130, 140);
            const double xc = x + 0.5 - cx, yc = y + 0.5 - cy;
            const double d = std::abs(xc) / cx;  // 0 in the middle, 1 at the ends
            if (std::abs(xc) + std::abs(yc) * 0.35 < 14) {
                return std::abs(xc) + std::abs(yc) * 0.35 < 9 ? art::white : rgb(250, 230, 120);
            }
            const int from_middle = int(std::floor(std::abs(xc)));
            const double tick_half = 10 + 42 * (1 - d);
            if (from_middle % 8 < 2 && std::abs(yc) < tick_half)
                return art::mix(rgb(250, 230, 120), rgb(40, 90, 100), std::pow(d, 0.7));
            if (std::abs(yc) < 1) return rgb(40, 60, 66);
            return rgb(10, 14, 18);
        });
}

engine::Sprite target_choice(const std::string& name) {
    // The sweeping cursor; once the blow lands it flashes between its frames.
    std::vector<Canvas> frames;
    for (bool flash : {false, true}) {
        Canvas c(10, 120);
        c.rect(0, 0, 10, 120, flash ? rgb(60, 60, 66) : art::white);
        c.rect(4, 4, 2, 112, flash ? art::white : rgb(60, 60, 66));
        frames.push_back(c);
    }
    return art::make_sprite({name, 5, 60, 0.25, engine::InkBounds{}}, frames);
}

engine::Sprite miss(const std::string& name) {
    // The dodge word over the enemy.
    Canvas c(48, 16);
    art::draw_text(c, 1, 1, "MISS", rgb(205, 205, 215), 2);
    c.outline(rgb(40, 40, 48));
    return art::make_sprite({name, 24, 8, 0, engine::NoMask{}}, {c});
}

engine::Sprite logo(const std::string& name) {
    // The title: the game's name in bevelled block letters over a rule with
    // our heart in the middle. Drawn at half size about its centre.
    Canvas word = block_word("HALVIR", 12, art::white, rgb(150, 178, 232), rgb(28, 36, 76), 8);
    Canvas c(word.width(), word.height() + 40);
    c.paste(word, 0, 0);
    const int rule_y = word.height() + 18;
    const int mid = c.width() / 2;
    c.rect(40, rule_y, mid - 70, 2, rgb(120, 140, 200));
    c.rect(mid + 30, rule_y, mid - 70, 2, rgb(120, 140, 200));
    // The heart from the soul's art, doubled and red.
    // clang-format off
    const engine::ArtFrame heart = {
        "..XXXX...XXXX..",
        ".XXXXXX.XXXXXX.",
        "XXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXX",
        ".XXXXXXXXXXXXX.",
        "..XXXXXXXXXXX..",
        "....XXXXXXX....",
        "......XXX......",
        ".......X.......",
    };
    // clang-format on
    Canvas small(15, 10);
    small.stamp(heart, {{'X', rgb(226, 40, 52)}}, 0, 0);
    c.paste(small.scaled(2), mid - 15, rule_y - 9);
    return art::make_sprite({name, c.width() / 2.0, c.height() / 2.0, 0, engine::NoMask{}}, {c});
}

engine::Sprite death_title(const std::string& name) {
    // Above the shattered heart: grey block letters.
    Canvas c = block_word("FALLEN", 6, rgb(235, 235, 240), rgb(120, 120, 130), rgb(40, 40, 48), 4);
    return art::make_sprite({name, c.width() / 2.0, c.height() / 2.0, 0, engine::NoMask{}}, {c});
}

}  // namespace halvir::sprites
