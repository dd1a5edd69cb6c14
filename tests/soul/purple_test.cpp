// The purple soul: the lines SetSoulMode makes, hopping between them with
// up and down, riding along the current one, and the walk out of the main
// arena's left wall (against the game's 0.01-px stepping, also along a line
// that is not level).
#include <gtest/gtest.h>

#include <cmath>

#include "battle/soul_collision.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "fixture.h"

namespace {

using namespace halvir;
using test::SoulTest;
namespace vk = engine::vk;

class Purple : public SoulTest {
  protected:
    // Three lines 270 long made at (320, 320), then spread to y 280, 360
    // and 320 as the wave spreads them; the soul rides the last.
    battle_Soul& purple_soul(double arena_width = 300) {
        arena(320, 320, arena_width, 130);
        battle_Soul& s = soul(320, 320);
        SetSoulMode(9, 0, 3, Vector4(320, 320, 270, 0), 0, 2);
        const double ys[] = {280, 360, 320};
        for (int i = 0; i < 3; ++i) line(i).y = ys[i];
        return s;
    }
    soul_line& line(int index) {
        return *eng.world.find_as<soul_line>((*global.Soul.Line)[static_cast<std::size_t>(index)]);
    }
    // Pressed in one frame, let go in the next.
    void tap(std::initializer_list<int> keys) {
        for (int k : keys) hold(k);
        frame();
        for (int k : keys) release(k);
        frame();
    }
};

TEST_F(Purple, SetSoulModeMakesTheLinesInOrderAtOnePlace) {
    purple_soul();
    ASSERT_EQ(global.Soul.Line->size(), 3u);
    EXPECT_EQ(global.Soul.Mode, 9);
    EXPECT_EQ(global.Soul.Line_Count, 2);
    EXPECT_EQ(global.Soul.Color, (RGB{146, 39, 143}));
    for (int i = 0; i < 3; ++i) {
        const soul_line& l = line(i);
        EXPECT_EQ(l.index, i);
        EXPECT_EQ(l.x, 320);
        EXPECT_EQ(l.length, 270);
        EXPECT_EQ(l.image_xscale, 135);
        EXPECT_EQ(l.image_blend, engine::make_color(146, 39, 143));
        EXPECT_EQ(l.layer, global.Layer.Player);
    }
}

TEST_F(Purple, UpAndDownHopToTheNextLineWithinHalfTheBoxsHeight) {
    battle_Soul& s = purple_soul();
    frame();
    EXPECT_EQ(s.y, 320);
    struct Step {
        int key;
        double line, y;
    };
    const Step steps[] = {
        {vk::up, 0, 280},  // 40 above, within 65
        {vk::up, 0, 280},  // the top line: nothing above
        {vk::down, 2, 320}, {vk::down, 1, 360}, {vk::down, 1, 360},
    };
    for (const Step& st : steps) {
        tap({st.key});
        EXPECT_EQ(global.Soul.Line_Count, st.line);
        EXPECT_EQ(s.y, st.y);
    }
}

TEST_F(Purple, UpAndDownTogetherGoUpWhenThereIsALineAbove) {
    battle_Soul& s = purple_soul();
    tap({vk::up, vk::down});
    EXPECT_EQ(global.Soul.Line_Count, 0);
    EXPECT_EQ(s.y, 280);
    // From the top line up finds only its own line; down's find decides.
    tap({vk::up, vk::down});
    EXPECT_EQ(global.Soul.Line_Count, 0);
}

TEST_F(Purple, LeftAndRightRideTheLineUpToItsEnds) {
    battle_Soul& s = purple_soul();
    hold(vk::right);
    frame(3);
    EXPECT_EQ(s.move_length, 6);
    EXPECT_EQ(s.x, 326);
    frame(100);
    EXPECT_EQ(s.move_length, 135);
    EXPECT_EQ(s.x, 455);
    release(vk::right);
    tap({vk::up});  // another line: the same offset along it
    EXPECT_EQ(s.x, 455);
    EXPECT_EQ(s.y, 280);
}

TEST_F(Purple, WithNoLineAtTheCountTheSoulStaysWhereItIs) {
    battle_Soul& s = purple_soul();
    global.Soul.Line_Count = 5;
    hold(vk::left);
    frame(2);
    EXPECT_EQ(s.x, 320);
    EXPECT_EQ(s.y, 320);
    EXPECT_EQ(s.move_length, 0);
}

// The game's walk: 0.01 px at a time while the left wall is touched and
// the right one is not.
void reference_walk(battle_Soul& s, double x, double y, double angle) {
    const engine::Vec2 cs = engine::cos_sin_degrees(angle);
    for (int n = 0; n < 10'000'000 && Is_Soul_Arena_Collision(s).dir == 270; ++n) {
        s.move_length += 0.01;
        s.x = x + s.move_length * cs.x;
        s.y = y - s.move_length * cs.y;
    }
}

TEST_F(Purple, TheWalkOutOfTheLeftWallEndsWhereTheGamesStepsEnd) {
    struct Case {
        double arena_width;
        double line_x, line_y, line_angle, move_length;
    };
    const Case cases[] = {
        {260.1234, 320, 320, 0, -135},  // a level line reaching into the left wall
        {260.1234, 320, 320, 20, -135},
        {260, 180, 320.1234, 90, 0},  // upright, in the wall: walks to the end of its strip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line_x << " at " << c.line_angle);
        battle_Arena& a = arena(320, 320, c.arena_width, 130);
        global.MainArena = a.id();
        const engine::Vec2 cs = engine::cos_sin_degrees(c.line_angle);
        const double x = c.line_x + c.move_length * cs.x, y = c.line_y - c.move_length * cs.y;
        battle_Soul& s = soul(x, y);
        battle_Soul& ref = soul(x, y);
        s.move_length = ref.move_length = c.move_length;
        ASSERT_EQ(Is_Soul_Arena_Collision(s).dir, 270);
        Soul_Line_Walk(s, c.line_x, c.line_y, c.line_angle);
        reference_walk(ref, c.line_x, c.line_y, c.line_angle);
        EXPECT_NEAR(s.move_length, ref.move_length, 1e-6);
        EXPECT_NEAR(s.x, ref.x, 1e-6);
        EXPECT_NEAR(s.y, ref.y, 1e-6);
        EXPECT_NE(Is_Soul_Arena_Collision(s).dir, 270);
        eng.world.destroy(a);
        eng.world.destroy(s);
        eng.world.destroy(ref);
    }
}

TEST_F(Purple, RidingIntoANarrowerBoxStopsAgainstItsLeftWall) {
    battle_Soul& s = purple_soul(260.1234);  // interior from x 189.9383
    hold(vk::left);
    frame(80);
    // The line reaches x 185, the soul stops with its left side on the wall.
    EXPECT_GE(s.x - test::soul_half_width, 189.9383 - 1e-9);
    EXPECT_LT(s.x - test::soul_half_width, 189.9383 + 0.01);
    EXPECT_NEAR(s.move_length, -122.56, 1e-9);
}

}  // namespace
