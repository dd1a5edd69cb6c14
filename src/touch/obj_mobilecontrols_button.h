// obj_mobilecontrols_button: the button layout (touch mode 4). Four arrow
// buttons, sized by analog_scale, in place of the stick; the Z, X, C, H and
// F2 buttons and the editor as in the stick layout (see mobile_layout.h),
// with no row for the stick's look. Kept in "touchconfig_button.ini".
// Depends on the shared layout only.
#pragma once

#include <string_view>
#include <vector>

#include "touch/mobile_layout.h"

namespace halvir {

// The arrow buttons' corners in the layout file, at their defaults.
struct ArrowButtonFields {
    double upx = 59, upy = 194;
    double leftx = -22, lefty = 275;
    double rightx = 140, righty = 275;
    double downx = 59, downy = 356;
};

struct obj_mobilecontrols_button : MobileLayout, ArrowButtonFields {
    static constexpr std::string_view kind_name = "obj_mobilecontrols_button";

    VirtualKey virtual_key_up = no_virtual_key, virtual_key_upp = no_virtual_key;
    VirtualKey virtual_key_down = no_virtual_key, virtual_key_downp = no_virtual_key;
    VirtualKey virtual_key_left = no_virtual_key, virtual_key_leftp = no_virtual_key;
    VirtualKey virtual_key_right = no_virtual_key, virtual_key_rightp = no_virtual_key;

    // Registers the layout's keys at their current places and sizes.
    void scr_add_keys_button() { register_keys(); }

protected:
    std::string_view file_name() const override { return "touchconfig_button.ini"; }
    std::vector<Setting> settings() override;
    void reset_own_fields() override { static_cast<ArrowButtonFields&>(*this) = ArrowButtonFields{}; }
    std::vector<KeySlot> arrow_keys() override;
    std::vector<Draggable> draggables() override;
    std::vector<Row> rows() override;
    void draw_arrows() override;
};

}  // namespace halvir
