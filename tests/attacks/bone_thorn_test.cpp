// Bone thorns: the wait of 45 updates scaled by updatespeed while the thorn
// turns into its aim and fades in, then the flight along it with the launch
// sound once; the tweened speed that kicks back first; the lifetimes (a
// count, until off screen, and the endless one that ends far off screen
// going away); the colour taken from codes 0 to 3 only.
#include "attacks/bone_thorn.h"

#include <gtest/gtest.h>

#include "engine/numbers.h"
#include "fixture.h"

namespace {

using namespace halvir;
using test::AttackTest;

class BoneThornTest : public AttackTest {
  protected:
    bool alive(engine::InstanceId id) const { return eng.world.exists(id); }
};

TEST_F(BoneThornTest, ItWaitsTurningAndFadingInThenFliesAlongItsAim) {
    struct Case {
        double angle, updatespeed;
        int waits;
        double dx, dy;  // the flight per update
    };
    const Case cases[] = {
        {0, 1, 44, 0, 10},       // aimed at 0: it flies down
        {0, 0.5, 89, 0, 10},     //
        {90, 1, 44, 10, 0},      // right
        {180, 2, 22, 0, -10},    // up
        {270, 0.3, 149, -10, 0}  // left; 45 / 0.3 is 150 to a rounding
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " at " << c.updatespeed);
        bullet_bone_thorn* t = MakeBoneThorn({320, 240, c.angle, 10}, 0, c.updatespeed);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->image_angle, c.angle - 180);
        EXPECT_EQ(t->image_alpha, 0);
        sounds();
        frame();
        // A tenth of the way, times updatespeed, to the aim and to opaque.
        EXPECT_NEAR(t->image_angle, c.angle - 180 + 18 * c.updatespeed, 1e-9);
        EXPECT_NEAR(t->image_alpha, 0.1 * c.updatespeed, 1e-9);
        frame(c.waits - 1);
        EXPECT_EQ(t->x, 320);
        EXPECT_EQ(t->y, 240);
        EXPECT_TRUE(sounds().empty());
        for (int n = 1; n <= 3; ++n) {
            frame();
            EXPECT_NEAR(t->x, 320 + n * c.dx, 1e-9);
            EXPECT_NEAR(t->y, 240 + n * c.dy, 1e-9);
            EXPECT_EQ(sounds(), n == 1 ? std::vector<std::string>{"snd_thorn_launch"}
                                       : std::vector<std::string>{});
        }
        EXPECT_NEAR(t->image_angle, c.angle, 2);
        EXPECT_NEAR(t->image_alpha, 1, 0.05);
        eng.world.destroy(*t);
    }
}

TEST_F(BoneThornTest, ATweenedThornKicksBackThenSoundsOnceItFliesAtFive) {
    // Aimed down at 10 over a back-in curve of 5 frames.
    bullet_bone_thorn* t = MakeBoneThorn({320, 200, 0, 10}, 0, 1, 1, 5);
    frame(44);
    EXPECT_EQ(t->t_movespeed, 0);
    sounds();
    frame();  // the curve starts, and its first value is below 0
    EXPECT_LT(t->t_movespeed, 0);
    EXPECT_LT(t->y, 200);
    for (int update = 46; update <= 50; ++update) {
        SCOPED_TRACE(update);
        const double y = t->y;
        frame();
        EXPECT_DOUBLE_EQ(t->y, y + t->t_movespeed);
        // At 10 in the curve's fifth frame, 3 in its fourth.
        EXPECT_EQ(has(sounds(), "snd_thorn_launch"), update == 49);
    }
    EXPECT_DOUBLE_EQ(t->t_movespeed, 10);
}

TEST_F(BoneThornTest, ItsLifetimeCountsToZeroOrLastsUntilItIsOffScreen) {
    constexpr double endless = engine::infinity;
    struct Case {
        const char* what;
        Vector4 v;  // x, y, aim, speed
        double destroy_time;
        int gone_in;  // -1: still there after 300 updates
    };
    const Case cases[] = {
        {"a count of 3", {320, 240, 0, 10}, 3, 4},
        {"a count of 0", {320, 240, 0, 10}, 0, 1},
        {"a negative count", {320, 240, 0, 0}, -2, -1},
        // Half the 32-pixel thorn beyond the bottom stays; a pixel more goes.
        {"until off screen, just on", {320, 496, 0, 0}, -endless, -1},
        {"until off screen, just off", {320, 497, 0, 0}, -endless, 1},
        {"until off screen, flying off", {320, 400, 0, 10}, -endless, 54},
        // Endless: gone once a screen's height below it, going away.
        {"endless, flying off", {320, 400, 0, 10}, endless, 101},
        {"endless, flying in from far and across", {-1000, 240, 90, 10}, endless, 273},
        {"endless, waiting far off", {-1000, 240, 0, 0}, endless, -1},
        {"a negative count, flying off", {320, 400, 0, 10}, -2, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::InstanceId id = MakeBoneThorn(c.v, 0, 1, 0, 5, c.destroy_time)->id();
        int gone = -1;
        for (int update = 1; update <= 300 && gone < 0; ++update) {
            frame();
            if (!alive(id)) gone = update;
        }
        EXPECT_EQ(gone, c.gone_in);
        eng.world.destroy(id);
    }
}

TEST_F(BoneThornTest, CodesZeroToThreeRecolourItAndTheOthersKeepItsColour) {
    struct Case {
        double code;
        RGB color;
    };
    const RGB kept{1, 2, 3};
    for (const Case& c : {Case{0, {255, 255, 255}}, Case{1, {0, 162, 232}}, Case{2, {255, 154, 34}},
                          Case{3, {255, 0, 0}}, Case{5, kept}, Case{7, kept}}) {
        SCOPED_TRACE(c.code);
        bullet_bone_thorn* t = MakeBoneThorn({320, 240, 0, 10});
        t->Color = c.code;
        t->color = kept;
        frame();
        EXPECT_EQ(t->color, c.color);
        eng.world.destroy(*t);
    }
}

}  // namespace
