// The software renderer on a battle-like frame, pass by pass and whole: the
// clear; 300 turned, tinted, faded sprites of 16 to 64 pixels; 40 glyphs
// (through the text code when the font is installed, else 8x16 stand-ins
// through draw_image, the path glyphs take; the label says which); the
// battle box's masked composite with a full-frame mask; a frame copy; the
// RGB split of the frame copy.
// Goal: the whole frame in at most 1.0 ms (median, one core, Release).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render.h"
#include "engine/text.h"

namespace {

using engine::Color;
using engine::Corners;
using engine::Image;
using engine::Pixel;
using engine::Quad;
using engine::Renderer;
using engine::Vec2;

// A sprite picture: an opaque disc with a darker rim, clear outside, the
// shape most bullets have.
Image disc(int size, Color c) {
    Image im(size, size);
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - r, dy = y + 0.5 - r, d2 = dx * dx + dy * dy;
            if (d2 < r * r)
                im.at(x, y) =
                    engine::make_pixel(d2 < (r - 2) * (r - 2) ? c : (c >> 1) & 0x7F7F7F, 255);
        }
    return im;
}

// A 1-bit glyph-like picture: strokes of opaque white.
Image glyph_stand_in(int k) {
    Image im(8, 16);
    for (int y = 2; y < 14; ++y)
        for (int x = 1; x < 7; ++x)
            if (x == 1 || y == 2 + k % 5 || (x + y + k) % 7 == 0) im.at(x, y) = 0xFFFFFFFFu;
    return im;
}

struct Placed {
    int sprite;
    double x, y, angle, alpha;
    Color tint;
};

class Battle {
  public:
    Battle() {
        const int sizes[] = {16, 24, 32, 40, 48, 56, 64};
        const Color colors[] = {0xFFFFFF, 0x40C0FF, 0xFF8040, 0x80FF80,
                                0xFFFF40, 0xC080FF, 0x4040FF};
        for (int i = 0; i < 7; ++i)
            sprites_.add({.name = "disc" + std::to_string(sizes[i]),
                          .width = sizes[i],
                          .height = sizes[i],
                          .xorigin = sizes[i] / 2.0,
                          .yorigin = sizes[i] / 2.0,
                          .frame_count = 1,
                          .frames = {disc(sizes[i], colors[i])}});
        std::uint32_t seed = 12345;
        auto next = [&](int range) {
            seed = seed * 1664525u + 1013904223u;
            return int(seed >> 8) % range;
        };
        for (int i = 0; i < 300; ++i)
            placed_.push_back({next(7), double(next(640)), double(next(480)), double(next(360)),
                               0.5 + next(50) / 100.0,
                               engine::make_color(128 + next(128), 128 + next(128), 255)});
        for (int k = 0; k < 40; ++k) stand_ins_.push_back(glyph_stand_in(k));
        fonts_.add({.name = "bench",
                    .file = "/usr/share/fonts/opentype/unifont/unifont.otf",
                    .package = "fonts-unifont",
                    .pixel_size = 16});
        real_glyphs_ = text_.check(0).empty();
        mask_ = r_.surface_create(640, 480);
        copy_ = r_.surface_create(640, 480);
        r_.begin_frame();
        glyphs();  // fill the glyph cache before any timing
    }

    bool real_glyphs() const { return real_glyphs_; }

    void clear() { r_.begin_frame(); }

    void sprites() {
        for (const Placed& p : placed_)
            r_.draw_sprite(p.sprite, 0, p.x, p.y, 1, 1, p.angle, p.tint, p.alpha);
    }

    void glyphs() {
        if (real_glyphs_) {
            engine::TextStyle style;
            style.colors = Corners::all(0xFFFFFF);
            text_.draw(r_, 0, 20, 440, "HALVIRbattleBOXsoulHEARTwaveBONEmenuFIGH", style);
            return;
        }
        for (int k = 0; k < 40; ++k) {
            const double x = 20 + k * 9, y = 440;
            r_.draw_image(stand_ins_[std::size_t(k)], 0, 0, 8, 16,
                          Quad{{Vec2{x, y}, Vec2{x + 8, y}, Vec2{x + 8, y + 16}, Vec2{x, y + 16}}},
                          Corners::all(0xFFFFFF), 1);
        }
    }

