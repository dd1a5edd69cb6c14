// Shared by the game suites: the real game in-process (its kinds, assets,
// rooms and trace fields), with keys pressed between frames and the data
// folder moved to a fresh temporary directory (support/data_dir.h) so
// "Option.data" and the other files land there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "framework/game_start.h"
#include "framework/global.h"
#include "support/data_dir.h"

namespace test {

class GameTest : public ::testing::Test {
protected:
    GameTest() {
        eng.random.fix(1234);
        halvir::game_start(eng);
        eng.world.start();
    }
    ~GameTest() override { halvir::global = halvir::Global{}; }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) eng.run_frame();
    }
    // Presses the key for exactly one frame.
    void tap(int key) {
        eng.input.physical_down(key);
        frame();
        eng.input.physical_up(key);
    }
    std::string room() const { return std::string(eng.world.room_name()); }
    template <class T>
    int count() const {
        return eng.world.count(engine::kind_of<T>());
    }
    // From the title into the battle room: confirm, then the frame that
    // enters it.
    void enter_battle() {
        tap('Z');
        ASSERT_EQ(room(), "room_battle");
    }

    TempDataDir data;  // made before the engine, gone after it
    const std::filesystem::path& data_dir = data.path();
    engine::Engine eng;
};

}  // namespace test
