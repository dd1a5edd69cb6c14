/*
 * Gives the shared layout lists that point into this object's own fields: what to save, which
 * rectangles to register, what can be dragged and what can be stepped. The rectangles are worked
 * out from the corner and scale at the time of the call, so a moved or resized stick needs its
 * keys registered again. The knob is placed separately, from the stick zone's key and touch device
 * 0.
 */
#include "touch/obj_mobilecontrols.h"

#include "engine/engine.h"

namespace halvir {

namespace {
constexpr int proxy_base = 93;
namespace vk = engine::vk;
constexpr double knob_rest = 9;   // the resting knob's corner from the base's, before scaling
constexpr double knob_grip = 21;  // the finger's place from the knob's corner, before scaling
}  // namespace

std::vector<MobileLayout::Setting> obj_mobilecontrols::settings() {
    std::vector<Setting> all = button_settings();
    all.push_back({"analog_posx", &analog_posx, position_range});
    all.push_back({"analog_posy", &analog_posy, position_range});
    for (const Setting& s : size_settings()) all.push_back(s);
    return all;
}

std::vector<MobileLayout::KeySlot> obj_mobilecontrols::arrow_keys() {
    // At scale 3.5 the side is 206.5, a about 68.9 and b 157.5. With the corner at x -42, the left
    // band ends near 26.9 and the right one starts near 95.6, so neither is pressed between them.
    const double s = analog_scale, side = base_size * s;
    const double a = arrowkeys_area_size * s, b = arrowkeys_back_area_size * s;
    const double px = analog_posx, py = analog_posy;
    const double across = side + 2 * b, band = a + b;
    return {
        {&virtual_key_analogp, proxy_base, px, py, side, side, false},
        {&virtual_key_up, vk::up, px - b, py - b, across, band, true},
        {&virtual_key_right, vk::right, px + side - a, py - b, band, across, true},
        {&virtual_key_left, vk::left, px - b, py - b, band, across, true},
        {&virtual_key_down, vk::down, px - b, py + side - a, across, band, true},
        {&virtual_key_analog, key_stick, px - b, py - b, across, across, true},
    };
}

std::vector<MobileLayout::Draggable> obj_mobilecontrols::draggables() {
    // The base is held by its centre.
    const double centre = base_size / 2 * analog_scale;
    return {
        button_draggable(proxy_z, zx, zy),
        button_draggable(proxy_x, xx, xy),
        button_draggable(proxy_c, cx, cy),
        {proxy_base, &analog_posx, &analog_posy, centre, centre},
        button_draggable(proxy_f2, f2x, f2y),
        button_draggable(proxy_h, hx, hy),
    };
}

std::vector<MobileLayout::Row> obj_mobilecontrols::rows() {
    return {
        {75, &button_scale, RowKind::scale, "spr_button_scale", 120.5},
        {121, &analog_scale, RowKind::scale, "spr_analog_scale", 120.5},
        {167, &joystick_type, RowKind::look, "spr_analog_type", 124},
        {213, &controls_opacity, RowKind::opacity, "spr_controls_opacity", 106.5},
    };
}

void obj_mobilecontrols::move_knob() {
    const engine::Input& input = world().engine().input;
    const double s = analog_scale;
    // key_stick is registered only while the editor is open to no one, that is, closed; during
    // editing the knob therefore rests and takes the base's present corner and scale.
    if (!input.held(key_stick)) {
        analog_center_x = analog_posx + knob_rest * s;
        analog_center_y = analog_posy + knob_rest * s;
        return;
    }
    // Device 0 moves the knob, on each axis where it lies within the base.
    if (!input.touch_held(0)) return;
    const double tx = input.touch_x(0), ty = input.touch_y(0), side = base_size * s;
    // Each axis is tested alone: a finger beside the base but level with it still moves the knob
    // vertically, while x keeps its last value. At scale 3.5 a finger at x 60 puts the corner at
    // 60 - 73.5 = -13.5.
    if (tx >= analog_posx && tx <= analog_posx + side) analog_center_x = tx - knob_grip * s;
    if (ty >= analog_posy && ty <= analog_posy + side) analog_center_y = ty - knob_grip * s;
}

void obj_mobilecontrols::draw_arrows() {
    engine::Engine& eng = world().engine();
    const double s = analog_scale;
    eng.renderer.draw_sprite(eng.sprites.find("spr_joybase"), joystick_type, analog_posx, analog_posy, s, s, 0,
                             button_colour, controls_opacity);
    eng.renderer.draw_sprite(eng.sprites.find("spr_joystick"), joystick_type, analog_center_x, analog_center_y, s, s,
                             0, button_colour, controls_opacity);
}

}  // namespace halvir
