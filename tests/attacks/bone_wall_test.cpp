// Bone walls: the push, hold and retract depths frame by frame in both
// modes with their sounds and the update that removes them, walls striking
// together with one voice, a wall that
// stays on the side of a growing box, removal outside the enemy's turn, the
// eased wall with no push time, and the warning outline's corners and
// colour beat on the screen while the wall itself shows only in the box.
#include "attacks/bone_wall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "fixture.h"
#include "framework/helpers.h"

namespace {

using namespace halvir;
using test::AttackTest;

// The box: 200 by 100 at (320, 240), so its sides are x 220 and 420, y 190 and 290.
class BoneWallTest : public AttackTest {
  protected:
    BoneWallTest() {
        arena(320, 240, 200, 100);
        global.State.Now = 11;
    }
};

TEST_F(BoneWallTest, PushHoldAndRetractDepthsUpdateByUpdate) {
    struct Case {
        double dir;
        bool eased;
        double warn, length, move, back;
        std::vector<double> depths;  // after each update; the wall goes in the last
        int pierce;                  // the update that sounds snd_pierce
    };
    const Case cases[] = {
        // Eased, 55 over 5: the push, a hold of 2, the retract as a product.
        {0, true, 3, 55, 5, 2,
         {0, 0, 19.8, 35.2, 46.2, 52.8, 55, 55, 55, 52.8, 44.352, 28.385, 10.219, 0}, 4},
        {270, true, 1, 30, 2, 0, {22.5, 30, 22.5, 0}, 2},
        // Linear: 10 a frame for 3, a hold of 1, 10 a frame back until below 0.
        {180, false, 2, 0, 3, 1, {0, 10, 20, 30, 30, 20, 10, 0, -10}, 2},
        {90, false, 1, 0, 1, 0, {10, 0, -10}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.dir << (c.eased ? " eased" : " linear"));
        sounds();
        eng.audio.end_frame();
        bullet_bone_wall* w = MakeBoneWall(c.dir, c.warn, c.length, c.move, c.back, c.eased);
        ASSERT_TRUE(w);
        const engine::InstanceId id = w->id();
        EXPECT_EQ(sounds(), std::vector<std::string>{"snd_warn"});
        for (std::size_t k = 0; k < c.depths.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "update " << k + 1);
            frame();
            EXPECT_EQ(has(sounds(), "snd_pierce"), int(k) + 1 == c.pierce);
            if (k + 1 == c.depths.size()) {
                EXPECT_FALSE(eng.world.exists(id));
                break;
            }
            ASSERT_TRUE(eng.world.exists(id));
            EXPECT_NEAR(w->move, c.depths[k], 0.0005);
            // move pixels in from the side, turned to face in.
            const double in = w->move;
            const double want_x = c.dir == 270 ? 220 + in : c.dir == 90 ? 420 - in : 320;
            const double want_y = c.dir == 0 ? 290 - in : c.dir == 180 ? 190 + in : 240;
            EXPECT_DOUBLE_EQ(w->x, want_x);
            EXPECT_DOUBLE_EQ(w->y, want_y);
            EXPECT_DOUBLE_EQ(w->image_angle, c.dir);
        }
    }
}

TEST_F(BoneWallTest, WallsStrikingTogetherSoundOneVoice) {
    // Without warning an eased wall pierces as it is made and again in its
    // first update; four of them in one frame: one voice in all.
    for (double dir : {0, 180, 270, 90}) MakeBoneWall(dir, 0, 50, 5, 5);
    frame();
    EXPECT_EQ(sounds(), std::vector<std::string>{"snd_pierce"});
    EXPECT_EQ(eng.audio.playing_count(), 1);
    // Warned walls made together: one warning voice.
    for (double dir : {0, 180}) MakeBoneWall(dir, 10, 50, 5, 5);
    EXPECT_EQ(sounds(), std::vector<std::string>{"snd_warn"});
}

TEST_F(BoneWallTest, AWallStaysOnTheSideOfAGrowingBox) {
    battle_Arena& a = *find<battle_Arena>(global.MainArena);
    a.Target.Size = std::make_shared<Vector3>(200, 160, 6);  // 6 px taller a frame
    bullet_bone_wall* w = MakeBoneWall(0, 0, 40, 4, 10);
    for (int k = 0; k < 8; ++k) {
        frame();
        ASSERT_GT(a.Arena_Height, 100 + 6 * k);
        EXPECT_DOUBLE_EQ(w->wall_y, a.y + a.Arena_Height / 2);
        EXPECT_DOUBLE_EQ(w->y, w->wall_y - w->move);
    }
    EXPECT_DOUBLE_EQ(w->move, 40);
}

