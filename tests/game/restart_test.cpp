// The restart key and Game_Restart: which rooms honour F2, what the restart
// resets, and that every battle after any number of restarts begins the
// same way, even when the soul is hit in the frame of the restart.
#include <string>

#include "battle/player.h"
#include "engine/input.h"
#include "fixture.h"
#include "framework/System_Main.h"
#include "framework/global.h"
#include "framework/restart.h"

namespace {

using halvir::global;
using test::GameTest;

void expect_fresh_battle(const halvir::Global& g) {
    EXPECT_EQ(g.Player.MaxHP, 99);
    EXPECT_EQ(g.Player.HP, 99);
    EXPECT_EQ(g.Player.KR, 0);
    EXPECT_EQ(g.State.Now, 11);
    EXPECT_EQ(g.Wave.Count, 1);
    EXPECT_EQ(g.Enemy.size(), 1u);
    EXPECT_EQ(g.Player.Item.Name.size(), 8u);
}

TEST_F(GameTest, F2RestartsInEveryRoomButTheMap) {
    const struct {
        const char* room;
        bool restarts;
    } cases[] = {
        {"room_Init", true}, {"room_battle", true}, {"room_death", true}, {"room_map", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        eng.world.room_goto(eng.world.find_room(c.room));
        frame();
        ASSERT_EQ(room(), c.room);
        const engine::InstanceId main = global.Main_System;
        tap(engine::vk::f2);
        EXPECT_EQ(room(), c.restarts ? "room_Init" : c.room);
        EXPECT_EQ(eng.world.exists(main), !c.restarts) << "a restart makes a new main object";
        EXPECT_EQ(eng.world.count(engine::kind_of<halvir::System_Main>()), 1);
    }
}

TEST_F(GameTest, F2OnTheTitleBeforeAnyBattleChangesNoRecord) {
    global.Player.HP = 42;  // as if something had changed it; no snapshot to restore from
    tap(engine::vk::f2);
    EXPECT_EQ(room(), "room_Init");
    EXPECT_EQ(global.Player.HP, 42);
    EXPECT_EQ(global.State.Now, 0);
    EXPECT_EQ(global.Wave.Count, 0);
    ASSERT_TRUE(global.Game_Initial_Variable) << "the restart takes the first snapshot";
    EXPECT_EQ(global.Game_Initial_Variable->Player.HP, 42);
}

// Hits the player in its end step, after the step's restart key: a bullet
// touching the soul in the frame of F2.
struct LateHit : engine::Instance {
    static constexpr std::string_view kind_name = "test_LateHit";
    void on_end_step() override { halvir::Player_Hurt(30, 0, 1); }
};

TEST_F(GameTest, EveryBattleAfterAnyNumberOfRestartsBeginsTheSame) {
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        enter_battle();
        expect_fresh_battle(global);
        frame(5);
        global.Player.HP = 40;
        global.Player.KR = 12;
        if (round % 2) eng.world.create<LateHit>(0, 0, global.Layer.Instances);
        tap(engine::vk::f2);
        ASSERT_EQ(room(), "room_Init");
        EXPECT_EQ(global.Player.HP, 99) << "the hit in the restart's frame took nothing";
        EXPECT_EQ(global.Player.KR, 0);
        EXPECT_TRUE(global.Player.Item.Name.empty());
        EXPECT_TRUE(global.Enemy.empty());
        EXPECT_TRUE(global.Arenas.empty());
        EXPECT_EQ(global.Wave.Count, 0);
    }
}

TEST_F(GameTest, GameRestartTwiceInOneFrameResetsOnce) {
    enter_battle();
    halvir::Game_Restart();
    const double fun = global.Game_Info.FUN;
    const auto waves = global.Waves.size();
    halvir::Game_Restart();
    EXPECT_EQ(global.Game_Info.FUN, fun);
    EXPECT_EQ(global.Waves.size(), waves) << "the second call ran no state entry";
    EXPECT_EQ(global.Wave.Count, 0);
    frame();
    EXPECT_EQ(room(), "room_Init");
}

TEST_F(GameTest, ADeathRoomRequestWinsOverTheRestartOfTheSameFrame) {
    enter_battle();
    // The soul's death asks for both.
    eng.world.room_goto(eng.world.find_room("room_death"));
    halvir::Game_Restart();
    frame();
    EXPECT_EQ(room(), "room_death");
    EXPECT_EQ(global.Player.HP, 99);
    EXPECT_TRUE(global.Enemy.empty());
}

}  // namespace
