// Shared by the screen suites: a small world that runs the main object's
// real per-frame order (a stand-in for System_Main, made first), a test
// scene of plain coloured shapes drawn in the engine's draw pass, and the
// game's global records reset around every test. The camera and the effects
// object are made on demand, as the battle set-up makes them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "engine/engine.h"
#include "framework/System_Camera.h"
#include "framework/System_Effect.h"
#include "framework/global.h"
#include "framework/main_loop.h"

namespace test {

// The main object's phases, and nothing else.
struct Loop : engine::Instance {
    static constexpr std::string_view kind_name = "test_Loop";
    void on_begin_step() override { halvir::run_main_loop(halvir::LoopPhase::begin_step); }
    void on_step() override { halvir::run_main_loop(halvir::LoopPhase::step); }
    void on_end_step() override { halvir::run_main_loop(halvir::LoopPhase::end_step); }
    void on_draw() override { halvir::run_main_loop(halvir::LoopPhase::draw); }
    void on_draw_end() override { halvir::run_main_loop(halvir::LoopPhase::draw_end); }
};

// Scene colours.
inline constexpr engine::Color scene_grey = engine::make_color(128, 128, 128);
inline constexpr engine::Color scene_red = engine::make_color(255, 0, 0);
inline constexpr engine::Color scene_green = engine::make_color(0, 255, 0);
inline constexpr engine::Color scene_blue = engine::make_color(0, 0, 255);

// On black: a white bar down the whole height at x 300 to 339 (shows
// sideways shifts on every row), a grey band across at y 220 to 239 (shows
// up and down shifts), and a red, a green and a blue block. `extra` draws
// over it, for tests that need one more thing in the draw pass.
struct Scene : engine::Instance {
    static constexpr std::string_view kind_name = "test_Scene";
    std::function<void()> extra;
    void on_draw() override {
        engine::Renderer& r = engine::current().renderer;
        const auto box = [&](double x1, double y1, double x2, double y2, engine::Color c) {
            r.draw_rectangle(x1, y1, x2, y2, engine::Corners::all(c), 1);
        };
        box(0, 220, 639, 239, scene_grey);
        box(300, 0, 339, 479, engine::c_white);
        box(80, 80, 199, 179, scene_red);
        box(440, 300, 559, 399, scene_green);
        box(80, 300, 199, 399, scene_blue);
        if (extra) extra();
    }
};

class ScreenTest : public ::testing::Test {
  protected:
    ScreenTest() {
        halvir::global = halvir::Global{};
        eng.world.add_room({.name = "test_battle", .layers = {{"Instances", 0}, {"Top", -100}}});
        eng.world.start();
        eng.random.seed(20240601);
        loop = &eng.world.create<Loop>(0, 0, layer("Instances"));
    }
    ~ScreenTest() override { halvir::global = halvir::Global{}; }

    engine::LayerId layer(std::string_view name) const { return eng.world.layer_get_id(name); }

    // As the battle set-up makes them: on the Top layer at (0, 0), kept in
    // their globals.
    halvir::System_Camera& make_camera() {
        auto& c = eng.world.create<halvir::System_Camera>(0, 0, layer("Top"));
        halvir::global.System_Camera = c.id();
        return c;
    }
    halvir::System_Effect& make_effect() {
        auto& e = eng.world.create<halvir::System_Effect>(0, 0, layer("Top"));
        halvir::global.System_Effet = e.id();
        return e;
    }
    Scene& make_scene() { return eng.world.create<Scene>(0, 0, layer("Instances")); }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) eng.run_frame();
    }
    // The view camera as the renderer holds it now.
    engine::View view() const {
        const auto v = eng.renderer.camera_get(eng.renderer.view_camera());
        EXPECT_TRUE(v) << "no view camera";
        return v.value_or(engine::View{});
    }
    // The frame as a picture: its alpha is a working channel.
    engine::Image picture() const {
        engine::Image f = eng.renderer.frame();
        for (auto& p : f.pixels) p |= 0xFF000000u;
        return f;
    }
    const engine::Image& effect_copy() const {
        const engine::Image* copy = eng.renderer.surface_image(halvir::global.surface_effect);
        EXPECT_NE(copy, nullptr) << "global.surface_effect does not exist";
        static const engine::Image none;
        return copy ? *copy : none;
    }

    engine::Engine eng;
    Loop* loop = nullptr;
};

inline engine::Color color_at(const engine::Image& img, int x, int y) {
    return engine::pixel_color(img.at(x, y));
}

}  // namespace test
