// The game's four rooms: the title (room_Init, where the game starts and
// restarts), the overworld (room_map), the battle (room_battle) and the
// death screen (room_death). Their set-up is System_Main's room start; the
// rooms themselves hold only their layers and placed scenery.
#pragma once

namespace engine {
class Engine;
}

namespace halvir {

void add_rooms(engine::Engine& engine);

}  // namespace halvir
