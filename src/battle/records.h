// The battle's global records, made once when the game starts and kept for
// the whole run: the battle state, the button positions, the player with
// the inventory, the battle settings, the status bar's settings, the wave
// counters, the soul's record and the death screen's line. A restart puts
// some of them back from its snapshot; nothing makes them again. The accessors live in state.h,
// player.h and waves.h. Plain records only; nothing here has behaviour.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/types.h"
#include "engine/variables.h"
#include "framework/args.h"
#include "framework/list.h"
#include "framework/rgb.h"
#include "framework/vector.h"

namespace halvir {

// Battle state codes (State.Now): 0 command buttons, 1 choose enemy,
// 2 choose ACT, 3 ACT narration, 4 enemy reply, 5 choose item, 6 item used,
// 8 MERCY, 10 attack bar, 11 enemy turn, 12 enemy speech, 13 spare,
// 14 flee, 15 victory.
struct StateRecord {
    double Old = 0;
    double Now = 0;
    double New = 0;  // the state just entered; the entry handler switches on it
};

// Where the status bar draws the four command buttons.
struct ButtonPositionRecord {
    Vector2 Fight{87, 453};
    Vector2 Act{240, 453};
    Vector2 Item{400, 453};
    Vector2 Mercy{555, 453};
};

// The inventory: four parallel lists, one index per item.
struct ItemLists {
    std::vector<std::string> Name;
    std::vector<std::string> Info;    // marked-up text shown when the item is used
    std::vector<ArgFunc> Effect;      // called with Args through Argument_Add
    std::vector<halvir::Args> Args;
};

struct PlayerRecord {
    std::string Name = "VORN";
    double LV = 20;
    double MaxHP = 99;
    double HP = 99;
    double KR = 0;         // karma: damage taken that still drains away
    double Hurt_Mode = 1;  // 0 plain, 1 karma
    ItemLists Item;
    bool CanDeath = true;

    engine::Var var(std::string_view name) {
        static const engine::FieldTable<PlayerRecord> fields{
            {"LV", &PlayerRecord::LV}, {"MaxHP", &PlayerRecord::MaxHP}, {"HP", &PlayerRecord::HP},
            {"KR", &PlayerRecord::KR}, {"Hurt_Mode", &PlayerRecord::Hurt_Mode},
            {"CanDeath", &PlayerRecord::CanDeath}};
        return fields.find(*this, name);
    }
};

struct BattleRecord {
    struct {
        std::string text = "Hello World!";  // the menu box's flavour text
    } Encounter;
    struct {
        Vector3 Size{130, 130, 20};  // the arena's size while the enemy speaks
    } Arena;
    double Dodge_time = 60;
};

struct UIRecord {
    Vector2 position{320, 410};
    engine::Color hp_bottom_color = 255;   // red
    engine::Color hp_color = 65535;        // yellow
    engine::Color kr_color = engine::make_color(232, 0, 255);  // purple
};

struct WaveRecord {
    double Phase = 1;  // which table of waves the enemy turn draws from
    double Count = 0;  // enemy turns begun
    double Timer = 0;  // frames of the current enemy turn

    engine::Var var(std::string_view name) {
        static const engine::FieldTable<WaveRecord> fields{
            {"Phase", &WaveRecord::Phase}, {"Count", &WaveRecord::Count}, {"Timer", &WaveRecord::Timer}};
        return fields.find(*this, name);
    }
};

// The death screen's line (markup): red, trembling by up to 1 px a frame.
struct DeathRecord {
    std::string text = "{color:all[255,0,0]}{effect:shake[1,1]}* What are you expecting?";
};

// Soul mode codes (Soul.Mode): 2 free, 3 blue gravity, 4 blue slam,
// 5 orange, 6 bouncing, 8 yellow shooter, 9 purple lines.
struct SoulRecord {
    double Mode = 2;
    double Speed = 2;
    double Index = 0;  // sprite frame of the soul and its after-images
    RGB Color{255, 0, 0};
    double Dir = 0;  // bouncing mode: 270 runs left, 90 right
    double SlamSpeed = 10;
    bool Green = false;  // shield on
    double Green_Dir = 180;
    bool Yellow = false;  // shooter on
    bool Null = false;    // letter keys steer the shield
    List<engine::InstanceId> Line = NewList<engine::InstanceId>();  // the purple lines
    double Line_Count = 0;
    double Rule = 0;  // 0: the direction keys turn with the soul in modes 3, 4 and 6
    bool Purple = false;

    engine::Var var(std::string_view name) {
        static const engine::FieldTable<SoulRecord> fields{
            {"Mode", &SoulRecord::Mode},       {"Speed", &SoulRecord::Speed},
            {"Index", &SoulRecord::Index},     {"Dir", &SoulRecord::Dir},
            {"SlamSpeed", &SoulRecord::SlamSpeed}, {"Green", &SoulRecord::Green},
            {"Green_Dir", &SoulRecord::Green_Dir}, {"Yellow", &SoulRecord::Yellow},
            {"Null", &SoulRecord::Null},       {"Line_Count", &SoulRecord::Line_Count},
            {"Rule", &SoulRecord::Rule},       {"Purple", &SoulRecord::Purple}};
        return fields.find(*this, name);
    }
};

}  // namespace halvir
