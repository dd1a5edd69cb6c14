// The game's global records and lists in one object, so that code reads
// `global.Player.HP` as the game writes it. Every subsystem adds its global
// records and lists here as plain members. Nothing here has behaviour.
// They are made when the game starts and kept across rooms and restarts;
// the restart puts some of them back (restart.h).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/records.h"
#include "engine/types.h"
#include "framework/anim.h"
#include "framework/layer.h"
#include "framework/object.h"
#include "framework/preform.h"
#include "framework/tween.h"
#include "framework/vector.h"

namespace halvir {

// The spawn manager's entries (made by the attacks).
struct SpawnerEntry;
struct ProcessEntry;

// The restart snapshot: the values a battle begins with.
struct InitialVariableRecord {
    struct {
        double MaxHP = 0, HP = 0, KR = 0;
    } Player;
    double State = 0;
    struct {
        double Phase = 0, Count = 0, Timer = 0;
    } Wave;
};

// The screen effects' switches (System_Effect.h): Null turns every effect
// off whatever the others say.
struct EffectRecord {
    bool Null = false;
    bool Dispersion = false;
    bool Blur = false;
    bool Mangled = false;
    bool Wave = false;
    bool Singe = false;
};

// A speech bubble and its text box, made together by Create_Dialog: the
// game's map with key 0 the bubble and key 1 the text.
struct DialogPair {
    engine::InstanceId bubble = engine::noone;  // key 0
    engine::InstanceId text = engine::noone;    // key 1
};

struct GameInfoRecord {
    double FUN = 0;  // a random whole number from 0 to 99; nothing reads it
};

struct Global {
    // ---- start-up, rooms and the main loop ----
    engine::InstanceId Main_System = engine::noone;
    LayerRecord Layer;
    double Global_Timer = 0;  // frames since System_Main was made
    bool awawa = false;       // the RGB-split pass of the draw end
    std::array<std::array<double, 2>, 3> rgb_offset{};  // red, green, blue [x, y]
    GameInfoRecord Game_Info;
    // The battle room's controllers and the death room's.
    engine::InstanceId System_State = engine::noone;
    engine::InstanceId System_UI = engine::noone;
    engine::InstanceId System_Camera = engine::noone;
    engine::InstanceId System_Effet = engine::noone;  // the System_Effect instance
    engine::InstanceId MainArena = engine::noone;
    engine::InstanceId battle_soul = engine::noone;
    engine::InstanceId ins_Enemy = engine::noone;  // the enemy registry
    engine::InstanceId System_Death = engine::noone;
    // The off-screen copy of the finished frame (screen effects); -1: none yet.
    int surface_effect = -1;

    // ---- battle camera and screen effects ----
    int Camera_Main = -1;  // the renderer's view camera that view 0 shows
    Vector4 fader;         // colour (x red, y green, z blue) and alpha (w) of the camera's cover
    EffectRecord Effect;

    // ---- text boxes and dialogs ----
    std::vector<engine::InstanceId> Text_List;  // boxes made by Create_Text and Create_OW_Text
    std::vector<DialogPair> DialogMap_List;     // pairs made by Create_Dialog

    // ---- restart ----
    std::optional<InitialVariableRecord> Game_Initial_Variable;

    // ---- records, factories and helpers ----
    std::vector<std::shared_ptr<EnemyRecord>> Enemy;  // registration order
    std::shared_ptr<EnemyRecord> enemy_select;        // the menus' chosen record
    double enemy_select_target = 0;                   // its index in Enemy
    PreformRecord Preform;

    // ---- battle records ----
    StateRecord State;
    ButtonPositionRecord Button_Position;
    PlayerRecord Player;
    BattleRecord Battle;
    bool easymode = false;
    UIRecord UI;
    WaveRecord Wave;
    std::vector<engine::InstanceId> Waves;   // running waves, in list order
    std::vector<engine::InstanceId> Arenas;  // the main arena first
    bool EndingDestory = true;
    SoulRecord Soul;
    bool can_move = true;  // false holds the soul's walking speed at 0
    bool debug = false;    // the developer keys' debug mode
    double white_alpha1 = 0;  // the full-screen white flash; the state machine fades it
    bool use_shield = false;  // the shield is up: the status bar decides, the hit checks read it
    int Mask = -1;         // the off-screen surface clipped to the arena; -1: none yet
    std::optional<Vector2> soul_died_pos;  // where the soul died, for the death screen
    DeathRecord Death;
    // The enemy's speeches after its turns 1 to 9 (entry 0 is empty); the
    // registry fills them when it is made.
    std::array<std::string, 10> Enemy_Dialog;
    std::string slam_anim_dir = "Null";  // set by the enemy's creation; nothing reads them
    double slam_anim_timer = -1;
    double hurt_value = 2;  // the older soul's damage: 1 with easymode

    // ---- overworld ----
    // The map room's controller sets all three whenever the room starts.
    bool ow_canmove = true;                       // false while a text box is open
    bool Changeing = false;                       // the body reached the zone: fade into the battle
    engine::InstanceId ins_text_ow = engine::noone;  // the open overworld text box

    // ---- spawn manager ----
    std::vector<std::shared_ptr<SpawnerEntry>> ASM_SOLM;
    std::vector<std::shared_ptr<ProcessEntry>> ASM_PLM;

    // ---- value animation ----
    // Additive animation records (anim.h): they outlive room changes; the
    // game restart drops them with AnimClear.
    AnimList TweenData_maplist;
    // The tween engine (tween.h). Both are empty while the engine is freed:
    // before the first Anim_Init and after Anim_Uninit.
    std::optional<std::vector<TweenId>> _zul_anim_list;                      // step order
    std::optional<std::unordered_map<TweenId, TweenRecord>> _zul_anim_data;  // records by id
    TweenId _zul_anim_id = engine::first_tween_id;                           // the next id

    // ---- touch controls ----
    // The controller (qv_cont_mobile) sets the switches when it is made; the
    // mode also changes with Backspace. mobile_config_read: the mode has
    // been read from its file in this run (a restart keeps it).
    int ui_state = 1;  // 1 none, 2 fixed zones, 3 stick layout, 4 button layout
    bool mobile_config_read = false;
    int mobile_f2 = 1;
    int mobile_heal = 1;
    int mobile_cn = 1;
    int mobile_prioritize_display = 0;
    int mobile_room_speed_keep_60 = 0;
    int add_mobilekey = 1;
    int Android_System_Keyboard = 0;
    int joystick_font = 0;
};

inline Global global;

}  // namespace halvir
