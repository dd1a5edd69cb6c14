// The game restart and its snapshot. The engine's restart discards every
// instance but keeps every global, so Game_Restart puts the records a
// battle changes back to the values Game_Initial_Variable recorded when the
// battle began. The restart itself is carried out after the frame; the
// rest of the frame still runs and sees the reset records.
#pragma once

namespace halvir {

// Takes the snapshot: the player's health and karma and the state as they
// are now, and the wave counters a battle begins with.
void Game_Initial_Variable();

// Asks for the restart and resets the records. Calling it again while a
// restart is already pending does nothing more.
void Game_Restart();

}  // namespace halvir
