#include "engine/engine.h"

namespace engine {

namespace {
Engine* current_engine = nullptr;
}

Engine::Engine() : previous_(current_engine) { current_engine = this; }

Engine::~Engine() {
    // The instances go first, while this engine is still current: their
    // destructors may reach it.
    world.clear();
    current_engine = previous_;
}

void Engine::run_frame() {
    input.begin_frame();
    world.run_frame();
}

Engine& current() { return *current_engine; }
bool has_current() { return current_engine != nullptr; }

}  // namespace engine
