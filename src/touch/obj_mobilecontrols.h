// obj_mobilecontrols: the stick layout (touch mode 3). A virtual stick whose
// square base is ringed by four overlapping arrow bands, so that a corner
// presses two arrows and the middle none, and the knob follows touch device
// 0 while a finger is on the stick; with it the Z, X, C, H and F2 buttons
// and the settings button of the editor (see mobile_layout.h). Kept in
// "touchconfig.ini". Depends on the shared layout only.
#pragma once

#include <string_view>
#include <vector>

#include "touch/mobile_layout.h"

namespace halvir {

// The stick's fields in its layout file, at their defaults.
struct StickFields {
    double analog_posx = -42, analog_posy = 232.5;  // the base's corner
};

struct obj_mobilecontrols : MobileLayout, StickFields {
    static constexpr std::string_view kind_name = "obj_mobilecontrols";

    // The bands' depths before scaling: a into the base, b beyond it.
    double arrowkeys_area_size = 19.675, arrowkeys_back_area_size = 45;
    // The knob's corner; at first the default base's corner + 9 x analog_scale.
    double analog_center_x = -10.5, analog_center_y = 264;

    VirtualKey virtual_key_analogp = no_virtual_key;  // the base's proxy
    VirtualKey virtual_key_analog = no_virtual_key;   // the stick zone, read to move the knob
    VirtualKey virtual_key_up = no_virtual_key, virtual_key_right = no_virtual_key;
    VirtualKey virtual_key_left = no_virtual_key, virtual_key_down = no_virtual_key;

    static constexpr double base_size = 59;  // the base's side before scaling
    static constexpr int key_stick = 126;    // held while a touch lies in the stick zone

    // Registers the layout's keys at their current places and sizes.
    void scr_add_keys() { register_keys(); }

protected:
    std::string_view file_name() const override { return "touchconfig.ini"; }
    std::vector<Setting> settings() override;
    void reset_own_fields() override { static_cast<StickFields&>(*this) = StickFields{}; }
    std::vector<KeySlot> arrow_keys() override;
    std::vector<Draggable> draggables() override;
    std::vector<Row> rows() override;
    void move_knob() override;
    void draw_arrows() override;
};

}  // namespace halvir
