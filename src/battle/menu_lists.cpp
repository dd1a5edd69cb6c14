// The cursors of the lists behind the buttons: the enemies (three a page),
// the chosen enemy's ACTs (two columns, no pages), the items (two columns,
// two rows, four a page) and MERCY's two rows. A key that cannot move a list
// cursor does nothing and plays nothing; MERCY wraps. Cancel takes the
// frame: a Confirm pressed with it is not acted on, so one frame never both
// backs out and chooses.
#include <cstddef>
#include <memory>

#include "battle/System_State.h"
#include "battle/menu_layout.h"
#include "battle/soul_extras.h"
#include "battle/soul_modes.h"
#include "battle/state.h"
#include "engine/engine.h"
#include "framework/global.h"
#include "framework/helpers.h"
#include "framework/input.h"
#include "framework/object.h"
#include "framework/sound.h"

namespace halvir {

namespace {

// Each frame method runs in the same order: move the cursor, place the soul on it, then handle
// Cancel, then Confirm. The soul and the choice therefore reflect a move made in the same frame.
// Choices leave through SetState, and some cursors must outlive it: act_select and item_select are
// still read by the entry methods that show the narration, which clear them afterwards.
constexpr int snd_move = 24, snd_select = 15, snd_refused = 9, snd_flee = 11;

// Counts become doubles so that n - 1 is -1 for an empty list; unsigned, it would wrap to a huge
// number and let the cursor move.
double count(std::size_t n) {
    return static_cast<double>(n);
}

// No chosen enemy, or one without an act list, counts as 0 acts, which blocks both movement and
// Confirm.
double act_count() {
    const auto& enemy = global.enemy_select;
    return enemy && enemy->act ? count(enemy->act->size()) : 0;
}

}  // namespace

void System_State::Enemy_List_Frame() {
    const double n = count(global.Enemy.size());
    // The target indexes the whole enemy list, while enemy_select_y and enemy_page say where it is
    // shown. They must move together so that target = (enemy_page - 1) * 3 + enemy_select_y.
    double& target = global.enemy_select_target;
    if (Input_Up_Pressed() && target > 0) {
        if (enemy_select_y > 0) {
            enemy_select_y -= 1;
        } else {
            // Moving up from the top row enters the page before at its bottom row: target 3 on
            // page 2, row 0, becomes target 2 on page 1, row 2.
            enemy_select_y = menu::enemies_per_page - 1;
            enemy_page -= 1;
        }
        target -= 1;
        PlaySound(snd_move);
    }
    if (Input_Down_Pressed() && target < n - 1) {
        if (enemy_select_y < menu::enemies_per_page - 1) {
            enemy_select_y += 1;
        } else {
            enemy_select_y = 0;
            enemy_page += 1;
        }
        target += 1;
        PlaySound(snd_move);
    }
    SetSoul(0, menu::list_soul(0, enemy_select_y));
    if (Input_Cancel_Pressed()) {
        Reset_Enemy_Choice();
        SetState(0);
        PlaySound(snd_move);
        return;
    }
    // With no enemy at the cursor (an empty list) there is nothing to choose.
    if (!Input_Confirm_Pressed() || !(target >= 0 && target < n)) return;
    // The record is stored before leaving because the ACT list, the narrations and the damage
    // popup all work from enemy_select.
    global.enemy_select = global.Enemy[static_cast<std::size_t>(target)];
    if (Button_Select == 0) {
        SetState(10);
        Attack_Start();
    } else {
        SetState(2);
    }
    PlaySound(snd_select);
}

void System_State::Act_List_Frame() {
    const double n = act_count();
    const auto moved = [] { PlaySound(snd_move); };
    // Left and right step through the acts in reading order, so left from act 2 goes to act 1 at
    // the end of the row above.
    if (Input_Left_Pressed() && act_select > 0) {
        act_select -= 1;
        moved();
    }
    if (Input_Right_Pressed() && act_select < n - 1) {
        act_select += 1;
        moved();
    }
    if (Input_Up_Pressed() && act_select > 1) {
        act_select -= 2;
        moved();
    }
    if (Input_Down_Pressed()) {
        const bool right = static_cast<long long>(act_select) % 2 == 1;
        // Down keeps the column if it can. With 3 acts, act 0 goes to 2; act 1 has nothing below
        // it and takes the branch after this one to act 2.
        if (act_select + 2 < n) {
            act_select += 2;
            moved();
        } else if (right && act_select + 1 == n - 1) {
            act_select += 1;  // the last act, alone on the next row
            moved();
        }
    }
    const auto index = static_cast<long long>(act_select);
    SetSoul(0, menu::list_soul(static_cast<double>(index % 2), static_cast<double>(index / 2)));
    if (Input_Cancel_Pressed()) {
        act_select = 0;
        SetState(1);
        PlaySound(snd_move);
        return;
    }
    // act_select is kept here: Act_Narration_Entry and Act_Reply_Entry use it to find their texts,
    // and the latter sets it back to 0.
    if (!Input_Confirm_Pressed() || n == 0) return;
    SetState(3);
    PlaySound(snd_select);
}

// Four values describe one cursor and must change together: item_select = (item_page - 1) * 4 +
// item_select_y * 2 + item_select_x. Left and right cross pages; up and down stay within one.
void System_State::Item_List_Frame() {
    const double n = count(global.Player.Item.Name.size());
    if (Input_Left_Pressed() && item_select > 0) {
        item_select -= 1;
        if (item_select_x == 0) {
            item_select_x = 1;
            if (item_select_y == 1) {
                item_select_y = 0;
            } else {
                item_select_y = 1;
                // From item 4, first on page 2, left goes to item 3: column 1, row 1 of page 1.
                item_page -= 1;
            }
        } else {
            item_select_x = 0;
        }
        PlaySound(snd_move);
    }
    if (Input_Right_Pressed() && item_select < n - 1) {
        item_select += 1;
        if (item_select_x == 1) {
            item_select_x = 0;
            if (item_select_y == 0) {
                item_select_y = 1;
            } else {
                item_select_y = 0;
                // The reverse crossing: right from item 3 goes to item 4 in the first cell of page
                // 2.
                item_page += 1;
            }
        } else {
            item_select_x = 1;
        }
        PlaySound(snd_move);
    }
    if (Input_Up_Pressed() && item_select_y == 1) {
        // Two back is the same column one row up, so item_select_x stays as it is.
        item_select -= 2;
        item_select_y = 0;
        PlaySound(snd_move);
    }
    if (Input_Down_Pressed() && item_select_y == 0) {
        // With 3 items, item 0 goes straight to 2, while item 1 has none below it and falls to the
        // next branch.
        if (item_select + 2 < n) {
            item_select += 2;
            item_select_y = 1;
            PlaySound(snd_move);
        } else if (item_select_x == 1 && item_select + 1 < n) {
            item_select += 1;  // the last item, alone on row 1
            item_select_x = 0;
            item_select_y = 1;
            PlaySound(snd_move);
        }
    }
    SetSoul(0, menu::list_soul(item_select_x, item_select_y));
    if (Input_Cancel_Pressed()) {
        item_page = 1;
        item_select = 0;
        item_select_x = item_select_y = 0;
        SetState(0);
        PlaySound(snd_move);
        return;
    }
    if (!Input_Confirm_Pressed() || !(item_select >= 0 && item_select < n)) return;
    // Only the page and cell are reset; Item_Used_Entry still needs item_select to heal, show the
    // text and delete the item, and then clears it.
    item_page = 1;
    item_select_x = item_select_y = 0;
    const auto i = static_cast<std::size_t>(item_select);
    const ItemLists& items = global.Player.Item;
    // The effect is read while the item is still in the lists. Effect and Args may be shorter than
    // Name, and an item without both entries adds no argument.
    if (i < items.Effect.size() && i < items.Args.size())
        Argument_Add(items.Effect[i], items.Args[i]);
    SetState(6);
    PlaySound(snd_move);
}

void System_State::Mercy_Frame() {
    if (Input_Up_Pressed()) {
        // With two rows, up and down both end on the other row.
        mercy_select = mercy_select <= 0 ? 1 : mercy_select - 1;
        PlaySound(snd_move);
    }
    if (Input_Down_Pressed()) {
        mercy_select = mercy_select >= 1 ? 0 : mercy_select + 1;
        PlaySound(snd_move);
    }
    SetSoul(0, menu::mercy_soul(mercy_select));
    if (Input_Cancel_Pressed()) {
        mercy_select = 0;
        PlaySound(snd_move);
        SetState(0);
        return;
    }
    if (!Input_Confirm_Pressed()) return;
    if (mercy_select == 0) {
        // A refused spare stays in this state with the cursor still on the row.
        if (!canspare) {
            PlaySound(snd_refused);
            return;
        }
        mercy_select = 0;
        SetSoul(2, 0.0);
        SetState(13);
        PlaySound(snd_select);
        return;
    }
    mercy_select = 0;
    // The soul's position is read first, so that battle_soul_flee can appear where the cursor was.
    const SoulValue at = GetSoul(0);
    SetSoul(2, 0.0);
    if (canflee) {
        // GetSoul returns a variant; if it holds no position, a default Vector2 is used.
        const Vector2* pos = std::get_if<Vector2>(&at);
        NewObject(pos ? *pos : Vector2{}, global.Layer.Player, engine::kind_of<battle_soul_flee>());
        PlaySound(snd_flee);
    }
    SetState(14);
    PlaySound(snd_select);
}

}  // namespace halvir
