// Walks through the player's turn menus, key by key, in the real battle
// room: each walk shapes the lists, presses its keys (one frame each, a
// free frame after) and checks the state, the cursor fields and the menu
// sounds of its last press.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "battle/turn_fixture.h"

namespace {

using namespace test;

// Plays the rows of a table in the real battle: reach the menu, cut or fill the lists of enemies,
// acts and items, press the keys, then compare the state, the cursor and the sounds. A row brings
// its own lists and keys, so a new walk needs a row and no code. Just the last press is judged by
// its sounds, as those of earlier ones are taken away before it. A separate test sets the box's
// width by hand to find the frame at which Left and Right begin to work.
constexpr int L = vk::left, U = vk::up, R = vk::right, D = vk::down, Z = vk::z, X = vk::x;
constexpr const char* move = "snd_menu_move";
constexpr const char* select = "snd_menu_select";

struct Walk {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // How long each list is made. With 0 enemies the battle's own is removed, with 1 it stands
    // alone.
    int enemies, acts, items;
    bool early;                          // pressed before the box is ready
    // An entry must hold one or two keys, since the test passes on no more than the first two.
    std::vector<std::vector<int>> keys;  // each entry: keys pressed together
    // Only the names listed are checked. The cursor fields must agree: with three enemies a page,
    // target 3 is page 2, row 0; with four items a page in two columns, item 3 is page 1, x 1, y
    // 1, and item 4 opens page 2.
    std::map<std::string, double>
        expect;  // "State", "target", "items" or a field of the state machine
    // Empty means that the last press must make no menu sound, as when the cursor is already at
    // the end.
    std::vector<std::string> last_sounds;
};

// GoogleTest finds this by argument type and prints the row's name where it would otherwise print
// the struct's bytes.
void PrintTo(const Walk& w, std::ostream* os) {
    *os << w.name;
}

// clang-format off
const Walk walks[] = {
    {"ZBeforeTheBoxIsReady", 1, 1, 8, true, {{Z}}, {{"State", 0}}, {}},
    {"RightBeforeTheBoxIsWide", 1, 1, 8, true, {{R}}, {{"Button_Select", 0}}, {}},
    {"LeftWrapsToMercy", 1, 1, 8, false, {{L}}, {{"State", 0}, {"Button_Select", 3}, {"Button_Mercy_Chosen", 1}}, {move}},
    {"RightWrapsToFight", 1, 1, 8, false, {{L}, {R}}, {{"Button_Select", 0}}, {move}},
    {"FightOpensTheEnemyList", 1, 1, 8, false, {{Z}}, {{"State", 1}, {"Button_Fight_Chosen", 1}}, {select}},
    {"OneEnemyUpDownDoNothing", 1, 1, 8, false, {{Z}, {D}, {U}}, {{"State", 1}, {"target", 0}}, {}},
    {"FiveEnemiesDownToPage2", 5, 1, 8, false, {{Z}, {D}, {D}, {D}},
     {{"target", 3}, {"enemy_page", 2}, {"enemy_select_y", 0}}, {move}},
    {"FiveEnemiesUpBackToPage1", 5, 1, 8, false, {{Z}, {D}, {D}, {D}, {U}},
     {{"target", 2}, {"enemy_page", 1}, {"enemy_select_y", 2}}, {move}},
    {"FiveEnemiesDownStopsAtTheLast", 5, 1, 8, false, {{Z}, {D}, {D}, {D}, {D}, {D}},
     {{"target", 4}, {"enemy_page", 2}, {"enemy_select_y", 1}}, {}},
    {"CancelFromPage2", 5, 1, 8, false, {{Z}, {D}, {D}, {D}, {X}},
     {{"State", 0}, {"target", 0}, {"enemy_page", 1}, {"enemy_select_y", 0}}, {move}},
    {"EmptyEnemyListConfirmDoesNothing", 0, 1, 8, false, {{Z}, {Z}}, {{"State", 1}}, {}},
    {"ActOpensTheActList", 1, 1, 8, false, {{R}, {Z}, {Z}}, {{"State", 2}, {"Button_Act_Chosen", 1}}, {select}},
    {"FiveActsDownFrom1To3", 1, 5, 8, false, {{R}, {Z}, {Z}, {R}, {D}}, {{"act_select", 3}}, {move}},
    {"FiveActsDownFrom3ToTheLone4", 1, 5, 8, false, {{R}, {Z}, {Z}, {R}, {D}, {D}}, {{"act_select", 4}}, {move}},
    {"ThreeActsDownFrom1To2", 1, 3, 8, false, {{R}, {Z}, {Z}, {R}, {D}}, {{"act_select", 2}}, {move}},
    {"TwoActsDownFrom0DoesNothing", 1, 2, 8, false, {{R}, {Z}, {Z}, {D}}, {{"act_select", 0}}, {}},
    {"ActsRightStopsAtTheLast", 1, 2, 8, false, {{R}, {Z}, {Z}, {R}, {R}}, {{"act_select", 1}}, {}},
    {"ActsUpGoesBackARow", 1, 5, 8, false, {{R}, {Z}, {Z}, {D}, {D}, {U}}, {{"act_select", 2}}, {move}},
    {"ActCancelBackToTheEnemies", 1, 3, 8, false, {{R}, {Z}, {Z}, {R}, {X}}, {{"State", 1}, {"act_select", 0}}, {move}},
    {"EmptyActListConfirmDoesNothing", 1, 0, 8, false, {{R}, {Z}, {Z}, {Z}}, {{"State", 2}}, {}},
    {"ActConfirmShowsItsNarration", 1, 3, 8, false, {{R}, {Z}, {Z}, {Z}}, {{"State", 3}}, {select}},
    {"ItemOpensTheItemList", 1, 1, 8, false, {{R}, {R}, {Z}}, {{"State", 5}}, {select}},
    {"ItemOnAnEmptyInventoryStays", 1, 1, 0, false, {{R}, {R}, {Z}}, {{"State", 0}}, {select}},
    {"TwoItemsDownFrom0DoesNothing", 1, 1, 2, false, {{R}, {R}, {Z}, {D}}, {{"item_select", 0}}, {}},
    {"ThreeItemsDownFrom1ToTheLone2", 1, 1, 3, false, {{R}, {R}, {Z}, {R}, {D}},
     {{"item_select", 2}, {"item_select_x", 0}, {"item_select_y", 1}}, {move}},
    {"EightItemsRightFrom3ToPage2", 1, 1, 8, false, {{R}, {R}, {Z}, {R}, {D}, {R}},
     {{"item_select", 4}, {"item_page", 2}, {"item_select_x", 0}, {"item_select_y", 0}}, {move}},
    {"EightItemsLeftFrom4BackToPage1", 1, 1, 8, false, {{R}, {R}, {Z}, {R}, {D}, {R}, {L}},
     {{"item_select", 3}, {"item_page", 1}, {"item_select_x", 1}, {"item_select_y", 1}}, {move}},
    {"ItemsUpFromRow1", 1, 1, 8, false, {{R}, {R}, {Z}, {D}, {U}}, {{"item_select", 0}, {"item_select_y", 0}}, {move}},
    {"ItemsLeftAt0DoesNothing", 1, 1, 8, false, {{R}, {R}, {Z}, {L}}, {{"item_select", 0}, {"item_page", 1}}, {}},
    {"ItemCancelFromPage2", 1, 1, 8, false, {{R}, {R}, {Z}, {R}, {D}, {R}, {X}},
     {{"State", 0}, {"item_page", 1}, {"item_select", 0}, {"item_select_x", 0}, {"item_select_y", 0}}, {move}},
    {"MercyOpensItsRows", 1, 1, 8, false, {{L}, {Z}}, {{"State", 8}}, {select}},
    {"MercyUpWrapsToFlee", 1, 1, 8, false, {{L}, {Z}, {U}}, {{"mercy_select", 1}}, {move}},
    {"MercyDownWrapsToSpare", 1, 1, 8, false, {{L}, {Z}, {D}, {D}}, {{"mercy_select", 0}}, {move}},
    {"MercyCancel", 1, 1, 8, false, {{L}, {Z}, {D}, {X}}, {{"State", 0}, {"mercy_select", 0}}, {move}},
    // A Cancel takes its frame: the Confirm pressed with it chooses nothing.
    {"CancelWithConfirmInTheEnemyList", 1, 1, 8, false, {{Z}, {X, Z}}, {{"State", 0}}, {move}},
    {"CancelWithConfirmInTheItemList", 1, 1, 8, false, {{R}, {R}, {Z}, {X, Z}}, {{"State", 0}, {"items", 8}}, {move}},
    {"CancelWithConfirmInMercy", 1, 1, 8, false, {{L}, {Z}, {X, Z}}, {{"State", 0}}, {move}},
};
// clang-format on

class MenuWalk : public TurnTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(MenuWalk, EndsWhereItShould) {
    const Walk& w = GetParam();
    // to_menu would wait until the box is ready, so walks that press too soon stop at end_turn.
    if (w.early) {
        end_turn();
    } else {
        to_menu();
    }
    auto& enemies = halvir::global.Enemy;
    if (w.enemies == 0) enemies.clear();
    // Counts from 1 because the battle already has its own enemy: 5 adds E1 to E4.
    for (int i = 1; i < w.enemies; ++i) add_enemy("E" + std::to_string(i));
    set_acts(w.acts);
    set_items(w.items);
    for (std::size_t i = 0; i < w.keys.size(); ++i) {
        // Empties the record just before the last press; done after it, this would lose the sounds
        // the walk is to check.
        if (i + 1 == w.keys.size()) menu_sounds();
        const auto& k = w.keys[i];
        if (k.size() == 1) {
            press(k[0]);
        } else {
            press({k[0], k[1]});
        }
    }
    EXPECT_EQ(menu_sounds(), w.last_sounds);
    for (const auto& [name, value] : w.expect) {
        double got = 0;
        // State, target and items are read from their own places; other names, such as enemy_page,
        // are looked up by field.
        if (name == "State") {
            got = now();
        } else if (name == "target") {
            got = halvir::global.enemy_select_target;
        } else if (name == "items") {
            got = static_cast<double>(halvir::global.Player.Item.Name.size());
        } else {
            got = field(name);
        }
        EXPECT_EQ(got, value) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuWalk, ::testing::ValuesIn(walks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The box widens by 20 a frame, here through 550 to 565; the arena moves
// before the menu looks at it.
TEST_F(TurnTest, LeftAndRightWaitForTheBoxsFullWidth) {
    end_turn();
    auto* arena = eng.world.find_as<halvir::battle_Arena>(halvir::global.MainArena);
    // 20 a frame takes 530 to 550 and then to 565, where the width stops after a shorter step of
    // 15. So one frame falls short of the full width and the next is at it.
    arena->Arena_Width = 530;
    menu_sounds();
    eng.input.physical_down(vk::right);
    // One frame with no free one after it, which would widen the box to 565 before the checks at
    // 550.
    frame();
    eng.input.physical_up(vk::right);
    ASSERT_EQ(arena->Arena_Width, 550);
    EXPECT_EQ(field("Button_Select"), 0) << "at 550";
    EXPECT_EQ(menu_sounds(), std::vector<std::string>{});
    // Released and pressed anew, as the first press is lost rather than kept until the box is
    // full. This one counts in the very frame that reaches 565.
    eng.input.physical_down(vk::right);
    frame();
    ASSERT_EQ(arena->Arena_Width, 565);
    EXPECT_EQ(field("Button_Select"), 1) << "at 565";
    EXPECT_EQ(menu_sounds(), std::vector<std::string>{move});
}

}  // namespace
