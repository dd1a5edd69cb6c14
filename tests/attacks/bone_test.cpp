// Bones: sizing around the lengths of two caps, caps that follow a turning
// bone, the recolouring, the lifetimes and margins, spears and yellow
// shots, the anchor's one-frame lag, the wall rider on a moving wall, and
// the caps going with their body whichever way it goes, also for the
// reduced copy of the bone.
#include "attacks/bone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/geometry.h"
#include "fixture.h"
#include "framework/helpers.h"

namespace {

using namespace halvir;
using test::AttackTest;

struct Caps {
    bullet_bone_head* top;
    bullet_bone_head* bottom;
};

class BoneTest : public AttackTest {
  protected:
    Caps caps(const bullet_bone& b) {
        return {find<bullet_bone_head>(b.top), find<bullet_bone_head>(b.bottom)};
    }
    // The caps stand s along the bone from its centre, as the end step left them.
    void expect_caps_on(const bullet_bone& b) {
        const Caps c = caps(b);
        ASSERT_TRUE(c.top && c.bottom);
        const double s = b.image_yscale, t = engine::degtorad(b.image_angle);
        EXPECT_NEAR(c.top->x, b.x - s * std::sin(t), 1e-9);
        EXPECT_NEAR(c.top->y, b.y - s * std::cos(t), 1e-9);
        EXPECT_NEAR(c.bottom->x, b.x + s * std::sin(t), 1e-9);
        EXPECT_NEAR(c.bottom->y, b.y + s * std::cos(t), 1e-9);
        EXPECT_DOUBLE_EQ(c.top->image_angle, b.image_angle);
        EXPECT_DOUBLE_EQ(c.bottom->image_angle, b.image_angle + 180);
    }
    // A spear or a soul shot with its picture, as their own kinds will give
    // them; its id, since it may be gone after a frame.
    template <class T>
    engine::InstanceId touching_thing(double x, double y, std::string_view sprite) {
        T& t = eng.world.create<T>(x, y, global.Layer.Bullet);
        t.sprite_index = eng.sprites.find(sprite);
        return t.id();
    }
    bool alive(engine::InstanceId id) const { return eng.world.exists(id); }
};

TEST_F(BoneTest, ItsLengthSizesTheBodyAndSquashesTheCapsOfAShortBone) {
    struct Case {
        double length, angle;
        double s;          // the body's y scale: half the distance of the caps' centres
        double cap_scale;  // the caps' y scale after the first update
    };
    const Case cases[] = {
        {30, 0, 9, 1},         {30, 90, 9, 1},  {12, 0, 0, 1},
        {11, 0, 0, 11.0 / 12}, {0, 0, 0, 0},    {-11, 0, 0, -11.0 / 12},
        {-12, 0, 0, 1},        {-30, 0, -9, 1}, {200, 45, 94, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " angle " << c.angle);
        bullet_bone* b = MakeBone({320, 240, c.length, c.angle});
        ASSERT_TRUE(b);
        // Made at once with its size and its caps on it.
        EXPECT_DOUBLE_EQ(b->image_yscale, c.s);
        expect_caps_on(*b);
        frame();
        EXPECT_DOUBLE_EQ(b->image_yscale, c.s);
        expect_caps_on(*b);
        EXPECT_DOUBLE_EQ(caps(*b).top->image_yscale, c.cap_scale);
        EXPECT_DOUBLE_EQ(caps(*b).bottom->image_yscale, c.cap_scale);
        Destroy_Object(engine::Ref::instance(b->id()));
    }
}

TEST_F(BoneTest, AGrowingBoneKeepsTheCapsOfItsLastShortLength) {
    bullet_bone* b = MakeBone({320, 240, 0, 0}, {0, 0, 5, 0});
    frame(13);  // lengths 5, 10, 15, ... 65
    EXPECT_DOUBLE_EQ(b->length, 65);
    EXPECT_DOUBLE_EQ(b->image_yscale, 26.5);
    EXPECT_DOUBLE_EQ(caps(*b).top->image_yscale, 10.0 / 12);
}

TEST_F(BoneTest, CapsFollowAMovingTurningBoneAndTakeItsLooks) {
    bullet_bone* b = MakeBone({100, 240, 40, 0}, {3, 0, 0, 7}, 1, true, -engine::infinity, 0.5);
    b->menu_hurt = true;
    const Caps c = caps(*b);
    for (int f = 1; f <= 5; ++f) {
        frame();
        SCOPED_TRACE(f);
        EXPECT_DOUBLE_EQ(b->x, 100 + 3 * f);
        EXPECT_DOUBLE_EQ(b->image_angle, 7 * f);
        expect_caps_on(*b);
        for (const bullet_bone_head* cap : {c.top, c.bottom}) {
            EXPECT_EQ(cap->color, (RGB{0, 162, 232}));
            EXPECT_EQ(cap->Color, 1);
            EXPECT_TRUE(cap->menu_hurt);
            EXPECT_DOUBLE_EQ(cap->image_alpha, 0.5);
        }
    }
}

TEST_F(BoneTest, EveryCodeButPurpleTakesItsTableColourInEachUpdate) {
    bullet_bone* b = MakeBone({320, 240, 40, 0}, {}, 7);
    b->color = {1, 2, 3};
    frame();
    EXPECT_EQ(b->color, (RGB{1, 2, 3}));  // purple keeps what it was given
    b->Color = 1;
    frame();
    EXPECT_EQ(b->color, (RGB{0, 162, 232}));
    EXPECT_EQ(caps(*b).top->color, (RGB{0, 162, 232}));
}

TEST_F(BoneTest, WithNoLifetimeABoneGoesOnceHalfItsLengthOffScreen) {
    struct Case {
        double x, y, length, angle;
        bool stays;
    };
    const Case cases[] = {
        {-25, 240, 50, 0, true},
        {-26, 240, 50, 0, false},
        {665, 240, 50, 90, true},
        {666, 240, 50, 90, false},
        {320, 505, 50, 0, true},
        {320, 506, 50, 0, false},
        // A negative length keeps the same margin: never removed on screen.
        {5, 240, -100, 0, true},
        {-50, 240, -100, 0, true},
        {-51, 240, -100, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " length " << c.length);
        bullet_bone* b = MakeBone({c.x, c.y, c.length, c.angle});
        const engine::InstanceId id = b->id(), top = b->top, bottom = b->bottom;
        frame();
        EXPECT_EQ(eng.world.exists(id), c.stays);
        EXPECT_EQ(eng.world.exists(top), c.stays);
        EXPECT_EQ(eng.world.exists(bottom), c.stays);
        eng.world.destroy(id);
    }
}

TEST_F(BoneTest, ABoneTouchingASpearRemovesItAndStays) {
    bullet_bone* b = MakeBone({320, 240, 60, 0});
    const auto spear = touching_thing<bullet_spear>(320, 240, "spr_bullet_spear");
    const auto far = touching_thing<bullet_spear>(100, 100, "spr_bullet_spear");
    frame();
    EXPECT_FALSE(alive(spear));
    EXPECT_TRUE(alive(far));
    EXPECT_TRUE(b->exists());
}

TEST_F(BoneTest, AYellowBoneGoesWithTheShotsThatTouchIt) {
    struct Case {
        double code;
        bool bone_stays;
    };
    for (const Case& c : {Case{5, false}, Case{0, true}}) {
        SCOPED_TRACE(c.code);
        bullet_bone* b = MakeBone({320, 240, 60, 0}, {}, c.code);
        const engine::InstanceId id = b->id(), top = b->top, bottom = b->bottom;
        const auto one = touching_thing<soul_bullet>(320, 230, "spr_heartbullet");
        const auto two = touching_thing<soul_bullet>(320, 250, "spr_heartbullet");
        frame();
        for (engine::InstanceId gone : {one, two, id, top, bottom})
            EXPECT_EQ(alive(gone), c.bone_stays);
        eng.world.destroy(id);
        eng.world.destroy_kind(engine::kind_of<soul_bullet>());
    }
}

TEST_F(BoneTest, ABoneThatEndsInItsUpdateDoesNothingMoreInIt) {
    // Its last update removes it before it would touch the spear.
    MakeBone({320, 240, 60, 0}, {}, 0, true, 1);
    const auto spear = touching_thing<bullet_spear>(320, 240, "spr_bullet_spear");
    frame();
    EXPECT_EQ(count<bullet_bone>(), 0);
    EXPECT_TRUE(alive(spear));
}

TEST_F(BoneTest, EveryRoadThatRemovesABodyRemovesItsCaps) {
    struct Road {
        const char* name;
        std::function<void(bullet_bone_arena& rider, bullet_bone& bone)> remove;
    };
    const Road roads[] = {
        {"its rider removed",
         [](bullet_bone_arena& r, bullet_bone&) { Destroy_Object(engine::Ref::instance(r.id())); }},
        {"the body removed",
         [](bullet_bone_arena&, bullet_bone& b) { Destroy_Object(engine::Ref::instance(b.id())); }},
        {"every body cleared",
         [](bullet_bone_arena&, bullet_bone&) {
             Destroy_Object(engine::Ref::kind(engine::kind_of<bullet_bone>()));
         }},
        {"its lifetime",
         [this](bullet_bone_arena&, bullet_bone& b) {
             b.destroy_time = 1;
             frame();
         }},
    };
    arena(320, 240, 200, 140);
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        bullet_bone_arena* rider = MakeBoneArena(0, 270, 40, 2);
        ASSERT_TRUE(rider);
        bullet_bone* bone = find<bullet_bone>(rider->bone);
        ASSERT_TRUE(bone);
        frame();
        ASSERT_EQ(count<bullet_bone_head>(), 2);
        road.remove(*rider, *bone);
        EXPECT_EQ(count<bullet_bone_head>(), 0);
        frame();  // a rider goes in its first update after its bone
        EXPECT_EQ(count<bullet_bone>(), 0);
        EXPECT_EQ(count<bullet_bone_arena>(), 0);
    }
}

