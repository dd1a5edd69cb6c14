// The soul's moving frame by mode: free walking and its speeds, the blue
// soul's jump (height, length, an early release), gravity turned upside
// down, the slam's landing, orange's run that goes on, the bouncing soul,
// the purple lines and the walk out of the left wall, the yellow and green
// toggles, and what can_move holds back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/soul_collision.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "fixture.h"
#include "framework/System_Camera.h"
#include "framework/input.h"

namespace {

using namespace halvir;
using test::SoulTest;
namespace vk = engine::vk;

class SoulMovement : public SoulTest {
  protected:
    // A large box, 120..520 by 90..390, with the soul in it (its walls
    // known to the soul).
    battle_Soul& soul_in_box(double x, double y) {
        battle_Arena& a = arena(320, 240, 400, 300);
        battle_Soul& s = soul(x, y);
        s.last_arena = a.id();
        return s;
    }
    void release_all() {
        for (int k : {vk::left, vk::up, vk::right, vk::down, vk::shift, int('X')}) release(k);
    }
};

constexpr double floor_y = 390, ceiling_y = 90;
constexpr double rest_y = floor_y - test::soul_half_height;  // standing on the floor

TEST_F(SoulMovement, FreeWalkingByKeysSpeedsAndTheSoulsOwnAxes) {
    struct Case {
        std::vector<int> keys;
        double angle;
        double dx, dy;
    };
    const Case cases[] = {
        {{vk::right}, 0, 2, 0},           {{vk::up, vk::left}, 0, -2, -2},
        {{vk::left, vk::right}, 0, 0, 0},                         // opposite keys cancel
        {{vk::down, vk::shift}, 0, 0, 1},                         // cancel held: speed 1
        {{vk::up, 'X'}, 0, 0, -1},        {{vk::up}, 90, -2, 0},  // the soul's own up
        {{vk::right}, 180, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << ", keys " << c.keys.size());
        battle_Soul& s = soul_in_box(320, 240);
        SetSoulMode(2, c.angle);
        for (int k : c.keys) hold(k);
        frame();
        EXPECT_NEAR(s.x - 320, c.dx, 1e-12);
        EXPECT_NEAR(s.y - 240, c.dy, 1e-12);
        release_all();
        eng.world.destroy(s);
    }
}

TEST_F(SoulMovement, FreeWalkingStopsAtEachWall) {
    battle_Soul& s = soul(320, 240);
    arena(320, 240, 400, 300);
    SetSoulMode(2, 0);
    hold(vk::left);
    frame(150);
    EXPECT_NEAR(s.x, 120 + test::soul_half_width, 0.001);
    release(vk::left);
    hold(vk::down);
    frame(100);
    EXPECT_NEAR(s.y, rest_y, 0.001);
}

TEST_F(SoulMovement, HeldJumpRisesEightyTwoPixelsInFortyFramesThenFallsFromRest) {
    battle_Soul& s = soul_in_box(200, rest_y);
    SetSoulMode(3, 0);
    hold(vk::up);
    hold(vk::right);
    std::vector<double> ys{s.y};
    for (int f = 1; f <= 41; ++f) {
        frame();
        ys.push_back(s.y);
    }
    for (int k = 1; k <= 40; ++k)
        EXPECT_NEAR(ys[k - 1] - ys[k], 4 - 0.1 * (k - 1), 1e-9) << "frame " << k;
    EXPECT_NEAR(rest_y - ys[40], 82, 1e-9);
    EXPECT_NEAR(ys[41], ys[40], 1e-9);  // the top
    release(vk::up);                    // no longer rising: letting go changes nothing

    // From rest: 0.1, 0.2, ... px per frame, back down in 40 frames.
    for (int k = 1; k <= 40; ++k) {
        frame();
        ys.push_back(s.y);
        EXPECT_NEAR(ys[ys.size() - 1] - ys[ys.size() - 2], 0.1 * k, 0.001) << "falling frame " << k;
    }
    EXPECT_NEAR(s.y, rest_y, 0.001);
    // 81 frames in the air at 2 px per frame.
    EXPECT_NEAR(s.x - 200, 162, 1e-9);
    frame();
    EXPECT_TRUE(s.canjump);
    EXPECT_NEAR(s.y, rest_y, 0.001);
}

TEST_F(SoulMovement, ALetGoJumpHangsForItsCountdownThenFallsAndCannotJumpAgainInTheAir) {
    battle_Soul& s = soul_in_box(200, rest_y);
    SetSoulMode(3, 0);
    hold(vk::up);
    frame(10);
    release(vk::up);
    const double before = s.y;
    frame();  // that frame's rise still happens
    EXPECT_NEAR(before - s.y, 3.0, 1e-9);
    EXPECT_FALSE(s.fall);
    const double hang = s.y;
    hold(vk::up);  // in the air: no new jump
    int still = 0;
    while (s.y == hang && still < 20) {
        frame();
        ++still;
    }
    // Five frames hanging, a sixth falling from rest by 0, then 0.1.
    EXPECT_EQ(still, 7);
    EXPECT_NEAR(s.y - hang, 0.1, 1e-9);
    EXPECT_TRUE(s.fall);
    EXPECT_FALSE(s.jumping);
}

TEST_F(SoulMovement, AtOneEightyGravityPullsUpAndTheArrowsStillMeanTheScreensWays) {
    battle_Soul& s = soul_in_box(300, 200);
    SetSoulMode(3, 180);
    frame(60);
    // Fell to the ceiling: it stands once its probe reaches the wall.
    EXPECT_GE(s.y, ceiling_y + test::soul_half_height - 0.001);
    EXPECT_LT(s.y, ceiling_y + test::soul_half_height + 2);
    EXPECT_TRUE(s.canjump);
    hold(vk::right);
    frame();
    EXPECT_NEAR(s.x, 302, 1e-9);
    release(vk::right);
    hold(vk::down);  // jumps toward the bottom of the screen
    const double y = s.y;
    frame();
    EXPECT_NEAR(s.y - y, 4, 1e-9);
    EXPECT_TRUE(s.jumping);
}

TEST_F(SoulMovement, ASlamLandsBlueAtTheSameAngleWithBothShakesAndOneSound) {
    auto* camera = instance_as<System_Camera>(NewSystem(engine::kind_of<System_Camera>()));
    global.System_Camera = camera->id();
    battle_Arena& a = arena(320, 320, 130, 130);
    battle_Soul& s = soul(320, 320);
    s.last_arena = a.id();
    SetSoulMode(4, 0, 10);
    sounds();
    std::vector<double> ys;
    int landed_at = 0;
    for (int f = 1; f <= 10 && !landed_at; ++f) {
        frame();
        ys.push_back(s.y);
        if (global.Soul.Mode == 3) landed_at = f;
    }
    // 10 px a frame until the floor (y 385) stops it.
    EXPECT_EQ(ys[0], 330);
    EXPECT_EQ(ys[4], 370);
    EXPECT_NEAR(ys[5], 385 - 7, 0.001);
    EXPECT_EQ(landed_at, 7);
    EXPECT_EQ(s.image_angle, 0);
    EXPECT_EQ(global.Soul.Color, (RGB{0, 0, 255}));
    EXPECT_EQ(camera->camera_shake_amplitude, 5);
    EXPECT_DOUBLE_EQ(camera->awa, 5.0 / 20);
    EXPECT_EQ(camera->alarm[0], 19);  // started in the begin step, ticked once
    const auto played = sounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), sound_name(7)), 1);
    frame(3);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(SoulMovement, OrangePicksARunFromTheArrowsAndKeepsItAfterTheyAreLetGo) {
    struct Case {
        std::vector<int> keys;
        double angle;
        const char* dir;
        double dx, dy;
    };
    const Case cases[] = {
        {{}, 0, "", 0, 0},  // no arrow yet: no run
        {{vk::left, vk::right}, 0, "Right", 2, 0},
        {{vk::up, vk::left, vk::right}, 0, "LeftUp", -2, -2},
        {{vk::down, vk::right}, 0, "RightDown", 2, 2},
        {{vk::down}, 0, "Down", 0, 2},
        {{vk::up}, 90, "Up", -2, 0},  // the soul's own up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        battle_Soul& s = soul_in_box(320, 240);
        SetSoulMode(5, c.angle);
        for (int k : c.keys) hold(k);
        frame();
        EXPECT_EQ(s.orangesoul_dir, c.dir);
        EXPECT_NEAR(s.x - 320, c.dx, 1e-12);
        EXPECT_NEAR(s.y - 240, c.dy, 1e-12);
        release_all();
        frame(2);
        EXPECT_EQ(s.orangesoul_dir, c.dir);
        EXPECT_NEAR(s.x - 320, 3 * c.dx, 1e-12);
        EXPECT_NEAR(s.y - 240, 3 * c.dy, 1e-12);
        eng.world.destroy(s);
    }
}

