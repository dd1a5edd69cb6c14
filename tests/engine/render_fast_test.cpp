// The renderer's shortcuts change no pixel: randomised scenes drawn by two
// renderers, one with its fast paths and one through the general loops only,
// give identical frames, overlays and surfaces. The scenes mix every blend
// mode and factor, the write mask and the alpha test; sprites turned by any
// angle and by quarter turns, at whole and fractional positions, scaled by
// whole, fractional, negative, zero and non-finite factors; tints and alphas
// including 0 and 1; pictures with clear, opaque and half-clear texels, of
// one texel value and not; draws off the target and across its edges; free
// corners and corner colours; the arena's masked composite through a
// surface, surfaces drawn onto themselves, shaders and a turned camera.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/render.h"
#include "engine/render_blend.h"
#include "engine/render_simd.h"
#include "support/golden.h"

namespace {

using engine::BlendFactor;
using engine::BlendMode;
using engine::Color;
using engine::Corners;
using engine::Image;
using engine::Pixel;
using engine::Quad;
using engine::Renderer;
using engine::Vec2;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The pictures bullets, boxes and glyphs have.
engine::Sprites test_sprites() {
    std::mt19937 random(7);
    auto picture = [&](int w, int h, auto texel) {
        Image im(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) im.at(x, y) = texel(x, y);
        return im;
    };
    const Image disc = picture(32, 32, [](int x, int y) -> Pixel {
        const double dx = x + 0.5 - 16, dy = y + 0.5 - 16, d2 = dx * dx + dy * dy;
        return d2 < 14 * 14 ? 0xFF40C0FFu : d2 < 16 * 16 ? 0xFF204060u : 0;
    });
    const Image noise = picture(13, 7, [&](int, int) -> Pixel {
        const Pixel alphas[] = {0, 255, 1, 128, 254};
        return (random() & 0xFFFFFF) | alphas[random() % 5] << 24;
    });
    const Image solid = picture(2, 2, [](int, int) { return 0xFFFFFFFFu; });
    const Image faint = picture(1, 1, [](int, int) { return 0x80FF8000u; });
    const Image opaque = picture(20, 20, [&](int, int) { return Pixel(random()) | 0xFF000000u; });
    engine::Sprites sprites;
    int n = 0;
    for (const Image& im : {disc, noise, solid, faint, opaque})
        sprites.add({.name = "picture" + std::to_string(n++),
                     .width = im.width,
                     .height = im.height,
                     .xorigin = im.width / 2.0,
                     .yorigin = im.height / 3.0,
                     .frame_count = 1,
                     .frames = {im}});
    return sprites;
}

// One scene of random draws, given to both renderers alike.
class Scene {
  public:
    explicit Scene(unsigned seed) : random_(seed) {}

    void draw(Renderer& r, int surface) {
        r.camera_free_all();
        r.set_view_camera(-1);
        r.begin_frame();
        if (chance(0.2)) {
            r.set_view_camera(
                r.camera_create({pick({0.0, 12.5, -40.0}), pick({0.0, 7.0}),
                                 pick({640.0, 480.0, 320.0}), 480, pick({0.0, 90.0, 33.0})}));
            r.begin_frame();
        }
        if (chance(0.4)) {
            // A backdrop over the whole frame (or a pixel short of it), as
            // the battle room's first draw is.
            set_state(r);
            r.draw_rectangle(pick({0.0, -10.0, 1.0}), pick({0.0, -3.0}), pick({639.0, 700.0, 638.0}),
                             pick({479.0, 478.0}), Corners::all(color()), pick({1.0, 0.5}));
        }
        for (int i = 0; i < 40; ++i) {
            // Later draws then meet a frame whose alpha is 0 but in a box.
            if (chance(0.05)) cut_frame_alpha(r);
            set_state(r);
            if (chance(0.15)) r.set_target(surface);
            draw_one(r, surface);
            if (r.target() != Renderer::frame_surface) r.reset_target();
        }
        mask_composite(r, surface);
        r.begin_gui();
        for (int i = 0; i < 5; ++i) {
            set_state(r);
            draw_one(r, surface);
        }
    }

