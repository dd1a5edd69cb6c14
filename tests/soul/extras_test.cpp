// The soul's companions in its moving frame: the shield turning the short
// way and blocking the spears it touches, the shooter's turns and shots, the
// shots against boxes, the after-images and trails, the platforms' carrying
// and lifetime, and mode 9's lines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "attacks/attack_kinds.h"
#include "attacks/makers.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "fixture.h"

namespace {

using namespace halvir;
using test::SoulTest;
namespace vk = engine::vk;

// Runs what the main loop's step runs for the companions, after the fixture's
// driver has moved the soul in the begin step.
struct CompanionDriver : engine::Instance {
    static constexpr std::string_view kind_name = "test_CompanionDriver";
    void on_step() override {
        perform_user<soul_shadow>(1);
        perform_user<soul_shield_shadow>(1);
        perform_user<soul_bullet>(1);
    }
};

class SoulExtras : public SoulTest {
  protected:
    SoulExtras() { eng.world.create<CompanionDriver>(0, 0, global.Layer.Top); }
    battle_Soul& soul_in_box(double x, double y) {
        battle_Arena& a = arena(320, 240, 400, 300);
        battle_Soul& s = soul(x, y);
        s.last_arena = a.id();
        return s;
    }
    void tap(int key) {
        hold(key);
        frame();
        release(key);
    }
    // By id: a destroyed instance's memory goes at the end of its frame.
    bool alive(engine::InstanceId id) const { return eng.world.exists(id); }
    template <class T>
    int count() const {
        return eng.world.count(engine::kind_of<T>());
    }
    soul_shield& shield(const battle_Soul& s) { return *eng.world.find_as<soul_shield>(s.green_shield); }
    // A spear made by the spear maker and standing where its own update puts
    // it, `length` from the soul on the bearing (0 below, 180 above), with
    // the picture that gives it a shape.
    bullet_spear& spear(double length, double bearing) {
        bullet_spear* sp = MakeSpear(0, length, bearing, 0);
        const battle_Soul& s = *eng.world.find_as<battle_Soul>(global.battle_soul);
        const engine::Vec2 cs = engine::cos_sin_degrees(bearing);
        sp->x = s.x + length * cs.y;
        sp->y = s.y + length * cs.x;
        return *sp;
    }
};

TEST_F(SoulExtras, TheShieldTurnsTheShortWayToEachArrow) {
    struct Case {
        double from;
        int key;
        double green_dir, shifted, target;
    };
    const Case cases[] = {
        {0, vk::right, 90, 0, -90},     // clockwise to the right
        {-90, vk::left, 270, -90, 90},  // no shift: through 0
        {200, vk::up, 180, -160, 0},    // a whole turn off, then through -90
        {-10, vk::down, 0, 350, 180},
        {280, vk::left, 270, -80, 90},
        {-100, vk::right, 90, 260, 270},
        {100, vk::right, 90, 100, 270},
        {300, vk::right, 90, -60, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << c.key);
        battle_Soul& s = soul_in_box(300, 240);
        SetSoulMode(7, 0);
        soul_shield& sh = shield(s);
        sh.image_angle = c.from;
        tap(c.key);
        EXPECT_EQ(global.Soul.Green_Dir, c.green_dir);
        EXPECT_EQ(s.shield_angle_target, c.target);
        EXPECT_DOUBLE_EQ(sh.image_angle, c.shifted + (c.target - c.shifted) / 4);
        // It goes on closing a quarter of the rest with no key.
        const double before = sh.image_angle;
        frame();
        EXPECT_DOUBLE_EQ(sh.image_angle, before + (c.target - before) / 4);
        SetSoulMode(7, 0);
        eng.world.destroy(s);
    }
}

TEST_F(SoulExtras, TheShieldFollowsTheSoulAndUpWithRightEndsRight) {
    battle_Soul& s = soul_in_box(300, 240);
    SetSoulMode(7, 0);
    hold(vk::up);
    hold(vk::right);
    frame();
    EXPECT_EQ(global.Soul.Green_Dir, 90);
    EXPECT_EQ(s.shield_angle_target, -90);
    EXPECT_EQ(shield(s).x, s.x);
    EXPECT_EQ(shield(s).y, s.y);
    EXPECT_EQ(s.y, 238);  // the soul moved first, the shield went with it
}

TEST_F(SoulExtras, NullModeSteersTheShieldWithLetters) {
    battle_Soul& s = soul_in_box(300, 240);
    SetSoulMode(7, 0);
    SetSoulMode(0);
    tap('D');  // W, S, A, D
    EXPECT_EQ(global.Soul.Green_Dir, 90);
    tap('P');  // the developer key: T, G, F, H
    tap('G');
    EXPECT_EQ(global.Soul.Green_Dir, 0);
    tap(vk::left);  // the arrows no longer turn it
    EXPECT_EQ(global.Soul.Green_Dir, 0);
    EXPECT_EQ(s.ControlManner.Green, 1);
}

TEST_F(SoulExtras, TheShieldBlocksASpearOnItsSideOnly) {
    battle_Soul& s = soul_in_box(300, 240);
    s.image_alpha = 1;
    SetSoulMode(7, 0);  // raised toward up
    const engine::InstanceId below = spear(20, 0).id(), left = spear(20, 270).id(),
                             right = spear(20, 90).id();
    bullet_spear& above_spear = spear(20, 180);
    ASSERT_LT(above_spear.y, s.y);
    const engine::InstanceId above = above_spear.id();
    sounds();
    frame();
    EXPECT_FALSE(alive(above));
    EXPECT_TRUE(alive(below));
    EXPECT_TRUE(alive(left));
    EXPECT_TRUE(alive(right));
    EXPECT_EQ(sounds(), std::vector<std::string>{"snd_afterimage"});
    EXPECT_EQ(shield(s).image_index, 1);  // the flash
    ASSERT_EQ(count<soul_shield_shadow>(), 1);
    auto* shadow = static_cast<soul_shield_shadow*>(eng.world.first(engine::kind_of<soul_shield_shadow>()));
    EXPECT_EQ(shadow->image_index, 2);
    EXPECT_EQ(shadow->image_angle, shield(s).image_angle);

    // Flash for countdown 1's five frames; the after-image grows and fades
    // over ten steps.
    int flash = 1, shadow_frames = 1;
    for (int f = 0; f < 20; ++f) {
        frame();
        if (shield(s).image_index == 1) ++flash;
        if (count<soul_shield_shadow>() == 1) ++shadow_frames;
    }
    EXPECT_EQ(flash, 5);
    EXPECT_EQ(shadow_frames, 9);  // made in the soul's begin step, gone in its tenth step
    EXPECT_TRUE(sounds().empty());
}

TEST_F(SoulExtras, AShieldLeftUpBlocksWithGreenOffAndTwoSpearsSoundOnce) {
    battle_Soul& s = soul_in_box(300, 240);
    SetSoulMode(7, 0);
    global.Soul.Green = false;  // as the wave writes it, leaving the shield standing
    spear(20, 180);
    spear(21, 180);
    sounds();
    frame();
    EXPECT_EQ(count<bullet_spear>(), 0);
    EXPECT_EQ(sounds().size(), 1u);
    EXPECT_EQ(count<soul_shield_shadow>(), 1);
    EXPECT_EQ(s.alarm[1], 4);  // 5, less this frame's tick
}

TEST_F(SoulExtras, TheNearestSpearIsMarkedAndTheSwingingKindKeepsItsFrame) {
    soul_in_box(300, 240);
    bullet_spear& far = spear(120, 0);
    bullet_spear& near = spear(80, 90);
    bullet_spear* swinging = MakeSpear(1, 50, 180, 0);  // nearest, but keeps its own frame
    swinging->image_speed = 0;
    frame();
    EXPECT_EQ(swinging->image_index, 2);
    EXPECT_EQ(near.image_index, 0);
    swinging->length = 200;
    frame();
    EXPECT_EQ(near.image_index, 1);
    EXPECT_EQ(far.image_index, 0);
    near.length = 120;  // a tie: both are marked
    frame();
    EXPECT_EQ(near.image_index, 1);
    EXPECT_EQ(far.image_index, 1);
}

TEST_F(SoulExtras, TheShooterTurnsTowardTheFirstHeldKeyAndMovesInScreenAxes) {
    battle_Soul& s = soul_in_box(300, 240);
    SetSoulMode(8, 0);
    hold(vk::down);
    hold(vk::left);
    frame();
    EXPECT_EQ(s.x, 298);  // diagonal in screen axes
    EXPECT_EQ(s.y, 242);
    EXPECT_TRUE(s.turning && s.yellow_down && !s.yellow_left);
    EXPECT_DOUBLE_EQ(s.image_angle, 0 - (0 + 180) / 2.2);
    release(vk::down);
    release(vk::left);
    frame(7);
    // Eight frames close all but (1 - 1/2.2)^8 of the way to -180.
    EXPECT_NEAR(s.image_angle, -180 + 180 * std::pow(1 - 1 / 2.2, 8), 1e-9);
    EXPECT_FALSE(s.turning || s.yellow_down);
    EXPECT_EQ(s.turn_timer, 0);
}

TEST_F(SoulExtras, ShotsFlyFasterFromTheSoulsTopThenChangeFrameAndLeave) {
    battle_Soul& s = soul_in_box(300, 240);
    SetSoulMode(8, -90);  // the top points right
    sounds();
    tap('Z');
    EXPECT_EQ(sounds(), std::vector<std::string>{"snd_soulgun"});
    ASSERT_EQ(count<soul_bullet>(), 1);
    auto& shot = *static_cast<soul_bullet*>(eng.world.first(engine::kind_of<soul_bullet>()));
    EXPECT_EQ(shot.image_angle, 90);
    EXPECT_FALSE(shot.visible);  // drawn once, by its handler
    EXPECT_DOUBLE_EQ(shot.x, s.x + 0.5);
    frame();
    EXPECT_DOUBLE_EQ(shot.x, s.x + 0.5 + 1);
    EXPECT_NEAR(shot.y, s.y, 1e-9);
    // 0.25 n (n + 1) px out after n steps: past 640 + 5.5 in its 37th.
    int steps = 2;
    const engine::InstanceId shot_id = shot.id();
    while (alive(shot_id) && steps < 60) {
        frame();
        ++steps;
    }
    EXPECT_EQ(steps, 37);

    soul_bullet& slow = eng.world.create<soul_bullet>(320, 240, global.Layer.Player);
    slow.length = 29.5;
    frame();
    EXPECT_EQ(slow.image_index, 1);
}

TEST_F(SoulExtras, WithYellowInAnotherModeShotsFireButNoTurnStarts) {
    battle_Soul& s = soul_in_box(300, 240);
    SetSoulMode(8, 0);
    SetSoulMode(2, 0);
    global.Soul.Yellow = true;
    hold(vk::left);
    hold('Z');
    frame();
    EXPECT_FALSE(s.turning);
    EXPECT_EQ(s.image_angle, 0);
    EXPECT_EQ(count<soul_bullet>(), 1);
}

TEST_F(SoulExtras, ShotsTouchingBoxesGoWithTheLastBoxTheyTouch) {
    soul_in_box(300, 300);
    const engine::InstanceId first = MakeBox({300, 200, 0})->id();
    const engine::InstanceId second = MakeBox({300, 200, 0})->id();
    const engine::InstanceId apart = MakeBox({100, 100, 0})->id();
    eng.world.create<soul_bullet>(300, 200, global.Layer.Player);
    eng.world.create<soul_bullet>(302, 200, global.Layer.Player);
    const engine::InstanceId away = eng.world.create<soul_bullet>(500, 300, global.Layer.Player).id();
    frame();
    EXPECT_TRUE(alive(first));
    EXPECT_FALSE(alive(second));
    EXPECT_TRUE(alive(apart));
    EXPECT_EQ(count<soul_bullet>(), 1);
    EXPECT_TRUE(alive(away));
}

TEST_F(SoulExtras, AfterImagesGrowAndFadeAndTrailsOnEvenFrames) {
    battle_Soul& s = soul_in_box(300, 240);
    SetSoulMode(6, 0);
    s.image_angle = 30;
    sounds();
    soul_shadow* shadow = SpawnSoul_Shadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(sounds(), std::vector<std::string>{"snd_afterimage"});
    EXPECT_EQ(shadow->image_index, 1);  // the record's frame
    EXPECT_EQ(shadow->image_angle, 30);
    EXPECT_EQ(shadow->image_blend, engine::make_color(255, 255, 255));
    soul_shadow* at = SpawnSoul_Shadow_At(Vector2{10, 20}, false, 0.2);
    EXPECT_EQ(at->x, 10);
    EXPECT_TRUE(sounds().empty());

    driver->moving = false;
    frame();
    EXPECT_NEAR(at->image_xscale, 1.2, 1e-9);
    int lived = 1;
    const engine::InstanceId shadow_id = shadow->id();
    while (alive(shadow_id)) {
        frame();
        ++lived;
    }
    EXPECT_EQ(lived, 20);  // alpha 0.05 a frame

    // The bouncing soul trails on even moving frames: fading from 0.75 over
    // 15 frames without growing, and without a sound.
    driver->moving = true;
    eng.world.destroy_kind(engine::kind_of<soul_shadow>());
    frame(4);
    EXPECT_EQ(count<soul_shadow>(), 2);
    EXPECT_TRUE(sounds().empty());
    auto* trail = static_cast<soul_shadow*>(eng.world.first(engine::kind_of<soul_shadow>()));
    EXPECT_EQ(trail->image_xscale, 1);
    EXPECT_NEAR(trail->image_alpha, 0.75 - 3 * 0.05, 1e-9);  // made at timer 2, faded in steps 2 to 4
    SetSoulMode(2, 0);
    frame(20);
    EXPECT_EQ(count<soul_shadow>(), 0);
}

TEST_F(SoulExtras, ATypeOnePlatformCarriesTheStandingSoul) {
    battle_Soul& s = soul_in_box(300, 300);
    SetSoulMode(3, 0);
    NewPlatform(1, {300, 330, 60, 0}, {1, 0, 0, 0});
    NewPlatform(0, {400, 330, 60, 0}, {1, 0, 0, 0});
    frame(60);  // falls onto it and rides
    const double x = s.x, y = s.y;
    EXPECT_LT(y, 330);
    frame(10);
    EXPECT_NEAR(s.x - x, 10, 1e-6);
    EXPECT_EQ(s.y, y);
}

TEST_F(SoulExtras, APlatformsLifetimeCountsDownAndMinusInfinityWaitsForTheEdge) {
    soul_in_box(300, 300);
    const double minus_inf = -std::numeric_limits<double>::infinity();
    const engine::InstanceId timed = NewPlatform(0, {100, 100, 48, 0}, {}, 3)->id();
    const engine::InstanceId still = NewPlatform(0, {200, 100, 48, 0}, {}, minus_inf)->id();
    const engine::InstanceId leaving = NewPlatform(0, {664, 100, 48, 0}, {1, 0, 0, 0}, minus_inf)->id();
    frame(2);
    EXPECT_TRUE(alive(timed));
    EXPECT_FALSE(alive(leaving));  // 665 and beyond: more than half its length past 640
    frame();
    EXPECT_FALSE(alive(timed));
    frame(500);
    EXPECT_TRUE(alive(still));
}

TEST_F(SoulExtras, ModeNineMakesItsLinesFromTheArgumentList) {
    SetSoulMode(9, 0, 3, Vector4{320, 300, 200, 0}, 99, 2);
    ASSERT_EQ(global.Soul.Line->size(), 3u);
    EXPECT_EQ(global.Soul.Line_Count, 2);
    EXPECT_EQ(global.Soul.Color, (RGB{146, 39, 143}));
    for (std::size_t i = 0; i < 3; ++i) {
        auto* line = eng.world.find_as<soul_line>((*global.Soul.Line)[i]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->index, double(i));
        EXPECT_EQ(line->x, 320);
        EXPECT_EQ(line->y, 300);
        EXPECT_EQ(line->length, 200);
        EXPECT_EQ(line->image_xscale, 100);
        EXPECT_EQ(line->image_blend, engine::make_color(146, 39, 143));
        EXPECT_FALSE(line->visible);
    }
    SetSoulMode(9, 0, 1, Vector4{0, 0, 10, 0});  // no sixth argument: back to 0
    EXPECT_EQ(global.Soul.Line->size(), 4u);
    EXPECT_EQ(global.Soul.Line_Count, 0);
    AddSoul_Line(1, {0, 0, 10, 0});  // leaves the count and the mode
    EXPECT_EQ(global.Soul.Line_Count, 0);
    EXPECT_EQ(global.Soul.Mode, 9);
}

}  // namespace
