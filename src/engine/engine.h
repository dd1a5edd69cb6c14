// Engine: the platform layer's state in one place (the world of instances and
// rooms, the asset tables, the renderer, text, the mixer, input, randomness,
// global variables, the trace, the frame clock) and the hooks through which
// the window backend or the headless runner plug in. One Engine is current at
// a time; the game's code reaches it through engine::current().
#pragma once

#include <filesystem>
#include <functional>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/sprites.h"
#include "engine/text.h"
#include "engine/trace.h"
#include "engine/variables.h"
#include "engine/world.h"

namespace engine {

class Instance;

// Where the rest of the platform plugs in. Unset hooks do nothing. The
// Engine itself points the drawing hooks at its renderer, stop_all_sounds at
// its mixer and save_screenshot at a PNG of the renderer's composite.
struct Hooks {
    std::function<void()> begin_draw;               // before the draw phase: clear the frame
    std::function<void()> begin_gui;                // before the draw-GUI phases: GUI space
    std::function<void()> end_frame;                // after draw GUI end: present
    std::function<void(Instance&)> draw_self;       // an instance without a draw handler
    std::function<void()> stop_all_sounds;          // the game restart
    std::function<void()> toggle_fullscreen;        // the game asks for the other window mode
    std::function<void()> show_keyboard;            // the device's on-screen keyboard, where it has one
    // Saves the frame just drawn as a PNG (the headless runner's --screenshot);
    // false when the file could not be written. Set by the renderer.
    std::function<bool(const std::filesystem::path&)> save_screenshot;
};

// The target frame rate the game sets and the rate the backend measures.
struct FrameClock {
    double target_fps = 60;
    double measured_fps = 60;
    static bool usable(double fps) { return fps > 0 && fps <= 1000; }  // 0 or less would stall the loop
    void set_target(double fps) {
        if (usable(fps)) target_fps = fps;
    }
    // The rate to pace at: the target, or 60 if the public field was spoiled.
    double rate() const { return usable(target_fps) ? target_fps : 60; }
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Sprites sprites;
    Sounds sounds;
    Fonts fonts;
    Renderer renderer{sprites};
    Text text{fonts};
    Mixer audio{sounds};
    Input input;
    Random random;
    GlobalVars globals;
    Trace trace;
    FrameClock clock;
    Hooks hooks;
    World world{*this};

    // One frame: the input snapshot, the world's frame, then the mixer's
    // end of the frame.
    void run_frame();

private:
    Engine* previous_;
};

// The current engine: the most recently constructed one still alive.
Engine& current();
bool has_current();

}  // namespace engine
