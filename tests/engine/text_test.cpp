// Text: strict UTF-8 decoding, measurement in Unifont 16 (Latin 8 px, CJK
// 16 px, 16 px lines), CJK ink in both packaged fonts, the box placed by the
// alignment and turned/scaled about the anchor, a gradient over the whole
// string, alpha, one-bit versus smoothed glyphs, the missing-glyph shape,
// and a missing font: a message naming the package, 0 size, the placeholder
// and one log line.
#include "engine/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sinks.h"

namespace {

using engine::HAlign;
using engine::Image;
using engine::TextStyle;
using engine::VAlign;

// ---- decoding ----

struct DecodeCase {
    std::string_view bytes;
    std::u32string_view codes;
};

const DecodeCase decode_cases[] = {
    {"", U""},
    {"Az", U"Az"},
    {{"a\0b", 3}, {U"a\0b", 3}},
    {"\xC3\xA9", U"\u00E9"},
    {"\xE4\xBD\xA0\xE9\x9D\xA2", U"你面"},
    {"\xEF\xBF\xBF", U"\uFFFF"},
    {"\xF0\x9F\x98\x80", U"\U0001F600"},
    {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
    // Overlongs: the lead byte cannot start a valid sequence with its follower.
    {"\xC0\xAF", {U"\uFFFD\uFFFD", 2}},
    {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
    {"\xF0\x8F\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    // Surrogates and beyond U+10FFFF.
    {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"\xF5\x80", U"\uFFFD\uFFFD"},
    // Stray and truncated: one replacement per broken part, the next
    // character kept, nothing read past the end.
    {"\x80", U"\uFFFD"},
    {"\xFF"
     "A",
     U"\uFFFDA"},
    {"\xE4\xBD"
     "A",
     U"\uFFFDA"},
    {"\xF0\x9F\x98", U"\uFFFD"},
    {"A\xE4", U"A\uFFFD"},
    {"\xE4\xBD\xE4\xBD\xA0", U"\uFFFD你"},
};

TEST(TextDecode, ValidAndMalformedUtf8) {
    for (const auto& c : decode_cases) {
        // An exactly sized heap copy, so a read past the end trips the sanitizer.
        auto copy = std::make_unique<char[]>(c.bytes.size());
        std::copy(c.bytes.begin(), c.bytes.end(), copy.get());
        const std::u32string got = engine::decode_utf8({copy.get(), c.bytes.size()});
        std::string hex;
        for (unsigned char b : c.bytes) hex += std::to_string(b) + " ";
        EXPECT_EQ(got, c.codes) << "bytes: " << hex;
    }
}

// ---- fonts ----

const std::filesystem::path unifont_file = "/usr/share/fonts/opentype/unifont/unifont.otf";
const std::filesystem::path zenhei_file = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

// Skips the test when a font package is not installed.
#define REQUIRE_FONT(file, package)     \
    if (!std::filesystem::exists(file)) \
    GTEST_SKIP() << (file) << " is missing: install the Debian package " << (package)

// The bounding box of drawn pixels (alpha above 0 on a transparent surface).
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right/bottom inclusive
    int count = 0;
};

Ink ink_of(const Image& image, int x0 = 0, int x1 = 1 << 30) {
    Ink ink;
    for (int y = 0; y < image.height; ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x) {
            if (engine::pixel_alpha(image.at(x, y)) == 0) continue;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
            ++ink.count;
        }
    return ink;
}

class TextTest : public testing::Test {
  protected:
    enum { unifont, zenhei, zenhei_smooth };

    void SetUp() override {
        REQUIRE_FONT(unifont_file, "fonts-unifont");
        fonts.add({.name = "fnt_unifont",
                   .file = unifont_file,
                   .package = "fonts-unifont",
                   .pixel_size = 16});
        fonts.add({.name = "fnt_zenhei",
                   .file = zenhei_file,
                   .package = "fonts-wqy-zenhei",
                   .pixel_size = 16});
        fonts.add({.name = "fnt_smooth",
                   .file = zenhei_file,
                   .package = "fonts-wqy-zenhei",
                   .pixel_size = 24,
                   .antialias = true});
        renderer.begin_frame();
    }

    // Draws on a fresh transparent 200x100 surface and returns its picture.
    Image draw(int font, double x, double y, std::string_view s, const TextStyle& style = {}) {
        const int id = renderer.surface_create(200, 100);
        EXPECT_TRUE(renderer.set_target(id));
        text.draw(renderer, font, x, y, s, style);
        renderer.reset_target();
        Image out = *renderer.surface_image(id);
        renderer.surface_free(id);
        return out;
    }

    engine::Fonts fonts;
    engine::Text text{fonts};
    engine::Sprites sprites;
    engine::Renderer renderer{sprites};
};

TEST_F(TextTest, MeasuresUnifontSixteen) {
    struct Case {
        std::string_view s;
        double width, height;
    };
    const Case cases[] = {
        {"A", 8, 16},         {"ABC", 24, 16},   {"", 0, 16},  // an empty string is one empty line
        {"A\nBCD", 24, 32},   {"A\r\nB", 8, 32}, {"AB\n", 16, 32}, {"你食用了", 64, 16},
        {"面包\n面", 32, 32},
    };
    EXPECT_EQ(text.check(unifont), "");
    EXPECT_EQ(text.line_height(unifont), 16);
    for (const auto& c : cases) {
        EXPECT_EQ(text.width(unifont, c.s), c.width) << c.s;
        EXPECT_EQ(text.height(unifont, c.s), c.height) << c.s;
    }
}

TEST_F(TextTest, ChineseDrawsInkInBothFonts) {
    REQUIRE_FONT(zenhei_file, "fonts-wqy-zenhei");
    for (int font : {int(unifont), int(zenhei)}) {
        EXPECT_EQ(text.check(font), "");
        for (std::string_view s : {"你食用了", "面包"}) {
            const Ink ink = ink_of(draw(font, 10, 10, s));
            EXPECT_GT(ink.count, 20) << "font " << font << ": " << s;
            // The ink stays inside the measured box.
            EXPECT_GE(ink.left, 10);
            EXPECT_LE(ink.right, 10 + text.width(font, s));
            EXPECT_GE(ink.top, 10);
            EXPECT_LE(ink.bottom, 10 + text.height(font, s));
        }
    }
}

TEST_F(TextTest, AlignmentMovesTheBoxAroundTheAnchor) {
    // "AB" is 16 by 16: centring moves it 8 back, right/bottom a whole 16.
    struct Case {
        HAlign h;
        VAlign v;
        int dx, dy;
    };
    const Case cases[] = {
        {HAlign::center, VAlign::top, -8, 0},
        {HAlign::right, VAlign::top, -16, 0},
        {HAlign::left, VAlign::middle, 0, -8},
        {HAlign::right, VAlign::bottom, -16, -16},
    };
    const Ink base = ink_of(draw(unifont, 50, 50, "AB"));
    ASSERT_GT(base.count, 0);
    for (const auto& c : cases) {
        const Ink ink = ink_of(draw(unifont, 50, 50, "AB", {.halign = c.h, .valign = c.v}));
        EXPECT_EQ(ink.left, base.left + c.dx) << int(c.h) << "," << int(c.v);
        EXPECT_EQ(ink.right, base.right + c.dx);
        EXPECT_EQ(ink.top, base.top + c.dy);
        EXPECT_EQ(ink.bottom, base.bottom + c.dy);
    }
}

TEST_F(TextTest, EachLineIsAlignedWithinTheBox) {
    // "ABC\nA": the short second line sits where "A" alone would, one line down.
    for (HAlign h : {HAlign::left, HAlign::center, HAlign::right}) {
        const Image both = draw(unifont, 100, 20, "ABC\nA", {.halign = h});
        const Image alone = draw(unifont, 100, 36, "A", {.halign = h});
        int differing = 0;
        for (int y = 36; y < 52; ++y)
            for (int x = 0; x < both.width; ++x) differing += both.at(x, y) != alone.at(x, y);
        EXPECT_EQ(differing, 0) << "alignment " << int(h);
        EXPECT_GT(ink_of(alone).count, 0);
    }
}

TEST_F(TextTest, ScaleAndAngleTurnTheBoxAboutTheAnchor) {
    const Ink base = ink_of(draw(unifont, 50, 50, "AB"));
    const Ink wide = ink_of(draw(unifont, 50, 50, "AB", {.xscale = 2, .yscale = 1}));
    EXPECT_EQ(wide.left - 50, 2 * (base.left - 50));
    EXPECT_EQ(wide.right + 1 - 50, 2 * (base.right + 1 - 50));
    EXPECT_EQ(wide.top, base.top);
    // A quarter turn counterclockwise: the text reads upwards from the anchor,
    // box x becoming height above it and box y the distance to the right.
    const Ink up = ink_of(draw(unifont, 50, 50, "AB", {.angle = 90}));
    EXPECT_EQ(up.left - 50, base.top - 50);
    EXPECT_EQ(up.right - 50, base.bottom - 50);
    EXPECT_EQ(50 - (up.bottom + 1), base.left - 50);
    EXPECT_EQ(50 - up.top, base.right + 1 - 50);
}

TEST_F(TextTest, CornerColoursSpanTheWholeString) {
    const engine::Corners red_to_blue{
        {engine::c_red, engine::c_blue, engine::c_blue, engine::c_red}};
    const Image img = draw(unifont, 10, 10, "HHHHHHHH", {.colors = red_to_blue});  // 64 px wide
    auto column_colour = [&](int x) {
        for (int y = 0; y < img.height; ++y)
            if (engine::pixel_alpha(img.at(x, y)) > 0) return engine::pixel_color(img.at(x, y));
        return engine::Color(0);
    };
    const Ink first = ink_of(img, 10, 18), last = ink_of(img, 66, 74);
    ASSERT_GT(first.count, 0);
    ASSERT_GT(last.count, 0);
    const engine::Color left = column_colour(first.left), right = column_colour(last.right);
    EXPECT_GT(engine::color_red(left), 200);
    EXPECT_LT(engine::color_blue(left), 55);
    EXPECT_GT(engine::color_blue(right), 200);
    EXPECT_LT(engine::color_red(right), 55);
    // The last glyph's left edge is far along the gradient, not back at red.
    const engine::Color last_left = column_colour(last.left);
    EXPECT_GT(engine::color_blue(last_left), engine::color_red(last_left));
}

TEST_F(TextTest, AlphaFadesTheInk) {
    for (double alpha : {0.0, 0.5, 1.0}) {
        const int id = renderer.surface_create(100, 40);
        ASSERT_TRUE(renderer.set_target(id));
        renderer.clear(engine::c_black, 1);
        text.draw(renderer, unifont, 10, 10, "HI", {.alpha = alpha});
        renderer.reset_target();
        int brightest = 0;
        for (engine::Pixel p : renderer.surface_image(id)->pixels)
            brightest = std::max(brightest, engine::color_red(engine::pixel_color(p)));
        EXPECT_NEAR(brightest, 255 * alpha, 2) << "alpha " << alpha;
        renderer.surface_free(id);
    }
}

TEST_F(TextTest, OneBitFontsDrawHardEdgesAndSmoothOnesDoNot) {
    REQUIRE_FONT(zenhei_file, "fonts-wqy-zenhei");
    auto partial = [](const Image& img) {
        return std::count_if(img.pixels.begin(), img.pixels.end(), [](engine::Pixel p) {
            return engine::pixel_alpha(p) > 0 && engine::pixel_alpha(p) < 255;
        });
    };
    EXPECT_EQ(partial(draw(unifont, 10, 10, "面包 Ag")), 0);
    EXPECT_EQ(partial(draw(zenhei, 10, 10, "面包 Ag")), 0);
    EXPECT_GT(partial(draw(zenhei_smooth, 10, 10, "面包 Ag")), 0);
}

TEST_F(TextTest, CodePointsTheFontLacksDrawItsMissingGlyph) {
    // Unifont's main file covers only the first plane.
    const std::string_view lacking = "\xF4\x8F\xBF\xBD";  // U+10FFFD
    EXPECT_GT(text.width(unifont, lacking), 0);
    const Image a = draw(unifont, 10, 10, lacking);
    EXPECT_GT(ink_of(a).count, 0);
    EXPECT_EQ(a, draw(unifont, 10, 10, "\xF3\xB0\x80\x80"));  // U+F0000: the same shape
}

// ---- a font that cannot be used ----

TEST(TextMissingFont, NamesThePackageMeasuresNothingAndDrawsThePlaceholderOnce) {
    engine::CapturedSinks sinks;
    engine::reset_missing_asset_reports();
    engine::Fonts fonts;
    fonts.add({.name = "fnt_gone",
               .file = "/usr/share/fonts/truetype/nowhere/gone.ttf",
               .package = "fonts-gone"});
    engine::Text text(fonts);
    EXPECT_EQ(text.check(0),
              "font file /usr/share/fonts/truetype/nowhere/gone.ttf is missing: install the Debian "
              "package "
              "fonts-gone");
    EXPECT_EQ(text.check(5), "font 5 does not exist");

    engine::Sprites sprites;
    engine::Renderer renderer(sprites), expected(sprites);
    renderer.begin_frame();
    expected.begin_frame();
    EXPECT_EQ(text.width(0, "abc"), 0);
    EXPECT_EQ(text.height(0, "abc"), 0);
    EXPECT_EQ(text.line_height(0), 0);
    text.draw(renderer, 0, 40, 30, "abc", {});
    text.draw(renderer, 0, 40, 30, "abc", {});
    expected.draw_placeholder(40, 30);
    EXPECT_EQ(renderer.frame(), expected.frame());
    EXPECT_EQ(std::count_if(sinks.log.begin(), sinks.log.end(),
                            [](const std::string& line) {
                                return line.find("missing font") != std::string::npos;
                            }),
              1);
    EXPECT_TRUE(sinks.logged("fonts-gone"));

    // Mending the table entry loads the font afresh.
    if (std::filesystem::exists(unifont_file)) {
        fonts.get(0)->file = unifont_file;
        EXPECT_EQ(text.check(0), "");
        EXPECT_EQ(text.width(0, "abc"), 24);
    }
}

}  // namespace
