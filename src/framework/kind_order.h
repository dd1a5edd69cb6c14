// The project's object order: every object kind the game has, numbered in
// this order at start-up. Spawns, destroys and the main loop name kinds by
// these numbers.
#pragma once

namespace halvir {

void register_kinds();

}  // namespace halvir
