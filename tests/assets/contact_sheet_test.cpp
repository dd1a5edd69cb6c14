// The contact sheet: every frame of every sprite laid out in one PNG,
// contact_sheet.png in the working directory (the build folder under ctest),
// for people to look at. Each sprite gets a line with its number and name,
// its frames on black (small ones enlarged, big ones reduced), and a last
// tile with frame 0 dimmed, its collision box in cyan and its origin in
// magenta. The test only checks that the sheet was written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "assets/catalogue.h"
#include "assets/pixel_canvas.h"
#include "assets/pixel_font.h"
#include "engine/engine.h"
#include "engine/image.h"

namespace {

using engine::Image;
using engine::Pixel;

constexpr int sheet_width = 1500, gap = 8;
constexpr Pixel sheet_back = halvir::art::rgb(52, 52, 60), tile_back = halvir::art::rgb(0, 0, 0);

Pixel over(Pixel src, Pixel dst) {
    const double a = engine::pixel_alpha(src) / 255.0;
    return halvir::art::mix(dst | 0xFF000000u, src | 0xFF000000u, a);
}

// Whole pixels of sheet per sprite pixel (zoom) or sprite pixels per sheet
// pixel (reduce), so a tile is at most about 400 across.
struct Fit {
    int zoom = 1, reduce = 1;
};
Fit fit(const engine::Sprite& s) {
    const int big = std::max(s.width, s.height);
    if (big > 400) return {1, (big + 399) / 400};
    return {std::clamp(96 / big, 1, 4), 1};
}

struct Sheet {
    halvir::art::Canvas canvas{sheet_width, 1};
    int x = gap, y = gap, row_height = 0;

    void grow(int bottom) {
        if (bottom <= canvas.height()) return;
        halvir::art::Canvas bigger(sheet_width, bottom + 256);
        bigger.fill(sheet_back);
        bigger.paste(canvas, 0, 0);
        canvas = bigger;
    }
    void new_line() {
        x = gap;
        y += row_height + gap;
        row_height = 0;
    }
    // A tile of w by h at the cursor, wrapping when the line is full.
    std::pair<int, int> place(int w, int h) {
        if (x + w > sheet_width - gap && x > gap) new_line();
        const std::pair<int, int> at{x, y};
        x += w + gap;
        row_height = std::max(row_height, h);
        grow(y + row_height + gap);
        return at;
    }
};

void draw_tile(Sheet& sheet, const engine::Sprite& s, const Image& frame, bool annotate) {
    const Fit f = fit(s);
    const int w = (s.width + f.reduce - 1) / f.reduce * f.zoom;
    const int h = (s.height + f.reduce - 1) / f.reduce * f.zoom;
    const auto [tx, ty] = sheet.place(w, h);
    auto& c = sheet.canvas;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = x / f.zoom * f.reduce, sy = y / f.zoom * f.reduce;
            Pixel p = frame.contains(sx, sy) ? frame.at(sx, sy) : 0;
            if (annotate) p = halvir::art::with_alpha(p, engine::pixel_alpha(p) / 3);
            c.set(tx + x, ty + y, over(p, tile_back));
        }
    if (!annotate) return;
    const double k = double(f.zoom) / f.reduce;
    if (s.mask) {
        const int l = int(std::floor(s.mask->left * k)), t = int(std::floor(s.mask->top * k));
        const int r = int(std::ceil(s.mask->right * k)), b = int(std::ceil(s.mask->bottom * k));
        c.frame(tx + l, ty + t, std::max(r - l, 1), std::max(b - t, 1),
                halvir::art::rgb(0, 230, 230));
    }
    const int ox = tx + int(std::lround(s.xorigin * k)), oy = ty + int(std::lround(s.yorigin * k));
    for (int d = -3; d <= 3; ++d) {
        c.set(ox + d, oy, halvir::art::rgb(255, 0, 255));
        c.set(ox, oy + d, halvir::art::rgb(255, 0, 255));
    }
}

TEST(ContactSheet, EverySpriteFrameGoesIntoOnePicture) {
    engine::Engine engine;
    halvir::add_sprites(engine);
    Sheet sheet;
    sheet.grow(64);
    for (int i = 0; i < engine.sprites.size(); ++i) {
        const engine::Sprite* s = engine.sprites.get(i);
        if (!s) continue;
        const std::string title = std::to_string(i) + " " + s->name + "  " +
                                  std::to_string(s->width) + "x" + std::to_string(s->height) +
                                  "  " + std::to_string(s->frames.size()) + " frames";
        const auto [lx, ly] =
            sheet.place(halvir::art::text_width(title), halvir::art::glyph_height);
        std::string upper = title;  // the lettering has capitals only
        for (char& ch : upper)
            if (ch == '_') ch = '-';
        halvir::art::draw_text(sheet.canvas, lx, ly, upper, halvir::art::rgb(220, 220, 230));
        sheet.new_line();
        for (const Image& frame : s->frames) draw_tile(sheet, *s, frame, false);
        if (!s->frames.empty()) draw_tile(sheet, *s, s->frames[0], true);
        sheet.new_line();
    }
    std::string error;
    ASSERT_TRUE(engine::write_png("contact_sheet.png", sheet.canvas.image(), &error)) << error;
    EXPECT_TRUE(std::filesystem::exists("contact_sheet.png"));
}

}  // namespace
