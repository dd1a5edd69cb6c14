// Shared by the soul suites: a room with the battle's layers, the game's
// sprites and sounds, the global records reset around every test, and a
// driver that runs the main loop's slots the soul needs: the arena's update
// and then the soul's moving frame in the begin step, the soul's drawing in
// the draw. The arena is built as the battle room leaves its main one; the
// soul is global.battle_soul. The real battle room lives in
// tests/game/fixture.h.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "assets/catalogue.h"
#include "battle/arena.h"
#include "battle/soul.h"
#include "battle/soul_extras.h"
#include "battle/soul_modes.h"
#include "engine/collision.h"
#include "engine/engine.h"
#include "framework/event.h"
#include "framework/global.h"
#include "framework/layer.h"
#include "framework/object.h"
#include "support/battle_room.h"

namespace test {

struct SoulDriver : engine::Instance {
    static constexpr std::string_view kind_name = "test_SoulDriver";
    bool moving = true;  // false: as outside the enemy's turn
    void on_begin_step() override {
        halvir::perform_user<halvir::battle_Arena>(1);
        if (moving) halvir::perform_user<halvir::battle_Soul>(1);
    }
    void on_draw() override { halvir::perform_user<halvir::battle_Soul>(0); }
};

class SoulTest : public ::testing::Test {
  protected:
    SoulTest() {
        test::start_battle_room(eng, true);
        driver = &eng.world.create<SoulDriver>(0, 0, halvir::global.Layer.Top);
    }
    ~SoulTest() override { halvir::global = halvir::Global{}; }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) eng.run_frame();
    }
    void hold(int key) { eng.input.physical_down(key); }
    void release(int key) { eng.input.physical_up(key); }

    // An unfrozen arena at (x, y), w by h, its colliders already placed.
    halvir::battle_Arena& arena(double x, double y, double w, double h, double angle = 0) {
        auto* a = static_cast<halvir::battle_Arena*>(
            halvir::NewArena(engine::kind_of<halvir::battle_Arena>(), {x, y}, {w, h}, angle));
        a->CanSetArena = true;
        a->Target.Angle = angle;
        eng.world.run(*a, engine::Handler::user, 1);
        if (halvir::global.MainArena == engine::noone) halvir::global.MainArena = a->id();
        return *a;
    }
    // The soul, as the battle room makes it.
    halvir::battle_Soul& soul(double x, double y) { return test::place_soul(x, y); }
    engine::Instance& collider(const halvir::battle_Arena& a,
                               engine::InstanceId halvir::battle_Arena::*which) {
        return *eng.world.find(a.*which);
    }
    // Whether the soul, standing at (x, y), overlaps that collider.
    bool touches(const halvir::battle_Soul& s, const engine::Instance& other) {
        return engine::place_meeting(s, s.x, s.y, other);
    }
    // Names of the sounds started since the last call.
    std::vector<std::string> sounds() { return eng.audio.take_started(); }
    std::string sound_name(int index) { return eng.sounds.get(index)->name; }

    engine::Engine eng;
    SoulDriver* driver = nullptr;
};

// The soul's shape at angle 0: 15 by 14 about its centre.
inline constexpr double soul_half_width = 7.5, soul_half_height = 7;

}  // namespace test
