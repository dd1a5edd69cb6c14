/*
 * Points an engine's hooks at its own renderer and mixer, and chains nested engines so that
 * destroying one makes the previous one current again.
 */
#include "engine/engine.h"

#include "engine/instance.h"

namespace engine {

namespace {
Engine* current_engine = nullptr;
}

Engine::Engine() : previous_(current_engine) {
    current_engine = this;
    // The lambdas can hold this because an Engine can be neither copied nor moved.
    hooks.begin_draw = [this] { renderer.begin_frame(); };
    hooks.begin_gui = [this] { renderer.begin_gui(); };
    hooks.draw_self = [this](Instance& inst) {
        renderer.draw_sprite(inst.sprite_index, inst.image_index, inst.x, inst.y, inst.image_xscale,
                             inst.image_yscale, inst.image_angle, Color(inst.image_blend), inst.image_alpha);
    };
    hooks.stop_all_sounds = [this] { audio.stop_all(); };
    hooks.save_screenshot = [this](const std::filesystem::path& path) {
        return write_png(path, renderer.composite());
    };
}

Engine::~Engine() {
    // The instances go first, while this engine is still current: their
    // destructors may reach it.
    world.clear();
    // Relies on engines being destroyed in reverse order of construction.
    current_engine = previous_;
}

void Engine::run_frame() {
    input.begin_frame();
    world.run_frame();
    // Comes last so that plays started during world.run_frame() share one frame for
    // play_once_per_frame().
    audio.end_frame();
}

// An engine must exist; has_current() tells.
Engine& current() { return *current_engine; }
bool has_current() { return current_engine != nullptr; }

}  // namespace engine
