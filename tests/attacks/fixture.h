// Shared by the attack suites: a 640x480 room with the battle's layers, the
// game's sprites and sounds, the global records reset around every test,
// and a driver that runs the real main loop's slots in every phase, so that
// bullets are updated, their caps placed and everything drawn and masked in
// the game's order. A probe stands in for the soul's hit check: it carries
// the soul's hurt box and runs a call as the calling instance. The real
// battle room lives in tests/game/fixture.h.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/catalogue.h"
#include "attacks/attack_kinds.h"
#include "attacks/makers.h"
#include "battle/arena.h"
#include "battle/battle_kinds.h"
#include "engine/engine.h"
#include "framework/global.h"
#include "framework/layer.h"
#include "framework/main_loop.h"
#include "framework/object.h"
#include "support/battle_room.h"

namespace test {

struct LoopDriver : engine::Instance {
    static constexpr std::string_view kind_name = "test_LoopDriver";
    void on_begin_step() override { halvir::run_main_loop(halvir::LoopPhase::begin_step); }
    void on_step() override { halvir::run_main_loop(halvir::LoopPhase::step); }
    void on_end_step() override { halvir::run_main_loop(halvir::LoopPhase::end_step); }
    void on_draw() override { halvir::run_main_loop(halvir::LoopPhase::draw); }
    void on_draw_end() override { halvir::run_main_loop(halvir::LoopPhase::draw_end); }
};

// The soul's hurt box, running `call` as the calling instance.
struct HitProbe : engine::Instance {
    static constexpr std::string_view kind_name = "test_HitProbe";
    std::function<void()> call;
    void on_create() override {
        sprite_index = world().engine().sprites.find("spr_battle_soul_hurt_box");
        visible = false;
    }
    void on_user(int n) override {
        if (n == 0 && call) call();
    }
};

class AttackTest : public ::testing::Test {
  protected:
    AttackTest() {
        test::start_battle_room(eng, true);
        eng.world.create<LoopDriver>(0, 0, halvir::global.Layer.Top);
    }
    ~AttackTest() override { halvir::global = halvir::Global{}; }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) eng.run_frame();
    }

    // The main arena, already at (x, y) and w by h, holding still there.
    halvir::battle_Arena& arena(double x, double y, double w, double h) {
        auto* a = static_cast<halvir::battle_Arena*>(
            halvir::NewArena(engine::kind_of<halvir::battle_Arena>(), {x, y}, {w, h}, 0));
        a->CanSetArena = true;
        halvir::global.MainArena = a->id();
        return *a;
    }
    halvir::battle_Soul& soul(double x, double y) { return test::place_soul(x, y); }
    HitProbe& probe(double x, double y) {
        return eng.world.create<HitProbe>(x, y, halvir::global.Layer.Player);
    }
    // Runs f with the probe as the calling instance.
    void as_probe(HitProbe& p, std::function<void()> f) {
        p.call = std::move(f);
        eng.world.run(p, engine::Handler::user, 0);
        p.call = nullptr;
    }
    template <class T>
    int count() const {
        return eng.world.count(engine::kind_of<T>());
    }
    template <class T>
    T* find(engine::InstanceId id) const {
        return eng.world.find_as<T>(id);
    }
    // Names of the sounds started since the last call.
    std::vector<std::string> sounds() { return eng.audio.take_started(); }
    // Whether a list of started sounds holds the name.
    static bool has(const std::vector<std::string>& names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // The colour of the frame's pixel, as the last frame drew it.
    engine::Color color_at(int x, int y) const {
        return engine::pixel_color(eng.renderer.frame().at(x, y));
    }

    engine::Engine eng;
};

}  // namespace test