TEST_F(BoneTest, APointBoneFollowsItsAnchorAndSizesOneFrameLate) {
    // From (200, 300), 40 long toward 30 degrees, growing 2 and turning 3 a frame.
    bullet_bone_point* anchor = MakeBone_Point({200, 300, 40, 30}, {1, -1, 2, 3}, 2);
    ASSERT_TRUE(anchor);
    bullet_bone* bone = find<bullet_bone>(anchor->bone);
    ASSERT_TRUE(bone);
    EXPECT_DOUBLE_EQ(bone->x, 200 + 20 * std::cos(engine::degtorad(30)));
    EXPECT_DOUBLE_EQ(bone->y, 300 - 20 * std::sin(engine::degtorad(30)));
    EXPECT_DOUBLE_EQ(bone->image_angle, 120);
    anchor->image_xscale = 2;
    for (int f = 1; f <= 4; ++f) {
        frame();
        SCOPED_TRACE(f);
        const double length = 40 + 2 * f, a = 30 + 3 * f;
        EXPECT_DOUBLE_EQ(anchor->x, 200 + f);
        EXPECT_DOUBLE_EQ(bone->length, length);
        EXPECT_NEAR(bone->x, anchor->x + length / 2 * std::cos(engine::degtorad(a)), 1e-9);
        EXPECT_NEAR(bone->y, anchor->y - length / 2 * std::sin(engine::degtorad(a)), 1e-9);
        EXPECT_DOUBLE_EQ(bone->image_angle, a + 90);
        EXPECT_DOUBLE_EQ(bone->image_xscale, 2);
        // Its size is last frame's length; the caps agree with the body.
        EXPECT_DOUBLE_EQ(bone->image_yscale, (length - 2) / 2 - 6);
        expect_caps_on(*bone);
        EXPECT_EQ(bone->color, (RGB{255, 154, 34}));
    }
}

