// The software renderer: primitives and blend modes against golden pictures
// in golden/ (HALVIR_UPDATE_GOLDEN=1 writes them instead), the blend rules
// against their formulas, shared edges drawn once, the masked composite and
// the RGB split as the battle uses them, camera mappings, surfaces and
// targets, sprite frames and mirroring, the alpha test, the write mask, the
// GUI overlay and the missing-sprite placeholder.
#include "engine/render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/sinks.h"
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
using engine::Sprite;
using engine::Vec2;
using engine::View;

constexpr Pixel rgba(int r, int g, int b, int a = 255) {
    return Pixel(r) | Pixel(g) << 8 | Pixel(b) << 16 | Pixel(a) << 24;
}
constexpr Color rgb(int r, int g, int b) {
    return Color(r) | Color(g) << 8 | Color(b) << 16;
}

constexpr Pixel red = rgba(255, 0, 0), green = rgba(0, 255, 0), blue = rgba(0, 0, 255),
                white = rgba(255, 255, 255);
constexpr Pixel clear_px = 0;
constexpr Color backdrop = rgb(32, 32, 32);
constexpr Pixel bg = rgba(32, 32, 32);  // the golden pictures' backdrop

using test::show;

// An 8x8 picture in quadrants (red, green / blue, white) whose top-left
// pixel is transparent, so every turn and mirror shows.
Image quadrants() {
    Image im(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            im.at(x, y) = y < 4 ? (x < 4 ? red : green) : (x < 4 ? blue : white);
    im.at(0, 0) = clear_px;
    return im;
}

Image row_of(std::vector<Pixel> pixels) {
    Image im(int(pixels.size()), 1);
    im.pixels = std::move(pixels);
    return im;
}

// Sprite indices of the table every test shares.
enum : int { spr_quadrants, spr_frames, spr_strip, spr_alphas, spr_empty, spr_count };

engine::Sprites make_sprites() {
    engine::Sprites s;
    s.add(
        {.name = "quadrants", .width = 8, .height = 8, .frame_count = 1, .frames = {quadrants()}});
    // Three frames of one pixel each: red, green, blue.
    s.add({.name = "frames",
           .width = 1,
           .height = 1,
           .frame_count = 3,
           .frames = {Image(1, 1, red), Image(1, 1, green), Image(1, 1, blue)}});
    s.add({.name = "strip",
           .width = 4,
           .height = 1,
           .frame_count = 1,
           .frames = {row_of({red, green, blue, white})}});
    s.add({.name = "alphas",
           .width = 4,
           .height = 1,
           .frame_count = 1,
           .frames = {row_of({rgba(255, 255, 255, 0), rgba(255, 255, 255, 100),
                              rgba(255, 255, 255, 128), rgba(255, 255, 255, 200)})}});
    s.add({.name = "empty", .width = 8, .height = 8, .frame_count = 1});
    return s;
}

// A renderer in its draw phase with a 64x48 canvas as the target.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        r.begin_frame();
        canvas = r.surface_create(64, 48);
        r.set_target(canvas);
    }
    const Image& picture() const { return *r.surface_image(canvas); }
    Pixel at(int x, int y) const { return picture().at(x, y); }

    engine::Sprites sprites = make_sprites();
    Renderer r{sprites};
    int canvas = -1;
};

// ---- golden pictures ----

struct Key {
    int x, y;
    Pixel want;
};

