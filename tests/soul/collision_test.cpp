// The soul against the arena and the platforms: the push out of the walls
// (against a reference that steps 0.001 px at a time, as the game does),
// corners, the core that turns the walls off, which arena pushes, the wall
// and platform landings with their probe, the lift (against a 0.01-px
// stepping reference), the carrying, and which wall the soul touches.
#include "battle/soul_collision.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry.h"
#include "engine/sinks.h"
#include "fixture.h"

namespace {

using namespace halvir;
using test::SoulTest;

using SoulCollision = SoulTest;

// The game's stepping, for reference: while the soul overlaps the wall it
// moves `step` px toward `angle`.
void step_out(battle_Soul& s, const engine::Instance& wall, double angle, double step) {
    const engine::Vec2 cs = engine::cos_sin_degrees(angle);
    for (int n = 0; n < 10'000'000 && engine::place_meeting(s, s.x, s.y, wall); ++n) {
        s.x += step * cs.x;
        s.y -= step * cs.y;
    }
}

TEST_F(SoulCollision, TheSoulsShapeIsItsHeart15By14AboutItsCentre) {
    battle_Soul& s = soul(100, 100);
    const auto shape = engine::shape_of(s);
    ASSERT_TRUE(shape);
    double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
    for (const engine::Vec2& c : shape->corner) {
        x1 = std::min(x1, c.x), x2 = std::max(x2, c.x), y1 = std::min(y1, c.y),
        y2 = std::max(y2, c.y);
    }
    EXPECT_DOUBLE_EQ(x1, 100 - test::soul_half_width);
    EXPECT_DOUBLE_EQ(x2, 100 + test::soul_half_width);
    EXPECT_DOUBLE_EQ(y1, 100 - test::soul_half_height);
    EXPECT_DOUBLE_EQ(y2, 100 + test::soul_half_height);
}

// Box 255..385 both ways.
TEST_F(SoulCollision, ASoulSunkIntoACornerEndsAgainstBothEdgesAndStandsThere) {
    struct Case {
        double angle, x, y;     // the soul, sunk into a corner
        double want_x, want_y;  // resting against both edges
    };
    const Case cases[] = {
        {0, 258, 382, 255 + 7.5, 385 - 7},      // bottom-left
        {180, 381, 258.5, 385 - 7.5, 255 + 7},  // top-right, falling up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        battle_Arena& a = arena(320, 320, 130, 130);
        battle_Soul& s = soul(320, 320);
        Soul_Arena_Collision(s);  // inside the core: the box is now the soul's
        ASSERT_EQ(s.last_arena, a.id());
        s.x = c.x, s.y = c.y;
        s.image_angle = c.angle;
        Soul_Arena_Collision(s);
        // The first 0.001-px step out of each wall: touching, within a step.
        EXPECT_NEAR(s.x, c.want_x, 0.001);
        EXPECT_NEAR(s.y, c.want_y, 0.001);
        for (auto wall :
             {&battle_Arena::Arena_Collision_Up, &battle_Arena::Arena_Collision_Down,
              &battle_Arena::Arena_Collision_Left, &battle_Arena::Arena_Collision_Right}) {
            EXPECT_FALSE(touches(s, collider(a, wall)));
        }
        // Resting on the floor (the ceiling at 180) it stands on a wall.
        EXPECT_TRUE(Soul_Arena_Collision_Blue_Bottom(s));
        eng.world.destroy(a);
        eng.world.destroy(s);
    }
}

TEST_F(SoulCollision, ThePushEndsWhereSteppingAThousandthOfAPixelWouldEnd) {
    struct Case {
        double arena_angle, soul_angle, x, y;
    };
    const Case cases[] = {
        {0, 0, 300, 388.1234},         // into the floor by 10.1234
        {0, 90, 251.7773, 300},        // into the left wall
        {30, 0, 395, 360},             // a turned box, sunk past its lower right
        {180, 0, 377.4321, 259.9004},  // the box upside down: walls swap places
        {-45, 270, 340, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.arena_angle << " / " << c.soul_angle << " at " << c.x << ", " << c.y);
        battle_Arena& a = arena(320, 320, 130, 130, c.arena_angle);
        battle_Soul& s = soul(c.x, c.y);
        s.image_angle = c.soul_angle;
        s.last_arena = a.id();
        ASSERT_FALSE(engine::collides(s, collider(a, &battle_Arena::Arena_Collision_Middle)));

        battle_Soul& ref = soul(c.x, c.y);
        ref.image_angle = c.soul_angle;
        const struct {
            engine::InstanceId battle_Arena::*wall;
            double out;
        } order[] = {{&battle_Arena::Arena_Collision_Up, 270},
                     {&battle_Arena::Arena_Collision_Down, 90},
                     {&battle_Arena::Arena_Collision_Left, 0},
                     {&battle_Arena::Arena_Collision_Right, 180}};
        bool pushed = false;
        for (const auto& w : order) {
            pushed |= touches(ref, collider(a, w.wall));
            step_out(ref, collider(a, w.wall), c.arena_angle + w.out, 0.001);
        }
        ASSERT_TRUE(pushed);

        Soul_Arena_Collision(s);
        // Off the exact thousandths, where adding up the steps may round
        // either way, the two agree.
        EXPECT_NEAR(s.x, ref.x, 1e-6);
        EXPECT_NEAR(s.y, ref.y, 1e-6);
        eng.world.destroy(a);
        eng.world.destroy(s);
        eng.world.destroy(ref);
    }
}

TEST_F(SoulCollision, ASoulOverlappingACoreIsNeverPushedNorStandsOnAWall) {
    // A 40 x 40 box: its 8 x 8 core reaches any soul touching the floor.
    arena(320, 320, 40, 40);
    battle_Soul& s = soul(320, 336);  // 6 px into the floor
    Soul_Arena_Collision(s);
    EXPECT_EQ(s.y, 336);
    EXPECT_FALSE(Soul_Arena_Collision_Blue_Bottom(s));
    EXPECT_FALSE(Touchdown_Check(s));
    EXPECT_EQ(s.y, 336);
}

TEST_F(SoulCollision, WithNoArenaMetYetNothingPushesAndNothingLands) {
    battle_Arena& a = arena(320, 320, 130, 130);
    battle_Soul& s = soul(320, 390);  // in the floor, never inside the core
    Soul_Arena_Collision(s);
    EXPECT_EQ(s.y, 390);
    EXPECT_FALSE(Soul_Arena_Collision_Blue_Bottom(s));
    EXPECT_TRUE(touches(s, collider(a, &battle_Arena::Arena_Collision_Down)));
}

TEST_F(SoulCollision, TheLaterOfTwoArenasWhoseCoresTheSoulOverlapsPushes) {
    arena(320, 320, 130, 130);                         // interior from x 255, core from 271
    battle_Arena& second = arena(340, 320, 130, 130);  // interior from x 275
    battle_Soul& s = soul(330, 320);
    Soul_Arena_Collision(s);
    EXPECT_EQ(s.last_arena, second.id());
    // Out of both cores, in both left walls: the later box's wall pushes.
    s.x = 262;
    Soul_Arena_Collision(s);
    EXPECT_NEAR(s.x, 275 + test::soul_half_width, 0.001);
}

TEST_F(SoulCollision, ADestroyedArenaNoLongerPushes) {
    battle_Arena& a = arena(320, 320, 130, 130);
    battle_Soul& s = soul(320, 320);
    Soul_Arena_Collision(s);
    ASSERT_EQ(s.last_arena, a.id());
    eng.world.destroy(a);
    s.y = 390;
    Soul_Arena_Collision(s);
    EXPECT_EQ(s.last_arena, engine::noone);
    EXPECT_EQ(s.y, 390);
}

TEST_F(SoulCollision, TheSoulStandsOnAFloorOrCeilingWithinTwoPixels) {
    // The probe reaches 9.95 px below the centre and the heart ends 7 below,
    // but a soul more than 2 px off the floor already overlaps the core.
    struct Case {
        double gap;
        bool lands;
    };
    const Case cases[] = {{0, true}, {1.9, true}, {2.5, false}, {3.5, false}};
    for (double angle : {0.0, 180.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "angle " << angle << ", gap " << c.gap);
            battle_Arena& a = arena(320, 320, 130, 130);
            const double y = angle == 0 ? 385 - 7 - c.gap : 255 + 7 + c.gap;
            battle_Soul& s = soul(300, y);
            s.image_angle = angle;
            s.last_arena = a.id();
            EXPECT_EQ(Soul_Arena_Collision_Blue_Bottom(s), c.lands);
            EXPECT_EQ(s.y, y);  // nothing to push
            eng.world.destroy(a);
            eng.world.destroy(s);
        }
    }
}