  private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    double real(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random_);
    }
    int whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    double pick(std::initializer_list<double> values) {
        return values.begin()[whole(0, int(values.size()) - 1)];
    }
    Color color() { return Color(random_() & 0xFFFFFF); }
    double alpha() { return chance(0.5) ? pick({0.0, 1.0, 0.5, 1.0 / 255}) : real(0, 1); }
    // Whole pixels half the time: the blit and the quarter turns.
    double place(double lo, double hi) {
        return chance(0.5) ? std::floor(real(lo, hi)) : real(lo, hi);
    }
    double scale() {
        return chance(0.6) ? pick({1.0, -1.0, 2.0, 0.5, 3.0, -2.0, 0.0, nan, inf, 1e-3, 40.0})
                           : real(-4, 4);
    }
    double angle() {
        return chance(0.6) ? pick({0.0, 90.0, 180.0, 270.0, -90.0, 45.0}) : real(-720, 720);
    }

    void set_state(Renderer& r) {
        const int kind = whole(0, 9);
        if (kind < 4) r.set_blend(BlendMode::normal);
        if (kind >= 4 && kind < 6) r.set_blend(BlendMode::additive);
        if (kind == 6) r.set_blend_factors(BlendFactor(whole(0, 5)), BlendFactor(whole(0, 5)));
        if (kind == 7) r.set_blend_factors(BlendFactor::dest_alpha, BlendFactor::inv_dest_alpha);
        r.set_blend_enabled(kind != 8);
        if (chance(0.2))
            r.set_color_write(chance(0.5), chance(0.5), chance(0.5), chance(0.5));
        else
            r.set_color_write(true, true, true, true);
        if (chance(0.2))
            r.set_alpha_test(true, pick({0.0, 0.5, 1.0, 2.0 / 255, -1.0}));
        else
            r.set_alpha_test(false);
        if (chance(0.08))
            r.set_shader(engine::rgb_split({pick({0, 2, -3}), 0}, {0, pick({0, 1})}, {-1, 1}));
        else
            r.reset_shader();
    }

    void draw_one(Renderer& r, int surface) {
        const double x = place(-80, 720), y = place(-80, 560);
        switch (whole(0, 9)) {
            case 0:
            case 1:
            case 2:
            case 3:
                r.draw_sprite(whole(0, 4), 0, x, y, scale(), chance(0.7) ? 1 : scale(), angle(),
                              chance(0.4) ? engine::c_white : color(), alpha());
                break;
            case 4: {
                const double w = real(1, 300), h = real(1, 300);
                r.draw_sprite_corners(whole(0, 4), 0,
                                      Quad{{Vec2{x, y}, Vec2{x + w, y + real(-20, 20)},
                                            Vec2{x + w + real(-30, 30), y + h}, Vec2{x, y + h}}},
                                      alpha());
                break;
            }
            case 5:
                r.draw_surface(surface, place(-100, 100), place(-100, 100),
                               chance(0.7) ? 1 : scale(), 1, chance(0.7) ? 0 : angle(),
                               chance(0.5) ? engine::c_white : color(), alpha());
                break;
            case 6:
                r.draw_surface_part(chance(0.8) ? surface : Renderer::frame_surface, place(-5, 300),
                                    place(-5, 200), place(1, 400), place(1, 300), x, y,
                                    chance(0.5) ? engine::c_white : color(), alpha());
                break;
            case 7:
                r.draw_rectangle(x, y, x + real(-50, 700), y + real(-50, 500),
                                 chance(0.7) ? Corners::all(color())
                                             : Corners{{color(), color(), color(), color()}},
                                 alpha(), chance(0.3));
                break;
            case 8:
                r.draw_circle(x, y, real(0, 90), color(), alpha(), chance(0.3));
                break;
            case 9:
                if (chance(0.5)) {
                    r.draw_line(x, y, place(-80, 720), place(-80, 560), real(1, 9), color(),
                                alpha());
                } else if (r.target() != Renderer::frame_surface) {
                    r.clear(chance(0.7) ? engine::c_black : color(), chance(0.7) ? 0 : alpha());
                } else {
                    r.copy_frame(surface);
                }
                break;
        }
    }

