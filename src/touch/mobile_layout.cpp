/*
 * Runs the on-screen touch controls and the editor that moves and resizes them. Creation loads the
 * saved values once, and each room start registers the touch keys from them. Each step then counts
 * presses of the settings key in edit, where 0 means closed, and hands over to the editor while it
 * is open. The editor writes straight into the live fields, which registration, drawing and saving
 * all read, so a change shows at once but reaches the file only when the editor closes.
 */
#include "touch/mobile_layout.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "engine/ini.h"
#include "engine/numbers.h"
#include "framework/global.h"

namespace halvir {

namespace {

constexpr std::string_view file_section = "CONFIG";

// What each kind of value row steps, and between which bounds. The sizes
// stop at 10: larger buttons would cover the whole screen.
struct RowRule {
    ValueRange range;
    double step;
};
constexpr RowRule scale_rule{{1, 10}, 0.1};
constexpr RowRule look_rule{{0, 1, true}, 1};
constexpr RowRule opacity_rule{{0.1, 1}, 0.05};

// Declared early for step_rows; the body stands further down, in the same unnamed namespace
// reopened.
const RowRule& rule_of(MobileLayout::RowKind kind);

// The editor's boxes, bounds included: each row's minus and plus boxes from
// the row's y to 18 below it, and the reset box.
constexpr double minus_left = 440.5, minus_right = 469.5;
// A touch between the two boxes, from 469.5 to 531.5, steps nothing.
constexpr double plus_left = 531.5, plus_right = 561.5;
constexpr double row_height = 18;
constexpr double reset_left = 241, reset_top = 412.25, reset_right = 399, reset_bottom = 436.25;

bool inside(double x, double y, double left, double top, double right, double bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

// One step of a fade toward its bound; within the tolerance it is the bound.
double fade(double value, double step, double bound) {
    // The sign of the step picks the comparison, so callers pass a negative step to fade out.
    // Stopping at the bound keeps 0.38 + 0.04 from passing 0.4.
    value += step;
    return (step > 0 ? engine::fge(value, bound) : engine::fle(value, bound)) ? bound : value;
}

// Both pairs take ten steps from 0 to their top (0.4 / 0.04 and 0.9 / 0.09), so the dimmer and the
// text arrive together.
constexpr double dimmer_max = 0.4, dimmer_step = 0.04;
constexpr double text_max = 0.9, text_step = 0.09;

// The editor's values as text: at most two decimals, no trailing zeros.
std::string value_text(double v) {
    // 1.10 becomes "1.1" and 10.00 becomes "10": the trimming stops at the decimal point, so zeros
    // of the whole part stay. A tiny negative prints as "-0.00" and ends as "0".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string text(buf);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

}  // namespace

// ---- creation, keys and clean-up ----

void MobileLayout::on_create() {
    // The battle room runs every creation handler a second time; the layout
    // keeps its keys, its editor and what the player changed.
    if (made_) return;
    made_ = true;
    persistent = true;
    settings_font = global.joystick_font;
    depth = mobile_depth();
    // With no file yet, the creation values stand.
    if (engine::file_exists(file_name())) {
        const engine::IniFile ini = engine::IniFile::open(file_name());
        for (const Setting& s : settings()) {
            *s.value = read_mobile_value(ini, file_section, s.key, *s.value, s.range);
        }
    }
}

void MobileLayout::on_room_start() { register_keys(); }

void MobileLayout::on_destroy() { delete_keys(); }

// Builds the list afresh from the present positions, scale and switches, so a caller must ask
// again after a change. The entries marked false stay registered during editing: the proxies,
// which lie exactly over the game keys and report drags, and the two side buttons. The side
// buttons ignore button_scale.
std::vector<MobileLayout::KeySlot> MobileLayout::all_keys() {
    const double w = button_width * button_scale, h = button_height * button_scale;
    const bool heal = global.mobile_heal == 1, f2 = global.mobile_f2 == 1;
    const bool keyboard = global.Android_System_Keyboard == 1;
    std::vector<KeySlot> keys = {
        {&virtual_key_zp, proxy_z, zx, zy, w, h, false},
        {&virtual_key_xp, proxy_x, xx, xy, w, h, false},
        {&virtual_key_cp, proxy_c, cx, cy, w, h, false},
        {&virtual_key_hp, proxy_h, hx, hy, w, h, false, heal},
        {&virtual_key_restartp, proxy_f2, f2x, f2y, w, h, false, f2},
        {&virtual_key_settings, key_settings, settx, setty, side_button_width, side_button_height, false},
        {&virtual_key_keyboard, key_keyboard, keyboardx, keyboardy, side_button_width, side_button_height, false,
         keyboard},
        {&virtual_key_z, key_z, zx, zy, w, h, true},
        {&virtual_key_x, key_x, xx, xy, w, h, true},
        {&virtual_key_c, key_c, cx, cy, w, h, true},
        {&virtual_key_h, key_h, hx, hy, w, h, true, heal},
        {&virtual_key_restart, key_f2, f2x, f2y, w, h, true, f2},
    };
    for (const KeySlot& k : arrow_keys()) keys.push_back(k);
    return keys;
}

void MobileLayout::register_keys() {
    // The old keys go first: adding over a handle that is still set would lose the only means of
    // deleting its key.
    delete_keys();
    engine::Input& input = world().engine().input;
    const std::vector<KeySlot> keys = all_keys();
    for (bool play : {false, true}) {
        // While the editor is open, touching a control presses no game key.
        if (play && edit != 0) break;
        for (const KeySlot& k : keys) {
            // A control that is switched off keeps no_virtual_key, left there by delete_keys.
            if (k.play == play && k.shown) *k.handle = input.virtual_key_add(k.x, k.y, k.width, k.height, k.key);
        }
    }
}

void MobileLayout::delete_keys() {
    engine::Input& input = world().engine().input;
    // Goes by the handle and not by shown, so a key whose control was switched off after
    // registration is still removed.
    for (const KeySlot& k : all_keys()) {
        if (*k.handle == no_virtual_key) continue;
        input.virtual_key_delete(*k.handle);
        *k.handle = no_virtual_key;
    }
}

// ---- the shared parts of the layouts' lists ----

std::vector<MobileLayout::Setting> MobileLayout::button_settings() {
    // Each entry ties a name in the file to the live field and its range. Loading and saving walk
    // the same list, so the names cannot drift apart.
    return {
        {"zx", &zx, position_range},   {"zy", &zy, position_range},   {"xx", &xx, position_range},
        {"xy", &xy, position_range},   {"cx", &cx, position_range},   {"cy", &cy, position_range},
        {"f2x", &f2x, position_range}, {"f2y", &f2y, position_range}, {"hx", &hx, position_range},
        {"hy", &hy, position_range},
    };
}

std::vector<MobileLayout::Setting> MobileLayout::size_settings() {
    // The ranges are those of the editor's rows, so the file and the editor share the same bounds.
    return {
        {"button_scale", &button_scale, scale_rule.range},
        {"analog_scale", &analog_scale, scale_rule.range},
        {"joystick_type", &joystick_type, look_rule.range},
        {"controls_opacity", &controls_opacity, opacity_rule.range},
    };
}

// The offsets run from the control's corner to the finger: at scale 2 they are 27 and 25, so a
// finger at (100, 100) puts the corner at (73, 75). The pointers lead to the fields themselves, so
// a drag writes the layout directly.
MobileLayout::Draggable MobileLayout::button_draggable(int proxy, double& bx, double& by) const {
    // 12.5, not half of 29: the finger sits a little above the middle.
    return {proxy, &bx, &by, 13.5 * button_scale, 12.5 * button_scale};
}

// ---- the step ----

void MobileLayout::on_step() {
    engine::Engine& eng = world().engine();
    engine::Input& input = eng.input;

    if (global.Android_System_Keyboard == 1 && input.pressed(key_keyboard) && eng.hooks.show_keyboard) {
        eng.hooks.show_keyboard();
    }
    move_knob();

    if (input.pressed(key_settings)) {
        // The first press opens the editor, the second leaves it open, and the third saves and
        // closes it.
        ++edit;
        if (edit == 1) {
            play_mobile_sound("snd_spearappear_mobile");
        } else if (edit == 3) {
            play_mobile_sound("snd_egg_mobile");
            delete_keys();
            write_file();
            // Must come before register_keys, which leaves out the game keys while edit is not 0.
            edit = 0;
            register_keys();
        }
    }

    // The fades go on after closing, so the dimmer and text die away over the following steps.
    if (edit == 0) {
        black_fade = fade(black_fade, -dimmer_step, 0);
        text_black_fade = fade(text_black_fade, -text_step, 0);
        return;
    }
    black_fade = fade(black_fade, dimmer_step, dimmer_max);
    text_black_fade = fade(text_black_fade, text_step, text_max);
    step_editor();
}

void MobileLayout::step_editor() {
    engine::Input& input = world().engine().input;
    register_keys();  // the proxies follow the controls as they move and grow

    const std::vector<Draggable> controls = draggables();
    if (active_key == -1) {
        // One control is dragged at a time; where proxies overlap, the first in the list wins.
        for (const Draggable& d : controls) {
            if (input.pressed(d.proxy)) {
                active_key = d.proxy;
                play_mobile_sound("snd_noise_mobile");
                break;
            }
        }
    }
    if (active_key != -1 && input.released(active_key)) {
        play_mobile_sound("snd_menu_confirm_mobile");
        active_key = -1;
    }

    // Only touch device 0 drags and steps values; a lifted finger leaves
    // the control where it was.
    if (!input.touch_held(0)) return;
    const double tx = input.touch_x(0), ty = input.touch_y(0);
    for (const Draggable& d : controls) {
        if (d.proxy != active_key) continue;
        *d.x = tx - d.dx;
        *d.y = ty - d.dy;
    }
    // From here on only the step in which the touch begins counts, so holding a finger on a plus
    // box adds one step, not one per frame.
    if (!input.touch_pressed(0)) return;
    step_rows(tx, ty);
    if (inside(tx, ty, reset_left, reset_top, reset_right, reset_bottom)) {
        play_mobile_sound("snd_noise_mobile");
        // Assigning through the base puts back that part's creation values only; reset_own_fields
        // does the rest. The saved file stays as it was until the editor closes.
        static_cast<MobileLayoutFields&>(*this) = MobileLayoutFields{};
        reset_own_fields();
    }
}

void MobileLayout::step_rows(double tx, double ty) {
    for (const Row& row : rows()) {
        if (ty < row.y || ty > row.y + row_height) continue;
        const RowRule& rule = rule_of(row.kind);
        double& v = *row.value;
        if (tx >= minus_left && tx <= minus_right) {
            // The tolerance matters because repeated steps of 0.1 gather rounding error: a hair
            // above the minimum counts as being there and gives the refusal sound.
            if (engine::fgt(v, rule.range.min)) {
                // A last short step lands on the bound: 1.05 less 0.1 gives 1, not 0.95.
                v = std::max(rule.range.min, v - rule.step);
                play_mobile_sound("snd_equip_mobile");
            } else {
                play_mobile_sound("snd_hurt_mobile");
            }
        } else if (tx >= plus_left && tx <= plus_right) {
            if (engine::flt(v, rule.range.max)) {
                v = std::min(rule.range.max, v + rule.step);
                play_mobile_sound("snd_coin_mobile");
            } else {
                play_mobile_sound("snd_hurt_mobile");
            }
        }
    }
}

void MobileLayout::write_file() {
    // Opened first, so that whatever else the file holds stays in it.
    engine::IniFile ini = engine::IniFile::open(file_name());
    for (const Setting& s : settings()) ini.write_real(file_section, s.key, *s.value);
    ini.save();
}

namespace {
const RowRule& rule_of(MobileLayout::RowKind kind) {
    switch (kind) {
        case MobileLayout::RowKind::scale: return scale_rule;
        case MobileLayout::RowKind::look: return look_rule;
        case MobileLayout::RowKind::opacity: break;
    }
    // Opacity leaves the switch by break, so every path returns a rule.
    return opacity_rule;
}
}  // namespace

// ---- drawing ----

void MobileLayout::draw_control(std::string_view sprite, double bx, double by, double scale, int key) const {
    engine::Engine& eng = world().engine();
    // Frame 1 is the pressed picture, shown while the key is held.
    eng.renderer.draw_sprite(eng.sprites.find(sprite), eng.input.held(key) ? 1 : 0, bx, by, scale, scale, 0,
                             button_colour, controls_opacity);
}

void MobileLayout::draw_editor() {
    engine::Engine& eng = world().engine();
    engine::Renderer& r = eng.renderer;
    const auto sprite = [&](std::string_view name) { return eng.sprites.find(name); };

    r.draw_sprite(sprite("spr_black_mobile"), 0, 0, 0, 1, 1, 0, button_colour, black_fade);
    const std::vector<Row> editor_rows = rows();
    for (const Row& row : editor_rows) {
        r.draw_sprite(sprite("spr_arrow_leftright_mobile"), 0, 459.5, row.y, 2, 2, 0, button_colour, text_black_fade);
        r.draw_sprite(sprite(row.label), global.mobile_cn, row.label_x, row.y, 2, 2, 0, button_colour,
                      text_black_fade);
    }
    r.draw_sprite(sprite("spr_controls_config"), global.mobile_cn, 220, 22.5, 2, 2, 0, button_colour,
                  text_black_fade);
    r.draw_sprite(sprite("spr_reset_config"), global.mobile_cn, 241, 412.25, 2, 2, 0, button_colour, text_black_fade);

    // Tests the fade as well as edit, so the numbers stay until the dimmer has gone, rather than
    // vanishing on the closing press.
    if (edit == 0 && !engine::fgt(black_fade, 0)) return;
    engine::TextStyle style;
    style.halign = engine::HAlign::center;
    style.colors = engine::Corners::all(button_colour);
    style.alpha = text_black_fade;
    for (const Row& row : editor_rows) {
        // 67 below settings_num_y on the first row (y 75), and on with the rows.
        const double value_y = settings_num_y + 67 + (row.y - editor_rows.front().y);
        eng.text.draw(r, settings_font, settings_num_x, value_y, value_text(*row.value), style);
    }
}

void MobileLayout::on_draw_gui_end() {
    engine::Engine& eng = world().engine();
    // Drawn first, so the dimmer lies under the controls and they stay bright while being dragged.
    draw_editor();

    draw_control("spr_z_button", zx, zy, button_scale, key_z);
    draw_control("spr_x_button", xx, xy, button_scale, key_x);
    draw_control("spr_c_button", cx, cy, button_scale, key_c);
    // The switches here match those in all_keys; change both together, or a button could show
    // without a key, or the reverse.
    if (global.mobile_f2 == 1) draw_control("spr_button_restart", f2x, f2y, button_scale, key_f2);
    if (global.mobile_heal == 1) draw_control("spr_button_h", hx, hy, button_scale, key_h);
    if (global.Android_System_Keyboard == 1) {
        eng.renderer.draw_sprite(eng.sprites.find("spr_mobile_pad"), eng.input.held(key_keyboard) ? 1 : 0, keyboardx,
                                 keyboardy, 2, 2, 0, button_colour, 0.5);
    }
    draw_arrows();
    // Drawn at a fixed half opacity, so lowering controls_opacity to 0.1 does not fade the button
    // that opens the editor.
    eng.renderer.draw_sprite(eng.sprites.find("spr_settings_mobile"), eng.input.held(key_settings) ? 1 : 0, settx,
                             setty, 2, 2, 0, button_colour, 0.5);
}

}  // namespace halvir