TEST_F(SoulMovement, BouncingRunsTheLastWayPickedAndBouncesOffTheFloor) {
    battle_Soul& s = soul_in_box(300, rest_y);
    SetSoulMode(6, 0);
    EXPECT_EQ(global.Soul.Index, 1);
    hold(vk::left);
    frame();
    release(vk::left);
    EXPECT_EQ(global.Soul.Dir, 270);
    EXPECT_NEAR(s.x, 298, 1e-9);
    EXPECT_NEAR(s.y, rest_y - 4, 1e-9);  // off the floor at once
    frame();
    EXPECT_NEAR(s.x, 296, 1e-9);
    EXPECT_NEAR(s.y, rest_y - 4 - 3.9, 1e-9);
    hold(vk::down);  // cuts the rise
    frame();
    EXPECT_NEAR(s.jumpspeed, -0.1, 1e-9);
}

TEST_F(SoulMovement, ABouncingSoulRisingIntoAPlatformIsLiftedOntoItAndBounces) {
    battle_Soul& s = soul_in_box(200, 297);
    NewPlatform(0, Vector4(200, 304, 48, 0));  // top at 300
    SetSoulMode(6, 0);
    s.jumpspeed = 3;  // rising
    frame();
    EXPECT_EQ(s.jumpspeed, 4);
    EXPECT_NEAR(s.y, 300 - 9.95 - 4, 0.02);
}

