#include "touch/qv_cont_mobile.h"

#include "engine/engine.h"
#include "engine/ini.h"
#include "framework/global.h"
#include "touch/obj_mobilecontrols.h"
#include "touch/obj_mobilecontrols_button.h"
#include "touch/obj_mobilekey.h"
#include "touch/touch_common.h"

namespace halvir {

namespace {

constexpr std::string_view config_file = "mobile_config.ini";
constexpr ValueRange mode_range{1, 4, true};

// Makes the touch object of a mode at (0, 0), depth 0; nothing for mode 1.
engine::Instance* make_mode_object(int mode) {
    engine::World& w = engine::current().world;
    switch (mode) {
        case 2: return &w.create_depth<obj_mobilekey>(0, 0, 0);
        case 3: return &w.create_depth<obj_mobilecontrols>(0, 0, 0);
        case 4: return &w.create_depth<obj_mobilecontrols_button>(0, 0, 0);
        default: return nullptr;
    }
}

// Destroys every touch object that is not of the given mode's kind. The
// fixed zones release their keys first; a layout's clean-up deletes its
// virtual keys, which releases them.
void remove_other_modes(int mode) {
    engine::World& w = engine::current().world;
    if (mode != 2) {
        w.each<obj_mobilekey>([&](obj_mobilekey& keys) {
            keys.release_keys();
            w.destroy(keys);
        });
    }
    if (mode != 3) w.destroy_kind(engine::kind_of<obj_mobilecontrols>());
    if (mode != 4) w.destroy_kind(engine::kind_of<obj_mobilecontrols_button>());
}

}  // namespace

void qv_cont_mobile::on_create() {
    // The battle room runs every creation handler a second time: the mode
    // and its touch object stay as they are.
    if (made_) return;
    made_ = true;
    persistent = true;

    global.mobile_f2 = 1;
    global.mobile_heal = 1;
    global.mobile_cn = 1;
    global.mobile_prioritize_display = 0;
    global.mobile_room_speed_keep_60 = 0;
    global.add_mobilekey = 1;
    global.Android_System_Keyboard = 0;
    const int font = engine::current().fonts.find("font_qelvo");
    global.joystick_font = font >= 0 ? font : 0;

    // Read once a run: after a restart the mode is the one the player left.
    if (!global.mobile_config_read) {
        const engine::IniFile ini = engine::IniFile::open(config_file);
        global.ui_state = static_cast<int>(read_mobile_value(ini, "UI", "state", 1, mode_range));
        global.mobile_config_read = true;
    }
    // A layout made here registers its keys in its own room start.
    make_mode_object(global.ui_state);
}

void qv_cont_mobile::on_step() {
    engine::Engine& eng = world().engine();
    if (eng.input.pressed(engine::vk::backspace)) cycle_mode();
    if (global.mobile_room_speed_keep_60 == 1) eng.clock.set_target(60);
}

void qv_cont_mobile::cycle_mode() {
    const bool with_zones = global.add_mobilekey == 1;
    int next = 1;
    std::string_view sound;
    switch (global.ui_state) {
        case 1:
            next = with_zones ? 2 : 3;
            sound = "snd_save_sup";
            break;
        case 2:
            next = 3;
            sound = "snd_mercyadd_mobile";
            break;
        case 3:
            next = 4;
            sound = with_zones ? "snd_noise_mobile" : "snd_mercyadd_mobile";
            break;
        default:  // 4
            next = 1;
            sound = "snd_item_equip_mobile";
            break;
    }
    global.ui_state = next;
    play_mobile_sound(sound);
    // The new object reads its layout file as it is made; the old one goes
    // after it; then the new layout's keys, since no room start follows.
    engine::Instance* made = make_mode_object(next);
    remove_other_modes(next);
    if (auto* stick = dynamic_cast<obj_mobilecontrols*>(made)) stick->scr_add_keys();
    if (auto* buttons = dynamic_cast<obj_mobilecontrols_button*>(made)) buttons->scr_add_keys_button();

    engine::IniFile ini = engine::IniFile::open(config_file);
    ini.write_real("UI", "state", global.ui_state);
    ini.save();
}

}  // namespace halvir
