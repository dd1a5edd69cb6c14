// Shared by the framework suites: a world with one room, small object kinds
// with their own numeric fields, and the game's global records reset around
// every test (they are process-wide).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "engine/engine.h"
#include "framework/global.h"

namespace test {

// Built-in fields plus `power` and a whole-number `hits`.
struct Mover : engine::Instance {
    static constexpr std::string_view kind_name = "test_Mover";
    double power = 0;
    int hits = 0;
    engine::Var var(std::string_view name) override {
        static const engine::FieldTable<Mover> fields{{"power", &Mover::power},
                                                      {"hits", &Mover::hits}};
        if (auto v = fields.find(*this, name)) return v;
        return Instance::var(name);
    }
};

// Built-in fields only: no `power`.
struct Bare : engine::Instance {
    static constexpr std::string_view kind_name = "test_Bare";
};

// Stands in for the main object: created first, its begin step runs the
// additive pass and then the tween step, as the main loop does.
struct Driver : engine::Instance {
    static constexpr std::string_view kind_name = "test_Driver";
    void on_begin_step() override {
        halvir::AnimUpdate(engine::all);
        halvir::Anim_Step();
    }
};

// Stands in for a wave: runs a script from its own begin step, after the
// driver's passes, with the number of the frame (1 the first).
struct Scripted : Mover {
    static constexpr std::string_view kind_name = "test_Scripted";
    int frames = 0;
    std::function<void(Scripted&, int frame)> script;
    void on_begin_step() override {
        ++frames;
        if (script) script(*this, frames);
    }
};

class FrameworkTest : public ::testing::Test {
protected:
    FrameworkTest() {
        halvir::global = halvir::Global{};
        eng.world.add_room({.name = "test_room", .layers = {{"Instances", 0}}});
        eng.world.start();
    }
    ~FrameworkTest() override { halvir::global = halvir::Global{}; }

    template <class T>
    T& make(double x = 0, double y = 0) {
        return eng.world.create<T>(x, y, eng.world.layer_get_id("Instances"));
    }
    static engine::Ref ref(const engine::Instance& i) { return engine::Ref::instance(i.id()); }
    template <class T>
    static engine::Ref kind() {
        return engine::Ref::kind(engine::kind_of<T>());
    }

    engine::Engine eng;
};

}  // namespace test
