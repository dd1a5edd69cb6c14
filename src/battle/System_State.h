// System_State: the battle state machine. It holds the player's turn (the
// four command buttons, the enemy, ACT, item and MERCY lists behind them,
// the narrations that follow an action, spare and flee, the attack bar) and
// hands over to the enemy's turn. User handler 3 is the state entry
// (SetState runs it at once, switching on State.New); 1 is the current
// state's work, every begin step; 2 resolves an attack; 5 is the turn's
// frame timer, first in every step; 0 draws the developer keys' readout and
// the menu lists; the draw-GUI pass draws the dodge word and the white flash.
// The soul is the menus' cursor: the machine places it and shows or hides
// it. Depends on the arena, the soul's accessors, the text constructors,
// the inventory and enemy lists and wave control. Does not move the soul in
// the enemy's turn, nor run waves: the main loop does.
#pragma once

#include <string>
#include <string_view>

#include "engine/instance.h"

namespace halvir {

struct System_State : engine::Instance {
    static constexpr std::string_view kind_name = "System_State";

    double Button_Select = 0;  // 0 FIGHT, 1 ACT, 2 ITEM, 3 MERCY
    // 1 while that button is drawn chosen; the status bar lights it.
    double Button_Fight_Chosen = 0, Button_Act_Chosen = 0, Button_Item_Chosen = 0,
           Button_Mercy_Chosen = 0;
    double enemy_page = 1;      // three enemies a page
    double enemy_select_y = 0;  // row on the page, 0 to 2
    double act_select = 0;      // kept from one visit of the ACT list to the next
    double item_page = 1;       // four items a page
    double item_select = 0;
    double item_select_x = 0, item_select_y = 0;  // column and row on the page
    double mercy_select = 0;                      // 0 Spare, 1 Flee
    bool canspare = true;
    bool canflee = false;
    engine::InstanceId ins_encounter_text = engine::noone;  // the menu's narration box

    // The attack bar.
    engine::InstanceId ins_target = engine::noone, ins_target_choice = engine::noone;
    engine::InstanceId ins_slice = engine::noone;
    bool atk = false;    // Confirm landed in the hit window
    bool atked = false;  // the attack is decided; stays so until the next one
    double atk_timer = 0, hurt_timer = 0;
    double miss_y = 160, miss_alpha = 0;  // the dodge word in the view

    double heal_time = 4;  // heals left for the H key

    std::string spare_dialog_true, spare_dialog_false, flee_dialog_true, flee_dialog_false,
        kill_dialog;

    void on_create() override;
    void on_draw() override {}  // drawn by the main loop, through user handler 0
    void on_draw_gui() override;
    void on_user(int n) override;
    engine::Var var(std::string_view name) override;

    // The narration box, made when none is open; Replace_Narration closes
    // the open one first.
    void Narration(const std::string& text);
    void Replace_Narration(const std::string& text);
    void Close_Narration();
    bool Narration_Finished() const;
    // The enemy list's cursor back on the first enemy of page 1.
    void Reset_Enemy_Choice();
    void Light_Button();  // the flag of Button_Select becomes 1

  private:
    void State_Entry(double state);
    void State_Frame(double state);

    // menu_lists.cpp: the cursors of the enemy, ACT, item and MERCY lists.
    void Enemy_List_Frame();
    void Act_List_Frame();
    void Item_List_Frame();
    void Mercy_Frame();

    // menu_narrations.cpp: the command buttons and the states that show a
    // narration or a speech.
    void Buttons_Entry();
    void Buttons_Frame();
    void Act_Narration_Entry();
    void Act_Reply_Entry();
    void Item_Used_Entry();
    void Speech_Entry();
    void Speech_Frame(double next_state);
    void Spare_Entry();
    void Narration_Then(bool restart);  // Confirm on a finished narration

    // attack_bar.cpp: the attack bar of state 10 and the fade after it.
    void Attack_Start();
    void Attack_Frame();
    void Attack_Resolve();
    void Attack_Fade();

    // menu_draw.cpp and developer_keys.cpp.
    void Menu_Draw();
    void Developer_Keys();
};

// The texts and tables of the menus (menu_texts.cpp).
// Heal of an item by its name; 0 for a name the table lacks.
double Item_Heal(std::string_view name);
// The spare, flee and victory narrations, as the creation handler sets them.
void Set_Menu_Texts(System_State& s);

}  // namespace halvir