// A platform 48 px long whose top lies at y 300 (its sprite is 8 tall
// about its middle).
soul_platform& platform(double type, double x = 320, double length = 48) {
    return *instance_as<soul_platform>(NewPlatform(type, Vector4(x, 304, length, 0)));
}

TEST_F(SoulCollision, ASunkSoulIsLiftedUntilTheUpperProbeClearsThePlatform) {
    soul_platform& p = platform(0);
    double top = 1e9;
    const auto shape = engine::shape_of(p);
    ASSERT_TRUE(shape);
    for (const engine::Vec2& c : shape->corner) top = std::min(top, c.y);
    ASSERT_DOUBLE_EQ(top, 300);
    // The probe's lower end lies 9.95 px below the centre.
    const double reach = -10 * engine::cos_sin_degrees(275.71).y;
    for (double sink : {0.004, 0.5, 1.2345, 3.7}) {
        SCOPED_TRACE(sink);
        const double y = 300 - reach + sink;
        battle_Soul& s = soul(318, y);
        s.jumping = false;
        EXPECT_TRUE(Soul_Touchdown_Check_Platform(s));

        // The game's loop: lift 0.01 px while the probes 0.01 below and
        // above the landing probe both cross a platform.
        battle_Soul& ref = soul(318, y);
        for (int n = 0; n < 100000; ++n) {
            auto probe = [&](double shift) {
                const engine::Vec2 p1 = engine::cos_sin_degrees(253.3),
                                   p2 = engine::cos_sin_degrees(275.71);
                return engine::collision_line(eng.world, ref.x + 10 * p1.x,
                                              ref.y - 10 * p1.y - shift, ref.x + 10 * p2.x,
                                              ref.y - 10 * p2.y - shift,
                                              engine::kind_of<soul_platform>()) != nullptr;
            };
            if (!probe(-0.01) || !probe(0.01)) break;
            ref.y -= 0.01;
        }
        EXPECT_NEAR(s.y, ref.y, 1e-6);
        EXPECT_EQ(s.x, 318);
        // The landing probe ends within 0.01 px below the platform's top.
        EXPECT_GE(s.y + reach, 300 - 1e-9);
        EXPECT_LT(s.y + reach, 300.01 + 1e-9);
        eng.world.destroy(s);
        eng.world.destroy(ref);
    }
}