    // As the arena makes it: the frame's alpha cut to a box, the surface
    // through it, the surface cleared after.
    void mask_composite(Renderer& r, int surface) {
        cut_frame_alpha(r);
        r.set_blend_enabled(true);
        r.set_color_write(true, true, true, true);
        r.set_blend_factors(BlendFactor::dest_alpha, BlendFactor::inv_dest_alpha);
        r.set_alpha_test(true);
        r.draw_surface(surface, 0, 0);
        r.set_alpha_test(false);
        r.set_blend(BlendMode::normal);
        if (chance(0.7) && r.set_target(surface)) {
            r.clear(engine::c_black, 0);
            r.reset_target();
        }
    }

    // The frame's alpha 0 but in a turned box somewhere on it; now and then
    // an edge row or column of the frame keeps its alpha.
    void cut_frame_alpha(Renderer& r) {
        r.reset_shader();
        r.set_alpha_test(false);
        r.set_blend_enabled(false);
        r.set_color_write(false, false, false, true);
        const bool whole_frame = chance(0.7);
        r.draw_rectangle(whole_frame ? 0 : pick({0.0, 1.0}), whole_frame ? 0 : pick({0.0, 1.0}),
                         whole_frame ? 640 : pick({639.0, 638.0}),
                         whole_frame ? 480 : pick({479.0, 478.0}), Corners::all(0), 0);
        r.draw_rectangle_rotated(real(0, 640), real(0, 480), real(0, 600), real(0, 400), angle(),
                                 Corners::all(0xFFFFFF), 1);
        r.set_blend_enabled(true);
        r.set_color_write(true, true, true, true);
    }

    std::mt19937 random_;
};

// Where two pictures first differ, for the failure message.
std::string first_difference(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return "sizes differ";
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + "): fast " +
                       test::show(a.at(x, y)) + ", general " + test::show(b.at(x, y));
    return "none";
}

TEST(RenderFastPaths, DrawExactlyWhatTheGeneralPathDraws) {
    const engine::Sprites sprites = test_sprites();
    Renderer fast(sprites), general(sprites);
    general.set_fast_paths(false);
    const int surface = fast.surface_create(400, 300);
    ASSERT_EQ(general.surface_create(400, 300), surface);
    for (unsigned seed = 1; seed <= 60; ++seed) {
        Scene(seed).draw(fast, surface);
        Scene(seed).draw(general, surface);
        ASSERT_EQ(fast.frame(), general.frame())
            << "scene " << seed << ": frame at " << first_difference(fast.frame(), general.frame());
        ASSERT_EQ(fast.gui(), general.gui())
            << "scene " << seed << ": overlay at " << first_difference(fast.gui(), general.gui());
        ASSERT_EQ(*fast.surface_image(surface), *general.surface_image(surface))
            << "scene " << seed << ": surface at "
            << first_difference(*fast.surface_image(surface), *general.surface_image(surface));
    }
}

