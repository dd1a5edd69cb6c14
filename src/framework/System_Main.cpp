#include "framework/System_Main.h"

#include <string_view>

#include "battle/System_State.h"
#include "battle/arena.h"
#include "battle/battle_kinds.h"
#include "battle/enemy.h"
#include "battle/player.h"
#include "battle/state.h"
#include "engine/engine.h"
#include "engine/ini.h"
#include "framework/System_Start.h"
#include "framework/framework_kinds.h"
#include "framework/global.h"
#include "framework/helpers.h"
#include "framework/main_loop.h"
#include "framework/object.h"
#include "framework/restart.h"
#include "framework/tween.h"
#include "overworld/System_Main_ow.h"

namespace halvir {

namespace {

// The inventory a battle starts with: name, and what using it says. Each
// text is two lines in the text markup.
struct StartItem {
    const char* name;
    const char* info;
};
constexpr StartItem start_items[] = {
    {"面包", "{font:font_ch2}你食用了面包 . . . {wait:20}@r{font:font_ch2}多沃克的手艺，还是那么好。"},
    {"蒸汽烤饼", "{font:font_ch2}你食用了蒸汽烤饼。{wait:20}@r{font:font_ch2}热气扑面而来。"},
    {"烤土豆", "{font:font_ch2}你食用了烤土豆。{wait:20}@r{font:font_ch2}外焦里嫩。"},
    {"菜肉饼", "{font:font_ch2}你食用了菜肉饼。{wait:20}@r{font:font_ch2}馅料满满。"},
    {"粉墨豆", "{font:font_ch2}你食用了粉墨豆。{wait:20}@r{font:font_ch2}甜得有点过头。"},
    {"鲱鱼罐头", "{font:font_ch2}你食用了鲱鱼罐头。{wait:20}@r{font:font_ch2}味道……很特别。"},
    {"烤肉式薯片", "{font:font_ch2}你食用了烤肉式薯片。{wait:20}@r{font:font_ch2}咔嚓咔嚓。"},
    {"香花肉", "{font:font_ch2}你食用了香花肉。{wait:20}@r{font:font_ch2}满口花香。"},
};

// "Option.data" is touched every time the main object is made and never
// read: a section written and deleted again.
void touch_option_file() {
    engine::IniFile ini = engine::IniFile::open("Option.data");
    ini.write_string("Create", "ini", "True");
    ini.section_delete("Create");
    ini.close();
}

}  // namespace

void System_Main::on_create() {
    persistent = true;
    global.Global_Timer = 0;
    global.awawa = false;
    global.rgb_offset = {};
    touch_option_file();
}

void System_Main::on_room_start() {
    engine::World& w = world();
    Anim_Init();
    global.Layer = layer_record();
    const std::string_view room = w.room_name();
    if (room == "room_Init") {
        w.create(engine::kind_of<System_Start>(), 320, 240, global.Layer.Instances);
    } else if (room == "room_map") {
        w.create_depth(engine::kind_of<System_Main_ow>(), 320, 240, depth - 1);
    } else if (room == "room_death") {
        global.System_Death = id_of(NewSystem(engine::kind_of<System_Death>(), global.Layer.Instances));
    } else if (room == "room_battle") {
        Battle_Setup();
    }
}

void Battle_Setup() {
    engine::Engine& eng = engine::current();
    engine::World& w = eng.world;
    using engine::kind_of;

    eng.random.seed_afresh();
    global.System_State = id_of(NewSystem(kind_of<System_State>()));
    global.System_UI = id_of(NewSystem(kind_of<System_UI>(), global.Layer.UI));
    global.System_Camera = id_of(NewSystem(kind_of<System_Camera>(), global.Layer.Top));
    global.System_Effet = id_of(NewSystem(kind_of<System_Effect>(), global.Layer.Top));
    global.MainArena = id_of(NewArena(kind_of<battle_Arena>(), Vector2{320, 320}, Vector2{0, 0}, 0));
    global.battle_soul = id_of(NewBattle(kind_of<battle_Soul>(), Vector2{320, 320}, global.Layer.Player));
    global.ins_Enemy = id_of(NewEnemy(Vector2{0, 0}, global.Layer.Enemy_Bottom, kind_of<Enemy>()));
    if (auto* enemy = dynamic_cast<EnemyFields*>(NewEnemy(Vector2{320, 150}, global.Layer.Enemy_Bottom,
                                                          kind_of<enemy_0>()))) {
        Delete_Act(*enemy, 2);  // the enemy has one act: this removes nothing
    }
    SetState(11);  // the first enemy turn: its wave and music start here
    for (const StartItem& item : start_items) Add_Item(item.name, item.info);

    // Every creation handler runs once more (the main object's excepted):
    // this is what unfreezes the main arena and restarts the wave. What the
    // handlers make during the pass is not visited by it.
    const engine::InstanceId main = global.Main_System;
    w.each([&](engine::Instance& inst) {
        if (inst.id() != main) w.rerun_create(inst);
    });
    Game_Initial_Variable();
}

void System_Main::on_begin_step() { run_main_loop(LoopPhase::begin_step); }
void System_Main::on_step() { run_main_loop(LoopPhase::step); }
void System_Main::on_end_step() { run_main_loop(LoopPhase::end_step); }
void System_Main::on_draw() { run_main_loop(LoopPhase::draw); }
void System_Main::on_draw_end() { run_main_loop(LoopPhase::draw_end); }

}  // namespace halvir
