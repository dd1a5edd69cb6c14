// The game's start-up: the scripts' set-up at global scope (the global
// records in their start values), the object kinds in the project's order,
// the assets, the rooms and the trace fields. The first room added,
// room_Init, is where the game starts and restarts.
#include "framework/game_start.h"

#include "assets/catalogue.h"
#include "engine/engine.h"
#include "framework/global.h"
#include "framework/kind_order.h"
#include "framework/rooms.h"
#include "framework/trace_fields.h"

namespace halvir {

void game_start(engine::Engine& engine) {
    // Every record starts afresh; before any room every member of
    // global.Layer names no layer.
    global = Global{};
    global.Game_Info.FUN = static_cast<double>(engine.random.whole(0, 99));
    register_kinds();
    load_assets(engine);
    add_rooms(engine);
    add_trace_fields(engine);
}

}  // namespace halvir
