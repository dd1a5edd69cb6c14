// Shared by the touch suites: the real game in-process with its data folder
// in a fresh temporary directory (support/data_dir.h), the GUI laid out with
// the default window's margins, and touches, keys and files handled between
// frames. The game starts only when a test calls start(), so that a test can
// first write the files the touch controls read.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "framework/game_start.h"
#include "framework/global.h"
#include "support/data_dir.h"
#include "touch/obj_mobilecontrols.h"
#include "touch/obj_mobilecontrols_button.h"
#include "touch/obj_mobilekey.h"
#include "touch/qv_cont_mobile.h"

namespace test {

// The nine keys the touch controls press.
inline constexpr int key_z = 90, key_x = 88, key_c = 67, key_h = 72, key_f2 = 113;
inline constexpr int key_left = 37, key_up = 38, key_right = 39, key_down = 40;
inline constexpr int touch_keys[] = {key_h, key_f2, key_z, key_x, key_c, key_right, key_up, key_left, key_down};

class TouchTest : public ::testing::Test {
protected:
    TouchTest() {
        eng.random.fix(1234);
        eng.renderer.set_gui_margin(engine::default_gui_margin);
        halvir::game_start(eng);
    }
    ~TouchTest() override { halvir::global = halvir::Global{}; }

    // Enters the title room, in the mode `mode_file` holds (none: no file).
    void start(std::string_view mode_file = {}) {
        if (!mode_file.empty()) write_file("mobile_config.ini", mode_file);
        eng.world.start();
    }
    void start_in_mode(int mode) { start("[UI]\nstate=" + std::to_string(mode) + "\n"); }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) eng.run_frame();
    }
    // A finger goes down at, or moves to, (x, y) in GUI space.
    void touch(int device, double x, double y) {
        if (eng.input.touch_held(device)) {
            eng.input.touch_move(device, x, y);
        } else {
            eng.input.touch_down(device, x, y);
        }
    }
    void lift(int device) { eng.input.touch_up(device); }
    // A finger down for one frame, then up for one.
    void tap(double x, double y) {
        touch(0, x, y);
        frame();
        lift(0);
        frame();
    }
    void press_key(int key) {
        eng.input.physical_down(key);
        frame();
        eng.input.physical_up(key);
        frame();
    }
    void backspace() { press_key(engine::vk::backspace); }

    bool held(int key) const { return eng.input.held(key); }
    // Which of the nine touch keys are held.
    std::set<int> held_keys() const {
        std::set<int> out;
        for (int k : touch_keys) {
            if (held(k)) out.insert(k);
        }
        return out;
    }
    // The sounds started since the last call.
    std::vector<std::string> sounds() { return eng.audio.take_started(); }

    template <class T>
    T* first() const {
        return static_cast<T*>(eng.world.first(engine::kind_of<T>()));
    }
    template <class T>
    int count() const {
        return eng.world.count(engine::kind_of<T>());
    }
    // Live touch objects of the three kinds together.
    int touch_objects() const {
        return count<halvir::obj_mobilekey>() + count<halvir::obj_mobilecontrols>() +
               count<halvir::obj_mobilecontrols_button>();
    }
    std::string room() const { return std::string(eng.world.room_name()); }

    void write_file(std::string_view name, std::string_view text) const {
        std::ofstream(data_dir / name, std::ios::binary) << text;
    }
    std::string read_file(std::string_view name) const {
        std::ifstream in(data_dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool file_exists(std::string_view name) const { return std::filesystem::exists(data_dir / name); }

    TempDataDir data;  // made before the engine, gone after it
    const std::filesystem::path& data_dir = data.path();
    engine::Engine eng;
};

}  // namespace test
