// The SDL window backend: opens the game window, feeds the keyboard, mouse
// and fingers into the engine's input, runs the frames at the engine's
// target rate and presents them. This header needs no SDL, so the game's
// entry point includes it without seeing SDL. The headless runner is the
// other backend and does not use this one.
#pragma once

#include <functional>

namespace engine {

class Engine;

// Creates the engine, lets setup_game register the game (kinds, rooms,
// hooks), starts the world and loops until the window is closed. Returns the
// process exit status: 0 after a normal close.
int run_window(const std::function<void(Engine&)>& setup_game);

}  // namespace engine
