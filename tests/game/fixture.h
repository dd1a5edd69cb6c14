// Shared by the game suites: the real game in-process (its kinds, assets,
// rooms and trace fields), with keys pressed between frames and the data
// folder moved to a fresh temporary directory so "Option.data" and the
// other files land there.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "framework/game_start.h"
#include "framework/global.h"

namespace test {

class GameTest : public ::testing::Test {
protected:
    GameTest() {
        data_dir = std::filesystem::temp_directory_path() /
                   ("halvir-game-" + std::to_string(::getpid()) + "-" + std::to_string(++serial()));
        std::filesystem::create_directories(data_dir);
        ::setenv("HALVIR_DATA_DIR", data_dir.c_str(), 1);
        eng.random.fix(1234);
        halvir::game_start(eng);
        eng.world.start();
    }
    ~GameTest() override {
        halvir::global = halvir::Global{};
        std::error_code ec;
        std::filesystem::remove_all(data_dir, ec);
        ::unsetenv("HALVIR_DATA_DIR");
    }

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

    static int& serial() {
        static int n = 0;
        return n;
    }

    std::filesystem::path data_dir;
    engine::Engine eng;
};

}  // namespace test
