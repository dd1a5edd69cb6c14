// The arena and the player's rules in the real battle room: the set-up's
// two creation runs leave the main arena one set of colliders, the box
// walks toward its target from the first frame, SetState runs the entry
// handler again, and the soul's invincibility countdown guards Player_Hurt.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/arena.h"
#include "battle/battle_kinds.h"
#include "battle/player.h"
#include "battle/state.h"
#include "game/fixture.h"

namespace {

using halvir::global;
using test::GameTest;

constexpr int snd_hurt = 9;

TEST_F(GameTest, TheMainArenaKeepsOneSetOfCollidersAfterTheSecondCreationRun) {
    enter_battle();
    const auto* arena = eng.world.find_as<halvir::battle_Arena>(global.MainArena);
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(count<halvir::Arena_Collision>(), 5);
    for (engine::InstanceId id :
         {arena->Arena_Collision_Middle, arena->Arena_Collision_Up, arena->Arena_Collision_Down,
          arena->Arena_Collision_Left, arena->Arena_Collision_Right}) {
        ASSERT_TRUE(eng.world.find_as<halvir::Arena_Collision>(id)) << id;
    }
    EXPECT_TRUE(eng.renderer.surface_exists(global.Mask));

    // The first frame's update comes before its draw: the box has grown by
    // one step and the colliders sit on it.
    frame();
    const halvir::Vector3& size = *arena->Target.Size;
    EXPECT_EQ(arena->Arena_Width, std::min(size.z, size.x));
    const engine::Instance* down = eng.world.find(arena->Arena_Collision_Down);
    EXPECT_EQ(down->x, arena->x);
    EXPECT_EQ(down->image_yscale, arena->Arena_Height / 2);
}

TEST_F(GameTest, SetStateInTheBattleRunsTheEntryAgain) {
    enter_battle();
    ASSERT_EQ(global.Wave.Count, 1);
    halvir::SetState(11);
    EXPECT_EQ(global.Wave.Count, 2);  // the entry of state 11 counted another turn
    EXPECT_EQ(global.State.Old, 11);
}

TEST_F(GameTest, TheSoulsCountdownHoldsOffTheNextHit) {
    enter_battle();
    auto* soul = eng.world.first(engine::kind_of<halvir::battle_Soul>());
    ASSERT_NE(soul, nullptr);
    soul->alarm[0] = -1;
    halvir::Player_Hurt(5, 30);
    EXPECT_EQ(global.Player.HP, 94);
    EXPECT_EQ(soul->alarm[0], 30);

    eng.audio.stop_all();
    halvir::Player_Hurt(5, 60);
    EXPECT_EQ(global.Player.HP, 94);
    EXPECT_EQ(global.Player.KR, 5);
    EXPECT_EQ(soul->alarm[0], 30);  // not restarted
    EXPECT_FALSE(eng.audio.is_playing(snd_hurt));
}

TEST_F(GameTest, TheSoulMovesWhenItStandsElsewhereThanAtTheFramesStart) {
    enter_battle();
    frame();
    auto* soul = eng.world.first(engine::kind_of<halvir::battle_Soul>());
    ASSERT_NE(soul, nullptr);
    const double x0 = soul->xprevious, y0 = soul->yprevious;
    struct Case {
        double dx, dy;
        bool moving;
    };
    for (Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, -0.5, true}, Case{2, 2, true}}) {
        soul->x = x0 + c.dx;
        soul->y = y0 + c.dy;
        EXPECT_EQ(halvir::Player_IsMoving(2), c.moving) << c.dx << ", " << c.dy;
        EXPECT_EQ(halvir::Player_IsMoving(), c.moving);
    }
}

}  // namespace