TEST_F(SoulMovement, TheBlueSoulJumpsUpThroughAPlatformAndLandsOnIt) {
    battle_Soul& s = soul_in_box(200, rest_y);
    NewPlatform(1, Vector4(200, 334, 48, 0));  // top at 330, 60 above the floor
    SetSoulMode(3, 0);
    hold(vk::up);
    frame(41);
    release(vk::up);
    EXPECT_LT(s.y, 330 - 20);  // above it
    frame(60);
    EXPECT_TRUE(s.canjump);
    EXPECT_NEAR(s.y, 330 - 9.95, 0.011);
}

TEST_F(SoulMovement, WithoutCanMoveTheSoulCannotWalkButStillFalls) {
    battle_Soul& s = soul_in_box(300, 200);
    SetSoulMode(3, 0);
    frame();
    global.can_move = false;
    hold(vk::left);
    const double y = s.y;
    frame(3);
    EXPECT_EQ(global.Soul.Speed, 0);
    EXPECT_EQ(s.x, 300);
    EXPECT_GT(s.y, y);
}

TEST_F(SoulMovement, YellowTwiceSwitchesTheShooterOffAndTheSoulStandsStill) {
    battle_Soul& s = soul_in_box(300, 200);
    SetSoulMode(8, 0);
    EXPECT_TRUE(global.Soul.Yellow);
    EXPECT_EQ(global.Soul.Color, (RGB{255, 240, 0}));
    hold(vk::up);
    hold(vk::right);
    frame();
    EXPECT_EQ(s.x, 302);
    EXPECT_EQ(s.y, 198);
    SetSoulMode(8, 0);
    EXPECT_FALSE(global.Soul.Yellow);
    EXPECT_EQ(global.Soul.Mode, 8);
    frame();
    EXPECT_EQ(s.x, 302);
    EXPECT_EQ(s.y, 198);
}