TEST_F(SoulCollision, ARisingJumpPassesUpThroughAPlatform) {
    platform(1);
    battle_Soul& s = soul(318, 300 - 8);
    s.jumping = true;
    s.jumpspeed = 2;
    EXPECT_FALSE(Soul_Touchdown_Check_Platform(s));
    EXPECT_EQ(s.y, 300 - 8);
    // At the top of the jump it holds again.
    s.jumpspeed = 0;
    EXPECT_TRUE(Soul_Touchdown_Check_Platform(s));
    EXPECT_LT(s.y, 300 - 8);
}

TEST_F(SoulCollision, OnlyATypeOnePlatformCarriesTheSoulByItsLastMove) {
    for (double type : {0.0, 1.0}) {
        SCOPED_TRACE(type);
        soul_platform& p = platform(type);
        p.speed_transform = Vector4(3, 0, 0, 0);
        frame();  // the platform's step: from x 320 to 323
        ASSERT_EQ(p.x_old, 320);
        ASSERT_EQ(p.x, 323);
        battle_Soul& s = soul(320, 300 - 9.6);
        EXPECT_TRUE(Soul_Touchdown_Check_Platform(s));
        EXPECT_EQ(s.x, type == 1 ? 323 : 320);
        eng.world.destroy(p);
        eng.world.destroy(s);
    }
}

TEST_F(SoulCollision, TouchdownRunsBothLandingsEvenOnAWall) {
    battle_Arena& a = arena(320, 320, 130, 130);
    battle_Soul& s = soul(300, 385 - 7);
    s.last_arena = a.id();
    soul_platform& p = platform(1, 300);
    p.y = 385 + 4 - 0.5;  // its top half a pixel above the floor
    p.x_old = 298;        // moved 2 px right last frame
    p.y_old = p.y;
    EXPECT_TRUE(Touchdown_Check(s));
    EXPECT_EQ(s.x, 302);
    EXPECT_LT(s.y, 385 - 7);  // lifted onto it
}

TEST_F(SoulCollision, TheMainArenasWallThatTheSoulTouchesLastInOrderNamesTheDirection) {
    struct Case {
        double w, x, y;
        bool collide;
        double dir;
    };
    // Box 130 x 130 (255..385), and a narrow one 10 wide (315..325).
    const Case cases[] = {
        {130, 320, 320, false, 0},  {130, 320, 258, true, 180}, {130, 320, 382, true, 0},
        {130, 258, 320, true, 270}, {130, 382, 320, true, 90},  {130, 258, 382, true, 270},
        {10, 320, 320, true, 90},  // both side walls: the right one wins
    };
    engine::CapturedSinks sinks;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " at " << c.x << ", " << c.y);
        battle_Arena& a = arena(320, 320, c.w, 130);
        global.MainArena = a.id();
        battle_Soul& s = soul(c.x, c.y);
        sinks.log.clear();
        const SoulArenaContact got = Is_Soul_Arena_Collision(s);
        EXPECT_EQ(got.collide, c.collide);
        EXPECT_EQ(got.dir, c.dir);
        ASSERT_EQ(sinks.log.size(), 1u);
        EXPECT_EQ(sinks.log[0], c.collide ? "true" : "false");
        eng.world.destroy(a);
        eng.world.destroy(s);
    }
}

TEST_F(SoulCollision, TheCeilingTestSeesTheWallAboveAndStillPushes) {
    battle_Arena& a = arena(320, 320, 130, 130);
    battle_Soul& s = soul(320, 255 + 7 - 0.5);  // half a pixel into the ceiling
    s.last_arena = a.id();
    EXPECT_TRUE(Soul_Arena_Blue_TopTo(s));
    EXPECT_NEAR(s.y, 262, 0.001);
    // 8 px above y 270 lies between the ceiling and the core.
    s.y = 270;
    EXPECT_FALSE(Soul_Arena_Blue_TopTo(s));
    // The core is one of the colliders too.
    s.y = 300;
    EXPECT_TRUE(Soul_Arena_Blue_TopTo(s));
}

}  // namespace
