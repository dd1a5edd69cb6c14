// The title and the battle room's set-up: what the room holds and the
// records say once the set-up has run, and what the main object's creation
// leaves behind.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/System_State.h"
#include "battle/arena.h"
#include "battle/battle_kinds.h"
#include "battle/enemy.h"
#include "fixture.h"
#include "framework/System_Main.h"
#include "framework/System_Start.h"
#include "framework/framework_kinds.h"
#include "framework/global.h"
#include "framework/scenery.h"
#include "waves/wave_kinds.h"

namespace {

using halvir::global;
using test::GameTest;

TEST_F(GameTest, TheTitleShowsTheLogoDroppingIn) {
    EXPECT_EQ(room(), "room_Init");
    EXPECT_EQ(count<halvir::System_Main>(), 1);
    ASSERT_EQ(count<halvir::System_Start>(), 1);
    const auto* start = eng.world.first(engine::kind_of<halvir::System_Start>());
    EXPECT_EQ(start->x, 320);
    EXPECT_EQ(start->y, 0);
    frame(60);
    EXPECT_NEAR(start->y, 140, 1e-9) << "the drop ends on its mark after 60 frames";
}

TEST_F(GameTest, TheMainObjectTouchesItsOptionFile) {
    // Made and left without the section it writes and deletes again.
    std::ifstream in(data_dir / "Option.data");
    ASSERT_TRUE(in) << "Option.data was not written";
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("[Create]"), std::string::npos);
}

TEST_F(GameTest, TheBattleSetUpLeavesTheBattleReady) {
    enter_battle();
    // The enemy's turn has begun and counted its wave.
    EXPECT_EQ(global.State.Now, 11);
    EXPECT_EQ(global.Wave.Count, 1);
    EXPECT_EQ(count<halvir::wave_1>(), 1);
    ASSERT_EQ(global.Waves.size(), 1u);
    EXPECT_EQ(eng.world.find(global.Waves[0])->kind(), engine::kind_of<halvir::wave_1>());

    // One of each controller, one enemy record, the inventory in order.
    for (engine::KindId kind : {engine::kind_of<halvir::System_State>(), engine::kind_of<halvir::System_UI>(),
                                engine::kind_of<halvir::System_Camera>(), engine::kind_of<halvir::System_Effect>(),
                                engine::kind_of<halvir::battle_Arena>(), engine::kind_of<halvir::battle_Soul>(),
                                engine::kind_of<halvir::Enemy>(), engine::kind_of<halvir::enemy_0>()}) {
        EXPECT_EQ(eng.world.count(kind), 1) << engine::kinds().info(kind)->name;
    }
    ASSERT_EQ(global.Enemy.size(), 1u);
    EXPECT_EQ(global.ins_Enemy, eng.world.first(engine::kind_of<halvir::Enemy>())->id());
    const std::vector<std::string> items = {"面包", "蒸汽烤饼", "烤土豆", "菜肉饼",
                                            "粉墨豆", "鲱鱼罐头", "烤肉式薯片", "香花肉"};
    EXPECT_EQ(global.Player.Item.Name, items);
    EXPECT_EQ(global.Player.Item.Info.size(), 8u);
    EXPECT_EQ(global.Player.Item.Effect.size(), 8u);
    EXPECT_EQ(global.Player.Item.Args.size(), 8u);

    // The second creation pass unfroze the main arena.
    const auto* arena = eng.world.find_as<halvir::battle_Arena>(global.MainArena);
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(arena->CanSetArena);
    EXPECT_EQ(arena->Target.Position->x, 320);
    EXPECT_EQ(arena->Target.Position->y, 320);
    EXPECT_EQ(arena->Target.Position->z, 20);
    EXPECT_EQ(arena->Target.Angle, 0);
    ASSERT_EQ(global.Arenas.size(), 1u);
    EXPECT_EQ(global.Arenas[0], global.MainArena);

    // The snapshot: full health, the enemy's turn, the counters of a new battle.
    ASSERT_TRUE(global.Game_Initial_Variable);
    const auto& snap = *global.Game_Initial_Variable;
    EXPECT_EQ(snap.Player.MaxHP, 99);
    EXPECT_EQ(snap.Player.HP, 99);
    EXPECT_EQ(snap.Player.KR, 0);
    EXPECT_EQ(snap.State, 11);
    EXPECT_EQ(snap.Wave.Phase, 1);
    EXPECT_EQ(snap.Wave.Count, 0);
    EXPECT_EQ(snap.Wave.Timer, 0);
}

TEST_F(GameTest, TheBackdropFollowsTheBattleRoomsLayers) {
    enter_battle();
    const auto* backdrop = eng.world.first(engine::kind_of<halvir::Object64>());
    ASSERT_NE(backdrop, nullptr);
    // Its first creation, before the room start, saw the title's layers;
    // the second creation pass set its depth from the battle room's.
    EXPECT_EQ(backdrop->depth, eng.world.layer_depth(global.Layer.Enemy_Bottom) + 1);
    EXPECT_GT(backdrop->depth, eng.world.find(global.Main_System)->depth)
        << "the backdrop lies behind everything the main object draws";
    EXPECT_EQ(count<halvir::object_nil>(), 1);
}

TEST_F(GameTest, TheTraceShowsTheBattle) {
    enter_battle();
    frame();  // the box's first step of 100 toward its 130 by 130
    const std::string line = eng.trace.frame_json(eng.world.frame(), eng.world.room_name());
    for (const char* field :
         {R"("State.Now":11)", R"("Wave.Count":1)", R"("Wave.Timer":1)", R"("Player.HP":99)", R"("Items":8)",
          R"("Enemies":1)", R"("Soul.Mode":2)", R"("soul.x":320)", R"("soul.y":320)", R"("arena.x":320)",
          R"("Arena_Width":100)", R"("battle_Soul":1)", R"("wave_1":1)", R"("wave_1.timer":1)"}) {
        EXPECT_NE(line.find(field), std::string::npos) << field << " in " << line;
    }
    EXPECT_EQ(line.find(R"("bullet_bone":0)"), std::string::npos) << "kinds with no instances are left out";
}

TEST_F(GameTest, TheWaveTimerCountsOnlyInTheEnemysTurn) {
    enter_battle();
    frame(3);
    EXPECT_EQ(global.Wave.Timer, 3);
    global.State.Now = 0;
    frame();
    EXPECT_EQ(global.Wave.Timer, 0);
}

}  // namespace
