// Glyph animation and drawing: rest, ease in (snap frames, sides), ease out
// (the ten-frame fade that lets the box go), shakes within their amplitude
// in both modes and periods, random jitter, zero periods, the shadow and
// corner colours on screen, Text_Letter, and a two-line Chinese box.
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/color.h"
#include "fixture.h"
#include "framework/text_letter.h"
#include "support/golden.h"

namespace {

using halvir::Glyph;
using halvir::Text;
using test::key_z;
using test::TextTest;

// Checks how the glyphs of a text box move, fade and reach the screen, frame by frame. The helper
// typed prints a whole markup in one tick and returns on glyph frame 1; the tests then step frames
// and read offsets as x - letter_x and y - letter_y, the letter_ pair being the rest position.
// drawn composes a picture without running a frame. Random shakes repeat from run to run because
// the shared fixture fixes the seed. Boxes are held by id, since a confirm may free them.
class GlyphTest : public TextTest {
protected:
    // A box whose whole text prints in its first tick (frame 4).
    engine::InstanceId typed(std::string_view markup, double x = 100, double y = 100) {
        const engine::InstanceId id = box(markup, x, y);
        get(id).printer_number = 1000;
        // The typewriter ticks on the fourth frame and the same step then animates the glyphs
        // once, so a caller starts on glyph frame 1, not 0.
        frames(4);
        return id;
    }
    // Calls the boxes' draw handler by hand between begin_frame and composite, so no typewriter or
    // animation step runs before the picture is taken.
    engine::Image drawn() {
        eng.renderer.begin_frame();
        halvir::perform_user<Text>(0);
        return eng.renderer.composite();
    }
};

TEST_F(GlyphTest, ByDefaultAGlyphRestsAtFullAlphaFromItsFrame) {
    const engine::InstanceId id = box("a");
    frames(4);
    const Glyph& g = get(id).letters.at(0);
    EXPECT_EQ(g.x, g.letter_x);
    EXPECT_EQ(g.y, g.letter_y);
    EXPECT_EQ(g.image_alpha, 1);
    // Printing and the first animation both happen in frame 4, so the count already stands at 1.
    EXPECT_EQ(g.timer, 1);
}

TEST_F(GlyphTest, EasingInSnapsAlphaOnFrame11AndPositionOn21) {
    const engine::InstanceId id = typed("{easeIn:true}a");
    // Printed 10 px below its rest position at alpha 0, then animated once.
    std::vector<double> alpha, offset;
    std::vector<bool> easing, anim;
    // k is the glyph frame while the lists start at 0, so frame 11 sits at index 10. typed has
    // already run frame 1, hence no step for k = 1.
    for (int k = 1; k <= 22; ++k) {
        if (k > 1) frame();
        const Glyph& g = get(id).letters.at(0);
        alpha.push_back(g.image_alpha);
        offset.push_back(g.y - g.letter_y);
        easing.push_back(g.ease_In);
        anim.push_back(get(id).final_anim);
        EXPECT_EQ(g.x, g.letter_x);
    }
    // The first step covers a fifth of the way: alpha goes from 0 to 0.2 and the offset from 10 px
    // to 8.
    EXPECT_DOUBLE_EQ(alpha[0], 0.2);
    EXPECT_DOUBLE_EQ(offset[0], 8);
    EXPECT_LT(alpha[9], 1);    // frame 10
    EXPECT_EQ(alpha[10], 1);   // frame 11
    EXPECT_GT(offset[19], 0);  // frame 20
    EXPECT_EQ(offset[20], 0);  // frame 21
    // ease_In lasts as long as the slower of the two, the position, so it clears on frame 21 and
    // not on 11.
    EXPECT_TRUE(easing[19]);
    EXPECT_FALSE(easing[20]);
    // The typewriter runs first in each frame: it sees the end of the ease
    // one frame later.
    EXPECT_FALSE(anim[20]);
    EXPECT_TRUE(anim[21]);
}

TEST_F(GlyphTest, TheConfirmKeyWaitsForEasingIn) {
    const engine::InstanceId id = typed("{easeIn:true}a");
    frames(5);
    // This press lands on glyph frame 7 (1 from typed, 5 more, then this one), well inside the
    // ease, so it must neither close the box nor set final_end.
    frame({key_z});
    EXPECT_NE(find(id), nullptr);
    EXPECT_FALSE(get(id).final_end);
    frames(20);
    // The glyph is settled by now, and as nothing eases out the box goes within the frame of the
    // press.
    frame({key_z});
    EXPECT_EQ(find(id), nullptr);
}

TEST_F(GlyphTest, EasingInStartsOnTheSideItsModeNames) {
    struct Case {
        const char* mode;
        double dx, dy;  // after the first animated frame: 80 % of 10 px
    };
    // A name that is no mode, such as Sideways, acts like Alpha: the glyph fades in without
    // moving.
    const Case cases[] = {
        {"Up", 0, -8}, {"Down", 0, 8}, {"Left", -8, 0}, {"Right", 8, 0}, {"Alpha", 0, 0}, {"Sideways", 0, 0},
    };
    for (const Case& c : cases) {
        const engine::InstanceId id = typed(std::string("{easeIn:true}{easeInMode:") + c.mode + "}a");
        const Glyph& g = get(id).letters.at(0);
        EXPECT_DOUBLE_EQ(g.x - g.letter_x, c.dx) << c.mode;
        EXPECT_DOUBLE_EQ(g.y - g.letter_y, c.dy) << c.mode;
        EXPECT_DOUBLE_EQ(g.image_alpha, 0.2) << c.mode;
    }
}

TEST_F(GlyphTest, EasingOutFadesOverTenFramesThenTheBoxGoes) {
    // The shake has amplitude 3 and period 1, so the five still frames below show that easing out
    // overrules it.
    const engine::InstanceId id = typed("{effect:shake[3,1]}{easeOut:true}{easeOutMode:Right}a");
    for (int i = 0; i < 5; ++i) {
        frame();
        const Glyph& g = get(id).letters.at(0);
        EXPECT_EQ(g.x, g.letter_x);  // an ease-out glyph never shakes
        EXPECT_EQ(g.image_alpha, 1);
    }
    frame({key_z});  // closes: the fade begins
    // The frame of the press already makes the first fade step: j = 0 expects alpha 0.9 and 1 px,
    // j = 9 expects alpha 0 and 10 px.
    for (int j = 0; j < 10; ++j) {
        if (j > 0) frame();
        ASSERT_NE(find(id), nullptr) << "frame " << j;
        const Glyph& g = get(id).letters.at(0);
        EXPECT_TRUE(g.draw);
        EXPECT_TRUE(g.final_end);
        // Tenths have no exact binary form and repeated steps may drift, so alpha gets a
        // tolerance.
        EXPECT_NEAR(g.image_alpha, 0.9 - 0.1 * j, 1e-9);
        EXPECT_DOUBLE_EQ(g.x - g.letter_x, j + 1);
        EXPECT_EQ(g.y, g.letter_y);
    }
    // Alpha reaches 0 in the animation step, which follows the typewriter, so the box is still
    // there on that frame and goes one frame later.
    frame();
    EXPECT_EQ(find(id), nullptr);
}

TEST_F(GlyphTest, APageOfEaseOutGlyphsFadesWhileTheNextTypes) {
    const engine::InstanceId id = box("{easeOut:true}a{page:new}{easeOut:false}b");
    frames(8);
    // The break is read on frame 8 and confirmed on 9, which gives "a" its first fade step. By
    // frame 12, when "b" prints, it has had four: alpha 1 - 0.4 = 0.6 and 4 px upward.
    frame({key_z});
    frames(3);
    const Text& t = get(id);
    ASSERT_EQ(letters(t), "ab");
    EXPECT_NEAR(t.letters[0].image_alpha, 0.6, 1e-9);
    EXPECT_EQ(t.letters[0].y, t.letters[0].letter_y - 4);  // "Up" by default
    EXPECT_EQ(t.letters[1].image_alpha, 1);
}

TEST_F(GlyphTest, AHiddenGlyphStillEasingInDoesNotHoldTheBox) {
    const engine::InstanceId id = box("{easeIn:true}a{page:next}b");
    // "a" prints on frame 4 and is hidden on 8, long before its ease ends. "b" eases in too, and
    // by frame 30 it has had 23 frames, past the 21 it needs.
    frames(30);
    EXPECT_EQ(shown(get(id)), "b");
    EXPECT_TRUE(get(id).final_anim);
    frame({key_z});
    EXPECT_EQ(find(id), nullptr);
}

// Offsets of every glyph from its rest position, frame by frame.
struct Offsets {
    // Horizontal offsets only; the loop checks the limit on both axes as it goes.
    std::vector<double> all;
    int at_rest_frames_with_exactly_one = 0;
    int frames = 0;
};

TEST_F(GlyphTest, TheDeathLineShakesWithinOnePixelBarOneGlyphAFrame) {
    const engine::InstanceId id = typed("{color:all[255,0,0]}{effect:shake[1,1]}* What are you expecting?");
    Offsets o;
    for (int f = 0; f < 30; ++f) {
        frame();
        int at_rest = 0;
        for (const Glyph& g : get(id).letters) {
            EXPECT_EQ(g.color_0, engine::c_red);
            EXPECT_LE(std::fabs(g.x - g.letter_x), 1);
            EXPECT_LE(std::fabs(g.y - g.letter_y), 1);
            o.all.push_back(g.x - g.letter_x);
            // A glyph counts as resting only if both coordinates match; the comparison adds 0 or
            // 1.
            at_rest += g.x == g.letter_x && g.y == g.letter_y;
        }
        o.at_rest_frames_with_exactly_one += at_rest == 1;
        ++o.frames;
    }
    EXPECT_EQ(o.at_rest_frames_with_exactly_one, o.frames);
    // Real offsets, not only whole ones, and spread over the whole range.
    const auto [lo, hi] = std::minmax_element(o.all.begin(), o.all.end());
    EXPECT_LT(*lo, -0.8);
    EXPECT_GT(*hi, 0.8);
    EXPECT_TRUE(std::any_of(o.all.begin(), o.all.end(), [](double d) { return d != std::round(d); }));
}

TEST_F(GlyphTest, IntModePutsEachCoordinateOnAWholeStep) {
    const engine::InstanceId id = typed("{srm:i}{effect:shake[1,1]}abcdefgh");
    // Eight glyphs, two axes and 20 frames give 320 samples, so all three whole steps turn up, and
    // a single fractional offset would add a fourth value.
    std::set<double> seen;
    for (int f = 0; f < 20; ++f) {
        frame();
        for (const Glyph& g : get(id).letters) {
            seen.insert(g.x - g.letter_x);
            seen.insert(g.y - g.letter_y);
        }
    }
    EXPECT_EQ(seen, (std::set<double>{-1, 0, 1}));
}

TEST_F(GlyphTest, AShakePeriodMovesTheGlyphOnlyOnItsMultiples) {
    const engine::InstanceId id = typed("{effect:shake[5,3]}a");
    std::vector<double> x;
    for (int f = 0; f < 9; ++f) {
        // Sampled before the frame runs, so x[f] belongs to glyph frame f + 1: the multiples 3, 6
        // and 9 sit at x[2], x[5] and x[8].
        x.push_back(get(id).letters.at(0).x);
        frame();
    }
    // Glyph frames 1 to 9: it stays put except on 3, 6 and 9.
    const Glyph& g = get(id).letters.at(0);
    EXPECT_EQ(x[0], g.letter_x);
    EXPECT_EQ(x[1], x[0]);
    EXPECT_EQ(x[3], x[2]);
    EXPECT_EQ(x[4], x[3]);
    EXPECT_EQ(x[6], x[5]);
    EXPECT_EQ(x[7], x[6]);
    // A random move may land where the glyph already was, so one visible change among the three is
    // enough.
    EXPECT_TRUE(x[2] != x[1] || x[5] != x[4] || x[8] != x[7]);
    for (double v : x) EXPECT_LE(std::fabs(v - g.letter_x), 5);
}

TEST_F(GlyphTest, RandomJitterPicksGlyphsForItsFrames) {
    // Each frame one glyph jitters by up to 4 px for 3 frames.
    const engine::InstanceId id = typed("{effect:r_shake[4,1,3,1]}abcdefghij");
    int moved_frames = 0;
    for (int f = 0; f < 40; ++f) {
        frame();
        int off = 0;
        for (const Glyph& g : get(id).letters) {
            EXPECT_LE(std::fabs(g.x - g.letter_x), 4);
            EXPECT_LE(std::fabs(g.y - g.letter_y), 4);
            off += g.x != g.letter_x || g.y != g.letter_y;
        }
        // One glyph is picked a frame and each pick lasts 3 frames, so the picks of three
        // successive frames overlap and at most 3 glyphs are off their place.
        EXPECT_LE(off, 3);
        moved_frames += off > 0;
    }
    EXPECT_GT(moved_frames, 30);
}

// A markup number that sets a count of work per frame does no more work a
// frame than the box has glyphs: a huge count runs its frames in normal
// time and acts exactly as the box's own size would.
TEST_F(GlyphTest, HugeCountsOfWorkAFrameAreBoundedByTheBox) {
    struct Seen {
        std::vector<std::pair<double, double>> places;
        // Differs when one run drew more or fewer random numbers than the other, even if the
        // glyphs ended in the same places.
        std::uint64_t next_random;
        bool operator==(const Seen&) const = default;
    };
    auto run = [&](std::string_view markup) {
        // Must come before the box is created, because creation reseeds from this sequence;
        // otherwise two runs could not be compared.
        eng.random.fix(7);
        const engine::InstanceId id = box(markup);
        frames(12);
        Seen seen{{}, eng.random.next()};
        for (const Glyph& g : get(id).letters) seen.places.emplace_back(g.x, g.y);
        // A box left alive would draw random numbers during the next run and shift its sequence.
        eng.world.destroy(get(id));
        return seen;
    };
    // Each markup prints "abc" in one tick, so the box holds 3 glyphs, and a count of 4 or one far
    // beyond a 32-bit int must act like 3.
    const struct {
        const char* huge;
        const char* bounded;
    } cases[] = {
        {"{pn:1000}{effect:r_shake[4,1,3,4]}abc", "{pn:1000}{effect:r_shake[4,1,3,3]}abc"},
        {"{pn:1000}{effect:r_shake[4,1,3,1000000]}abc", "{pn:1000}{effect:r_shake[4,1,3,3]}abc"},
        {"{pn:1000}{effect:r_shake[4,1,3,1000000000000000]}abc", "{pn:1000}{effect:r_shake[4,1,3,3]}abc"},
        {"{pn:1000000000000000}abc", "{pn:3}abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.huge), run(c.bounded)) << c.huge;
}

TEST_F(GlyphTest, ZeroPeriodsNeverComeAndNothingBreaks) {
    // The second argument is the period in both effects. A period of 0 means that no frame
    // qualifies, not that every frame does.
    const engine::InstanceId shake = typed("{effect:shake[4,0]}a");
    const engine::InstanceId picks = typed("{effect:r_shake[4,0,5,3]}b");
    frames(10);
    for (const engine::InstanceId id : {shake, picks}) {
        const Glyph& g = get(id).letters.at(0);
        EXPECT_EQ(g.x, g.letter_x);
        EXPECT_EQ(g.y, g.letter_y);
    }
    EXPECT_EQ(get(picks).letters.at(0).random_shake_amplitude, 0);  // never picked
}

TEST_F(GlyphTest, AShadowIsPureBlueOnePixelOffAndDrawnFirst) {
    const engine::InstanceId id = typed("{canshadow}{color:all[255,255,0]}H", 100, 100);
    const Glyph& g = get(id).letters.at(0);
    const engine::Image got = drawn();
    eng.renderer.begin_frame();
    engine::TextStyle style;
    style.colors = engine::Corners::all(engine::c_blue);
    // The expected picture is built in the order the box must follow: blue at (+1, +1) first, so
    // that the yellow letter covers it where they overlap.
    eng.text.draw(eng.renderer, g.font, g.x + 1, g.y + 1, "H", style);
    style.colors = engine::Corners::all(engine::make_color(255, 255, 0));
    eng.text.draw(eng.renderer, g.font, g.x, g.y, "H", style);
    EXPECT_EQ(got, eng.renderer.composite());
    // The letter is smoothed: count its bluish and its yellowish pixels.
    int blue = 0, yellow = 0;
    for (engine::Pixel p : got.pixels) {
        const engine::Color c = engine::pixel_color(p);
        blue += engine::color_blue(c) > 100 && engine::color_red(c) < 40;
        yellow += engine::color_red(c) > 200 && engine::color_green(c) > 200 && engine::color_blue(c) < 60;
    }
    EXPECT_GT(blue, 0);
    EXPECT_GT(yellow, 0);
}

TEST_F(GlyphTest, HiddenAndFadedGlyphsShowNothing) {
    const engine::InstanceId id = typed("ab");
    frame({key_z});  // closes at once: nothing eases out
    EXPECT_EQ(find(id), nullptr);
    const engine::InstanceId faded = typed("{easeOut:true}a");
    // Puts alpha below 0 by hand, further than a fade takes it. No frame runs before the drawing,
    // so the value stays.
    for (halvir::Glyph& g : get(faded).letters) g.image_alpha = -0.5;
    const engine::Image picture = drawn();
    EXPECT_TRUE(std::all_of(picture.pixels.begin(), picture.pixels.end(),
                            [](engine::Pixel p) { return engine::pixel_color(p) == engine::c_black; }));
}

TEST_F(GlyphTest, TextLetterEasesInThenFadesAndGoesByItself) {
    auto& letter = eng.world.create<halvir::Text_Letter>(50, 60, layer);
    const engine::InstanceId id = letter.id();
    letter.letter = "A";
    letter.ease_Out = true;
    EXPECT_EQ(letter.letter_x, 50);
    EXPECT_EQ(letter.letter_y, 60);
    EXPECT_EQ(letter.image_alpha, 0);
    EXPECT_TRUE(letter.shadow);
    EXPECT_EQ(letter.font, halvir::text_default_font);
    // The shared driver runs the handlers of Text only, so the letter is stepped by hand: event 1
    // animates it and event 0 draws it.
    const engine::KindId kind = engine::kind_of<halvir::Text_Letter>();
    // A lone letter's ease ends together with its alpha on step 11, while a glyph in a box stays
    // in its ease until frame 21.
    for (int k = 1; k <= 11; ++k) eng.world.perform_user(kind, 1);
    EXPECT_FALSE(letter.ease_In);
    EXPECT_EQ(letter.image_alpha, 1);
    for (int k = 1; k <= 9; ++k) eng.world.perform_user(kind, 1);
    EXPECT_TRUE(eng.world.exists(id));
    EXPECT_EQ(letter.y, 60 - 9);
    // The tenth fade step destroys the letter inside this call, so from here on only the id may be
    // used, not the reference.
    eng.world.perform_user(kind, 1);
    EXPECT_FALSE(eng.world.exists(id));
}

TEST_F(GlyphTest, TextLetterWithoutEaseOutStaysAndDraws) {
    auto& letter = eng.world.create<halvir::Text_Letter>(50, 60, layer);
    letter.letter = "A";
    const engine::KindId kind = engine::kind_of<halvir::Text_Letter>();
    // 40 steps are well past the 11 of easing in and the 10 of a fade, so a letter bound to leave
    // would be gone.
    for (int k = 0; k < 40; ++k) eng.world.perform_user(kind, 1);
    EXPECT_TRUE(letter.exists());
    EXPECT_EQ(letter.image_alpha, 1);
    eng.renderer.begin_frame();
    eng.world.perform_user(kind, 0);
    const engine::Image picture = eng.renderer.composite();
    int white = 0, blue = 0;
    for (engine::Pixel p : picture.pixels) {
        white += engine::pixel_color(p) == engine::c_white;
        blue += engine::pixel_color(p) == engine::c_blue;
    }
    EXPECT_GT(white, 0);
    EXPECT_GT(blue, 0);  // its shadow is on by default
}

// Copies without clamping, so the caller must keep the rectangle inside the image.
engine::Image crop(const engine::Image& image, int left, int top, int width, int height) {
    engine::Image out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.at(x, y) = image.at(left + x, top + y);
    return out;
}

// Rows of the picture that hold any lit pixel.
std::vector<int> lit_rows(const engine::Image& image) {
    std::vector<int> rows;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (engine::pixel_color(image.at(x, y)) != engine::c_black) {
                // The break leaves only this row's scan, so each row is listed once and in rising
                // order, which the count of bands relies on.
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST_F(GlyphTest, TwoLinesOfChineseInTheBox) {
    // A narration as the menus show it: the star, then two lines in font_ch2.
    const engine::InstanceId id =
        box("{font:font_ch2}{*}远处传来低沉的钟声。@r{font:font_ch2}你决定继续向前走。", 65, 285);
    frames(4);
    // X on frame 5 makes the tick on frame 8 print everything left, across both lines.
    frame({test::key_x});
    frames(4);
    const Text& t = get(id);
    ASSERT_TRUE(t.final);
    ASSERT_EQ(t.letters.size(), 2u + 10u + 2u + 9u);
    // The crop starts at (40, 250), so the pen at (65, 285) becomes (25, 35) in the picture.
    const engine::Image picture = crop(drawn(), 40, 250, 440, 100);
    // Two bands of lit rows, one per line, the second below the first.
    const std::vector<int> rows = lit_rows(picture);
    // front and back are undefined on an empty vector, so the test must stop here if nothing is
    // lit.
    ASSERT_FALSE(rows.empty());
    const double line = eng.text.height(font("font_ch2"), "@") + 1;
    const int first_top = rows.front(), last_bottom = rows.back();
    EXPECT_GE(first_top, 285 - 250 - 24);
    EXPECT_LE(last_bottom, 285 - 250 + int(line) + 24);
    EXPECT_GT(last_bottom - first_top, int(line));
    int bands = 1;
    // A row that does not directly follow the one before it starts a new band: rows 11, 12, 40
    // would count as 2.
    for (std::size_t i = 1; i < rows.size(); ++i) bands += rows[i] != rows[i - 1] + 1;
    EXPECT_EQ(bands, 2);
    // Nothing left of the margin; white glyphs only.
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < 65 - 40 - 1; ++x) EXPECT_EQ(engine::pixel_color(picture.at(x, y)), engine::c_black);
    }
    int white = 0;
    for (engine::Pixel p : picture.pixels) white += engine::pixel_color(p) == engine::c_white;
    EXPECT_GT(white, 200);
    test::expect_golden(picture, "two_line_chinese_box");
}

}  // namespace
