// The touch controls and their layout editor: the direction pad picture,
// the 27 by 29 buttons (released and pressed), the stick's base and knob in
// two looks, the settings and keyboard buttons, the editor's dimmer, row
// arrows and labels (frame 0 in English, frame 1 in Chinese). All white, for
// the layout's tint, each with its origin at its top-left corner.
// Depends on the paint box and the sprite lettering.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "assets/pixel_canvas.h"
#include "assets/pixel_font.h"
#include "assets/sprite_table.h"

namespace halvir::sprites {
namespace {

using art::Canvas;
using art::rgb;

const art::Pixel glass = rgb(255, 255, 255, 70), solid = rgb(255, 255, 255, 230),
                 mark_on_solid = rgb(40, 40, 50);

// A rounded rectangle: rect with its corners cut by `r` pixels.
void rounded(Canvas& c, int x, int y, int w, int h, int r, art::Pixel p) {
    c.rect(x + r, y, w - 2 * r, h, p);
    c.rect(x, y + r, w, h - 2 * r, p);
    for (int k = 1; k < r; ++k) {
        c.rect(x + r - k, y + k, w - 2 * (r - k), h - 2 * k, p);
    }
}

// The button plate: frame 0 an outlined glass plate with a white mark,
// frame 1 a solid plate with a dark mark. `mark` draws the mark.
template <class Mark>
engine::Sprite touch_button(const std::string& name, Mark mark) {
    constexpr int w = 27, h = 29;
    std::vector<Canvas> frames;
    for (bool pressed : {false, true}) {
        Canvas c(w, h);
        rounded(c, 0, 0, w, h, 4, art::white);
        rounded(c, 2, 2, w - 4, h - 4, 3, pressed ? solid : glass);
        mark(c, pressed ? mark_on_solid : art::white);
        frames.push_back(c);
    }
    return art::make_sprite({name, 0, 0, 0, engine::NoMask{}}, frames);
}

engine::Sprite letter_button(const std::string& name, char letter) {
    return touch_button(name, [letter](Canvas& c, art::Pixel p) {
        art::draw_text(c, 9, 8, std::string_view(&letter, 1), p, 2);
    });
}

// An arrow button: a triangle pointing along (dx, dy).
engine::Sprite arrow_button(const std::string& name, int dx, int dy) {
    return touch_button(name, [dx, dy](Canvas& c, art::Pixel p) {
        const double cx = 13.5, cy = 14.5, r = 7;
        const art::Point tip{cx + dx * r, cy + dy * r};
        const art::Point a{cx - dx * r * 0.6 - dy * r, cy - dy * r * 0.6 + dx * r};
        const art::Point b{cx - dx * r * 0.6 + dy * r, cy - dy * r * 0.6 - dx * r};
        c.polygon({tip, a, b}, p);
    });
}

// A label of the editor: both texts left-aligned (or centred), 12 pixels tall.
engine::Sprite label(const std::string& name, std::string_view english, std::string_view chinese,
                     int width = 0, bool centred = false) {
    width = std::max({width, art::text_width(english) + 1, art::cjk_width(chinese) + 1});
    Canvas en(width, 12), cn(width, 12);
    art::draw_text(en, centred ? (width - art::text_width(english)) / 2 : 0, 2, english,
                   art::white);
    art::draw_cjk(cn, centred ? (width - art::cjk_width(chinese)) / 2 : 0, 0, chinese, art::white);
    return art::make_sprite({name, 0, 0, 0, engine::NoMask{}}, {en, cn});
}

}  // namespace

engine::Sprite touch_pad(const std::string& name) {
    // The fixed-zone direction pad, 64 by 64, drawn doubled with its centre at
    // the pad's centre: a cross with an arrow in each arm.
    Canvas c(64, 64);
    rounded(c, 20, 2, 24, 60, 5, art::white);
    rounded(c, 2, 20, 60, 24, 5, art::white);
    rounded(c, 22, 4, 20, 56, 4, rgb(200, 200, 210));
    rounded(c, 4, 22, 56, 20, 4, rgb(200, 200, 210));
    c.disc(32, 32, 7, rgb(170, 170, 180));
    const art::Pixel arrow = rgb(70, 70, 84);
    c.polygon({{32, 7}, {39, 15}, {25, 15}}, arrow);
    c.polygon({{32, 57}, {25, 49}, {39, 49}}, arrow);
    c.polygon({{7, 32}, {15, 25}, {15, 39}}, arrow);
    c.polygon({{57, 32}, {49, 39}, {49, 25}}, arrow);
    return art::make_sprite({name, 0, 0, 0, engine::NoMask{}}, {c});
}

engine::Sprite touch_z(const std::string& name) {
    return letter_button(name, 'Z');
}
engine::Sprite touch_x(const std::string& name) {
    return letter_button(name, 'X');
}
engine::Sprite touch_c(const std::string& name) {
    return letter_button(name, 'C');
}
engine::Sprite touch_h(const std::string& name) {
    return letter_button(name, 'H');
}

engine::Sprite touch_restart(const std::string& name) {
    // A circling arrow: start again.
    return touch_button(name, [](Canvas& c, art::Pixel p) {
        Canvas ring(27, 29);
        ring.ring(13.5, 15, 4.5, 7, p);
        for (int y = 0; y < 15; ++y)  // open the ring at the upper right
            for (int x = 14; x < 27; ++x) ring.set(x, y, art::none);
        ring.polygon({{13.5, 4.5}, {19.5, 8}, {13.5, 11.5}}, p);
        c.paste(ring, 0, 0);
    });
}

engine::Sprite touch_left(const std::string& name) {
    return arrow_button(name, -1, 0);
}
engine::Sprite touch_up(const std::string& name) {
    return arrow_button(name, 0, -1);
}
engine::Sprite touch_right(const std::string& name) {
    return arrow_button(name, 1, 0);
}
engine::Sprite touch_down(const std::string& name) {
    return arrow_button(name, 0, 1);
}

engine::Sprite touch_stick_base(const std::string& name) {
    // 59 by 59: frame 0 a round base, frame 1 a square one.
    Canvas round(59, 59), square(59, 59);
    round.disc(29.5, 29.5, 29.5, art::white);
    round.disc(29.5, 29.5, 27, glass);
    round.ring(29.5, 29.5, 12, 13, rgb(255, 255, 255, 140));
    rounded(square, 0, 0, 59, 59, 8, art::white);
    rounded(square, 2, 2, 55, 55, 7, glass);
    square.frame(17, 17, 25, 25, rgb(255, 255, 255, 140));
    return art::make_sprite({name, 0, 0, 0, engine::NoMask{}}, {round, square});
}

engine::Sprite touch_stick_knob(const std::string& name) {
    // 41 by 41: frame 0 a round knob, frame 1 a square one, to match the base.
    Canvas round(41, 41), square(41, 41);
    round.disc(20.5, 20.5, 20.5, art::white);
    round.disc(20.5, 20.5, 18.5, rgb(220, 220, 230, 220));
    round.disc(17, 17, 5, rgb(255, 255, 255, 240));
    rounded(square, 0, 0, 41, 41, 7, art::white);
    rounded(square, 2, 2, 37, 37, 6, rgb(220, 220, 230, 220));
    square.rect(10, 10, 8, 8, rgb(255, 255, 255, 240));
    return art::make_sprite({name, 0, 0, 0, engine::NoMask{}}, {round, square});
}

engine::Sprite touch_settings(const std::string& name) {
    // 19 by 25 (drawn doubled): a cog; frame 1 while pressed.
    std::vector<Canvas> frames;
    for (bool pressed : {false, true}) {
        Canvas c(19, 25);
        rounded(c, 0, 0, 19, 25, 3, pressed ? solid : glass);
        const art::Pixel p = pressed ? mark_on_solid : art::white;
        for (int k = 0; k < 8; ++k) {
            const double a = k * std::acos(-1.0) / 4;
            c.disc(9.5 + 6 * std::cos(a), 12.5 + 6 * std::sin(a), 1.6, p);
        }
        c.ring(9.5, 12.5, 2, 5.5, p);
        frames.push_back(c);
    }
    return art::make_sprite({name, 0, 0, 0, engine::NoMask{}}, frames);
}

engine::Sprite touch_keyboard(const std::string& name) {
    // 19 by 25 (drawn doubled): keys in rows and a space bar.
    std::vector<Canvas> frames;
    for (bool pressed : {false, true}) {
        Canvas c(19, 25);
        rounded(c, 0, 0, 19, 25, 3, pressed ? solid : glass);
        const art::Pixel p = pressed ? mark_on_solid : art::white;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) c.rect(3 + col * 4, 6 + row * 4, 2, 2, p);
        c.rect(5, 18, 9, 2, p);
        frames.push_back(c);
    }
    return art::make_sprite({name, 0, 0, 0, engine::NoMask{}}, frames);
}

