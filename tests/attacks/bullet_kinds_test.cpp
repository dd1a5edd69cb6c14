// Sprite bullets and boxes: their update (deltas, scale, count), the
// off-screen margins, the countdown lifetimes counted in updates and draws,
// and drawing into the mask so that a masked bullet shows only inside the
// box.
#include "attacks/bullet_bullet.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace {

using namespace halvir;
using test::AttackTest;

using BulletKinds = AttackTest;

constexpr int box_sprite = 41;  // 20 by 20 about its centre

TEST_F(BulletKinds, AnUpdateCountsMovesTurnsAndScales) {
    bullet_bullet* b = CreateBullet(box_sprite, {100, 100, 10}, {2, -3, 5}, 0, false, 10, 1.5);
    bullet_box* x = MakeBox({200, 200, 10}, {2, -3, 5, 99});
    x->image_xscale = 0.5;
    frame(2);
    EXPECT_EQ(b->timer, 2);
    EXPECT_DOUBLE_EQ(b->x, 104);
    EXPECT_DOUBLE_EQ(b->y, 94);
    EXPECT_DOUBLE_EQ(b->image_angle, 20);
    EXPECT_DOUBLE_EQ(b->image_xscale, 1.5);
    EXPECT_DOUBLE_EQ(b->image_yscale, 1.5);
    EXPECT_EQ(b->destroy_time, 8);
    // The box moves alike, ignores the fourth delta and keeps its scale.
    EXPECT_DOUBLE_EQ(x->x, 204);
    EXPECT_DOUBLE_EQ(x->y, 194);
    EXPECT_DOUBLE_EQ(x->image_angle, 20);
    EXPECT_DOUBLE_EQ(x->image_xscale, 0.5);
    EXPECT_EQ(x->sprite_index, box_sprite);
}

TEST_F(BulletKinds, WithNoLifetimeABulletGoesOnceMoreThanHalfItsSizeOffScreen) {
    struct Case {
        bool box;
        double x, y, scale;
        bool stays;
    };
    const Case cases[] = {
        // Width 20: half of it beyond the edge stays, a pixel more goes.
        {false, -10, 240, 1, true},
        {false, -11, 240, 1, false},
        {false, 650, 240, 1, true},
        {false, 651, 240, 1, false},
        {false, 320, -10, 1, true},
        {false, 320, -11, 1, false},
        {false, 320, 490, 1, true},
        {false, 320, 491, 1, false},
        // Twice the size, twice the margin; a mirrored bullet is as wide.
        {false, -20, 240, 2, true},
        {false, -21, 240, 2, false},
        {false, -10, 240, -1, true},
        {false, -11, 240, -1, false},
        {true, -10, 240, 1, true},
        {true, 651, 240, 1, false},
        {true, -10, 240, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.box ? "box" : "bullet") << " at " << c.x << ", "
                                        << c.y << " scale " << c.scale);
        engine::Instance* b = nullptr;
        if (c.box) {
            b = MakeBox({c.x, c.y, 0});
            b->image_xscale = b->image_yscale = c.scale;
        } else {
            b = CreateBullet(box_sprite, {c.x, c.y, 0}, {}, 0, false, -engine::infinity, c.scale);
        }
        const engine::InstanceId id = b->id();
        frame();
        EXPECT_EQ(eng.world.exists(id), c.stays);
        eng.world.destroy(id);
    }
}

TEST_F(BulletKinds, ACountdownOfNEndsInTheNthUpdateAfterNMinus1Draws) {
    struct Case {
        double destroy_time;
        int draws;  // -1: never goes
    };
    const Case cases[] = {{3, 2}, {1, 0}, {0, 0}, {-2, 0}, {engine::infinity, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destroy_time);
        // Made between frames, as in the begin step: updated before drawn.
        // Plus infinity never runs out, even off the screen.
        const double x = c.draws < 0 ? -500 : 320;
        bullet_box* b = MakeBox({x, 240, 0}, {}, 0, false, c.destroy_time);
        const engine::InstanceId id = b->id();
        int draws = 0;
        for (int f = 0; f < 6 && eng.world.exists(id); ++f) {
            frame();
            if (c.draws < 0) continue;
            if (eng.world.exists(id)) {
                ++draws;
                EXPECT_NE(color_at(320, 240), engine::c_black) << "drawn in frame " << f;
            } else {
                EXPECT_EQ(color_at(320, 240), engine::c_black) << "gone, not drawn, in frame " << f;
            }
        }
        EXPECT_EQ(eng.world.exists(id) ? -1 : draws, c.draws);
        eng.world.destroy(id);
    }
}

TEST_F(BulletKinds, AMaskedBulletShowsOnlyInsideTheBoxAndAPlainOneEverywhere) {
    arena(320, 240, 100, 100);                              // inside: 270 to 370 both ways
    MakeBox({280, 240, 0}, {}, 3, true);                    // masked, inside
    MakeBox({150, 240, 0}, {}, 3, true);                    // masked, outside
    CreateBullet(box_sprite, {500, 240, 0}, {}, 1, false);  // plain, outside
    CreateBullet(box_sprite, {340, 240, 0}, {}, 1, true);   // masked, inside
    frame();
    EXPECT_EQ(color_at(280, 240), engine::make_color(255, 0, 0));
    EXPECT_EQ(color_at(150, 240), engine::c_black);
    EXPECT_EQ(color_at(500, 240), engine::make_color(0, 162, 232));
    EXPECT_EQ(color_at(340, 240), engine::make_color(0, 162, 232));
    // A masked box half across the wall shows its inner half only.
    eng.world.destroy_kind(engine::kind_of<bullet_box>());
    MakeBox({270, 250, 0}, {}, 0, true);
    frame();
    const engine::Color box_grey = engine::make_color(200, 200, 200);
    EXPECT_EQ(color_at(271, 245), box_grey);
    EXPECT_EQ(color_at(269, 245), engine::c_white);  // the box's frame, over the box
    EXPECT_EQ(color_at(262, 245), engine::c_black);  // beyond the frame: nothing
}

}  // namespace
