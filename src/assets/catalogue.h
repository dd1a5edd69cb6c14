// The asset catalogue: every sprite, sound and font the game names, made by
// our own code at start-up and put into the engine's tables at the index
// numbers the game uses for them. Knows the engine's asset tables only.
#pragma once

namespace engine {
class Engine;
}

namespace halvir {

// Fills the engine's sprite, sound and font tables.
void load_assets(engine::Engine& engine);

// The three parts of load_assets, each in its own files.
void add_sprites(engine::Engine& engine);
void add_sounds(engine::Engine& engine);
void add_fonts(engine::Engine& engine);

}  // namespace halvir
