// obj_mobilekey: the fixed-zone touch controls (touch mode 2). Each step it
// matches touch devices 0-3 against fixed zones of GUI space (a direction
// pad on the left, Z, X and C columns on the right, H and F2 corners at the
// top) and presses and releases the nine keys by simulated presses; a finger
// landing on a key that another finger already holds gives a fresh press.
// Its overlay draws the markers and the pad over the game, into the margins.
// Depends on the engine's input and renderer and the touch switches. Does
// not release its keys when destroyed: the touch controller does that when
// the player leaves the mode (a restart must not, see qv_cont_mobile.h).
#pragma once

#include <string_view>

#include "engine/color.h"
#include "engine/instance.h"

namespace halvir {

struct obj_mobilekey : engine::Instance {
    static constexpr std::string_view kind_name = "obj_mobilekey";

    int mk_z_button = 90;
    engine::Color mk_z_color = 16776960;  // red 0, green 255, blue 255
    int mk_x_button = 88;
    engine::Color mk_x_color = 4235519;  // red 255, green 160, blue 64
    int mk_c_button = 67;
    engine::Color mk_c_color = 32768;  // red 0, green 128, blue 0
    int mk_up_right_button = 72;       // H, the top right corner
    engine::Color mk_up_right_color = 16711680;
    int mk_up_left_button = 113;  // F2, the top left corner
    engine::Color mk_up_left_color = 255;
    int mk_up = 38, mk_down = 40, mk_right = 39, mk_left = 37;
    double mk_button_alpha = 0.5;

    // This step's touched flags: 1 not touched, 0.5 touched.
    double cz = 1, cx = 1, cg = 1, dm = 1, qv = 1;  // Z, X, C, H, F2
    double cr = 1, cu = 1, cl = 1, cd = 1;          // right, up, left, down

    void on_create() override;
    void on_step() override;
    void on_draw_gui_end() override;

    // Releases the simulated presses of all nine keys (a keyboard's own
    // presses stay).
    void release_keys();

private:
    struct Key {
        int obj_mobilekey::*code;
        double obj_mobilekey::*flag;
    };
    static const Key keys[9];  // H, F2, Z, X, C, right, up, left, down: the order of presses
};

}  // namespace halvir