struct GoldenCase {
    const char* name;
    std::function<void(Renderer&)> draw;
    std::vector<Key> keys;  // pixels worked out by hand, so a wrong golden cannot pass
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

// Four upright stripes to blend over: black, red, opaque white, and
// half-transparent blue.
void stripes(Renderer& r) {
    r.draw_rectangle(0, 0, 15, 47, Corners::all(engine::c_black), 1);
    r.draw_rectangle(16, 0, 31, 47, Corners::all(engine::c_red), 1);
    r.draw_rectangle(32, 0, 47, 47, Corners::all(engine::c_white), 1);
    r.set_blend_enabled(false);
    r.draw_rectangle(48, 0, 63, 47, Corners::all(engine::c_blue), 0.5);
    r.set_blend_enabled(true);
}

const std::vector<GoldenCase> golden_cases = {
    {"rectangles",
     [](Renderer& r) {
         r.draw_rectangle(2, 2, 13, 9, Corners::all(engine::c_red), 1);
         r.draw_rectangle(16, 2, 29, 9, Corners::all(engine::c_green), 1, true);
         r.draw_rectangle(32, 2, 61, 13, Corners::vertical(rgb(255, 255, 0), engine::c_blue), 1);
         r.draw_rectangle_rotated(12, 30, 16, 8, 30, Corners::all(engine::c_white), 1);
         r.draw_rectangle_rotated(32, 31, 18, 10, -20, Corners::all(rgb(0, 255, 255)), 1, true);
         r.draw_round_rectangle(44, 18, 61, 29, 4, rgb(255, 0, 255), 1);
         r.draw_round_rectangle(44, 33, 61, 45, 5, engine::c_white, 1, true);
     },
     {{2, 2, red},
      {13, 9, red},
      {14, 9, bg},
      {13, 10, bg},
      {16, 2, green},
      {29, 9, green},
      {16, 5, green},
      {17, 3, bg},
      {40, 2, rgba(244, 244, 11)},
      {40, 13, rgba(11, 11, 244)},
      {12, 30, white},
      {2, 30, bg},
      {44, 18, bg},
      {52, 24, rgba(255, 0, 255)},
      {52, 33, white},
      {52, 34, bg},
      {44, 39, white}}},
    {"lines_circles",
     [](Renderer& r) {
         r.draw_line(2, 2, 30, 2, 1, engine::c_white, 1);
         r.draw_line(2, 5, 2, 40, 1, rgb(255, 255, 0), 1);
         r.draw_line(6, 8, 30, 24, 3, rgb(255, 128, 0), 1);
         r.draw_line(6, 40, 30, 28, 1, engine::c_green, 1);
         r.draw_circle(46, 12, 8, engine::c_red, 1);
         r.draw_circle(46, 34, 10, rgb(0, 255, 255), 1, true);
         r.draw_circle(60, 3, 2.5, engine::c_white, 1);
     },
     {{2, 2, white},
      {29, 2, white},
      {30, 2, bg},
      {2, 1, bg},
      {2, 3, bg},
      {2, 5, rgba(255, 255, 0)},
      {2, 39, rgba(255, 255, 0)},
      {3, 20, bg},
      {46, 12, red},
      {38, 12, red},
      {37, 12, bg},
      {46, 4, red},
      {46, 3, bg},
      {46, 24, rgba(0, 255, 255)},
      {46, 25, bg},
      {46, 34, bg}}},
    {"sprites",
     [](Renderer& r) {
         r.draw_sprite(spr_quadrants, 0, 2, 2);
         r.draw_sprite(spr_quadrants, 0, 12, 2, 2, 2);
         r.draw_sprite(spr_quadrants, 0, 38, 2, -1, 1);  // mirrored about its origin (top-left)
         r.draw_sprite(spr_quadrants, 0, 40, 10, 1, 1, 90);
         r.draw_sprite(spr_quadrants, 0, 52, 18, 1, -1);  // upside down, hanging up from y = 18
         r.draw_sprite(spr_quadrants, 0, 10, 30, 2, 2, 30, rgb(255, 128, 128), 0.5);
         r.draw_sprite_corners(spr_quadrants, 0,
                               Quad{{Vec2{34, 24}, Vec2{60, 28}, Vec2{56, 44}, Vec2{40, 40}}});
     },
     {{2, 2, bg},    {3, 2, red},    {6, 2, green},  {2, 6, blue},    {9, 9, white},
      {12, 2, bg},   {13, 3, bg},    {14, 2, red},   {27, 17, white}, {37, 2, bg},
      {36, 2, red},  {33, 2, green}, {33, 9, white}, {40, 9, bg},     {40, 8, red},
      {44, 9, blue}, {47, 2, white}, {52, 17, bg},   {53, 17, red},   {53, 10, blue}}},
    {"blend_modes",
     [](Renderer& r) {
         stripes(r);
         r.draw_rectangle(0, 2, 63, 9, Corners::all(engine::c_white), 0.5);  // normal
         r.set_blend(BlendMode::additive);
         r.draw_rectangle(0, 12, 63, 19, Corners::all(rgb(0, 128, 0)), 0.5);
         r.set_blend_factors(BlendFactor::dest_alpha, BlendFactor::inv_dest_alpha);
         r.draw_rectangle(0, 22, 63, 29, Corners::all(rgb(255, 255, 0)), 1);
         r.set_blend(BlendMode::normal);
         r.set_blend_enabled(false);
         r.draw_rectangle(0, 32, 63, 39, Corners::all(rgb(255, 0, 255)), 0.25);
         r.set_blend_enabled(true);
         r.set_color_write(false, true, false, false);
         r.draw_rectangle(0, 42, 63, 45, Corners::all(engine::c_white), 1);
         r.set_color_write(true, true, true, true);
     },
     {// normal: white at 128/255 over black, red, white, half-clear blue
      {4, 4, rgba(128, 128, 128)},
      {20, 4, rgba(255, 128, 128)},
      {36, 4, white},
      {52, 4, rgba(128, 128, 255, 192)},
      // additive: green + 64
      {4, 14, rgba(0, 64, 0)},
      {20, 14, rgba(255, 64, 0)},
      {52, 14, rgba(0, 64, 255, 255)},
      // destination alpha: replaces opaque pixels, mixes by the target's alpha on the clear stripe
      {4, 24, rgba(255, 255, 0)},
      {52, 24, rgba(128, 128, 127, 192)},
      // blending off: written as drawn, alpha included
      {4, 34, rgba(255, 0, 255, 64)},
      {52, 34, rgba(255, 0, 255, 64)},
      // green only
      {20, 43, rgba(255, 255, 0)},
      {52, 43, rgba(0, 255, 255, 128)}}},
    {"image_corners",
     [](Renderer& r) {
         const Image plain(8, 8, white);
         const Corners four{{engine::c_red, engine::c_green, engine::c_blue, engine::c_white}};
         r.draw_image(plain, 0, 0, 8, 8, Quad{{Vec2{2, 2}, Vec2{30, 2}, Vec2{30, 30}, Vec2{2, 30}}},
                      four, 1);
         r.draw_image(quadrants(), 0, 0, 8, 8,
                      Quad{{Vec2{34, 4}, Vec2{62, 10}, Vec2{58, 44}, Vec2{36, 30}}},
                      Corners::all(engine::c_white), 1);
         r.draw_image(plain, 2, 2, 4, 4,
                      Quad{{Vec2{4, 34}, Vec2{28, 34}, Vec2{28, 46}, Vec2{4, 46}}},
                      Corners::vertical(engine::c_white, engine::c_black), 0.75);
     },
     {// the corner colours a half pixel in: the first and last centres sit 0.5 / 28 from the edges
      {2, 2, rgba(250, 9, 5)},
      {29, 2, rgba(5, 246, 5)},
      {29, 29, rgba(5, 9, 250)},
      {2, 29, rgba(250, 246, 250)}}},
    {"placeholder",
     [](Renderer& r) {
         r.draw_placeholder(16, 24);
         r.draw_sprite(spr_empty, 0, 44, 24, 3, 3, 45);
     },
     {{8, 16, rgba(255, 0, 255)},
      {12, 16, rgba(0, 0, 0)},
      {8, 20, rgba(0, 0, 0)},
      {23, 31, rgba(255, 0, 255)},
      {24, 24, bg},
      {7, 24, bg},
      {36, 16, rgba(255, 0, 255)}}},
};

class Golden : public RenderTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(Golden, MatchesItsPicture) {
    const GoldenCase& c = GetParam();
    r.clear(backdrop);
    c.draw(r);
    const Image& got = picture();
    for (const Key& k : c.keys)
        EXPECT_EQ(show(got.at(k.x, k.y)), show(k.want))
            << c.name << " at (" << k.x << ", " << k.y << ")";

