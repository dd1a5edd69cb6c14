// The soul's hurt check, its user handler 2, run by the main loop in every
// end step and in every battle state: the hit rows against every bullet
// kind in their fixed order, spears broken on touch, then the death road.
// Depends on the bullet protocol (whether a touch hurts), the player's hurt
// rule, the running fight's frame count, the restart and the rooms. Does
// not decide damage by colour or drain karma: the bullet protocol and the
// status bar do.
#pragma once

#include <optional>

#include "framework/vector.h"

namespace halvir {

struct battle_Soul;

// Past this frame of the fight (from 11051 on), the hit rows of the attacks
// deal 0 damage (a touch still flashes the soul and sounds).
inline constexpr double hurt_cutoff_frame = 11050;

void Soul_Hurt_Check(battle_Soul& soul);

// The death road: where the soul died is kept for the death screen (when
// known), the death room is asked for, every sound stops and the game
// restarts in the same frame; the engine carries out the room change and
// drops the restart, so the death room shows with the records already reset.
void Soul_Death_Road(std::optional<Vector2> died_at);

// The running fight's frame count: wave_1's timer, 0 when no wave_1 runs.
double Fight_Frame();

}  // namespace halvir
