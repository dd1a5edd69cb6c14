// The screen effects' switches and settings, the frame copies they keep,
// what each effect does to the test scene (golden pictures, with key pixels
// checked by hand), the blur's fade, lost surfaces, and the RGB split that
// reads the copy they leave.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "attacks/attack_kinds.h"
#include "fixture.h"
#include "framework/System_Effect.h"
#include "framework/global.h"
#include "framework/scenery.h"
#include "support/golden.h"

namespace {

using namespace halvir;
using test::color_at;
using test::ScreenTest;

// Marker colours for the copy-order test: yellow is drawn before the effects run and magenta after
// them, so one pixel tells which side of the effects a surface was taken on.
constexpr engine::Color yellow = engine::make_color(255, 255, 0);
constexpr engine::Color magenta = engine::make_color(255, 0, 255);

// Compares switch by switch, so a switch added to EffectRecord has to be added here as well, or
// the tests below will not notice when it is wrong.
bool same(const EffectRecord& a, const EffectRecord& b) {
    return a.Null == b.Null && a.Dispersion == b.Dispersion && a.Blur == b.Blur &&
           a.Mangled == b.Mangled && a.Wave == b.Wave && a.Singe == b.Singe;
}

class EffectTest : public ScreenTest {
  protected:
    // The frame the scene alone gives.
    engine::Image plain_scene() {
        // The scene stays in the world after the picture is taken, so a test that starts with this
        // call goes on drawing the same scene and does not make a second one.
        make_scene();
        frame();
        return picture();
    }
    // The effect's first white pixel from the left on a row: where the
    // white bar (x 300 to 339) begins after the row was shifted.
    static int bar_start(const engine::Image& f, int row) {
        // Only exact white counts, so this suits effects that move pixels without blending them. A
        // row with no white pixel gives -1, which fails the range checks of the callers.
        for (int x = 0; x < f.width; ++x)
            if (color_at(f, x, row) == engine::c_white) return x;
        return -1;
    }
};

// ---- switches and settings ----

TEST_F(EffectTest, CreationSetsTheSwitchesAndTheFields) {
    // The switches are dirtied first; from their defaults the checks below would pass even if the
    // creation reset nothing.
    global.Effect.Blur = true;
    global.Effect.Null = true;
    global.awawa = true;
    auto& e = make_effect();
    EXPECT_TRUE(same(global.Effect, EffectRecord{}));
    EXPECT_FALSE(global.awawa);
    EXPECT_TRUE(eng.renderer.surface_exists(e.surface_effect));
    EXPECT_TRUE(eng.renderer.surface_exists(global.surface_effect));
    EXPECT_NE(e.surface_effect, global.surface_effect);
    EXPECT_EQ(eng.renderer.surface_width(global.surface_effect), 640);
    EXPECT_EQ(eng.renderer.surface_height(e.surface_effect), 480);
    EXPECT_EQ(e.mangled_number, (System_Effect::Pair{7, 10}));
    EXPECT_EQ(e.wave_amplitude, 5);
    EXPECT_EQ(e.wave_space, 0.25);
    EXPECT_EQ(e.singe_amplitude, 3);
    EXPECT_EQ(e.blur_speed, 1);
}

TEST_F(EffectTest, ASecondCreationRunReleasesTheFirstRunsSurfaces) {
    auto& e = make_effect();
    // Both ids are taken before the second run, because that run overwrites the fields that hold
    // them.
    const int own = e.surface_effect, shared = global.surface_effect;
    e.wave_amplitude = 9;
    Effect_On(6);
    global.awawa = true;
    eng.world.rerun_create(e);
    EXPECT_FALSE(eng.renderer.surface_exists(own));
    EXPECT_FALSE(eng.renderer.surface_exists(shared));
    EXPECT_TRUE(eng.renderer.surface_exists(e.surface_effect));
    EXPECT_TRUE(eng.renderer.surface_exists(global.surface_effect));
    EXPECT_EQ(e.wave_amplitude, 5);
    EXPECT_TRUE(same(global.Effect, EffectRecord{}));
    EXPECT_FALSE(global.awawa);
    // Its own copy goes with the room; the shared one stays for the split.
    const int kept = global.surface_effect, gone = e.surface_effect;
    // The ids were copied out above, so nothing is read through e once it is destroyed.
    eng.world.destroy(e);
    EXPECT_FALSE(eng.renderer.surface_exists(gone));
    EXPECT_TRUE(eng.renderer.surface_exists(kept));
}

// Kinds 1 to 5 are single effects, 6 is all five, and 0 given to Effect_Off raises Null, the
// master switch. Any other call, On or Off, lowers Null again.
TEST_F(EffectTest, OnAndOffSwitchAsTheKindsSay) {
    struct Case {
        const char* what;
        std::function<void()> calls;
        EffectRecord expect;
    };
    const std::vector<Case> cases = {
        {"on 1", [] { Effect_On(1); }, {.Wave = true}},
        {"on 2", [] { Effect_On(2); }, {.Singe = true}},
        {"on 3", [] { Effect_On(3); }, {.Dispersion = true}},
        {"on 4", [] { Effect_On(4); }, {.Blur = true}},
        {"on 5", [] { Effect_On(5); }, {.Mangled = true}},
        {"on 6",
         [] { Effect_On(6); },
         {.Dispersion = true, .Blur = true, .Mangled = true, .Wave = true, .Singe = true}},
        {"on 6, off 2",
         [] {
             Effect_On(6);
             Effect_Off(2);
         },
         {.Dispersion = true, .Blur = true, .Mangled = true, .Wave = true}},
        {"on 6, off 6",
         [] {
             Effect_On(6);
             Effect_Off(6);
         },
         {}},
        {"off 0", [] { Effect_Off(0); }, {.Null = true}},
        {"on 6, off 0",
         [] {
             // Null is raised beside the five switches and does not clear them, so the effects
             // that were on are still remembered while they are held off.
             Effect_On(6);
             Effect_Off(0);
         },
         {.Null = true,
          .Dispersion = true,
          .Blur = true,
          .Mangled = true,
          .Wave = true,
          .Singe = true}},
        {"off 0, on 4",
         [] {
             Effect_Off(0);
             Effect_On(4);
         },
         {.Blur = true}},
        {"off 0, on 9",
         [] {
             // Kind 9 switches no effect on, yet the call still lowers Null.
             Effect_Off(0);
             Effect_On(9);
         },
         {}},
        {"off 0, off 3",
         [] {
             // Switching off an effect that was not on lowers Null too.
             Effect_Off(0);
             Effect_Off(3);
         },
         {}},
        {"on 0", [] { Effect_On(0); }, {}},
    };
    for (const Case& c : cases) {
        // The record is global, so without this reset each case would start from the switches the
        // case before left.
        global.Effect = EffectRecord{};
        c.calls();
        EXPECT_TRUE(same(global.Effect, c.expect)) << c.what;
    }
}

TEST_F(EffectTest, SetFillsEachKindsFieldsOnEveryEffectObject) {
    struct Case {
        int kind;
        std::function<void()> set;
        std::function<void(const System_Effect&)> check;
    };
    const std::vector<Case> cases = {
        {1,
         [] {
             Effect_Set(1, {2, 6, 0.5, 0.1});
         },
         [](const System_Effect& e) {
             EXPECT_EQ(e.wave_timer, 2);
             EXPECT_EQ(e.wave_amplitude, 6);
             EXPECT_EQ(e.wave_speed, 0.5);
             EXPECT_EQ(e.wave_space, 0.1);
         }},
        {2,
         [] {
             Effect_Set(2, {2.5, 1});
         },
         [](const System_Effect& e) {
             EXPECT_EQ(e.singe_amplitude, 2.5);
             EXPECT_EQ(e.singe_space, 1);
         }},
        {2, [] { Effect_Set(2, {4}); },
         [](const System_Effect& e) {  // the rest keep theirs
             // A list shorter than the kind's fields fills only the leading ones. The objects are
             // new in each case, so the 1 is the creation's value, not a leftover of the case
             // above.
             EXPECT_EQ(e.singe_amplitude, 4);
             EXPECT_EQ(e.singe_space, 1);
         }},
        {3,
         [] {
             Effect_Set(3, {-4, 0, 0, 1, 4, 2});
         },
         [](const System_Effect& e) {
             // The six numbers are read as three x, y pairs in the order red, green, blue: (-4,
             // 0), (0, 1), (4, 2).
             EXPECT_EQ(e.rgb_offset,
                       (std::array<System_Effect::Pair, 3>{{{-4, 0}, {0, 1}, {4, 2}}}));
         }},
        {4,
         [] {
             Effect_Set(4, {3, 2, 0.5});
         },
         [](const System_Effect& e) {
             EXPECT_EQ(e.blur_amplitude_x, 3);
             EXPECT_EQ(e.blur_amplitude_y, 2);
             EXPECT_EQ(e.blur_speed, 0.5);
         }},
        {5,
         [] {
             Effect_Set(5, {2, 3, 10, 20, 30, 40, 50, 60, 99});
         },
         [](const System_Effect& e) {
             // Eight values fill the four pairs in order; the ninth, 99, ends up in none of them.
             EXPECT_EQ(e.mangled_number, (System_Effect::Pair{2, 3}));
             EXPECT_EQ(e.mangled_tiles_get, (System_Effect::Pair{10, 20}));
             EXPECT_EQ(e.mangled_tiles_size, (System_Effect::Pair{30, 40}));
             EXPECT_EQ(e.mangled_tiles_draw, (System_Effect::Pair{50, 60}));
         }},
        {7,
         [] {
             Effect_Set(7, {1, 2, 3});
         },
         [](const System_Effect& e) {  // no such kind
             EXPECT_EQ(e.wave_timer, 0);
             EXPECT_EQ(e.singe_amplitude, 3);
             EXPECT_EQ(e.blur_amplitude_x, 0);
         }},
    };
    for (const Case& c : cases) {
        // Two objects live at once, so a setter that reached only the first or only the newest
        // would fail one of the two checks.
        auto& a = make_effect();
        auto& b = make_effect();
        c.set();
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        c.check(a);
        c.check(b);
        eng.world.destroy(a);
        eng.world.destroy(b);
    }
}

// No effect is switched on here: the timers advance and the blur fades whether or not their
// effects are drawn.
TEST_F(EffectTest, TimersAdvanceInTheStepAndTheBlurFadesInTheDrawEnd) {
    auto& e = make_effect();
    // The wave timer starts at 0 and gains the speed, 2, each frame, which makes 8 after four
    // frames. The vertical blur goes 1.5, 0.5, and then stops at 0 where a plain subtraction would
    // give -0.5.
    Effect_Set(1, {0, 5, 2, 0.25});
    Effect_Set(4, {3, 1.5, 1});
    std::vector<std::array<double, 2>> blur;
    for (int i = 0; i < 4; ++i) {
        frame();
        blur.push_back({e.blur_amplitude_x, e.blur_amplitude_y});
    }
    EXPECT_EQ(e.timer, 4);
    EXPECT_EQ(e.wave_timer, 8);
    // Toward 0 by blur_speed, never past it.
    EXPECT_EQ(blur, (std::vector<std::array<double, 2>>{{2, 0.5}, {1, 0}, {0, 0}, {0, 0}}));
}

// ---- the frame copies ----

// Draws a marker just before a draw-end row of the main loop runs.
void mark_before(engine::Engine& eng, engine::KindId kind, engine::Color color, double y) {
    // The observer already installed is kept and called first, so several markers can be stacked;
    // without that the second call would silently remove the first marker.
    auto previous = eng.world.perform_observer;
    eng.world.perform_observer = [&eng, kind, color, y, previous](engine::KindId k,
                                                                  engine::Handler h, int n) {
        if (previous) previous(k, h, n);
        if (k == kind && h == engine::Handler::user && n == 0)
            eng.renderer.draw_rectangle(600, y, 619, y + 19, engine::Corners::all(color), 1);
    };
}

TEST_F(EffectTest, WithEveryEffectOffTheFrameIsUnchangedAndTheCopyEqualsIt) {
    auto& e = make_effect();
    make_scene();
    // Drawn after the early copy and before the effects (as the blades'
    // bars are), and after the effects (as object_nil is).
    mark_before(eng, engine::kind_of<bullet_blade_1>(), yellow, 10);
    mark_before(eng, engine::kind_of<object_nil>(), magenta, 40);
    frame();
    const engine::Image with = picture();
    const engine::Image& copy = effect_copy();
    EXPECT_EQ(color_at(copy, 610, 20), yellow)
        << "the copy holds what was drawn before the effects";
    EXPECT_EQ(color_at(copy, 610, 50), engine::c_black) << "but not what comes after them";
    EXPECT_EQ(color_at(with, 610, 50), magenta);
    // The magenta square, x 600 to 619 and y 40 to 59, is the one place where copy and frame may
    // differ. Differences are counted so that a failure gives one message, not one for each pixel.
    int differing = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (!(x >= 600 && x < 620 && y >= 40 && y < 60))
                differing += copy.at(x, y) != with.at(x, y);
    EXPECT_EQ(differing, 0);
    // The object's own copy was taken before the yellow marker.
    const engine::Image* own = eng.renderer.surface_image(e.surface_effect);
    ASSERT_NE(own, nullptr);
    // Black at the marker and white on the bar place this copy in time: after the scene was drawn,
    // before the yellow marker.
    EXPECT_EQ(color_at(*own, 610, 20), engine::c_black);
    EXPECT_EQ(color_at(*own, 310, 20), engine::c_white);

    // The observers stay installed, so both markers are drawn in this frame too and the two
    // pictures can be compared whole.
    eng.world.destroy(e);
    frame();
    EXPECT_EQ(picture(), with) << "the effects object changed the frame";
}

TEST_F(EffectTest, TheMasterSwitchHoldsEveryEffectOff) {
    const engine::Image plain = plain_scene();
    make_effect();
    // With speed 0 the reach is still 3 in the second frame, so the two pictures differ through
    // the switch alone.
    Effect_Set(4, {3, 3, 0});  // a blur that does not fade
    Effect_On(4);
    // This has to follow Effect_On, which would lower the master switch again.
    Effect_Off(0);
    frame();
    EXPECT_EQ(picture(), plain);
    Effect_On(4);  // lifts the master switch again
    frame();
    EXPECT_NE(picture(), plain) << "the blur shows again";
}

TEST_F(EffectTest, LostSurfacesAreMadeAgainBeforeUse) {
    auto& e = make_effect();
    make_scene();
    frame();
    struct Case {
        const char* what;
        std::function<void()> lose;
    };
    // The lambdas read the surface ids when they run, not when the table is built, since a surface
    // made again may have another id.
    const std::vector<Case> cases = {
        {"shared copy", [&] { eng.renderer.lose_surface(global.surface_effect); }},
        {"own copy", [&] { eng.renderer.lose_surface(e.surface_effect); }},
        {"both", [&] { eng.renderer.lose_all_surfaces(); }},
    };
    for (const Case& c : cases) {
        c.lose();
        frame();
        EXPECT_TRUE(eng.renderer.surface_exists(e.surface_effect)) << c.what;
        // All effects are off, so a shared copy that was properly made again equals the finished
        // frame.
        EXPECT_EQ(effect_copy(), picture()) << c.what;
    }
}

// ---- what each effect does ----

TEST_F(EffectTest, DispersionAddsThreeTintedCopiesAtTheirOffsets) {
    make_effect();
    make_scene();
    // The bar at 300 to 339 gives a red copy at 294 to 333, a green one in place and a blue one at
    // 306 to 345. So x 296 is red alone, 342 blue alone, and 320 has all three.
    Effect_Set(3, {-6, 0, 0, 0, 6, 3});
    Effect_On(3);
    frame();
    const engine::Image f = picture();
    test::expect_golden(f, "dispersion");
    EXPECT_EQ(color_at(f, 10, 10), engine::c_black);
    EXPECT_EQ(color_at(f, 296, 10), engine::c_red) << "red copy 6 px to the left";
    EXPECT_EQ(color_at(f, 342, 10), engine::c_blue) << "blue copy 6 px to the right";
    EXPECT_EQ(color_at(f, 320, 10), engine::c_white);
    // Grey plus grey in every channel saturates to white.
    EXPECT_EQ(color_at(f, 10, 230), engine::c_white);
    // The blue copy of the band starts at row 223, so row 221 keeps the 128 of the frame beneath
    // while red and green add up to 255.
    EXPECT_EQ(color_at(f, 10, 221), engine::make_color(255, 255, 128))
        << "the blue copy is 3 px lower";
    EXPECT_EQ(effect_copy(), f);
}

// The blur as its text describes it, on one row of grey levels: a copy at
// -i - 1 and one at i + 1, each at alpha (reach - i - 1) / reach, each laid
// on the result of the one before.
std::vector<double> blurred_row(std::vector<double> row, double reach) {
    const int n = static_cast<int>(row.size());
    const auto lay = [&](int dx, double alpha) {
        // Reads come from row and writes go to next, so a shifted copy never picks up pixels
        // already blended in the same pass.
        std::vector<double> next = row;
        for (int x = 0; x < n; ++x) {
            const int from = x - dx;
            // Pixels whose source lies outside the row keep their level. Rounding after each copy
            // follows the whole levels a picture stores.
            if (from >= 0 && from < n)
                next[x] = std::round(row[from] * alpha + row[x] * (1 - alpha));
        }
        row = next;
    };
    // Reach 3 gives alpha 2/3 at 1 px, 1/3 at 2 px and 0 at 3 px.
    for (double i = 0; i < reach; ++i) {
        const double alpha = (reach - i - 1) / reach;
        lay(static_cast<int>(-i - 1), alpha);
        lay(static_cast<int>(i + 1), alpha);
    }
    return row;
}

TEST_F(EffectTest, BlurOfReachThreeLaysCopiesAtOneAndTwoPixels) {
    auto& e = make_effect();
    make_scene();
    Effect_Set(4, {3, 0, 1});
    Effect_On(4);
    frame();
    const engine::Image f = picture();
    test::expect_golden(f, "blur");
    EXPECT_EQ(e.blur_amplitude_x, 2) << "the reach is 2 the next frame";
    // Row 10 holds only the white bar on black.
    std::vector<double> row(640, 0);
    for (int x = 300; x < 340; ++x) row[std::size_t(x)] = 255;
    const std::vector<double> want = blurred_row(row, 3);
    for (int x = 290; x < 350; ++x)
        EXPECT_NEAR(engine::color_red(color_at(f, x, 10)), want[std::size_t(x)], 2) << "x " << x;
    // The copies at 3 px have alpha 0: nothing reaches that far.
    EXPECT_EQ(color_at(f, 296, 10), engine::c_black);
    // Copies are laid on earlier copies, so 1 px and 2 px add up to 3. Level 255 becomes 170 at x
    // 299, then 57 under the right-hand copy; a third of that, 19, reaches x 297 and ends as 13.
    EXPECT_NE(color_at(f, 297, 10), engine::c_black);
    EXPECT_EQ(color_at(f, 10, 219), engine::c_black) << "no vertical reach";
}

TEST_F(EffectTest, BlurOfReachTwoByHand) {
    make_effect();
    make_scene();
    Effect_Set(4, {0, 2, 1});
    Effect_On(4);
    frame();
    const engine::Image f = picture();
    // Vertically across the grey band (rows 220 to 239, 128): half a copy
    // 1 px up, then half a copy 1 px down.
    const std::vector<std::pair<int, int>> rows = {{218, 0},  {219, 32}, {220, 96}, {221, 128},
                                                   {239, 96}, {240, 32}, {241, 0}};
    // For the top edge, the copy going up makes row 219 64 and leaves row 220 at 128. The copy
    // going down then halves row 219 to 32 and mixes row 220 to (64 + 128) / 2 = 96.
    for (const auto& [y, level] : rows)
        EXPECT_NEAR(engine::color_green(color_at(f, 10, y)), level, 1) << "y " << y;
}

TEST_F(EffectTest, MangledCopiesItsTilesAndRefillsThemEverySixtyFrames) {
    auto& e = make_effect();
    make_scene();
    // The values are a count from 2 to 4, then the source corner (80, 80), the size 60 by 40 and
    // the target corner (400, 40).
    Effect_Set(5, {2, 4, 80, 80, 60, 40, 400, 40});
    Effect_On(5);
    e.timer = 58;
    frame();  // timer 59: no tiles yet
    EXPECT_TRUE(e.mangled_tiles.empty());
    frame();  // timer 60: refilled
    const engine::Image f = picture();
    test::expect_golden(f, "mangled");
    EXPECT_GE(e.mangled_tiles.size(), 2u);
    EXPECT_LE(e.mangled_tiles.size(), 4u);
    for (const auto& t : e.mangled_tiles)
        EXPECT_EQ(t, (std::array<double, 6>{80, 80, 60, 40, 400, 40}));
    // The red block's corner, 60 by 40, now also at (400, 40).
    EXPECT_EQ(color_at(f, 400, 40), test::scene_red);
    // The tile's last pixel is 400 + 60 - 1 across and 40 + 40 - 1 down; the two checks after it
    // lie just outside.
    EXPECT_EQ(color_at(f, 459, 79), test::scene_red);
    EXPECT_EQ(color_at(f, 460, 60), engine::c_black);
    EXPECT_EQ(color_at(f, 420, 80), engine::c_black);
    // Kept between refills.
    e.mangled_number = {9, 9};
    // Timer 61: a refill now would make nine tiles, so four or fewer shows that the old ones were
    // kept.
    frame();
    EXPECT_LE(e.mangled_tiles.size(), 4u);
    EXPECT_EQ(color_at(picture(), 400, 40), test::scene_red);
}

TEST_F(EffectTest, WaveShiftsEveryRowByItsSine) {
    auto& e = make_effect();
    make_scene();
    Effect_On(1);
    frame();  // wave_timer 1 by the step, before the draw
    // The expected shifts below are worked out for timer 1, so any other value ends the test here.
    ASSERT_EQ(e.wave_timer, 1);
    const engine::Image f = picture();
    test::expect_golden(f, "wave");
    for (int y : {0, 10, 15, 100, 250, 479}) {
        const double shift = 5 * std::sin(1 + y * 0.25);
        // A pixel is white once its centre, x + 0.5, reaches 300 + shift. Row 0 shifts by 4.21 and
        // starts at 304; row 10 shifts by -1.75 and starts at 298.
        EXPECT_EQ(bar_start(f, y), static_cast<int>(std::ceil(299.5 + shift))) << "row " << y;
    }
}

TEST_F(EffectTest, SingeShiftsBandsOfRowsEachByItsOwnRandomAmount) {
    make_effect();
    make_scene();
    Effect_On(2);
    struct Case {
        double space;
        int bands;
    };
    // The band count is 480 / space rounded up: 480 / 7 is 68.6, so 69 bands, the last one cut
    // short.
    for (const Case c : {Case{4, 120}, Case{1, 480}, Case{7, 69}}) {
        Effect_Set(2, {3, c.space});
        frame();
        const engine::Image f = picture();
        // The picture depends on the random numbers drawn before it, so moving this case from
        // first place can change it.
        if (c.space == 4) test::expect_golden(f, "singe");
        std::set<int> starts;
        int changes = 0;
        for (int y = 0; y < 480; ++y) {
            const int start = bar_start(f, y);
            EXPECT_GE(start, 297) << "row " << y;
            EXPECT_LE(start, 303) << "row " << y;
            starts.insert(start);
            // Rows inside a band must match the row above; only a band's first row may differ, and
            // those changes are counted.
            if (y % static_cast<int>(c.space) != 0) {
                EXPECT_EQ(start, bar_start(f, y - 1)) << "a band shifts as one, row " << y;
            } else if (y > 0) {
                changes += start != bar_start(f, y - 1);
            }
        }
        EXPECT_GE(starts.size(), 5u) << "space " << c.space;
        // Neighbouring bands land on the same pixel now and then.
        EXPECT_GT(changes, c.bands / 2) << "space " << c.space;
    }
    Effect_Set(2, {3, 0});  // a band height of 0 draws nothing rather than looping
    frame();
    EXPECT_EQ(bar_start(picture(), 5), 300);
}

// ---- the RGB split reads the copy the effects leave ----

TEST_F(EffectTest, TheRgbSplitDrawsTheCopyTheEffectsLeave) {
    const engine::Image plain = plain_scene();
    make_effect();
    // Set after make_effect, because the creation clears this switch.
    global.awawa = true;
    frame();
    // The split replaces the frame instead of adding to it as the dispersion does, so the grey
    // band keeps its level.
    EXPECT_EQ(picture(), plain) << "all offsets 0 redraw the frame unchanged";
    global.rgb_offset = {{{3, 0}, {0, 0}, {0, 0}}};
    frame();
    const engine::Image f = picture();
    // Red at x 300 now comes from x 297, which is black, while green stays in place; the bar's red
    // runs from 303 to 342.
    EXPECT_EQ(engine::color_red(color_at(f, 300, 10)), 0) << "red moved 3 px right";
    EXPECT_EQ(engine::color_red(color_at(f, 303, 10)), 255);
    EXPECT_EQ(engine::color_green(color_at(f, 300, 10)), 255);
    EXPECT_EQ(engine::color_red(color_at(f, 341, 10)), 255);
}

}  // namespace
