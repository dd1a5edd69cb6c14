// The battle records and the player's rules: the hit rule in both hurt
// modes as one table of the worked cases, the heal rule, the selectors of
// SetPlayer and GetPlayer, the state and wave accessors outside the battle
// room, and the delete functions that keep parallel lists parallel.
#include "battle/player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/fixture.h"
#include "battle/state.h"
#include "battle/wave_control.h"
#include "framework/helpers.h"

namespace {

using namespace halvir;
using test::BattleTest;

class PlayerTest : public BattleTest {
  protected:
    PlayerTest() { add_sounds(eng); }
};

constexpr int snd_hurt = 9, snd_heal = 18;

TEST_F(PlayerTest, TheHitRuleInBothModes) {
    // HP and KR as Player_Hurt leaves them, before the status bar's clamps.
    struct Case {
        double mode, hp, kr, damage, hp_after, kr_after;
    };
    const Case cases[] = {
        // Karma mode: the damage moves from health into karma.
        {1, 99, 0, 1, 98, 1},
        {1, 40, 10, 5, 35, 15},
        {1, 1, 6, 1, 1, 5},  // at health 1 the hit eats karma
        {1, 1, 6, 10, 1, -4},
        {1, 3, 0, 2, 1, -2},  // leaving health at exactly 1 adds no karma
        {1, 3, 5, 2, 1, 3},
        {1, 5, 2, 7, -2, -5},    // a big hit reaches 0: the death check sees -2
        {1, 1, 0, 3, -2, -3},    // no karma left: health takes it
        {1, 50, 10, 0, 50, 10},  // damage 0 changes nothing
        // Plain mode.
        {0, 10, 0, 3, 7, 0},
        {0, 2, 5, 3, 1, 2},
        {0, 2, 0, 3, -1, 0},
        {0, 10, 5, 3, 7, 5},
        // Any other mode changes nothing.
        {2, 50, 10, 5, 50, 10},
        {-1, 50, 10, 5, 50, 10},
    };
    for (const Case& c : cases) {
        global.Player.HP = c.hp;
        global.Player.KR = c.kr;
        Player_Hurt(c.damage, 0, c.mode);
        EXPECT_EQ(global.Player.HP, c.hp_after)
            << "mode " << c.mode << ", HP " << c.hp << ", KR " << c.kr << ", damage " << c.damage;
        EXPECT_EQ(global.Player.KR, c.kr_after)
            << "mode " << c.mode << ", HP " << c.hp << ", KR " << c.kr << ", damage " << c.damage;
    }
}

TEST_F(PlayerTest, TheHitFollowsTheHurtModeAndPlaysTheHurtSound) {
    SetPlayer(4, 0.0);
    EXPECT_EQ(GetHurtMode(), 0);
    Player_Hurt(5);
    EXPECT_EQ(global.Player.HP, 94);
    EXPECT_EQ(global.Player.KR, 0);
    EXPECT_TRUE(eng.audio.is_playing(snd_hurt));

    eng.audio.stop_all();
    SetHurtMode(1);
    Player_Hurt(5, 0, GetHurtMode(), false);
    EXPECT_EQ(global.Player.HP, 89);
    EXPECT_EQ(global.Player.KR, 5);
    EXPECT_FALSE(eng.audio.is_playing(snd_hurt));

    Player_Hurt(5, 0, 3);  // no such mode: no sound either
    EXPECT_FALSE(eng.audio.is_playing(snd_hurt));
}

TEST_F(PlayerTest, NoHitWhileARestartIsPending) {
    eng.world.game_restart();
    Player_Hurt(10);
    EXPECT_EQ(global.Player.HP, 99);
    EXPECT_FALSE(eng.audio.is_playing(snd_hurt));
}

TEST_F(PlayerTest, HealingNeverReachesIntoTheKarma) {
    struct Case {
        double hp, kr, amount, hp_after;
    };
    const Case cases[] = {
        {50, 10, 20, 70},  {50, 10, 55, 89}, {50, 10, 39, 89},  // exactly the room left
        {60, 39, 5, 60},                                        // karma fills the rest: unchanged
        {1, 30, 8000, 69},  // the heal key's 8000 gives MaxHP - KR
    };
    for (const Case& c : cases) {
        global.Player.HP = c.hp;
        global.Player.KR = c.kr;
        Player_Heal(c.amount);
        EXPECT_EQ(global.Player.HP, c.hp_after) << c.hp << " + " << c.amount << " with KR " << c.kr;
        EXPECT_EQ(global.Player.KR, c.kr);
    }
    EXPECT_TRUE(eng.audio.is_playing(snd_heal));
    eng.audio.stop_all();
    Player_Heal(1, false);
    EXPECT_FALSE(eng.audio.is_playing(snd_heal));
}

TEST_F(PlayerTest, PlayerSelectors) {
    SetPlayer(0, std::string("ARLO"));
    SetPlayer(1, 120.0);
    SetPlayer(2, 80.0);
    SetPlayer(3, 7.0);
    SetPlayer(4, 0.0);
    EXPECT_EQ(std::get<std::string>(GetPlayer(0)), "ARLO");
    EXPECT_EQ(std::get<double>(GetPlayer(1)), 120);
    EXPECT_EQ(std::get<double>(GetPlayer(2)), 80);
    EXPECT_EQ(std::get<double>(GetPlayer(3)), 7);
    EXPECT_EQ(GetHurtMode(), 0);
    // Unknown selectors and values of the wrong kind set nothing.
    SetPlayer(5, 1.0);
    SetPlayer(-1, 1.0);
    SetPlayer(1, std::string("many"));
    SetPlayer(0, 3.0);
    EXPECT_EQ(global.Player.MaxHP, 120);
    EXPECT_EQ(global.Player.Name, "ARLO");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(GetPlayer(5)));
    EXPECT_EQ(global.Player.LV, 20);
}

