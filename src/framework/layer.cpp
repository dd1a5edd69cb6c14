/*
 * Fills a LayerRecord by asking the engine's world for each layer by name, afresh on every call.
 */
#include "framework/layer.h"

#include "engine/engine.h"

namespace halvir {

LayerRecord layer_record() {
    const engine::World& world = engine::current().world;
    auto id = [&](const char* name) { return world.layer_get_id(name); };
    // Designated initializers must keep the order in which LayerRecord declares its members.
    return {
        .Instances = id("Instances"),
        .Top = id("Top"),
        .Bullet = id("Bullet"),
        .Player = id("Player"),
        .Enemy_Top = id("Enemy_Top"),
        .Arena = id("Arena"),
        .Enemy_Bottom = id("Enemy_Bottom"),
        .UI = id("UI"),
        .Background = id("Background"),
        .Bottom = id("Bottom"),
    };
}

}  // namespace halvir
