#include "framework/rooms.h"

#include <vector>

#include "engine/engine.h"
#include "framework/System_Main.h"
#include "framework/global.h"
#include "framework/object.h"
#include "framework/scenery.h"
#include "overworld/room_map.h"
#include "touch/qv_cont_mobile.h"

namespace halvir {

namespace {

// Every room has the same layers, so global.Layer finds all ten names in
// each. Deeper layers draw first. The main object draws the battle at its
// own depth, on the Instances layer; the backdrop sits just behind
// Enemy_Bottom, so behind everything the main object draws.
std::vector<engine::LayerDef> game_layers() {
    return {
        {"Top", -400},       {"Bullet", -300}, {"Player", -200}, {"Enemy_Top", -100},
        {"Instances", 0},    {"Arena", 100},   {"Enemy_Bottom", 200}, {"UI", 300},
        {"Background", 400}, {"Bottom", 500},
    };
}

// The title room's set-up: the main object, unless one is alive (it is
// persistent, so after a room change it still is; after a restart it is
// gone and a new one is made).
void room_Init_creation() {
    engine::World& world = engine::current().world;
    if (!world.exists(global.Main_System)) {
        global.Main_System = id_of(NewSystem(engine::kind_of<System_Main>(), world.layer_get_id("Instances")));
    }
}

}  // namespace

void add_rooms(engine::Engine& engine) {
    engine::World& world = engine.world;
    world.add_room({
        .name = "room_Init",
        .layers = game_layers(),
        // The touch controller lives on through every room; a restart makes
        // it again here.
        .instances = {{.kind = engine::kind_of<qv_cont_mobile>(), .x = 0, .y = 0, .layer = "Instances"}},
        .creation_code = room_Init_creation,
    });
    world.add_room(map_room(game_layers()));
    world.add_room({
        .name = "room_battle",
        .layers = game_layers(),
        .instances = {{.kind = engine::kind_of<Object64>(), .x = 0, .y = 0, .layer = "Background"},
                      {.kind = engine::kind_of<object_nil>(), .x = 0, .y = 0, .layer = "Top"}},
    });
    world.add_room({.name = "room_death", .layers = game_layers()});
}

}  // namespace halvir