    // The battle box's composite: what was drawn on the mask shows only
    // inside the turned box.
    void masked_composite() {
        r_.set_target(mask_);
        for (int i = 0; i < 20; ++i) {
            const Placed& p = placed_[std::size_t(i)];
            r_.draw_sprite(p.sprite, 0, 170 + p.x / 2, 120 + p.y / 2, 1, 1, p.angle, p.tint, 1);
        }
        r_.reset_target();
        r_.set_blend_enabled(false);
        r_.set_color_write(false, false, false, true);
        r_.draw_rectangle(0, 0, 640, 480, Corners::all(0), 0);
        r_.draw_rectangle_rotated(320, 240, 300, 160, 10, Corners::all(0xFFFFFF), 1);
        r_.set_blend_enabled(true);
        r_.set_color_write(true, true, true, true);
        r_.set_blend_factors(engine::BlendFactor::dest_alpha, engine::BlendFactor::inv_dest_alpha);
        r_.set_alpha_test(true);
        r_.draw_surface(mask_, 0, 0);
        r_.set_alpha_test(false);
        r_.set_blend(engine::BlendMode::normal);
        r_.set_target(mask_);
        r_.clear(0, 0);
        r_.reset_target();
    }

    void copy() { r_.copy_frame(copy_); }

    void rgb_split() {
        r_.clear(0, 0);
        r_.set_shader(engine::rgb_split({2, 0}, {0, 0}, {-2, 1}));
        r_.draw_surface(copy_, 0, 0);
        r_.reset_shader();
    }

    void whole_frame() {
        clear();
        sprites();
        glyphs();
        masked_composite();
        copy();
        rgb_split();
    }

    const Image& frame() const { return r_.frame(); }

  private:
    engine::Sprites sprites_;
    engine::Fonts fonts_;
    Renderer r_{sprites_};
    engine::Text text_{fonts_};
    bool real_glyphs_ = false;
    std::vector<Placed> placed_;
    std::vector<Image> stand_ins_;
    int mask_ = -1, copy_ = -1;
};

template <void (Battle::*Pass)()>
void run(benchmark::State& state) {
    Battle battle;
    battle.whole_frame();  // every pass starts from a drawn frame
    for (auto _ : state) {
        (battle.*Pass)();
        benchmark::DoNotOptimize(battle.frame().pixels.data());
        benchmark::ClobberMemory();
    }
    if (Pass == &Battle::glyphs || Pass == &Battle::whole_frame)
        state.SetLabel(battle.real_glyphs() ? "glyphs: unifont through Text"
                                            : "glyphs: 8x16 draw_image stand-ins");
}

void BM_Clear(benchmark::State& s) {
    run<&Battle::clear>(s);
}
void BM_Sprites300(benchmark::State& s) {
    run<&Battle::sprites>(s);
}
void BM_Glyphs40(benchmark::State& s) {
    run<&Battle::glyphs>(s);
}
void BM_MaskedComposite(benchmark::State& s) {
    run<&Battle::masked_composite>(s);
}
void BM_FrameCopy(benchmark::State& s) {
    run<&Battle::copy>(s);
}
void BM_RgbSplit(benchmark::State& s) {
    run<&Battle::rgb_split>(s);
}
void BM_WholeFrame(benchmark::State& s) {
    run<&Battle::whole_frame>(s);
}

// Medians of five runs: the goal is a median.
void timing(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_Clear)->Apply(timing);
BENCHMARK(BM_Sprites300)->Apply(timing);
BENCHMARK(BM_Glyphs40)->Apply(timing);
BENCHMARK(BM_MaskedComposite)->Apply(timing);
BENCHMARK(BM_FrameCopy)->Apply(timing);
BENCHMARK(BM_RgbSplit)->Apply(timing);
BENCHMARK(BM_WholeFrame)->Apply(timing);

}  // namespace
