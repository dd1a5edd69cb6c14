// The game's start-up. Depends on the platform layer's World only; the
// game's own objects arrive with the framework.
#include "framework/game_start.h"

#include "engine/engine.h"

namespace halvir {

void game_start(engine::Engine& engine) {
    // The game's rooms and kinds are set up here, the first room first: the
    // game starts, and restarts, in it.
    engine.world.add_room({
        .name = "room_Init",
        .width = 640,
        .height = 480,
        .layers = {{.name = "Instances", .depth = 0}},
    });
}

}  // namespace halvir
