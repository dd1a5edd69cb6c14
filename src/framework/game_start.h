// The game's start-up: fills a fresh Engine with the game's rooms and object
// kinds before the world starts. Both the windowed game and the headless
// runner call it; it opens nothing and runs no frame.
#pragma once

namespace engine {
class Engine;
}

namespace halvir {

void game_start(engine::Engine& engine);

}  // namespace halvir
