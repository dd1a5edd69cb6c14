// The spawn manager: spawner entries (global.ASM_SOLM) that know how to
// make and remove an attack, and the processes (global.ASM_PLM) that count
// down the life of what they made. The main loop advances the processes at
// the start of every begin step.
#pragma once

namespace halvir {

// Advances every process one frame.
void ASM_Update();

}  // namespace halvir
