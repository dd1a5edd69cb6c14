#include "battle/wave_control.h"

#include <array>

#include "attacks/attack_kinds.h"
#include "battle/arena.h"
#include "battle/player.h"
#include "battle/soul_extras.h"
#include "battle/state.h"
#include "engine/engine.h"
#include "engine/kinds.h"
#include "framework/global.h"
#include "framework/helpers.h"
#include "framework/object.h"
#include "waves/wave_kinds.h"

namespace halvir {

namespace {

// The menu box's flavour text after each group of turns; every line is set
// in font_ch2.
constexpr const char* text_a =
    "{font:font_ch2}风停了，{wait:20}四周静得可怕。@r{font:font_ch2}你想起了最后一位朋友。";
constexpr const char* text_b =
    "{font:font_ch2}他还站着，{wait:20}一步也不肯退。@r{font:font_ch2}你也没有退的打算。";
constexpr const char* text_c =
    "{font:font_ch2}他的呼吸乱了，{wait:20}就快了。@r{font:font_ch2}再坚持一下，胜利就在眼前。";
constexpr const char* text_d = "{font:font_ch2}胜利{wait:20}近在咫尺。";

struct Turn {
    int first, last;                 // wave counts
    engine::KindId (*wave)();        // the wave to create, or none
    const char* encounter;
};

// With Phase 1 the count picks the turn. The game names waves for counts 2
// to 10 but has none of them: those turns create nothing and leave the
// battle in the enemy's turn with nothing attacking.
const std::array<Turn, 5> phase_1_turns{{
    {1, 1, [] { return engine::kind_of<wave_1>(); }, text_a},
    {2, 3, nullptr, text_a},
    {4, 6, nullptr, text_b},
    {7, 9, nullptr, text_c},
    {10, 10, nullptr, text_d},
}};

}  // namespace

void SetWave(int field, double value) {
    switch (field) {
        case 0: global.Wave.Phase = value; break;
        case 1: global.Wave.Count = value; break;
        case 2: global.Wave.Timer = value; break;
        default: break;
    }
}

WaveRecord GetWave() { return global.Wave; }

void Wave_Turn_Begin() {
    global.Wave.Count += 1;
    const double phase = global.Wave.Phase;
    if (phase > 1) {
        NewWave(engine::kind_of<wave_test>());
        return;
    }
    if (phase < 1) return;
    for (const Turn& turn : phase_1_turns) {
        if (global.Wave.Count < turn.first || global.Wave.Count > turn.last) continue;
        if (turn.wave) NewWave(turn.wave());
        SetEncounter(0, turn.encounter);
        return;
    }
}

void Wave_Timer_Step() {
    if (global.State.Now == 11) {
        global.Wave.Timer += 1;
    } else {
        global.Wave.Timer = 0;
    }
}

void EndWave() {
    engine::World& world = engine::current().world;
    // Taken first: the state entry below may run handlers of its own.
    engine::Instance* caller = world.self();
    global.Wave.Timer = 0;
    SetState(0);
    // The box widens back into the menu box; the buttons wait for it.
    SetArena(global.MainArena, 1, std::make_shared<Vector3>(565, 130, 20), 5);
    SetArena(global.MainArena, 0, std::make_shared<Vector3>(320, 320, 20), 5);
    global.Waves.clear();
    // Other arenas stay alive and drawn, but the soul no longer meets them.
    global.Arenas.clear();
    if (world.exists(global.MainArena)) global.Arenas.push_back(global.MainArena);
    if (global.EndingDestory) {
        for (engine::KindId kind : {engine::kind_of<bullet_bone>(), engine::kind_of<bullet_bone_head>(),
                                    engine::kind_of<bullet_bone_arena>(), engine::kind_of<bullet_bone_wall>(),
                                    engine::kind_of<soul_platform>()}) {
            Destroy_Object(engine::Ref::kind(kind));
        }
    }
    // The wave goes on to the end of its handler; it is freed after the frame.
    if (caller) world.destroy(caller->id());
}

}  // namespace halvir
