// Short ways to the running engine's world and sprite table for the game's
// handlers, which always run inside one engine. Depends on the engine only.
#pragma once

#include <string_view>

#include "engine/engine.h"

namespace halvir {

inline engine::World& world() {
    return engine::current().world;
}

// The sprite's index by name; -1 when the catalogue has none.
inline int sprite(std::string_view name) {
    return engine::current().sprites.find(name);
}

}  // namespace halvir