// The masked composite touches only where the frame's alpha may be other
// than 0: an alpha-0 fill narrows that only when it covers all of it, and
// every later draw that writes alpha widens it again. Fills that miss one
// edge row or column, two fills that cover the frame between them, and a
// draw after the cut, each composited through a surface full of ink.
TEST(RenderFastPaths, TheMaskedCompositeSkipsOnlyWhereTheFramesAlphaIsZero) {
    struct Fill {
        double x1, y1, x2, y2;
    };
    const std::vector<std::vector<Fill>> cases = {
        {{0, 0, 639, 479}},
        {{1, 0, 639, 479}},
        {{0, 1, 639, 479}},
        {{0, 0, 638, 479}},
        {{0, 0, 639, 478}},
        {{1, 0, 639, 479}, {0, 0, 0, 479}},
        {{0, 0, 639, 240}, {0, 241, 639, 479}},
        {{-5, -5, 700, 500}, {600, 400, 601, 401}},
    };
    const engine::Sprites sprites = test_sprites();
    for (std::size_t k = 0; k < cases.size(); ++k) {
        Renderer fast(sprites), general(sprites);
        general.set_fast_paths(false);
        for (Renderer* r : {&fast, &general}) {
            const int mask = r->surface_create(640, 480);
            r->set_target(mask);
            r->clear(0x3060C0, 1);
            r->reset_target();
            r->begin_frame();
            r->set_blend_enabled(false);
            r->set_color_write(false, false, false, true);
            for (std::size_t i = 0; i < cases[k].size(); ++i) {
                const Fill& f = cases[k][i];
                // In the last case the second fill puts alpha 1 back.
                const bool puts_back = i > 0 && k + 1 == cases.size();
                r->draw_rectangle(f.x1, f.y1, f.x2, f.y2, Corners::all(0), puts_back ? 1 : 0);
            }
            r->set_blend_enabled(true);
            r->set_color_write(true, true, true, true);
            r->set_blend_factors(BlendFactor::dest_alpha, BlendFactor::inv_dest_alpha);
            r->set_alpha_test(true);
            r->draw_surface(mask, 0, 0);
        }
        ASSERT_EQ(fast.frame(), general.frame())
            << "case " << k << ": frame at " << first_difference(fast.frame(), general.frame());
    }
}

// A picture of one texel value stretched over a surface or the overlay
// that holds ink in one corner only: outside that ink the target is clear,
// and every blend rule, write mask and alpha test gives there what it gives
// over transparent black. Runs that start, end or lie wholly outside the ink.
TEST(RenderFastPaths, AOneTexelPictureOverAPartlyClearTargetBlendsAsTheGeneralPathDoes) {
    const engine::Sprites sprites = test_sprites();
    const int faint = 3;  // one half-clear texel
    for (int kind = 0; kind < 6; ++kind) {
        Renderer fast(sprites), general(sprites);
        general.set_fast_paths(false);
        for (Renderer* r : {&fast, &general}) {
            const int surface = r->surface_create(300, 200);
            r->begin_frame();
            r->set_target(surface);
            r->draw_rectangle(40, 30, 90, 70, Corners::all(0x3060C0), 0.5);
            r->reset_target();
            r->begin_gui();
            r->draw_rectangle(500, 100, 560, 160, Corners::all(0xC06030), 1);
            if (kind == 1) r->set_blend(BlendMode::additive);
            if (kind == 2) r->set_blend_factors(BlendFactor::one, BlendFactor::src_alpha);
            if (kind == 3) r->set_blend_enabled(false);
            if (kind == 4) r->set_color_write(true, false, true, false);
            if (kind == 5) r->set_alpha_test(true, 0.25);
            r->draw_sprite(faint, 0, 320, 240, 999, 999, 0, engine::c_white, 0.7);
            r->set_target(surface);
            r->draw_sprite(faint, 0, 60, 50, 20, 10, 0, 0x80FF40, 0.9);
            r->reset_target();
        }
        ASSERT_EQ(fast.gui(), general.gui())
            << "kind " << kind << ": overlay at " << first_difference(fast.gui(), general.gui());
        ASSERT_EQ(*fast.surface_image(1), *general.surface_image(1))
            << "kind " << kind << ": surface at "
            << first_difference(*fast.surface_image(1), *general.surface_image(1));
    }
}

