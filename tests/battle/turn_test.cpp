// What the player's choices do in the real battle room: items heal by their
// value and leave the inventory, spare is refused or granted, flee is
// refused or granted, ITEM with nothing to eat only hurries the narration,
// an ACT shows its narration, and the enemy's speech hands the battle back
// to its turn, also when there is nothing to say.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "battle/enemy.h"
#include "battle/soul_extras.h"
#include "battle/state.h"
#include "battle/turn_fixture.h"
#include "framework/dialog.h"

namespace {

using namespace test;
using halvir::global;

constexpr int R = vk::right, L = vk::left, D = vk::down, Z = vk::z;

struct Dish {
    const char* name;
    double heal;
};
const Dish dishes[] = {{"面包", 20},       {"蒸汽烤饼", 99}, {"烤土豆", 35},
                       {"菜肉饼", 50},     {"粉墨豆", 15},   {"鲱鱼罐头", 23},
                       {"烤肉式薯片", 40}, {"香花肉", 55},   {"石头", 0}};

// GoogleTest finds this by argument-dependent lookup, so a failing case names its dish instead of
// dumping the struct's bytes.
void PrintTo(const Dish& d, std::ostream* os) {
    *os << d.name;
}

class ItemUse : public TurnTest, public ::testing::WithParamInterface<Dish> {};

TEST_P(ItemUse, HealsByItsValueAndLeavesTheInventory) {
    to_menu();
    // With no argument it empties all the parallel lists, so the dish added next is item 0, the
    // one selected when the list opens.
    halvir::Delete_Item();
    halvir::Add_Item(GetParam().name, "{font:font_ch2}吃完了");
    global.Player.HP = 10;
    // Two steps right go from button 0 to ITEM, and Z opens the list. The sounds of these presses
    // are then collected and dropped, so the later check sees only those of the eating.
    press(R), press(R), press(Z);
    menu_sounds();
    press(Z);
    EXPECT_EQ(now(), 6);
    // From 10, a heal of 20 gives 30 and one of 99 stops at MaxHP, 99 rather than 109. The dish
    // worth 0 leaves 10, yet still plays the heal sound and is used up. MaxHP alone is the cap
    // only because there is no karma here.
    EXPECT_EQ(global.Player.HP, std::min(10 + GetParam().heal, global.Player.MaxHP));
    EXPECT_TRUE(global.Player.Item.Name.empty());
    EXPECT_EQ(menu_sounds(), (std::vector<std::string>{"snd_heal", "snd_menu_move"}));
    EXPECT_EQ(narration(), "{*}{font:font_ch2}吃完了");
    finish_narration();
    press(Z);
    EXPECT_EQ(now(), 0);
}

INSTANTIATE_TEST_SUITE_P(Dishes, ItemUse, ::testing::ValuesIn(dishes));

TEST_F(TurnTest, AHealStopsAtTheKarma) {
    to_menu();
    // The room left is 99 - 5 = 94, so 60 + 99 stops there. Karma below 10 loses a point only once
    // in 60 frames, and just nine frames pass before the checks.
    global.Player.HP = 60, global.Player.KR = 5;
    press(R), press(R), press(Z), press(R);
    eng.input.physical_down(Z);  // 蒸汽烤饼, 99
    frame();
    EXPECT_EQ(now(), 6);
    EXPECT_EQ(global.Player.KR, 5) << "slow to drain";
    EXPECT_EQ(global.Player.HP, 94);
}

TEST_F(TurnTest, AfterAnItemTheListStartsAgainAndItsNeighboursMoveUp) {
    to_menu();
    const std::vector<std::string> before = global.Player.Item.Name;
    press(R), press(R), press(Z);
    // The page is a grid of two by two: right to 1, down to 3, right again turns to page 2 at item
    // 4, and right once more reaches 5.
    for (int k : {R, D, R, R}) press(k);  // item 5, on page 2
    ASSERT_EQ(field("item_select"), 5);
    press(Z);
    std::vector<std::string> expected = before;
    expected.erase(expected.begin() + 5);
    EXPECT_EQ(global.Player.Item.Name, expected);
    finish_narration();
    // The first Z closes the narration and returns to the buttons, where ITEM is still selected;
    // the second opens the list afresh.
    press(Z), press(Z);
    EXPECT_EQ(now(), 5);
    EXPECT_EQ(field("item_select"), 0);
    EXPECT_EQ(field("item_page"), 1);
    EXPECT_EQ(field("item_select_x"), 0);
    EXPECT_EQ(field("item_select_y"), 0);
}

// Z on ITEM with an empty inventory must not enter state 5, which would have no item to select. It
// sets the skip flag of the open narration instead.
TEST_F(TurnTest, ItemWithNothingToEatHurriesTheNarration) {
    to_menu();
    halvir::Delete_Item();
    press(R), press(R);
    ASSERT_NE(narration_box(), nullptr);
    EXPECT_FALSE(narration_box()->skip);
    press(Z);
    EXPECT_EQ(now(), 0);
    ASSERT_NE(narration_box(), nullptr) << "the narration stays open";
    EXPECT_TRUE(narration_box()->skip);
}

TEST_F(TurnTest, SpareRefusedWhileItCannotBeChosen) {
    to_menu();
    // This flag belongs to the menu, apart from the canspare of each enemy. With it off, Z only
    // sounds the refusal and the menu stays in state 8.
    state().canspare = false;
    press(L), press(Z);
    menu_sounds();
    press(Z);
    EXPECT_EQ(now(), 8);
    EXPECT_EQ(menu_sounds(), std::vector<std::string>{"snd_hurt"});
}

TEST_F(TurnTest, SpareRefusedByTheEnemy) {
    to_menu();
    // Left from the first button wraps round to MERCY, the first Z opens its menu, and the second
    // picks spare, its first choice.
    press(L), press(Z), press(Z);
    EXPECT_EQ(now(), 13);
    EXPECT_EQ(narration(), "{*}" + state().spare_dialog_false);
    EXPECT_EQ(global.Enemy.size(), 1u);
    finish_narration();
    press(Z);
    EXPECT_EQ(now(), 0);
    EXPECT_FALSE(eng.world.restart_pending());
}

TEST_F(TurnTest, SpareGrantedEndsTheBattle) {
    to_menu();
    global.Enemy.front()->canspare = true;
    press(L), press(Z);
    menu_sounds();
    press(Z);
    EXPECT_EQ(now(), 13);
    EXPECT_TRUE(global.Enemy.empty());
    EXPECT_EQ(menu_sounds(), (std::vector<std::string>{"snd_enemy_down", "snd_menu_select"}));
    EXPECT_EQ(narration(), "{*}All...");
    finish_narration();
    press(Z);
    EXPECT_EQ(room(), "room_Init") << "the game restarted";
}

// Removing an enemy moves the next one into its place. With A, B and C, a walk that steps on after
// removing A would pass over B and leave two enemies instead of one.
TEST_F(TurnTest, SpareWalksEveryEnemyAlsoWhileRemovingThem) {
    to_menu();
    global.Enemy.front()->canspare = true;
    add_enemy("B", true);
    const auto stubborn = add_enemy("C", false);
    press(L), press(Z), press(Z);
    ASSERT_EQ(global.Enemy.size(), 1u) << "both that can be spared are gone";
    EXPECT_EQ(global.Enemy.front(), stubborn);
    EXPECT_EQ(narration(), "{*}" + state().spare_dialog_false) << "the last enemy's outcome shows";
    finish_narration();
    press(Z);
    EXPECT_EQ(now(), 0) << "an enemy remains";
}

TEST_F(TurnTest, SpareWithNoEnemyLeftEndsTheBattleToo) {
    to_menu();
    global.Enemy.clear();
    press(L), press(Z), press(Z);
    EXPECT_EQ(now(), 13);
    EXPECT_EQ(narration(), "{*}All...") << "a narration to finish, not none";
    finish_narration();
    press(Z);
    EXPECT_EQ(room(), "room_Init");
}

TEST_F(TurnTest, FleeRefused) {
    to_menu();
    // Down moves from spare to flee in the mercy menu.
    press(L), press(Z), press(vk::down);
    menu_sounds();
    press(Z);
    EXPECT_EQ(now(), 14);
    EXPECT_EQ(count<halvir::battle_soul_flee>(), 0);
    EXPECT_EQ(menu_sounds(), std::vector<std::string>{"snd_menu_select"});
    EXPECT_EQ(narration(), "{*}" + state().flee_dialog_false);
    finish_narration();
    press(Z);
    EXPECT_EQ(now(), 0);
}

TEST_F(TurnTest, FleeGranted) {
    to_menu();
    state().canflee = true;
    press(L), press(Z), press(vk::down);
    menu_sounds();
    press(Z);
    EXPECT_EQ(now(), 14);
    EXPECT_EQ(count<halvir::battle_soul_flee>(), 1);
    EXPECT_EQ(menu_sounds(), (std::vector<std::string>{"snd_flee", "snd_menu_select"}));
    EXPECT_EQ(narration(), "{*}" + state().flee_dialog_true);
    finish_narration();
    press(Z);
    EXPECT_EQ(room(), "room_Init") << "the game restarted";
}

TEST_F(TurnTest, AnActShowsItsNarrationThenTheButtons) {
    to_menu();
    set_acts(3);
    // The acts also lie in two columns: right goes to act 1, and down from there would be act 3,
    // which three acts do not have, so the selection lands on act 2.
    press(R), press(Z), press(Z), press(R), press(D), press(Z);  // act 2
    EXPECT_EQ(now(), 3);
    EXPECT_EQ(narration(), "{*}{font:font_ch2}act 2");
    EXPECT_EQ(field("Button_Act_Chosen"), 0);
    finish_narration();
    press(Z);
    EXPECT_EQ(now(), 0);
    EXPECT_EQ(field("Button_Select"), 1);
    EXPECT_EQ(narration(), "{*}" + global.Battle.Encounter.text)
        << "the menu's own narration again";
}

TEST_F(TurnTest, TheEnemysReplyToAnActThenTheButtons) {
    to_menu();
    global.Enemy.front()->act_enemy_dialog = halvir::NewList<std::string>({"{font:font_ch2}嗯。"});
    // Entering state 4 directly passes over the enemy menu, so the chosen enemy is set by hand
    // first.
    global.enemy_select = global.Enemy.front();
    halvir::SetState(4);
    const auto* registry = eng.world.find_as<halvir::Enemy>(global.ins_Enemy);
    ASSERT_TRUE(eng.world.exists(registry->ins_enemy_dialog));
    frame();
    EXPECT_EQ(now(), 4);
    EXPECT_EQ(field("Button_Act_Chosen"), 0);
    // Each round skips the typing, waits and turns the page. The limit of ten makes a reply that
    // never closes fail the next check instead of hanging the test.
    for (int i = 0; i < 10 && now() == 4; ++i) press(vk::x), frame(10), press(Z);
    EXPECT_EQ(now(), 0);
    EXPECT_FALSE(eng.world.exists(registry->ins_enemy_dialog_bubble));
}

TEST_F(TurnTest, TheKeptActStaysInsideAShorterList) {
    to_menu();
    set_acts(5);
    press(R), press(Z), press(Z), press(D), press(D), press(Z);  // act 4
    finish_narration();
    press(Z), press(Z);
    // The list must shrink before the Z that opens the acts, since the kept selection is fitted to
    // it on opening: 4 with two acts left becomes 1.
    set_acts(2);
    press(Z);
    ASSERT_EQ(now(), 2);
    EXPECT_EQ(field("act_select"), 1);
}

// The speech before the next enemy turn, by turn count.
struct Speech {
    const char* name;
    double count;
    bool speaks;
};

class EnemySpeech : public TurnTest, public ::testing::WithParamInterface<Speech> {};

TEST_P(EnemySpeech, HandsTheBattleBackToItsTurn) {
    to_menu();
    global.Wave.Count = GetParam().count;
    halvir::SetState(12);
    const auto* registry = eng.world.find_as<halvir::Enemy>(global.ins_Enemy);
    EXPECT_EQ(eng.world.exists(registry->ins_enemy_dialog), GetParam().speaks);
    frame();
    // Without a dialog there is no page to close, so the state itself must hand over to 11, or the
    // battle would stay in 12 for good.
    if (!GetParam().speaks) {
        EXPECT_EQ(now(), 11) << "in the first frame";
        return;
    }
    EXPECT_EQ(now(), 12);
    // Skip and turn its pages until it closes.
    for (int i = 0; i < 40 && now() == 12; ++i) press(vk::x), frame(10), press(Z);
    EXPECT_EQ(now(), 11);
    EXPECT_FALSE(eng.world.exists(registry->ins_enemy_dialog_bubble));
}

// Counts 9 and 10 stand on either side of the last speech, and 0 lies before the first. The lambda
// turns each name into the test's suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Counts, EnemySpeech,
                         ::testing::Values(Speech{"First", 1, true}, Speech{"Ninth", 9, true},
                                           Speech{"Tenth", 10, false}, Speech{"Empty", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurnTest, TheSpeechShrinksTheBoxWithACopyOfTheBattlesSize) {
    to_menu();
    global.Wave.Count = 1;
    halvir::SetState(12);
    frame();
    auto* arena = eng.world.find_as<halvir::battle_Arena>(global.MainArena);
    EXPECT_EQ(arena->Target.Size->x, 130);
    // Target.Size is a pointer, so if it shared the battle's record this write would change that
    // too. The 50 must reach neither the record nor the width the box settles at.
    arena->Target.Size->x = 50;
    EXPECT_EQ(global.Battle.Arena.Size.x, 130);
    frame(30);
    EXPECT_EQ(arena->Arena_Width, 130);
}

}  // namespace