engine::Sprite touch_dimmer(const std::string& name) {
    // Black over the whole screen, margins of a wide one included: 1280 wide
    // from 320 left of its origin.
    return engine::sprite_from_paint({name, 320, 0, 0, engine::NoMask{}}, 1280, 480, 1,
                                     [](int, int, int) { return art::black; });
}

engine::Sprite touch_row_arrows(const std::string& name) {
    // A value row's minus and plus arrows, 62 by 9 (drawn doubled from 10
    // left of the origin), over the row's minus and plus boxes.
    Canvas c(62, 9);
    c.polygon({{1, 4.5}, {14, 0}, {14, 9}}, art::white);
    c.polygon({{61, 4.5}, {48, 0}, {48, 9}}, art::white);
    return art::make_sprite({name, 10, 0, 0, engine::NoMask{}}, {c});
}

engine::Sprite label_button_scale(const std::string& name) {
    return label(name, "BUTTON SIZE", "按钮大小");
}
engine::Sprite label_analog_scale(const std::string& name) {
    return label(name, "STICK SIZE", "摇杆大小");
}
engine::Sprite label_analog_type(const std::string& name) {
    return label(name, "STICK STYLE", "摇杆样式");
}
engine::Sprite label_opacity(const std::string& name) {
    return label(name, "OPACITY", "透明度");
}

engine::Sprite label_config(const std::string& name) {
    // The editor's title, 100 wide (200 drawn) so it centres at x 320.
    return label(name, "CONTROLS", "按钮设置", 100, true);
}

engine::Sprite label_reset(const std::string& name) {
    // The reset box's label, filling the box (79 by 12, 158 by 24 drawn).
    std::vector<Canvas> frames;
    for (bool chinese : {false, true}) {
        Canvas c(79, 12);
        c.fill(glass);
        if (chinese)
            art::draw_cjk(c, (79 - art::cjk_width("重置")) / 2, 0, "重置", art::white);
        else
            art::draw_text(c, (79 - art::text_width("RESET")) / 2, 3, "RESET", art::white);
        frames.push_back(c);
    }
    return art::make_sprite({name, 0, 0, 0, engine::NoMask{}}, frames);
}

}  // namespace halvir::sprites
