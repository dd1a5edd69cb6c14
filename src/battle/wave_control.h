// Wave control: the wave counters' accessors, the start of an enemy turn
// (the entry of state 11), the turn's frame timer, and its end (EndWave),
// which clears the field and hands the battle back to the command buttons.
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

// Called by a wave from its own handler: ends the turn (state 0), widens
// the box back to 565 x 130 at (320, 320), empties global.Waves, keeps only
// the main arena in global.Arenas, clears the bones, walls and platforms
// while global.EndingDestory holds, and destroys the calling wave.
void EndWave();

}  // namespace halvir
