// The battle state: GetState reads a copy of global.State; SetState is its
// only writer and runs the state machine's entry handler (user handler 3 of
// System_State) at once, before it returns. Outside the battle room there
// is no state machine, and only the record changes.
#pragma once

#include "battle/records.h"

namespace halvir {

StateRecord GetState();
void SetState(double state);

}  // namespace halvir
