// Spears: a straight spear closing in on its bearing while the soul moves,
// and hurting the soul unless the shield faces it; the swinging spear's
// close, half-turn swing and close, with its drawn angle and frame kept.
#include "attacks/spear.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/soul_modes.h"
#include "engine/geometry.h"
#include "fixture.h"

namespace {

using namespace halvir;
using test::AttackTest;

class SpearTest : public AttackTest {
  protected:
    SpearTest() {
        arena(320, 240, 400, 300);
        global.State.Now = 11;  // the soul's moving frame runs, and spears hurt
        global.Player.HP = 99;
    }
    // The spear stands `length` from the soul on bearing t: (sin t, cos t).
    static void expect_on_bearing(const bullet_spear& sp, const battle_Soul& s, double length,
                                  double t) {
        const engine::Vec2 cs = engine::cos_sin_degrees(t);
        EXPECT_NEAR(sp.x, s.x + length * cs.y, 1e-9);
        EXPECT_NEAR(sp.y, s.y + length * cs.x, 1e-9);
    }
    bool alive(engine::InstanceId id) const { return eng.world.exists(id); }
};

TEST_F(SpearTest, AStraightSpearClosesFivePixelsAFrameOnItsBearingAsTheSoulMoves) {
    struct Case {
        double bearing;
        double dx, dy;  // where the spear stands from the soul, as a unit step
    };
    const Case cases[] = {{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {270, -1, 0}, {45, 0.7071, 0.7071}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bearing);
        battle_Soul& s = soul(320, 240);
        bullet_spear* sp = MakeSpear(0, 320, c.bearing, 5);
        ASSERT_TRUE(sp);
        const double drawn = sp->image_angle;
        for (int update = 1; update <= 40; ++update) {
            SCOPED_TRACE(update);
            frame();
            const double length = 320 - 5 * update;
            EXPECT_DOUBLE_EQ(sp->length, length);
            EXPECT_NEAR(sp->x - s.x, length * c.dx, 1e-3 * length);
            EXPECT_NEAR(sp->y - s.y, length * c.dy, 1e-3 * length);
            // The soul walks off; the spear keeps its bearing from where it is.
            s.x += 3;
            s.y -= 1;
        }
        EXPECT_DOUBLE_EQ(sp->image_angle, drawn);
        eng.world.destroy(*sp);
        eng.world.destroy(s);
    }
}

TEST_F(SpearTest, ASpearHurtsByTenAndBreaksUnlessTheShieldFacesIt) {
    // The shield's drawn angle for the side it guards: up 0, down 180, left
    // 90, right -90; a spear of bearing 180 comes from above.
    struct Case {
        double bearing;
        bool shield;
        double shield_angle;
        bool hurts;
    };
    const Case cases[] = {
        {180, false, 0, true},  {180, true, 0, false},  {0, true, 180, false},
        {270, true, 90, false}, {90, true, -90, false}, {0, true, 0, true},
        {90, true, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bearing " << c.bearing << " shield " << c.shield
                                        << " at " << c.shield_angle);
        global.Player.HP = 99;
        global.Player.KR = 0;
        battle_Soul& s = soul(320, 240);
        s.alarm[0] = -1;
        if (c.shield) {
            SetSoulMode(7, 0);
            auto* shield = eng.world.find_as<soul_shield>(s.green_shield);
            ASSERT_TRUE(shield);
            shield->image_angle = c.shield_angle;
            s.shield_angle_target = c.shield_angle;
        }
        const engine::InstanceId sp = MakeSpear(0, 60, c.bearing, 5)->id();
        sounds();
        int frames = 0;
        while (alive(sp) && frames < 20) {
            frame();
            ++frames;
        }
        EXPECT_FALSE(alive(sp));
        EXPECT_EQ(global.Player.HP, c.hurts ? 89 : 99);
        EXPECT_EQ(s.alarm[0] > 0, c.hurts);
        EXPECT_EQ(has(sounds(), "snd_afterimage"), !c.hurts);
        if (c.shield) SetSoulMode(7, 0);
        eng.world.destroy(s);
        frame();
    }
}

TEST_F(SpearTest, ASwingingSpearClosesToSeventyFiveSwingsHalfATurnThenClosesIn) {
    // From 90 at 5 a frame: 75 in its third update, where the swing starts;
    // 5 degrees an update back to its bearing, the last step already closing.
    battle_Soul& s = soul(320, 240);
    const double bearing = 90;
    bullet_spear* sp = MakeSpear(1, 90, bearing, 5);
    ASSERT_TRUE(sp);
    const double drawn = sp->image_angle;
    EXPECT_DOUBLE_EQ(std::fabs(std::remainder(drawn - bearing, 360)), 180);  // turned away
    struct Step {
        int update;
        double length, offset;
    };
    const Step steps[] = {{1, 85, 180}, {2, 80, 180}, {3, 75, 175}, {4, 75, 170},
                          {20, 75, 90}, {37, 75, 5},  {38, 70, 0},  {39, 65, 0}};
    int update = 0;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.update);
        while (update < st.update) {
            frame();
            ++update;
        }
        EXPECT_DOUBLE_EQ(sp->length, st.length);
        EXPECT_DOUBLE_EQ(sp->offset, st.offset);
        expect_on_bearing(*sp, s, st.length, bearing + st.offset);
        EXPECT_DOUBLE_EQ(sp->image_angle, drawn);
        EXPECT_EQ(sp->image_index, 2);  // the soul's nearest-spear mark leaves it alone
    }
}

TEST_F(SpearTest, ASwingingSpearAtEightyTurnsInTheUpdateItReachesSeventyFive) {
    battle_Soul& s = soul(320, 240);
    bullet_spear* sp = MakeSpear(1, 80, 0, 5);
    frame();
    EXPECT_DOUBLE_EQ(sp->length, 75);
    EXPECT_DOUBLE_EQ(sp->offset, 175);
    expect_on_bearing(*sp, s, 75, 175);
    frame(35);
    EXPECT_DOUBLE_EQ(sp->offset, 0);
    EXPECT_DOUBLE_EQ(sp->length, 70);
}

}  // namespace
