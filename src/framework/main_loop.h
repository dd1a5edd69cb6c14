// The main loop's fixed per-frame order: for each phase of System_Main, the
// rows it runs, top to bottom. A row is either user handler N of every
// instance of a kind (through Event_Perform) or a call. This order is the
// update order and the paint order (later = on top) of the whole battle.
#pragma once

#include <string_view>
#include <vector>

#include "engine/kinds.h"
#include "engine/types.h"

namespace halvir {

enum class LoopPhase { begin_step, step, end_step, draw, draw_end };

struct LoopRow {
    engine::KindId kind = engine::no_kind;  // a kind's user handler ...
    int user = 0;
    void (*call)() = nullptr;  // ... or a call
};

const std::vector<LoopRow>& main_loop_rows(LoopPhase phase);
void run_main_loop(LoopPhase phase);

// The calls that some rows make.
void Global_Timer_Step();     // global.Global_Timer + 1
void Waves_Step();            // user handler 1 of every running wave, in list order
void Soul_Step_In_Turn();     // the soul's movement, only in the enemy's turn
void Restart_Key();           // F2, ignored in room_map
void FullScreen_Key();        // F4
void RGB_Split_Pass();        // only while global.awawa is on

}  // namespace halvir
