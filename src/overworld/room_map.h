// The map room as data: its size, its layers and what is placed in it (the
// body and the walker, the walls drawn as a grid of 50 by 50 cells, a chest
// and the battle zone). Depends on the overworld's kinds. Does not set the
// room up: the main object makes its controller at the room's start.
#pragma once

#include <vector>

#include "engine/world.h"

namespace halvir {

// The room, given the layers every room has; it adds the map's own.
engine::RoomDef map_room(std::vector<engine::LayerDef> common_layers);

}  // namespace halvir