// A frame's first draw that paints every pixel opaquely stands in for its
// clear to black; one that misses a row or a column, lets the frame show
// through or is write-masked does not. Each case starts from a frame left
// full of colour by the frame before.
TEST(RenderFastPaths, AFirstDrawOverTheWholeFrameStandsInForItsClear) {
    struct Case {
        double x1, y1, x2, y2, alpha;
        bool masked;
    };
    const Case cases[] = {
        {0, 0, 639, 479, 1, false},  {-9, -9, 700, 500, 1, false}, {1, 0, 639, 479, 1, false},
        {0, 1, 639, 479, 1, false},  {0, 0, 638, 479, 1, false},   {0, 0, 639, 478, 1, false},
        {0, 0, 639, 479, 0.5, false}, {0, 0, 639, 479, 1, true},
    };
    const engine::Sprites sprites = test_sprites();
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        Renderer fast(sprites), general(sprites);
        general.set_fast_paths(false);
        for (Renderer* r : {&fast, &general}) {
            r->begin_frame();
            r->draw_rectangle(0, 0, 639, 479, Corners::all(0x2080F0), 1);
            r->begin_frame();
            r->set_color_write(true, !c.masked, true, true);
            r->draw_rectangle(c.x1, c.y1, c.x2, c.y2, Corners::all(0x40C020), c.alpha);
        }
        ASSERT_EQ(fast.frame(), general.frame())
            << "case " << k << ": frame at " << first_difference(fast.frame(), general.frame());
    }
}

// The eight-pixel gathered runs read the nearest texel clamped to the drawn
// part, as the general loops do, wherever a run's ends fall: runs starting
// and ending a few texels off every side of the part, of every length, with
// every rule those runs handle, onto rows with and without room past the run.
TEST(RenderFastPaths, GatheredRunsClampToThePartAsTheGeneralLoopsDo) {
    if (!engine::simd::available()) GTEST_SKIP() << "no AVX2 on this machine";
    std::mt19937 random(11);
    auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    Image picture(23, 17);
    const Pixel alphas[] = {0, 255, 1, 128, 254, 255};
    for (Pixel& p : picture.pixels) p = (random() & 0xFFFFFF) | alphas[random() % 6] << 24;
    for (int i = 0; i < 20000; ++i) {
        const int left = whole(0, 20), top = whole(0, 14);
        const engine::simd::Part part{left, top, whole(left, 22), whole(top, 16)};
        engine::SpanBlend blend;
        blend.kind =
            whole(0, 1) ? engine::SpanBlend::Kind::normal : engine::SpanBlend::Kind::additive;
        if (whole(0, 2) == 0) {
            blend.kind = engine::SpanBlend::Kind::factors;
            blend.src = BlendFactor::dest_alpha;
            blend.dest = BlendFactor::inv_dest_alpha;
            blend.alpha_floor = whole(-1, 0);
        }
        const Color tint = whole(0, 1) ? engine::c_white : Color(random() & 0xFFFFFF);
        const std::uint32_t alpha = whole(0, 1) ? 255 : std::uint32_t(whole(1, 255));
        // Coordinates in texels with a random fraction, 32.32 fixed point.
        auto fixed = [&](double texels) { return std::int64_t(std::floor(texels * 4294967296.0)); };
        const std::int64_t tx = fixed(std::uniform_real_distribution<double>(-3, 26)(random));
        const std::int64_t ty = fixed(std::uniform_real_distribution<double>(-3, 20)(random));
        const std::int64_t dx = fixed(std::uniform_real_distribution<double>(-1.5, 1.5)(random));
        const std::int64_t dy = fixed(std::uniform_real_distribution<double>(-1.5, 1.5)(random));
        const int n = whole(1, 40), room = whole(0, 1) ? n : n + 8;
        std::vector<Pixel> fast(std::size_t(n + 8)), general;
        for (Pixel& p : fast) p = Pixel(random());
        general = fast;
        std::vector<Pixel> texels(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) {
            const int column = std::clamp(int((tx + k * dx) >> 32), part.left, part.right);
            const int row = std::clamp(int((ty + k * dy) >> 32), part.top, part.bottom);
            texels[std::size_t(k)] = picture.at(column, row);
        }
        engine::SpanBlend plain = blend;
        plain.general = true;
        engine::blend_span(plain, general.data(), texels.data(), n, tint, alpha);
        const engine::simd::Sampling lanes = engine::simd::sampling(
            blend, picture.pixels.data(), unsigned(picture.width), part, dx, dy, tint, alpha);
        engine::simd::blend_sampled(lanes, fast.data(), tx, ty, n, room);
        ASSERT_EQ(fast, general) << "run " << i;
    }
}

}  // namespace
