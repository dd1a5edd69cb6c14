/*
 * Describes four separate arrow buttons to the shared layout, each with its own corner but all
 * with one scale. A corner field is shared by pointer between saving and dragging, and read afresh
 * for the key rectangles and the drawing, so a change reaches the registered keys only when they
 * are registered again.
 */
#include "touch/obj_mobilecontrols_button.h"

#include "engine/engine.h"

namespace halvir {

namespace {
// These must stay distinct from each other and from the shared proxies 94, 96, 101, 124 and 125,
// since a drag is matched by proxy code.
constexpr int proxy_up = 97, proxy_down = 98, proxy_left = 99, proxy_right = 100;
namespace vk = engine::vk;
}  // namespace

std::vector<MobileLayout::Setting> obj_mobilecontrols_button::settings() {
    std::vector<Setting> all = button_settings();
    // The names are string literals, so the views kept in the returned settings outlive this
    // temporary list.
    for (const auto& [key, value] : {std::pair{"upx", &upx}, {"upy", &upy}, {"downx", &downx}, {"downy", &downy},
                                     {"leftx", &leftx}, {"lefty", &lefty}, {"rightx", &rightx}, {"righty", &righty}}) {
        all.push_back({key, value, position_range});
    }
    for (const Setting& s : size_settings()) all.push_back(s);
    return all;
}

std::vector<MobileLayout::KeySlot> obj_mobilecontrols_button::arrow_keys() {
    // At scale 3.5 an arrow is 94.5 by 101.5. Proxy and game key get the same rectangle; the false
    // entries stay registered during editing, the true ones do not.
    const double w = button_width * analog_scale, h = button_height * analog_scale;
    return {
        {&virtual_key_upp, proxy_up, upx, upy, w, h, false},
        {&virtual_key_downp, proxy_down, downx, downy, w, h, false},
        {&virtual_key_leftp, proxy_left, leftx, lefty, w, h, false},
        {&virtual_key_rightp, proxy_right, rightx, righty, w, h, false},
        {&virtual_key_up, vk::up, upx, upy, w, h, true},
        {&virtual_key_down, vk::down, downx, downy, w, h, true},
        {&virtual_key_left, vk::left, leftx, lefty, w, h, true},
        {&virtual_key_right, vk::right, rightx, righty, w, h, true},
    };
}

std::vector<MobileLayout::Draggable> obj_mobilecontrols_button::draggables() {
    // The arrows are held as the buttons are, at their own size.
    const auto arrow = [this](int proxy, double& ax, double& ay) {
        // Offsets scale with the arrow: at 3.5 they are 47.25 and 43.75, so a finger at (200, 300)
        // puts the corner at (152.75, 256.25).
        return Draggable{proxy, &ax, &ay, 13.5 * analog_scale, 12.5 * analog_scale};
    };
    return {
        button_draggable(proxy_z, zx, zy),  button_draggable(proxy_x, xx, xy),
        button_draggable(proxy_c, cx, cy),  button_draggable(proxy_h, hx, hy),
        button_draggable(proxy_f2, f2x, f2y), arrow(proxy_up, upx, upy),
        arrow(proxy_down, downx, downy),    arrow(proxy_left, leftx, lefty),
        arrow(proxy_right, rightx, righty),
    };
}

std::vector<MobileLayout::Row> obj_mobilecontrols_button::rows() {
    // The stick's look has no row here; the file still keeps it.
    return {
        {75, &button_scale, RowKind::scale, "spr_button_scale", 120.5},
        {121, &analog_scale, RowKind::scale, "spr_analog_scale", 120.5},
        {167, &controls_opacity, RowKind::opacity, "spr_controls_opacity", 106.5},
    };
}

void obj_mobilecontrols_button::draw_arrows() {
    // The game key, not the proxy, picks the frame, so a finger dragging an arrow in the editor
    // does not by its proxy show it pressed.
    draw_control("spr_button_left", leftx, lefty, analog_scale, vk::left);
    draw_control("spr_button_up", upx, upy, analog_scale, vk::up);
    draw_control("spr_button_right", rightx, righty, analog_scale, vk::right);
    draw_control("spr_button_down", downx, downy, analog_scale, vk::down);
}

}  // namespace halvir
