// Shared by the battle suites: a 640x480 room with the battle's layers, the
// game's sprites (a suite that needs the sounds adds them), the global
// records reset around every test, and a driver that runs the arena's
// three handlers in the main loop's slots (update in the begin step, draw,
// mask composite in the draw end), with room for a backdrop under the arena
// and masked shapes over it.
// The real battle room lives in tests/game/fixture.h.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "assets/catalogue.h"
#include "battle/arena.h"
#include "engine/engine.h"
#include "framework/event.h"
#include "framework/global.h"
#include "framework/layer.h"
#include "framework/object.h"
#include "support/battle_room.h"

namespace test {

// A bullet stand-in: fills a rectangle (two corners, room pixels) of
// global.Mask in the draw, as masked bullets do.
struct MaskedShape : engine::Instance {
    static constexpr std::string_view kind_name = "test_MaskedShape";
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    engine::Color color = engine::c_red;
    void on_draw() override {}
    void on_user(int n) override {
        engine::Renderer& r = world().engine().renderer;
        if (n != 0 || !r.set_target(halvir::global.Mask)) return;
        r.draw_rectangle(x1, y1, x2, y2, engine::Corners::all(color), 1);
        r.reset_target();
    }
};

// The arena's slots of the main loop, and a backdrop drawn under it.
struct ArenaDriver : engine::Instance {
    static constexpr std::string_view kind_name = "test_ArenaDriver";
    std::function<void()> backdrop;
    void on_begin_step() override { halvir::perform_user<halvir::battle_Arena>(1); }
    void on_draw() override {
        if (backdrop) backdrop();
        halvir::perform_user<halvir::battle_Arena>(0);
        halvir::perform_user<MaskedShape>(0);
    }
    void on_draw_end() override { halvir::perform_user<halvir::battle_Arena>(3); }
};

class BattleTest : public ::testing::Test {
  protected:
    BattleTest() {
        test::start_battle_room(eng, false);
        driver = &eng.world.create<ArenaDriver>(0, 0, halvir::global.Layer.Top);
    }
    ~BattleTest() override { halvir::global = halvir::Global{}; }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) eng.run_frame();
    }
    // An arena as the battle room makes its main one, unfrozen as its
    // second creation pass leaves it, at (x, y) and w by h already.
    halvir::battle_Arena& arena(double x, double y, double w, double h, double angle = 0) {
        auto* a = static_cast<halvir::battle_Arena*>(
            halvir::NewArena(engine::kind_of<halvir::battle_Arena>(), {x, y}, {w, h}, angle));
        a->CanSetArena = true;
        a->Target.Angle = angle;
        return *a;
    }
    MaskedShape& masked(double x1, double y1, double x2, double y2) {
        auto& m = eng.world.create<MaskedShape>(0, 0, halvir::global.Layer.Bullet);
        m.x1 = x1, m.y1 = y1, m.x2 = x2, m.y2 = y2;
        return m;
    }

    engine::Engine eng;
    ArenaDriver* driver = nullptr;
};

}  // namespace test