TEST_F(SoulMovement, TheYellowSoulsStepIntoAWallWaitsForTheNextFramesPush) {
    // Against the top wall: Up also turns the shooter toward up, where it
    // already points, so its shape stays as it is.
    battle_Soul& s = soul_in_box(300, 90 + 7);
    SetSoulMode(8, 0);
    hold(vk::up);
    frame();
    EXPECT_EQ(s.y, 90 + 7 - 2);
    EXPECT_EQ(s.image_angle, 0);
    release(vk::up);
    frame();
    EXPECT_NEAR(s.y, 90 + 7, 0.001);
}

TEST_F(SoulMovement, GreenTwiceMakesTheShieldThenRemovesItAndStaysGreen) {
    battle_Soul& s = soul_in_box(300, 200);
    SetSoulMode(7, 90);
    EXPECT_TRUE(global.Soul.Green);
    EXPECT_EQ(global.Soul.Mode, 2);  // the shield rides along whatever the mode
    EXPECT_EQ(global.Soul.Dir, 90);
    auto* shield = eng.world.find_as<soul_shield>(s.green_shield);
    ASSERT_TRUE(shield);
    EXPECT_EQ(shield->x, 300);
    EXPECT_EQ(shield->y, 200);
    EXPECT_EQ(shield->layer, global.Layer.Player);
    SetSoulMode(7, 0);
    EXPECT_FALSE(global.Soul.Green);
    EXPECT_EQ(eng.world.count(engine::kind_of<soul_shield>()), 0);
    EXPECT_EQ(global.Soul.Color, (RGB{0, 255, 0}));
}

TEST_F(SoulMovement, SetSoulModeClearsTheJumpAndNullTogglesAlone) {
    battle_Soul& s = soul_in_box(300, 200);
    s.jumping = true;
    s.jumpspeed = 3;
    s.canjump = true;
    s.fallspeed = 2;
    s.image_index = 1;
    SetSoulMode(0);
    EXPECT_TRUE(global.Soul.Null);
    EXPECT_EQ(global.Soul.Mode, 2);
    EXPECT_FALSE(s.jumping);
    EXPECT_FALSE(s.canjump);
    EXPECT_EQ(s.jumpspeed, 0);
    EXPECT_EQ(s.fallspeed, 0);
    EXPECT_EQ(s.image_index, 0);
    SetSoulMode(42, 90);  // no such mode: stored, and the soul stands still
    EXPECT_EQ(global.Soul.Mode, 42);
    EXPECT_EQ(s.image_angle, 0);
    hold(vk::left);
    frame();
    EXPECT_EQ(s.x, 300);
}

TEST_F(SoulMovement, SetSoulAndGetSoulByWhat) {
    battle_Soul& s = soul(10, 20);
    SetSoul(0, Vector2{100, 120});
    SetSoul(1, 90.0);
    SetSoul(2, 0.5);
    SetSoul(3, 7.0);  // nothing
    EXPECT_EQ(s.x, 100);
    EXPECT_EQ(s.y, 120);
    const auto pos = std::get<Vector2>(GetSoul(0));
    EXPECT_EQ(pos.x, 100);
    EXPECT_EQ(pos.y, 120);
    EXPECT_EQ(std::get<double>(GetSoul(1)), 90);
    EXPECT_EQ(std::get<double>(GetSoul(2)), 0.5);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(GetSoul(3)));
    eng.world.destroy(s);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(GetSoul(0)));
}

TEST_F(SoulMovement, TheKeysOfTheMovementByMode) {
    struct Case {
        double mode, angle;
        int jump, left, right, down;
    };
    const int none = no_key;
    const Case cases[] = {
        {3, 0, vk::up, vk::left, vk::right, none},
        {3, 180, vk::down, vk::right, vk::left, none},
        {5, 90, vk::up, vk::left, vk::right, vk::down},  // never turned
        {6, 90, none, vk::down, vk::up, vk::right},
        {2, 0, none, none, none, none},
    };
    battle_Soul& s = soul(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.angle);
        global.Soul.Mode = c.mode;
        s.image_angle = c.angle;
        EXPECT_EQ(JumpKey(), c.jump);
        EXPECT_EQ(LeftKey(), c.left);
        EXPECT_EQ(RightKey(), c.right);
        EXPECT_EQ(DownKey(), c.down);
    }
}

}  // namespace
