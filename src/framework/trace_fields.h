// The fields the game writes into the headless runner's per-frame trace:
// the frame counter, the battle records, where the soul and the main arena
// are, the first bullet touching the soul, how many instances of each kind
// live and were made, and the sounds started. Fields that exist only at times (the soul, the arena) are left
// out while they don't.
#pragma once

namespace engine {
class Engine;
}

namespace halvir {

void add_trace_fields(engine::Engine& engine);

}  // namespace halvir
