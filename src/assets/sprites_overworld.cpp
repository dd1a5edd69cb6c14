// The map room: the hooded walker (ten frames: down, left, right and up,
// standing and walking), the body's invisible footprint, the stone block,
// the battle zone, the chest, the text box frame shown with a chest's text,
// and the plain square that the fade stretches over the view. Small art is
// drawn at half size and doubled. Depends on the paint box.
#include <vector>

#include "assets/pixel_canvas.h"
#include "assets/sprite_table.h"

namespace halvir::sprites {
namespace {

using art::Canvas;
using art::rgb;

const engine::Palette walker_palette = {
    {'H', rgb(70, 150, 140)}, {'h', rgb(44, 104, 100)},  {'S', rgb(238, 214, 190)},
    {'K', rgb(30, 24, 30)},   {'m', rgb(180, 110, 100)}, {'C', rgb(168, 100, 66)},
    {'c', rgb(122, 70, 46)},  {'G', rgb(220, 190, 90)},  {'L', rgb(64, 56, 76)},
    {'B', rgb(96, 64, 44)},
};

// The walker in three bands: head (rows 0-9), body (10-18), legs (19-23).
// clang-format off
const engine::ArtFrame head_down = {
    "................",
    "......HHHH......",
    "....HHHHHHHH....",
    "...HHHHHHHHHH...",
    "...HHhhhhhhHH...",
    "..HHhSSSSSShHH..",
    "..HHhSKSSKShHH..",
    "..HHhSSSSSShHH..",
    "...HHhSmmShHH...",
    "....HHHHHHHH....",
};
const engine::ArtFrame head_up = {
    "................",
    "......HHHH......",
    "....HHHHHHHH....",
    "...HHHHHHHHHH...",
    "...HHHHHHHHHH...",
    "..HHHHHHHHHHHH..",
    "..HHHhHHHHhHHH..",
    "..HHHHhHHhHHHH..",
    "...HHHHhhHHHH...",
    "....HHHHHHHH....",
};
const engine::ArtFrame head_left = {
    "................",
    "......HHHH......",
    "....HHHHHHHH....",
    "...HHHHHHHHHH...",
    "...hhhhhHHHHH...",
    "..SSSSShHHHHHH..",
    "..SKSSShHHHHHH..",
    "..SSSSShHHHHHH..",
    "...SmSShHHHHH...",
    "....HHHHHHHH....",
};
const engine::ArtFrame body_front = {
    "...CCCCCCCCCC...",
    "..CCCCCGGCCCCC..",
    "..CcCCCCCCCCcC..",
    ".CCcCCCCCCCCcCC.",
    ".SCcCCCCCCCCcCS.",
    ".SCcCCCCCCCCcCS.",
    "..CcCCCCCCCCcC..",
    "..CCCCCCCCCCCC..",
    "...cccccccccc...",
};
const engine::ArtFrame body_back = {
    "...CCCCCCCCCC...",
    "..CCCCCCCCCCCC..",
    "..CcCCCCCCCCcC..",
    ".CCcCCCCCCCCcCC.",
    ".SCcCCCCCCCCcCS.",
    ".SCcCCCCCCCCcCS.",
    "..CcCCCCCCCCcC..",
    "..CCCCCCCCCCCC..",
    "...cccccccccc...",
};
const engine::ArtFrame body_side = {
    "....CCCCCCCC....",
    "...CCCCCCCCCC...",
    "...CCCCCCCCcC...",
    "..CCCCCCCCCcCC..",
    "..CCCSCCCCCcCC..",
    "..CCCSCCCCCcCC..",
    "...CCCCCCCCcC...",
    "...CCCCCCCCCC...",
    "....cccccccc....",
};
const engine::ArtFrame legs_stand = {
    "....LL....LL....",
    "....LL....LL....",
    "....LL....LL....",
    "...BBB....BBB...",
    "...BBB....BBB...",
};
const engine::ArtFrame legs_step = {
    "....LL....LL....",
    "....LL....LL....",
    "...BBB....LL....",
    "...BBB....BBB...",
    "..........BBB...",
};
const engine::ArtFrame legs_side_stand = {
    "......LLLL......",
    "......LLLL......",
    "......LLLL......",
    ".....BBBBB......",
    ".....BBBBB......",
};
const engine::ArtFrame legs_side_walk = {
    ".....LL..LL.....",
    "....LL....LL....",
    "...LL......LL...",
    "..BBB......BBB..",
    "..BB........BB..",
};
// clang-format on

Canvas walker(const engine::ArtFrame& head, const engine::ArtFrame& body,
              const engine::ArtFrame& legs, bool legs_mirrored = false) {
    Canvas c(16, 24);
    c.stamp(legs, walker_palette, 0, 19, legs_mirrored);
    c.stamp(body, walker_palette, 0, 10);
    c.stamp(head, walker_palette, 0, 0);
    c.outline(rgb(20, 20, 28));
    return c;
}

}  // namespace

engine::Sprite ow_player(const std::string& name) {
    // Frames: 0-2 down, 3-4 left, 5-6 right, 7-9 up (standing first). The
    // origin is at the feet, where the body's position is.
    const Canvas left_stand = walker(head_left, body_side, legs_side_stand);
    const Canvas left_walk = walker(head_left, body_side, legs_side_walk);
    const std::vector<Canvas> frames = {
        walker(head_down, body_front, legs_stand),
        walker(head_down, body_front, legs_step),
        walker(head_down, body_front, legs_step, true),
        left_stand,
        left_walk,
        left_stand.mirrored(),
        left_walk.mirrored(),
        walker(head_up, body_back, legs_stand),
        walker(head_up, body_back, legs_step),
        walker(head_up, body_back, legs_step, true),
    };
    std::vector<Canvas> doubled;
    for (const Canvas& f : frames) doubled.push_back(f.scaled(2));
    return art::make_sprite({name, 16, 48, 0, engine::NoMask{}}, doubled);
}

engine::Sprite ow_player_mask(const std::string& name) {
    // The body that walks and collides: the walker's footprint, its origin at
    // the middle of its bottom edge like the walker's.
    Canvas c(20, 12);
    c.frame(0, 0, 20, 12, rgb(255, 255, 255, 120));
    return art::make_sprite({name, 10, 12, 0, engine::CollisionRect{0, 0, 20, 12}}, {c});
}

engine::Sprite ow_wall(const std::string& name) {
    // A 50 by 50 block of stone from its top-left corner; shown half
    // transparent, scaled to cover what it blocks.
    // Light enough to read at half opacity on the black floor.
    Canvas c(50, 50);
    c.fill(rgb(124, 122, 150));
    for (int y = 0; y < 50; y += 10) c.rect(0, y, 50, 1, rgb(84, 82, 104));
    for (int y = 0; y < 50; y += 10)
        for (int x = (y / 10) % 2 * 12; x < 50; x += 25) c.rect(x, y, 1, 10, rgb(84, 82, 104));
    c.frame(0, 0, 50, 50, rgb(176, 174, 200));
    return art::make_sprite({name, 0, 0, 0, engine::CollisionRect{0, 0, 50, 50}}, {c});
}

engine::Sprite ow_area(const std::string& name) {
    // The battle zone, 64 by 64, from its bottom-left corner: the zone test
    // measures it upward from its position.
    Canvas c(64, 64);
    c.fill(rgb(255, 60, 60, 70));
    for (int i = 0; i < 64; ++i)
        if (i / 4 % 2 == 0) {
            c.set(i, 0, rgb(255, 110, 110));
            c.set(i, 63, rgb(255, 110, 110));
            c.set(0, i, rgb(255, 110, 110));
            c.set(63, i, rgb(255, 110, 110));
        }
    return art::make_sprite({name, 0, 64, 0, engine::CollisionRect{0, 0, 64, 64}}, {c});
}

engine::Sprite ow_chest(const std::string& name) {
    // A banded wooden chest from its top-left corner, 32 by 28.
    // clang-format off
    const engine::ArtFrame rows = {
        "................",
        "...XXXXXXXXXX...",
        "..XwwwwwwwwwwX..",
        ".XwwwwwwwwwwwwX.",
        ".XddddddddddddX.",
        ".XYYYYYYYYYYYYX.",
        ".XwwwwwYYwwwwwX.",
        ".XwwwwYXXYwwwwX.",
        ".XwwwwwYYwwwwwX.",
        ".XwwwwwwwwwwwwX.",
        ".XddddddddddddX.",
        ".XwwwwwwwwwwwwX.",
        ".XXXXXXXXXXXXXX.",
        "................",
    };
    // clang-format on
    Canvas c(16, 14);
    c.stamp(rows,
            {{'X', rgb(44, 26, 16)},
             {'w', rgb(150, 96, 52)},
             {'d', rgb(112, 70, 38)},
             {'Y', rgb(230, 196, 90)}},
            0, 0);
    return art::make_sprite({name, 0, 0, 0, engine::InkBounds{}}, {c.scaled(2)});
}

engine::Sprite ow_text_frame(const std::string& name) {
    // The frame behind a chest's text: a dark box about its centre with a tab
    // on its lower edge pointing at the map; the lower box is the same turned
    // half round, so its tab points up.
    constexpr int w = 580, box_h = 140;
    Canvas c(w, box_h + 10);
    c.rect(0, 0, w, box_h, rgb(0, 0, 0, 230));
    c.frame(0, 0, w, box_h, art::white, 3);
    c.frame(5, 5, w - 10, box_h - 10, rgb(90, 90, 110));
    c.polygon({{w / 2.0 - 10, box_h - 3}, {w / 2.0 + 10, box_h - 3}, {w / 2.0, box_h + 9}},
              art::white);
    return art::make_sprite({name, w / 2.0, box_h / 2.0, 0, engine::NoMask{}}, {c});
}

engine::Sprite cover(const std::string& name) {
    // A white square about its centre. Drawn 480 below the view's corner at
    // 15 by 10 times its size it reaches 1500 to each side and 1000 up and
    // down: it covers the whole view wherever the view has scrolled.
    Canvas c(200, 200);
    c.fill(art::white);
    return art::make_sprite({name, 100, 100, 0, engine::NoMask{}}, {c});
}

}  // namespace halvir::sprites