TEST_F(PlayerTest, MovingByKeysAndWithoutASoul) {
    EXPECT_FALSE(Player_IsMoving(0));
    EXPECT_FALSE(Player_IsMoving());  // type 2 with no soul
    EXPECT_TRUE(Player_IsMoving(3));  // any other type
    EXPECT_TRUE(Player_IsMoving(-1));
    for (int key : {37, 38, 39, 40}) {
        eng.input.physical_down(key);
        frame();
        EXPECT_TRUE(Player_IsMoving(0)) << key;
        EXPECT_TRUE(Player_IsMoving(1)) << key;
        EXPECT_FALSE(Player_IsMoving(2));
        eng.input.physical_up(key);
        frame();
        EXPECT_FALSE(Player_IsMoving(1));
    }
}

TEST_F(PlayerTest, StateOutsideTheBattleRoomChangesOnlyTheRecord) {
    SetState(11);
    EXPECT_EQ(global.State.Old, 0);
    EXPECT_EQ(global.State.Now, 11);
    EXPECT_EQ(global.State.New, 11);
    EXPECT_EQ(global.Wave.Count, 0);  // no entry handler ran
    SetState(3);
    EXPECT_EQ(global.State.Old, 11);

    StateRecord copy = GetState();
    copy.Now = 99;
    EXPECT_EQ(global.State.Now, 3);
    EXPECT_EQ(GetState().Now + copy.Now, 102);
    WaveRecord wave = GetWave();
    wave.Count = 99;
    EXPECT_EQ(global.Wave.Count, 0);
    EXPECT_EQ(GetWave().Count + wave.Count, 99);
}

TEST_F(PlayerTest, WaveCountersAndTheEncounter) {
    SetWave(0, 2);
    SetWave(1, 5);
    SetWave(2, 30);
    SetWave(3, 77);
    SetWave(-1, 77);
    const WaveRecord w = GetWave();
    EXPECT_EQ(w.Phase, 2);
    EXPECT_EQ(w.Count, 5);
    EXPECT_EQ(w.Timer, 30);

    SetEncounter(0, "* A chill.");
    SetEncounter(1, "* Nothing.");
    EXPECT_EQ(global.Battle.Encounter.text, "* A chill.");
}

TEST_F(PlayerTest, DeletingKeepsTheInventoryParallel) {
    for (int i = 0; i < 3; ++i)
        Add_Item(
            "item" + std::to_string(i), "info" + std::to_string(i),
            [i](const Args16&) { return Arg(i); }, Args{Arg(i * 10)});
    Delete_Item(1);
    Delete_Item(7);  // past the end: nothing
    Delete_Item(-1);
    const ItemLists& items = global.Player.Item;
    ASSERT_EQ(items.Name.size(), 2u);
    ASSERT_EQ(items.Info.size(), 2u);
    ASSERT_EQ(items.Effect.size(), 2u);
    ASSERT_EQ(items.Args.size(), 2u);
    EXPECT_EQ(items.Name[1], "item2");
    EXPECT_EQ(items.Info[1], "info2");
    EXPECT_EQ(items.Effect[1](Args16{}), Arg(2));
    EXPECT_EQ(items.Args[1], Args{Arg(20)});
    Delete_Item();
    EXPECT_TRUE(items.Name.empty());
    EXPECT_TRUE(items.Info.empty());
    EXPECT_TRUE(items.Effect.empty());
    EXPECT_TRUE(items.Args.empty());
}

TEST_F(PlayerTest, DeletingEnemiesAndActs) {
    for (const char* name : {"a", "b", "c"}) {
        auto r = std::make_shared<EnemyRecord>();
        r->name = name;
        global.Enemy.push_back(r);
    }
    auto kept = global.Enemy[2];
    Delete_Enemy(1);
    Delete_Enemy(5);
    ASSERT_EQ(global.Enemy.size(), 2u);
    EXPECT_EQ(global.Enemy[1], kept);

    EnemyRecord& e = *global.Enemy[0];
    e.act = NewList<std::string>({"Check", "Talk"});
    e.act_menu_dialog = NewList<std::string>({"m0", "m1"});
    e.act_enemy_dialog = NewList<std::string>({"e0", "e1"});
    Delete_Act(e, 2);  // as the battle set-up asks: nothing to remove
    EXPECT_EQ(e.act->size(), 2u);
    Delete_Act(e, 0);
    EXPECT_EQ(*e.act, std::vector<std::string>{"Talk"});
    EXPECT_EQ(*e.act_menu_dialog, std::vector<std::string>{"m1"});
    EXPECT_EQ(*e.act_enemy_dialog, std::vector<std::string>{"e1"});
}

TEST(BattleRecordsTest, StartValues) {
    const Global g;
    EXPECT_EQ(g.Button_Position.Fight.x, 87);
    EXPECT_EQ(g.Button_Position.Mercy.x, 555);
    EXPECT_EQ(g.Button_Position.Item.y, 453);
    EXPECT_EQ(g.Player.Name, "VORN");
    EXPECT_EQ(g.Player.Hurt_Mode, 1);
    EXPECT_TRUE(g.Player.CanDeath);
    EXPECT_EQ(g.Battle.Encounter.text, "Hello World!");
    EXPECT_EQ(g.Battle.Arena.Size.z, 20);
    EXPECT_EQ(g.Battle.Dodge_time, 60);
    EXPECT_EQ(g.UI.kr_color, engine::make_color(232, 0, 255));
    EXPECT_EQ(g.Wave.Phase, 1);
    EXPECT_TRUE(g.EndingDestory);
    EXPECT_FALSE(g.easymode);
}

}  // namespace
