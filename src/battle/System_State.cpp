// The state machine's creation, its handlers' dispatch, the entry of each
// state and the per-frame work common to every state. The states' own work
// lives with the menus (menu_lists.cpp, menu_narrations.cpp) and the attack
// bar (attack_bar.cpp).
#include "battle/System_State.h"

#include <algorithm>
#include <array>
#include <memory>

#include "battle/arena.h"
#include "battle/soul_modes.h"
#include "battle/state.h"
#include "battle/wave_control.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/dialog.h"
#include "framework/global.h"
#include "framework/input.h"
#include "framework/restart.h"
#include "framework/text_box.h"

namespace halvir {

namespace {

// The chosen flags in button order.
constexpr std::array<double System_State::*, 4> button_flags{
    &System_State::Button_Fight_Chosen, &System_State::Button_Act_Chosen,
    &System_State::Button_Item_Chosen, &System_State::Button_Mercy_Chosen};

}  // namespace

// Only raises a flag and never lowers one, so the caller must clear the four first, as user
// handler 1 does. The range test comes before the cast because the value indexes the array: -1 or
// 4 lights nothing, and 1.5 would light button 1.
void System_State::Light_Button() {
    const double b = Button_Select;
    if (b >= 0 && b < 4) this->*button_flags[static_cast<std::size_t>(b)] = 1;
}

void System_State::on_create() {
    // Run twice at battle-room start: every field back to its first value.
    // Visible only so that the draw-GUI pass reaches it; the main loop draws
    // the rest.
    visible = true;
    Button_Select = 0;
    Button_Fight_Chosen = Button_Act_Chosen = Button_Item_Chosen = Button_Mercy_Chosen = 0;
    global.enemy_select_target = 0;
    // No enemy is chosen until a list sets one, so readers must allow for null, as the entry of
    // state 2 does.
    global.enemy_select = nullptr;
    enemy_page = 1;
    enemy_select_y = 0;
    act_select = 0;
    item_page = 1;
    item_select = 0;
    item_select_x = item_select_y = 0;
    mercy_select = 0;
    canspare = true;
    canflee = false;
    ins_encounter_text = engine::noone;
    ins_target = ins_target_choice = ins_slice = engine::noone;
    atk = atked = false;
    atk_timer = hurt_timer = 0;
    // Alpha 0 keeps the dodge word hidden: the draw-GUI pass skips it until something raises the
    // alpha.
    miss_y = 160;
    miss_alpha = 0;
    heal_time = 4;
    Set_Menu_Texts(*this);
    global.white_alpha1 = 0;
}

// These numbers are handler numbers, not battle states: 2 here resolves an attack, while state 2
// is the ACT list. Numbers without a case, 4 among them, are ignored.
void System_State::on_user(int n) {
    switch (n) {
        case 0:
            Developer_Keys();
            Menu_Draw();
            break;
        case 1: {
            // The buttons are lit afresh each frame, and not while the enemy
            // has the turn.
            for (double System_State::*flag : button_flags) this->*flag = 0;
            // Lighting must come before State_Frame, because several states put their own button
            // out again there. In state 3, for example, the ACT flag set here is cleared before
            // anything is drawn.
            const double now = global.State.Now;
            if (!engine::feq(now, 10) && !engine::feq(now, 11) && !engine::feq(now, 12))
                Light_Button();
            State_Frame(now);
            // The state is read again instead of using now, since State_Frame may have called
            // SetState in between.
            if (!engine::feq(global.State.Now, 10) && atked) Attack_Fade();
            break;
        }
        case 2:
            Attack_Resolve();
            break;
        case 3:
            State_Entry(global.State.New);
            break;
        case 5:
            Wave_Timer_Step();
            break;
        default:
            break;
    }
}

// Work done once on entering a state. A state with no case, such as 1, 5 or 8, needs nothing set
// up here. A fractional number is refused: 2.5 truncates to 2, which no longer equals the state,
// so nothing runs.
void System_State::State_Entry(double state) {
    const int s = static_cast<int>(state);
    if (!engine::feq(state, s)) return;
    switch (s) {
        case 0:
            Buttons_Entry();
            break;
        case 2: {
            // The kept ACT may be past the end of this enemy's list.
            const auto& acts = global.enemy_select ? global.enemy_select->act : nullptr;
            // No enemy or no list counts as length 0, and the outer max then holds the cursor at 0
            // instead of -1. With two ACTs and a kept cursor of 3, the cursor becomes 1.
            const double n = acts ? static_cast<double>(acts->size()) : 0;
            if (act_select > n - 1) act_select = std::max(n - 1, 0.0);
            break;
        }
        case 3:
            Act_Narration_Entry();
            break;
        case 4:
            Act_Reply_Entry();
            break;
        case 6:
            Item_Used_Entry();
            break;
        case 10:
            SetSoul(2, 0.0);
            break;
        case 11:
            Wave_Turn_Begin();
            break;
        case 12:
            Speech_Entry();
            break;
        case 13:
            Spare_Entry();
            break;
        case 14:
            // The same flag picks the outcome in State_Frame, so canflee must not change while
            // this narration is open, or the text and the result would disagree.
            Replace_Narration(canflee ? flee_dialog_true : flee_dialog_false);
            break;
        case 15:
            Replace_Narration(kill_dialog);
            break;
        default:
            break;
    }
}

// Work repeated every frame for the state that was current when the frame began, with the same
// whole-number guard as State_Entry. State 11 has no case, so nothing is done for it here.
void System_State::State_Frame(double state) {
    const int s = static_cast<int>(state);
    if (!engine::feq(state, s)) return;
    switch (s) {
        case 0:
            Buttons_Frame();
            break;
        case 1:
            Enemy_List_Frame();
            break;
        case 2:
            Act_List_Frame();
            break;
        case 3:
            // Puts out the button that Light_Button lit earlier in this frame, so it is drawn
            // unlit while the narration is up. The other narration states do the same with their
            // own button.
            Button_Act_Chosen = 0;
            Narration_Then(false);
            break;
        case 4:
            Button_Act_Chosen = 0;
            Speech_Frame(0);
            break;
        case 5:
            Item_List_Frame();
            break;
        case 6:
            Button_Item_Chosen = 0;
            Narration_Then(false);
            break;
        case 8:
            Mercy_Frame();
            break;
        case 10:
            Attack_Frame();
            break;
        case 12:
            // A copy: the arena must not share the battle's own record.
            SetArena(global.MainArena, 1, std::make_shared<Vector3>(global.Battle.Arena.Size), 5);
            // 11 is the state to go to after the speech, and its entry begins the wave turn.
            Speech_Frame(11);
            break;
        case 13:
            Button_Mercy_Chosen = 0;
            // With no enemy left the battle is over and the game restarts; otherwise play returns
            // to the buttons.
            Narration_Then(global.Enemy.empty());
            break;
        case 14:
            Button_Mercy_Chosen = 0;
            Narration_Then(canflee);
            break;
        case 15:
            Button_Fight_Chosen = 0;
            Narration_Then(true);
            break;
        default:
            break;
    }
}

void System_State::Narration(const std::string& text) {
    Add_Text(0, text);
}

void System_State::Replace_Narration(const std::string& text) {
    Close_Narration();
    Narration(text);
}

// The box may already be gone, so it is destroyed only if it exists. The id is cleared either way,
// which makes Narration_Finished false until another box is recorded.
void System_State::Close_Narration() {
    if (world().exists(ins_encounter_text)) Destroy_Text(ins_encounter_text);
    ins_encounter_text = engine::noone;
}

// False when there is no box or the id is not a Text, so Confirm cannot advance without a finished
// narration. Both flags are required.
bool System_State::Narration_Finished() const {
    const auto* box = world().find_as<Text>(ins_encounter_text);
    return box && box->final && box->final_anim;
}

void System_State::Narration_Then(bool restart) {
    if (!Input_Confirm_Pressed() || !Narration_Finished()) return;
    if (restart) {
        Game_Restart();
        return;
    }
    // The old box is closed before SetState, which runs the entry of state 0 at once. In the other
    // order, a box opened by that entry could be the one closed.
    Close_Narration();
    SetState(0);
}

// The three values describe one cursor and must be reset together. The chosen enemy,
// global.enemy_select, is left as it is.
void System_State::Reset_Enemy_Choice() {
    global.enemy_select_target = 0;
    enemy_select_y = 0;
    enemy_page = 1;
}

void System_State::on_draw_gui() {
    engine::Engine& eng = engine::current();
    // The dodge word, then the white flash over everything.
    if (miss_alpha > 0)
        eng.renderer.draw_sprite(eng.sprites.find("spr_miss"), 0, 320, miss_y, 1, 1, 0,
                                 engine::c_white, miss_alpha);
    if (global.white_alpha1 > 0)
        eng.renderer.draw_rectangle(0, 0, engine::view_width, engine::view_height,
                                    engine::Corners::all(engine::c_white), global.white_alpha1);
    // The fade advances once per draw, after drawing, so the first flash shows at its full value.
    // From 1 it lasts about 50 draws, and a remainder at or below 0 simply counts as off.
    if (global.white_alpha1 > 0) global.white_alpha1 -= 0.02;
}

engine::Var System_State::var(std::string_view name) {
    static const engine::FieldTable<System_State> fields{
        {"Button_Select", &System_State::Button_Select},
        {"Button_Fight_Chosen", &System_State::Button_Fight_Chosen},
        {"Button_Act_Chosen", &System_State::Button_Act_Chosen},
        {"Button_Item_Chosen", &System_State::Button_Item_Chosen},
        {"Button_Mercy_Chosen", &System_State::Button_Mercy_Chosen},
        {"enemy_page", &System_State::enemy_page},
        {"enemy_select_y", &System_State::enemy_select_y},
        {"act_select", &System_State::act_select},
        {"item_page", &System_State::item_page},
        {"item_select", &System_State::item_select},
        {"item_select_x", &System_State::item_select_x},
        {"item_select_y", &System_State::item_select_y},
        {"mercy_select", &System_State::mercy_select},
        {"canspare", &System_State::canspare},
        {"canflee", &System_State::canflee},
        {"atk", &System_State::atk},
        {"atked", &System_State::atked},
        {"atk_timer", &System_State::atk_timer},
        {"hurt_timer", &System_State::hurt_timer},
        {"miss_y", &System_State::miss_y},
        {"miss_alpha", &System_State::miss_alpha},
        {"heal_time", &System_State::heal_time},
    };
    // A name missing from the table, such as the dialog strings or the instance ids, falls through
    // to the base class's lookup.
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

}  // namespace halvir