TEST_F(BoneTest, APointBoneWithALifetimeGoesWithItsAnchorWhereverItIs) {
    bullet_bone_point* anchor = MakeBone_Point({320, 240, 40, 90}, {}, 0, true, 130);
    const engine::InstanceId id = anchor->id();
    frame(129);
    EXPECT_EQ(count<bullet_bone>(), 1);
    frame();  // its 130th update removes the bone; the anchor follows in the step
    EXPECT_EQ(count<bullet_bone>(), 0);
    EXPECT_EQ(count<bullet_bone_head>(), 0);
    EXPECT_FALSE(eng.world.exists(id));
}

TEST_F(BoneTest, AWallRiderEntersPastItsEndAndRidesAMovingWall) {
    struct Case {
        double dir, offset;
        double x, y;        // after its first update
        double dx, dy;      // per update along the wall
        double bone_angle;  // the rider's angle 10, turned for the side walls
    };
    // Arena 200 by 140 at (320, 240): x 220 to 420, y 170 to 310. Length 40,
    // distance (3, 4), speed 2.
    const Case cases[] = {
        {0, 270, 220 - 8 + 2, 310 - 20 - 4, 2, 0, 10},
        {0, 90, 420 + 8 - 2, 310 - 20 - 4, -2, 0, 10},
        {180, 270, 220 - 8 + 2, 170 + 20 + 4, 2, 0, 10},
        {270, 180, 220 + 20 + 4, 170 - 8 + 2, 0, 2, 100},
        {90, 0, 420 - 20 - 4, 310 + 8 - 2, 0, -2, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wall " << c.dir << " from " << c.offset);
        battle_Arena& a = arena(320, 240, 200, 140);
        bullet_bone_arena* rider = MakeBoneArena(c.dir, c.offset, 40, 2, {3, 4}, 10, {}, 3);
        bullet_bone* bone = find<bullet_bone>(rider->bone);
        frame();
        EXPECT_DOUBLE_EQ(rider->x, c.x);
        EXPECT_DOUBLE_EQ(rider->y, c.y);
        EXPECT_DOUBLE_EQ(bone->x, c.x);
        EXPECT_DOUBLE_EQ(bone->y, c.y);
        EXPECT_DOUBLE_EQ(bone->image_angle, c.bone_angle);
        EXPECT_EQ(bone->color, (RGB{255, 0, 0}));
        // The wall moves 30 out and the box grows 20 across: the bone goes
        // with the wall and keeps sliding along it from where it was.
        a.Target.Position = std::make_shared<Vector3>(320, 240, 1000);
        a.Target.Size = std::make_shared<Vector3>(200 + 20, 140 + 20, 1000);
        const bool side = c.dir == 90 || c.dir == 270;
        const double outward = c.dir == 0 || c.dir == 90 ? 10 : -10;
        frame();
        EXPECT_DOUBLE_EQ(rider->x, side ? c.x + outward : c.x + c.dx);
        EXPECT_DOUBLE_EQ(rider->y, side ? c.y + c.dy : c.y + outward);
        eng.world.destroy(*rider);
        eng.world.destroy(a);
    }
}

TEST_F(BoneTest, AWallRidersDeltasGrowTurnAndShiftIt) {
    arena(320, 240, 200, 140);
    bullet_bone_arena* rider =
        MakeBoneArena(0, 270, 40, 0, {}, 0, {2, -1, 5}, 0, true, -engine::infinity, true, 0.25);
    bullet_bone* bone = find<bullet_bone>(rider->bone);
    frame(2);
    EXPECT_DOUBLE_EQ(rider->length, 44);
    EXPECT_DOUBLE_EQ(rider->moved, -2);
    EXPECT_DOUBLE_EQ(rider->y, 310 - 22 - 2);
    // The bone adds its own copy of the deltas after the rider's update.
    EXPECT_DOUBLE_EQ(bone->length, 46);
    EXPECT_DOUBLE_EQ(bone->image_angle, 15);
    EXPECT_TRUE(bone->menu_hurt);
    EXPECT_DOUBLE_EQ(bone->image_alpha, 0.25);
}

// The reduced copy, made as MakeBone makes a bone, since nothing makes it;
// the main loop never drives it, so its handlers are run by hand.
TEST_F(BoneTest, TheReducedBoneTakesItsCapsWithItAndNeitherRecoloursNorBreaksSpears) {
    auto make = [&](double x, double y, double length) {
        auto& b = eng.world.create<bullet_bone_1>(x, y, global.Layer.Bullet);
        b.top = eng.world.create<bullet_bone_head>(x, y, global.Layer.Bullet).id();
        b.bottom = eng.world.create<bullet_bone_head>(x, y, global.Layer.Bullet).id();
        b.length = length;
        eng.world.run(b, engine::Handler::user, 3);
        return &b;
    };
    bullet_bone_1* b = make(320, 240, 60);
    EXPECT_EQ(b->image_yscale, 24);  // sized as a bone
    b->Color = bullet_color::blue;
    const auto spear = touching_thing<bullet_spear>(320, 240, "spr_bullet_spear");
    eng.world.run(*b, engine::Handler::user, 1);
    EXPECT_EQ(b->timer, 1);
    EXPECT_EQ(b->color, (RGB{255, 255, 255}));
    EXPECT_TRUE(alive(spear));

    const engine::InstanceId top = b->top, bottom = b->bottom;
    eng.world.destroy(*b);
    EXPECT_FALSE(alive(top));
    EXPECT_FALSE(alive(bottom));

    // Gone off screen in its update, with its caps.
    bullet_bone_1* off = make(-40, 240, 60);
    const engine::InstanceId off_top = off->top, off_bottom = off->bottom;
    eng.world.run(*off, engine::Handler::user, 1);
    EXPECT_FALSE(off->exists());
    EXPECT_FALSE(alive(off_top));
    EXPECT_FALSE(alive(off_bottom));
}

}  // namespace