TEST_F(BoneWallTest, LeavingTheEnemysTurnRemovesWallsMidPushUnlessTheyMayStay) {
    bullet_bone_wall* pushing = MakeBoneWall(0, 0, 100, 10, 10);
    const engine::InstanceId warning = MakeBoneWall(90, 30, 100, 10, 10, false)->id();
    bullet_bone_wall* staying = MakeBoneWall(180, 0, 100, 10, 10);
    staying->candestroy = false;
    frame(3);
    EXPECT_GT(pushing->move, 0);
    global.State.Now = 0;
    frame();
    EXPECT_EQ(count<bullet_bone_wall>(), 1);
    EXPECT_TRUE(eng.world.exists(staying->id()));
    EXPECT_FALSE(eng.world.exists(warning));
}

TEST_F(BoneWallTest, AnEasedWallWithNoPushTimeGoesAtOnceALinearOneAfterItsHold) {
    const engine::InstanceId eased = MakeBoneWall(0, 5, 50, 0, 3)->id();
    bullet_bone_wall* linear = MakeBoneWall(180, 0, 50, 0, 3, false);
    const engine::InstanceId linear_id = linear->id();
    frame();
    EXPECT_FALSE(eng.world.exists(eased));
    ASSERT_TRUE(eng.world.exists(linear_id));
    frame(2);  // the rest of its hold of 3
    ASSERT_TRUE(eng.world.exists(linear_id));
    EXPECT_EQ(linear->move, 0);
    frame();
    EXPECT_FALSE(eng.world.exists(linear_id));
}

TEST_F(BoneWallTest, TheOutlineMarksTheStripOnScreenInItsColourBeat) {
    struct Case {
        double dir;
        bool eased;
        int x1, y1, x2, y2;  // the outline's corners; depth 40 (eased) or 10 x 4 (linear)
    };
    const Case cases[] = {
        {0, true, 223, 251, 417, 286},  {180, true, 223, 193, 417, 228},
        {270, true, 223, 193, 258, 286}, {270, false, 223, 193, 259, 286},
        {90, false, 381, 193, 416, 286},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.dir << (c.eased ? " eased" : " linear"));
        bullet_bone_wall* w = MakeBoneWall(c.dir, 20, 40, 4, 10, c.eased);
        engine::Color shown = engine::c_red;
        for (int k = 0; k < 9; ++k) {
            frame();
            const double beat = std::fmod(global.Global_Timer, 8);
            if (beat == 0) shown = engine::c_red;
            if (beat == 4) shown = 65535;
            ASSERT_EQ(w->warn_color, shown);
            for (auto [px, py] : {std::pair{c.x1, c.y1}, {c.x2, c.y2}, {c.x1, c.y2}, {c.x2, c.y1}})
                EXPECT_EQ(color_at(px, py), shown) << px << ", " << py;
            // One pixel beyond each corner is the box's black interior.
            EXPECT_EQ(color_at(c.x1 - 1, c.y1 - 1), engine::c_black);
            EXPECT_EQ(color_at(c.x2 + 1, c.y2 + 1), engine::c_black);
        }
        Destroy_Object(engine::Ref::instance(w->id()));
    }
}

TEST_F(BoneWallTest, TheWallShowsOnlyInsideTheBox) {
    MakeBoneWall(270, 0, 30, 1, 10);
    frame(3);
    // Pushed 30 in from x 220: bones from x 220 to 250, purple, and nothing
    // of the wall beyond the box's left side.
    int purple = 0;
    for (int y = 192; y < 288; ++y)
        for (int x = 222; x < 250; ++x) purple += color_at(x, y) == rgb_pack({85, 0, 255});
    EXPECT_GT(purple, 500);
    for (int y = 150; y < 330; ++y)
        for (int x = 0; x < 216; ++x) ASSERT_NE(color_at(x, y), rgb_pack({85, 0, 255})) << x << ", " << y;
    for (int y = 192; y < 288; ++y)
        for (int x = 252; x < 418; ++x) ASSERT_NE(color_at(x, y), rgb_pack({85, 0, 255})) << x << ", " << y;
}

}  // namespace