    test::expect_golden(got, c.name);
}

INSTANTIATE_TEST_SUITE_P(Render, Golden, ::testing::ValuesIn(golden_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- blend rules ----

// The documented rules in plain reals, rounded once at the end, on whole
// 0..255 source alphas.
struct Rule {
    const char* name;
    std::function<void(Renderer&)> set;
    std::function<Pixel(int s, int sa, Pixel d)> expect;  // s: every source channel
};

int rounded(double v) {
    return int(std::floor(std::clamp(v, 0.0, 255.0) + 0.5));
}

Pixel per_channel(Pixel d, const std::function<int(int dc, int i)>& f) {
    Pixel out = 0;
    for (int i = 0; i < 4; ++i) out |= Pixel(f(int(d >> (8 * i) & 0xFF), i)) << (8 * i);
    return out;
}

const std::vector<Rule> rules = {
    {"normal", [](Renderer& r) { r.set_blend(BlendMode::normal); },
     [](int s, int sa, Pixel d) {
         return per_channel(d, [&](int dc, int i) {
             return i < 3 ? rounded((s * sa + dc * (255.0 - sa)) / 255)
                          : rounded(sa + dc * (255.0 - sa) / 255);
         });
     }},
    {"additive", [](Renderer& r) { r.set_blend(BlendMode::additive); },
     [](int s, int sa, Pixel d) {
         return per_channel(d, [&](int dc, int i) {
             return i < 3 ? std::min(255, dc + rounded(s * sa / 255.0)) : std::min(255, dc + sa);
         });
     }},
    {"one_one", [](Renderer& r) { r.set_blend_factors(BlendFactor::one, BlendFactor::one); },
     [](int s, int sa, Pixel d) {
         return per_channel(d, [&](int dc, int i) { return std::min(255, (i < 3 ? s : sa) + dc); });
     }},
    {"dest_alpha",
     [](Renderer& r) { r.set_blend_factors(BlendFactor::dest_alpha, BlendFactor::inv_dest_alpha); },
     [](int s, int sa, Pixel d) {
         const double da = d >> 24;
         return per_channel(d, [&](int dc, int i) {
             return rounded(((i < 3 ? s : sa) * da + dc * (255 - da)) / 255);
         });
     }},
    {"src_alpha_zero",
     [](Renderer& r) { r.set_blend_factors(BlendFactor::src_alpha, BlendFactor::zero); },
     [](int s, int sa, Pixel d) {
         return per_channel(d, [&](int, int i) { return rounded((i < 3 ? s : sa) * sa / 255.0); });
     }},
    {"off", [](Renderer& r) { r.set_blend_enabled(false); },
     [](int s, int sa, Pixel) { return rgba(s, s, s, sa); }},
};

// Every rule over a grid of sources and targets, drawn both as a flat shape
// and as a picture (the two take different loops) on a 1x1 surface.
TEST(RenderBlend, EveryRuleMatchesItsFormula) {
    engine::Sprites none;
    Renderer r(none);
    r.begin_frame();
    const int dot = r.surface_create(1, 1);
    const Image& out = *r.surface_image(dot);
    for (const Rule& rule : rules)
        for (int s : {0, 37, 128, 255})
            for (double alpha : {0.0, 0.2, 0.5, 0.77, 1.0})
                for (Pixel d : {rgba(0, 0, 0, 0), rgba(90, 200, 10, 102), rgba(255, 255, 255, 255),
                                rgba(3, 130, 250, 17)})
                    for (bool as_picture : {false, true}) {
                        r.set_target(dot);
                        r.set_blend(BlendMode::normal);
                        r.set_blend_enabled(true);
                        r.clear(d & 0xFFFFFF, (d >> 24) / 255.0);
                        rule.set(r);
                        if (as_picture)
                            r.draw_image(Image(1, 1, rgba(s, s, s)), 0, 0, 1, 1,
                                         Quad{{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}},
                                         Corners::all(engine::c_white), alpha);
                        else
                            r.draw_rectangle(0, 0, 0, 0, Corners::all(rgb(s, s, s)), alpha);
                        r.reset_target();
                        const int sa = rounded(alpha * 255);
                        ASSERT_EQ(show(out.at(0, 0)), show(rule.expect(s, sa, d)))
                            << rule.name << " s=" << s << " alpha=" << alpha << " d=" << show(d)
                            << (as_picture ? " (picture)" : " (shape)");
                    }
}

TEST_F(RenderTest, AlphaTestSkipsAtOrBelowTheReference) {
    r.clear(engine::c_blue, 1);
    r.set_blend_enabled(false);  // so a drawn pixel shows exactly
    r.set_alpha_test(true, 100 / 255.0);
    r.draw_sprite(spr_alphas, 0, 0, 0);
    EXPECT_EQ(at(0, 0), blue);
    EXPECT_EQ(at(1, 0), blue);
    EXPECT_EQ(at(2, 0), rgba(255, 255, 255, 128));
    EXPECT_EQ(at(3, 0), rgba(255, 255, 255, 200));
    // At 0 only fully clear pixels are skipped; with the test off they are written.
    r.set_alpha_test(true, 0);
    r.draw_sprite(spr_alphas, 0, 0, 1);
    EXPECT_EQ(at(0, 1), blue);
    EXPECT_EQ(at(1, 1), rgba(255, 255, 255, 100));
    r.set_alpha_test(false);
    r.draw_sprite(spr_alphas, 0, 0, 2);
    EXPECT_EQ(at(0, 2), rgba(255, 255, 255, 0));
}

TEST_F(RenderTest, WriteMaskKeepsTheLockedChannels) {
    r.clear(rgb(10, 20, 30), 0.4);
    r.set_color_write(false, true, false, true);
    r.draw_rectangle(0, 0, 3, 3, Corners::all(engine::c_white), 1);
    EXPECT_EQ(at(1, 1), rgba(10, 255, 30, 255));
    // Alpha alone, blending off: the masked composite's first step.
    r.set_color_write(false, false, false, true);
    r.set_blend_enabled(false);
    r.draw_rectangle(0, 0, 3, 3, Corners::all(engine::c_white), 0);
    EXPECT_EQ(at(1, 1), rgba(10, 255, 30, 0));
    EXPECT_EQ(at(5, 5), rgba(10, 20, 30, 102));
}

TEST_F(RenderTest, ClearIgnoresBlendingMaskAndAlphaTest) {
    r.set_blend(BlendMode::additive);
    r.set_color_write(false, false, false, false);
    r.set_alpha_test(true, 1);
    r.clear(rgb(1, 2, 3), 0.5);
    for (Pixel p : picture().pixels) ASSERT_EQ(p, rgba(1, 2, 3, 128));
}

// ---- coverage: shared edges belong to one side ----

// Half-transparent white on black: a pixel drawn twice comes out brighter
// than 128, a pixel missed stays black.
TEST_F(RenderTest, SharedEdgesAreDrawnOnce) {
    const Image plain(4, 4, white);
    struct Shape {
        const char* name;
        std::function<void()> draw;
    };
    const std::vector<Shape> shapes = {
        // Free corners: two triangles meeting on a diagonal that runs
        // through pixel centres, so every row has a tie to settle.
        {"free quad",
         [&] {
             r.draw_image(plain, 0, 0, 4, 4,
                          Quad{{Vec2{2, 2}, Vec2{50.7, 6.4}, Vec2{42, 42}, Vec2{9.6, 30.2}}},
                          Corners::all(engine::c_white), 0.5);
         }},
        // Four squares meeting on a row and a column of pixel centres.
        {"grid",
         [&] {
             for (double cx : {25.5, 39.5})
                 for (double cy : {17.5, 31.5})
                     r.draw_rectangle_rotated(cx, cy, 14, 14, 0, Corners::all(engine::c_white),
                                              0.5);
         }},
        // Two turned rectangles side by side, touching along a slanted edge.
        {"neighbours",
         [&] {
             const Vec2 cs{std::cos(0.4), std::sin(0.4)};
             for (double side : {-1.0, 1.0})
                 r.draw_rectangle_rotated(32 + side * 7 * cs.x, 24 - side * 7 * cs.y, 14, 30,
                                          0.4 * 180 / std::numbers::pi,
                                          Corners::all(engine::c_white), 0.5);
         }},
    };
    for (const Shape& s : shapes) {
        r.clear(engine::c_black, 1);
        s.draw();
        int drawn = 0;
        for (Pixel p : picture().pixels) {
            ASSERT_TRUE(p == rgba(0, 0, 0) || p == rgba(128, 128, 128))
                << s.name << ": " << show(p);
            drawn += p != rgba(0, 0, 0);
        }
        EXPECT_GT(drawn, 400) << s.name;
    }
    // No gap either: the free quad's diagonal row by row has no black pixel
    // between two drawn ones.
    r.clear(engine::c_black, 1);
    shapes[0].draw();
    for (int y = 0; y < 48; ++y) {
        int first = -1, last = -1, drawn = 0;
        for (int x = 0; x < 64; ++x)
            if (at(x, y) != rgba(0, 0, 0)) {
                if (first < 0) first = x;
                last = x;
                ++drawn;
            }
        if (first >= 0) {
            EXPECT_EQ(drawn, last - first + 1) << "row " << y;
        }
    }
}

// ---- sprites ----

TEST_F(RenderTest, FrameIndexWrapsBothWays) {
    const struct {
        double frame;
        Pixel shown;
    } cases[] = {{0, red},     {1.9, green}, {2, blue}, {3, red},   {4.5, green},
                 {-0.5, blue}, {-1, blue},   {-3, red}, {-4, blue}, {3000001, green}};
    for (const auto& c : cases) {
        r.draw_sprite(spr_frames, c.frame, 0, 0);
        EXPECT_EQ(show(at(0, 0)), show(c.shown)) << "frame " << c.frame;
    }
}

TEST_F(RenderTest, NegativeScaleMirrorsAboutTheOrigin) {
    r.clear(engine::c_black, 0);
    r.draw_sprite(spr_strip, 0, 4, 0, -1,
                  1);  // origin at the left end: the strip now ends at x = 4
    EXPECT_EQ(at(0, 0), white);
    EXPECT_EQ(at(1, 0), blue);
    EXPECT_EQ(at(2, 0), green);
    EXPECT_EQ(at(3, 0), red);
    EXPECT_EQ(at(4, 0), clear_px);
    r.draw_sprite(spr_strip, 0, 0, 3, 2, -1);  // upward from y = 3, twice as wide
    EXPECT_EQ(at(0, 2), red);
    EXPECT_EQ(at(3, 2), green);
    EXPECT_EQ(at(0, 3), clear_px);
}

TEST_F(RenderTest, PositiveAngleTurnsCounterclockwise) {
    r.draw_sprite(spr_strip, 0, 10, 10, 1, 1, 90);  // the strip now points up from (10, 10)
    EXPECT_EQ(at(10, 9), red);
    EXPECT_EQ(at(10, 8), green);
    EXPECT_EQ(at(10, 6), white);
    r.draw_sprite(spr_strip, 0, 20, 10, 1, 1, -90);  // and down
    EXPECT_EQ(at(19, 10), red);
    EXPECT_EQ(at(19, 13), white);
}

TEST_F(RenderTest, MissingSpriteDrawsThePlaceholderAndLogsOnce) {
    engine::CapturedSinks sinks;
    engine::reset_missing_asset_reports();
    const Image before = picture();
    r.draw_sprite(-1, 0, 8, 8);  // no sprite at all is no asset missing: nothing shows
    r.draw_sprite_corners(-1, 0, Quad{{Vec2{0, 30}, Vec2{16, 30}, Vec2{16, 46}, Vec2{0, 46}}});
    EXPECT_EQ(picture(), before);
    for (int i = 0; i < 3; ++i) {
        r.draw_sprite(77, 0, 8, 8);
        r.draw_sprite(spr_empty, 0, 40, 24);
    }
    r.draw_sprite_corners(77, 0, Quad{{Vec2{0, 30}, Vec2{16, 30}, Vec2{16, 46}, Vec2{0, 46}}});
    EXPECT_EQ(sinks.log, (std::vector<std::string>{"missing sprite 77",
                                                   "missing sprite " + std::to_string(spr_empty)}));
    EXPECT_EQ(at(0, 0), rgba(255, 0, 255));  // the checkerboard's top-left square
    EXPECT_EQ(at(4, 0), rgba(0, 0, 0));
    EXPECT_EQ(at(32, 16), rgba(255, 0, 255));
    EXPECT_EQ(at(0, 30), rgba(255, 0, 255));  // centred on the corners' middle
}

// ---- surfaces and targets ----

TEST_F(RenderTest, SurfacesComeAndGo) {
    const int a = r.surface_create(0, -5);
    EXPECT_EQ(r.surface_width(a), 1);
    EXPECT_EQ(r.surface_height(a), 1);
    r.surface_free(a);
    EXPECT_FALSE(r.surface_exists(a));
    EXPECT_EQ(r.surface_width(a), 0);
    const int b = r.surface_create(8, 8);
    EXPECT_GT(b, a);  // ids are not reused
    r.lose_surface(b);
    EXPECT_FALSE(r.surface_exists(b));
    EXPECT_FALSE(r.set_target(b));
    const int c = r.surface_create(8, 8);
    r.lose_all_surfaces();
    EXPECT_FALSE(r.surface_exists(c));
    EXPECT_FALSE(r.surface_exists(canvas));
    EXPECT_TRUE(r.surface_exists(Renderer::frame_surface));
    r.surface_free(Renderer::frame_surface);
    EXPECT_TRUE(r.surface_exists(Renderer::frame_surface));
    // Drawing into a target that was lost goes nowhere.
    r.draw_rectangle(0, 0, 640, 480, Corners::all(engine::c_red), 1);
    EXPECT_EQ(r.frame().at(0, 0), rgba(0, 0, 0));
}

TEST_F(RenderTest, TargetsStackAndAMissingOneIsRefused) {
    const int inner = r.surface_create(4, 4);
    EXPECT_EQ(r.target(), canvas);
    EXPECT_FALSE(r.set_target(9999));
    EXPECT_EQ(r.target(), canvas);
    ASSERT_TRUE(r.set_target(inner));
    r.clear(engine::c_green);
    r.reset_target();
    EXPECT_EQ(r.target(), canvas);
    r.clear(engine::c_red);
    r.reset_target();
    EXPECT_EQ(r.target(), Renderer::frame_surface);
    r.reset_target();  // an empty stack stays empty
    EXPECT_EQ(r.target(), Renderer::frame_surface);
    EXPECT_EQ(r.surface_image(inner)->at(0, 0), green);
    EXPECT_EQ(at(0, 0), red);
    EXPECT_EQ(r.frame().at(0, 0), rgba(0, 0, 0));
}

TEST_F(RenderTest, CopyFrameIsOpaqueAndTakesWhatFits) {
    r.reset_target();
    r.set_blend_enabled(false);
    r.draw_rectangle(0, 0, 639, 479, Corners::all(rgb(9, 8, 7)), 0);
    r.copy_frame(canvas);
    EXPECT_EQ(at(63, 47), rgba(9, 8, 7));
    // Drawn as a surface, the frame reads opaque too.
    r.set_target(canvas);
    r.clear(engine::c_black, 0);
    r.draw_surface(Renderer::frame_surface, -10, -10);
    EXPECT_EQ(at(0, 0), rgba(9, 8, 7));
}

// ---- view cameras ----

TEST_F(RenderTest, CameraMapsTheRoomOntoTheFrame) {
    // The game's zoom 0.75: a 480x360 view at (80, 60).
    const int cam = r.camera_create(View{80, 60, 480, 360, 0});
    r.set_view_camera(cam);
    r.begin_frame();
    auto near = [](Vec2 got, Vec2 want) {
        return std::abs(got.x - want.x) < 1e-9 && std::abs(got.y - want.y) < 1e-9;
    };
    EXPECT_TRUE(near(r.room_to_frame({80, 60}), {0, 0}));
    EXPECT_TRUE(near(r.room_to_frame({560, 420}), {640, 480}));
    EXPECT_TRUE(near(r.frame_to_room({640, 480}), {560, 420}));
    // A 3x3 room square at the view's corner fills 4x4 frame pixels.
    r.draw_rectangle(80, 60, 82, 62, Corners::all(engine::c_red), 1);
    EXPECT_EQ(r.frame().at(3, 3), red);
    EXPECT_EQ(r.frame().at(4, 0), rgba(0, 0, 0));
    EXPECT_EQ(r.frame().at(0, 4), rgba(0, 0, 0));
    // Drawing on a surface stays in the surface's own pixels, the frame set as a target too.
    r.set_target(Renderer::frame_surface);
    r.draw_rectangle(100, 100, 100, 100, Corners::all(engine::c_green), 1);
    r.reset_target();
    EXPECT_EQ(r.frame().at(100, 100), green);

    // A pan to the right moves the picture left.
    r.camera_set(cam, View{110, 60, 480, 360, 0});
    r.begin_frame();
    EXPECT_TRUE(near(r.room_to_frame({200, 100}), {(200 - 110) * 4.0 / 3, (100 - 60) * 4.0 / 3}));
    r.draw_rectangle(110, 60, 112, 62, Corners::all(engine::c_red), 1);
    EXPECT_EQ(r.frame().at(0, 0), red);

    // Turned a quarter counterclockwise: the room shows turned clockwise, so
    // a point right of the view's centre appears below it.
    r.camera_set(cam, View{0, 0, 640, 480, 90});
    r.begin_frame();
    EXPECT_TRUE(near(r.room_to_frame({330, 240}), {320, 250}));
    EXPECT_TRUE(near(r.frame_to_room(r.room_to_frame({17, -3})), {17, -3}));

    // A freed camera leaves the identity.
    r.camera_free(cam);
    EXPECT_FALSE(r.camera_exists(cam));
    EXPECT_FALSE(r.camera_get(cam));
    r.begin_frame();
    EXPECT_TRUE(near(r.room_to_frame({5, 6}), {5, 6}));
}

// ---- the battle's masked composite and RGB split ----

// The frame as the battle leaves it before the composite: a pattern of
// colour in every pixel.
void paint_pattern(Renderer& r) {
    for (int i = 0; i < 16; ++i)
        r.draw_rectangle(i * 40, 0, i * 40 + 39, 479,
                         Corners::vertical(rgb(i * 16, 255 - i * 16, 60), rgb(200, i * 8, 255)), 1);
}

TEST(RenderBattle, MaskedCompositeShowsOnlyInsideTheBoxAndKeepsTheFrameOpaque) {
    engine::Sprites none;
    Renderer r(none);
    r.begin_frame();
    paint_pattern(r);
    const int before = r.surface_create(640, 480);
    r.copy_frame(before);
    // The mask: an opaque bar across the box's edge, a half-clear square, the rest clear.
    const int mask = r.surface_create(640, 480);
    r.set_target(mask);
    r.draw_rectangle(100, 200, 539, 239, Corners::all(rgb(250, 10, 10)), 1);
    r.set_blend_enabled(false);  // the mask holds exactly this half-clear green
    r.draw_rectangle(300, 260, 340, 300, Corners::all(rgb(10, 250, 10)), 0.5);
    r.reset_target();
    const Vec2 centre{320, 240};
    const double w = 300, h = 150, angle = 20;

    r.set_blend_enabled(false);
    r.set_color_write(false, false, false, true);
    r.draw_rectangle(0, 0, 640, 480, Corners::all(engine::c_black), 0);
    r.draw_rectangle_rotated(centre.x, centre.y, w, h, angle, Corners::all(engine::c_white), 1);
    r.set_blend_enabled(true);
    r.set_color_write(true, true, true, true);
    r.set_blend_factors(BlendFactor::dest_alpha, BlendFactor::inv_dest_alpha);
    r.set_alpha_test(true);
    r.draw_surface(mask, 0, 0);
    r.set_alpha_test(false);
    r.set_blend(BlendMode::normal);
    r.set_target(mask);
    r.clear(engine::c_black, 0);
    r.reset_target();

    const int after = r.surface_create(640, 480);
    r.copy_frame(after);
    const Image& old = *r.surface_image(before);
    const Image& now = *r.surface_image(after);
    const Image& frame_mask = *r.surface_image(mask);
    const double cs = std::cos(angle * std::numbers::pi / 180),
                 sn = std::sin(angle * std::numbers::pi / 180);
    int inside_bar = 0, outside_bar = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            ASSERT_EQ(now.at(x, y) >> 24, 255u) << x << "," << y;
            ASSERT_EQ(frame_mask.at(x, y), clear_px);
            // The pixel centre in the box's own axes (turned counterclockwise on screen).
            const double dx = x + 0.5 - centre.x, dy = y + 0.5 - centre.y;
            const double u = dx * cs - dy * sn, v = dx * sn + dy * cs;
            const double margin = std::min(w / 2 - std::abs(u), h / 2 - std::abs(v));
            if (std::abs(margin) < 1) continue;  // right on the box's edge
            const bool in_box = margin > 0;
            const bool on_bar = x >= 100 && x < 540 && y >= 200 && y < 240;
            const bool on_square = x >= 300 && x < 341 && y >= 260 && y < 301;
            Pixel want = old.at(x, y);
            if (in_box && on_bar) want = rgba(250, 10, 10);
            if (in_box && on_square) want = rgba(10, 250, 10);  // replaced, not mixed
            ASSERT_EQ(show(now.at(x, y)), show(want)) << x << "," << y;
            inside_bar += in_box && on_bar;
            outside_bar += !in_box && on_bar;
        }
    EXPECT_GT(inside_bar, 1000);
    EXPECT_GT(outside_bar, 1000);
}

TEST(RenderBattle, RgbSplitMovesOnlyItsChannels) {
    engine::Sprites none;
    Renderer r(none);
    r.begin_frame();
    paint_pattern(r);
    r.draw_circle(320, 240, 100, engine::c_white, 1);
    const int copy = r.surface_create(640, 480), result = r.surface_create(640, 480);
    r.copy_frame(copy);
    const Image& src = *r.surface_image(copy);
    const Image& out = *r.surface_image(result);
    auto split = [&](Vec2 red_off, Vec2 green_off, Vec2 blue_off) {
        r.clear(engine::c_black, 0);
        r.set_shader(engine::rgb_split(red_off, green_off, blue_off));
        r.draw_surface(copy, 0, 0);
        r.reset_shader();
        r.copy_frame(result);
    };
    split({0, 0}, {0, 0}, {0, 0});
    EXPECT_TRUE(out == src);

    split({3, 0}, {0, 0}, {0.4, -2.4});  // offsets round to whole pixels: blue moves up 2
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const Pixel want_r = x >= 3 ? src.at(x - 3, y) & 0xFF : 0;
            const Pixel want_b = y < 478 ? src.at(x, y + 2) & 0xFF0000 : 0;
            const Pixel want = want_r | (src.at(x, y) & 0xFF00) | want_b | 0xFF000000u;
            ASSERT_EQ(show(out.at(x, y)), show(want)) << x << "," << y;
        }
}

TEST(RenderBattle, ShaderSeesOnlyTheDrawnPart) {
    engine::Sprites none;
    Renderer r(none);
    r.begin_frame();
    const int s = r.surface_create(100, 50);
    int seen_w = 0, seen_h = 0;
    r.set_shader([&](const Image& source, Image& out) {
        seen_w = source.width;
        seen_h = source.height;
        out = source;
    });
    r.draw_surface_part(s, 10, 5, 30, 20, 0, 0);
    EXPECT_EQ(seen_w, 30);
    EXPECT_EQ(seen_h, 20);
    r.draw_rectangle(0, 0, 5, 5, Corners::all(engine::c_red), 1);  // shapes are not shaded
    EXPECT_EQ(seen_w, 30);
}

// ---- the GUI overlay ----

TEST(RenderGui, OverlayDrawsLookLikeDrawsOnTheFrame) {
    engine::Sprites none;
    auto scene = [](Renderer& r) {
        r.draw_rectangle(20, 20, 200, 120, Corners::all(engine::c_white), 0.6);
        r.draw_circle(100, 100, 40, rgb(200, 40, 90), 0.3);
        r.draw_rectangle(0, 0, 639, 479, Corners::all(engine::c_black), 0.25);  // a fade
    };
    Renderer direct(none), overlay(none);
    for (Renderer* r : {&direct, &overlay}) {
        r->set_gui_margin(50);
        r->begin_frame();
        paint_pattern(*r);
    }
    scene(direct);
    overlay.begin_gui();
    overlay.draw_rectangle(-50, 0, -41, 9, Corners::all(engine::c_red), 1);  // in the left margin
    scene(overlay);
    const Image a = direct.composite(), b = overlay.composite();
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            ASSERT_NEAR(int(a.pixels[i] >> shift & 0xFF), int(b.pixels[i] >> shift & 0xFF), 1)
                << "pixel " << i;

    const Image window = overlay.window_composite();
    ASSERT_EQ(window.width, 740);
    EXPECT_EQ(window.at(0, 0), red);
    EXPECT_EQ(window.at(20, 300), rgba(0, 0, 0));  // a margin, black
    EXPECT_EQ(window.at(50 + 300, 300), b.at(300, 300));
}

}  // namespace
