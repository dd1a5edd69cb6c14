// The command buttons (state 0) and the states that show a narration or a
// speech and wait for it: the ACT's narration and the enemy's reply, the
// item used, the enemy's speech before its next turn, and spare. A
// narration is finished when its box is typed to the end with no letter
// still arriving; the menu box is ready when the arena is exactly 565 by
// 130.
#include <cstddef>
#include <memory>
#include <string>

#include "battle/System_State.h"
#include "battle/arena.h"
#include "battle/enemy.h"
#include "battle/menu_layout.h"
#include "battle/player.h"
#include "battle/soul_modes.h"
#include "battle/state.h"
#include "engine/engine.h"
#include "framework/dialog.h"
#include "framework/global.h"
#include "framework/input.h"
#include "framework/list.h"
#include "framework/sound.h"
#include "framework/text_box.h"

namespace halvir {

namespace {

constexpr int snd_move = 24, snd_select = 15, snd_spared = 28;
constexpr Vector2 speech_at{400, 150};

const battle_Arena* main_arena() {
    return engine::current().world.find_as<battle_Arena>(global.MainArena);
}

bool box_wide() {
    const battle_Arena* a = main_arena();
    return a && a->Arena_Width == 565;
}

bool box_ready() {
    const battle_Arena* a = main_arena();
    return a && a->Arena_Width == 565 && a->Arena_Height == 130;
}

// An entry of an enemy's text list; "" where the list has none.
std::string entry_of(const List<std::string>& list, double index) {
    const std::string* text = list_at(list, index);
    return text ? *text : std::string();
}

Enemy* registry() {
    return engine::current().world.find_as<Enemy>(global.ins_Enemy);
}

}  // namespace

void System_State::Buttons_Entry() {
    SetSoul(2, 1.0);
    SetSoulMode(2, 0);
    Light_Button();
    SetSoul(0, menu::button_spots[static_cast<std::size_t>(Button_Select)]);
}

void System_State::Buttons_Frame() {
    if (box_wide()) {
        if (Input_Left_Pressed()) {
            Button_Select = Button_Select <= 0 ? 3 : Button_Select - 1;
            PlaySound(snd_move);
        }
        if (Input_Right_Pressed()) {
            Button_Select = Button_Select >= 3 ? 0 : Button_Select + 1;
            PlaySound(snd_move);
        }
    }
    const bool ready = box_ready();
    const bool confirm = ready && Input_Confirm_Pressed();
    const bool no_items = global.Player.Item.Name.empty();
    if (ready) {
        Narration(global.Battle.Encounter.text);
        if (confirm) {
            if (Button_Select == 2 && no_items) {
                // Nothing to eat: the narration shows all it has instead.
                if (auto* box = world().find_as<Text>(ins_encounter_text)) box->skip = true;
            } else {
                Close_Narration();
            }
        }
    }
    SetSoul(0, menu::button_spots[static_cast<std::size_t>(Button_Select)]);
    Light_Button();
    if (!confirm) return;
    switch (static_cast<int>(Button_Select)) {
        case 0:
        case 1:
            SetState(1);
            break;
        case 2:
            if (!no_items) SetState(5);
            break;
        case 3:
            SetState(8);
            break;
        default:
            break;
    }
    PlaySound(snd_select);
}

void System_State::Act_Narration_Entry() {
    SetSoul(2, 0.0);
    const auto& enemy = global.enemy_select;
    Replace_Narration(enemy ? entry_of(enemy->act_menu_dialog, act_select) : std::string());
    Reset_Enemy_Choice();
}

void System_State::Act_Reply_Entry() {
    SetSoul(2, 0.0);
    const auto& enemy = global.enemy_select;
    const std::string reply = enemy ? entry_of(enemy->act_enemy_dialog, act_select) : std::string();
    // An empty speech would never finish; with nothing to say there is none.
    if (!reply.empty()) Add_Text(1, reply, speech_at);
    act_select = 0;
}

void System_State::Item_Used_Entry() {
    SetSoul(2, 0.0);
    const ItemLists& items = global.Player.Item;
    const double i = item_select;
    if (i >= 0 && i < static_cast<double>(items.Name.size())) {
        const auto at = static_cast<std::size_t>(i);
        Player_Heal(Item_Heal(items.Name[at]));
        Replace_Narration(at < items.Info.size() ? items.Info[at] : std::string());
        Delete_Item(i);
    }
    item_select = 0;
}

void System_State::Speech_Entry() {
    Reset_Enemy_Choice();
    SetSoul(0, Vector2{320, 320});
    SetSoul(2, 1.0);
    const double count = global.Wave.Count;
    if (!(count >= 0 && count < 10)) return;
    const std::string& speech = global.Enemy_Dialog[static_cast<std::size_t>(count)];
    // An empty speech would never finish; with nothing to say there is none.
    if (!speech.empty()) Add_Text(1, speech, speech_at);
}

void System_State::Speech_Frame(double next_state) {
    Enemy* enemies = registry();
    if (enemies && world().exists(enemies->ins_enemy_dialog)) return;
    if (enemies) {
        if (world().exists(enemies->ins_enemy_dialog_bubble))
            world().destroy(enemies->ins_enemy_dialog_bubble);
        enemies->ins_enemy_dialog_bubble = engine::noone;
    }
    SetState(next_state);
}

void System_State::Spare_Entry() {
    // Over a copy: removing an enemy must not skip the one after it.
    const auto enemies = global.Enemy;
    std::string text;
    for (const auto& enemy : enemies) {
        if (!enemy->canspare) {
            text = spare_dialog_false;
            continue;
        }
        const auto at = std::find(global.Enemy.begin(), global.Enemy.end(), enemy);
        if (at != global.Enemy.end()) Delete_Enemy(static_cast<double>(at - global.Enemy.begin()));
        text = spare_dialog_true;
        PlaySound(snd_spared);
        if (global.Enemy.empty()) text = "All...";
    }
    // With no enemy at all there is no one left to spare either.
    if (enemies.empty()) text = "All...";
    Replace_Narration(text);
}

}  // namespace halvir
