#include "touch/obj_mobilekey.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "touch/touch_common.h"

namespace halvir {

const obj_mobilekey::Key obj_mobilekey::keys[9] = {
    {&obj_mobilekey::mk_up_right_button, &obj_mobilekey::dm},
    {&obj_mobilekey::mk_up_left_button, &obj_mobilekey::qv},
    {&obj_mobilekey::mk_z_button, &obj_mobilekey::cz},
    {&obj_mobilekey::mk_x_button, &obj_mobilekey::cx},
    {&obj_mobilekey::mk_c_button, &obj_mobilekey::cg},
    {&obj_mobilekey::mk_right, &obj_mobilekey::cr},
    {&obj_mobilekey::mk_up, &obj_mobilekey::cu},
    {&obj_mobilekey::mk_left, &obj_mobilekey::cl},
    {&obj_mobilekey::mk_down, &obj_mobilekey::cd},
};

namespace {

// Places in the key table above.
enum KeyIndex { key_h, key_f2, key_z, key_x, key_c, key_right, key_up, key_left, key_down, no_key };

// The zones a touch at (x, y) is matched against, in order; the first match
// gives its key. A touch left of 400 that matches none steers the pad.
struct Zone {
    bool (*contains)(double x, double y);
    KeyIndex key;
};
constexpr Zone zones[] = {
    {[](double x, double y) { return x >= 560 && x <= 640 && y >= 51; }, key_z},
    {[](double x, double) { return x > 640; }, key_z},
    {[](double x, double) { return x >= 480 && x < 560; }, key_x},
    {[](double x, double) { return x >= 400 && x < 480; }, key_c},
    // Up to 51, not 50: the sliver between the two belongs to the H corner.
    {[](double x, double y) { return x >= 560 && x <= 640 && y < 51; }, key_h},
    {[](double x, double y) { return x >= 0 && x <= 80 && y <= 50; }, key_f2},
};
constexpr double pad_left_of = 400;

// The direction pad: its centre, and each key's range of the angle from the
// centre to the touch (degrees, counterclockwise, up 90), bounds included. A
// range whose start lies above its end wraps past 0. Neighbours overlap by 45
// degrees, so a diagonal presses two keys, tested in this order.
constexpr double pad_x = 140, pad_y = 360;
struct PadRange {
    KeyIndex key;
    double from, to;
};
constexpr PadRange pad_ranges[] = {
    {key_right, 292.5, 67.5},
    {key_up, 22.5, 157.5},
    {key_left, 112.5, 247.5},
    {key_down, 202.5, 337.5},
};

bool in_range(double angle, const PadRange& r) {
    return r.from <= r.to ? angle >= r.from && angle <= r.to : angle >= r.from || angle <= r.to;
}

// 0 up to 360; a touch on the centre has angle 0.
double pad_angle(double x, double y) {
    double a = std::atan2(pad_y - y, x - pad_x) * 180 / std::numbers::pi;
    if (a < 0) a += 360;
    return a;
}

// The markers, smaller than their zones.
struct Marker {
    double x1, y1, x2, y2;
    engine::Color obj_mobilekey::*color;
};
constexpr Marker markers[] = {
    {400, 460, 480, 480, &obj_mobilekey::mk_c_color},
    {480, 420, 560, 460, &obj_mobilekey::mk_x_color},
    {560, 420, 640, 460, &obj_mobilekey::mk_z_color},
    {560, 0, 640, 30, &obj_mobilekey::mk_up_right_color},
    {0, 0, 80, 30, &obj_mobilekey::mk_up_left_color},
};
constexpr double marker_radius = 6;
constexpr double pad_alpha = 0.41;

constexpr double touched = 0.5, untouched = 1;

}  // namespace

void obj_mobilekey::on_create() {
    persistent = true;  // lives on from room to room, as the controller does
    depth = mobile_depth();
}

void obj_mobilekey::on_step() {
    engine::Input& input = world().engine().input;
    for (const Key& k : keys) this->*k.flag = untouched;

    bool pad_steered = false;
    for (int device = 0; device < engine::touch_device_count; ++device) {
        if (!input.touch_held(device)) continue;
        const double tx = input.touch_x(device), ty = input.touch_y(device);
        std::array<KeyIndex, 2> touch_keys{no_key, no_key};  // the touch's first and second key
        bool zoned = false;
        for (const Zone& zone : zones) {
            if (zone.contains(tx, ty)) {
                touch_keys[0] = zone.key;
                zoned = true;
                break;
            }
        }
        if (!zoned && tx < pad_left_of && !pad_steered) {
            pad_steered = true;
            const double angle = pad_angle(tx, ty);
            size_t n = 0;
            for (const PadRange& r : pad_ranges) {
                if (in_range(angle, r) && n < touch_keys.size()) touch_keys[n++] = r.key;
            }
        }
        for (KeyIndex k : touch_keys) {
            if (k != no_key) this->*keys[k].flag = touched;
        }
        // A finger that lands on a key another finger already holds still
        // makes a new press.
        if (input.touch_pressed(device)) {
            for (KeyIndex k : touch_keys) {
                if (k == no_key) continue;
                const int code = this->*keys[k].code;
                if (input.held(code)) {
                    input.simulate_release(code);
                    input.simulate_press(code);
                }
            }
        }
    }

    for (const Key& k : keys) {
        if (this->*k.flag == touched && !input.held(this->*k.code)) input.simulate_press(this->*k.code);
    }
    for (const Key& k : keys) {
        if (this->*k.flag == untouched && input.held(this->*k.code)) input.simulate_release(this->*k.code);
    }
}

void obj_mobilekey::on_draw_gui_end() {
    engine::Engine& eng = world().engine();
    for (const Marker& m : markers) {
        eng.renderer.draw_round_rectangle(m.x1, m.y1, m.x2, m.y2, marker_radius, this->*m.color, mk_button_alpha);
    }
    eng.renderer.draw_sprite(eng.sprites.find("spr_mobilekey"), 0, 76, 296, 2, 2, 0, engine::c_white, pad_alpha);
}

void obj_mobilekey::release_keys() {
    engine::Input& input = world().engine().input;
    for (const Key& k : keys) input.simulate_release(this->*k.code);
}

}  // namespace halvir
