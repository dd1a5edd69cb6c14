// Wave control: the wave counters' accessors, the start of an enemy turn
// (the entry of state 11) and the turn's frame timer. Ending a turn
// (EndWave) comes with the arena and the menus it hands back to.
#pragma once

#include "battle/records.h"

namespace halvir {

// Field 0 Phase, 1 Count, 2 Timer; any other field does nothing.
void SetWave(int field, double value);
WaveRecord GetWave();  // a copy

// The entry of state 11: counts the turn, creates its wave through NewWave
// and sets the encounter text the menu box shows after it.
void Wave_Turn_Begin();
// Every step: the turn's frames count only in state 11.
void Wave_Timer_Step();

}  // namespace halvir
