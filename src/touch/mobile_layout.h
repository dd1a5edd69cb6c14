// MobileLayout: what the two editable touch layouts share (the stick layout
// obj_mobilecontrols and the button layout obj_mobilecontrols_button, touch
// modes 3 and 4). Both press the game's keys through virtual keys: the Z, X,
// C, H and F2 buttons, and the arrows each in its own way. Every control
// also holds a proxy key on a code the game never reads, so that the editor
// can tell which control a finger picks while no game key is pressed.
//
// The settings button opens the editor in place: controls are dragged by
// touch device 0, value rows step the sizes, the stick's look and the
// opacity, the reset box restores the defaults, and closing the editor
// writes the layout file, which a layout reads when it is made.
//
// Depends on the engine's input, renderer, text and storage and on the touch
// switches. Each layout names its own file, fields, keys, rows and arrows.
#pragma once

#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/input.h"
#include "engine/instance.h"
#include "touch/touch_common.h"

namespace halvir {

using VirtualKey = engine::Input::VirtualKeyHandle;
inline constexpr VirtualKey no_virtual_key = -1;

// The layout file's fields that both layouts have, at their defaults.
struct MobileLayoutFields {
    double zx = 404, zy = 338;  // button corners
    double xx = 488, xy = 294;
    double cx = 573, cy = 253;
    double f2x = 5, f2y = 5;
    double hx = 556, hy = 5;
    double button_scale = 3;      // the Z, X, C, H and F2 buttons: 27 by 29 times this
    double analog_scale = 3.5;    // the stick, or the arrow buttons
    double joystick_type = 0;     // the stick's look, 0 or 1
    double controls_opacity = 0.5;
};

class MobileLayout : public engine::Instance, public MobileLayoutFields {
public:
    double settx = -50, setty = 5;         // settings button corner
    double keyboardx = 652, keyboardy = 5;  // keyboard button corner
    int settings_font = 0;
    double settings_num_x = 503, settings_num_y = 6.5;
    engine::Color button_colour = engine::c_white;
    int edit = 0;  // 0 closed; 1 and 2 open
    double black_fade = 0, text_black_fade = 0;
    int active_key = -1;  // proxy key of the control being dragged; -1 none

    VirtualKey virtual_key_z = no_virtual_key, virtual_key_zp = no_virtual_key;
    VirtualKey virtual_key_x = no_virtual_key, virtual_key_xp = no_virtual_key;
    VirtualKey virtual_key_c = no_virtual_key, virtual_key_cp = no_virtual_key;
    VirtualKey virtual_key_h = no_virtual_key, virtual_key_hp = no_virtual_key;
    VirtualKey virtual_key_restart = no_virtual_key, virtual_key_restartp = no_virtual_key;
    VirtualKey virtual_key_settings = no_virtual_key;
    VirtualKey virtual_key_keyboard = no_virtual_key;

    void on_create() override;
    void on_room_start() override;
    void on_step() override;
    void on_draw_gui_end() override;
    void on_destroy() override;  // the layout's clean-up: its virtual keys go

    // Key codes of the buttons: the game keys, their proxies, and the
    // settings and keyboard buttons' own codes.
    static constexpr int key_z = 90, key_x = 88, key_c = 67, key_h = 72, key_f2 = 113;
    static constexpr int proxy_z = 125, proxy_x = 124, proxy_c = 94, proxy_h = 96, proxy_f2 = 101;
    static constexpr int key_settings = 92, key_keyboard = 105;

    // Sizes of the controls (before scaling) and of the settings and
    // keyboard buttons.
    static constexpr double button_width = 27, button_height = 29;
    static constexpr double side_button_width = 38, side_button_height = 50;

    // One virtual key the layout may hold: where its handle is kept, its
    // code and rectangle now, whether it is a game key (registered only
    // while the editor is closed), and whether the switches show it.
    struct KeySlot {
        VirtualKey* handle;
        int key;
        double x, y, width, height;
        bool play;
        bool shown = true;
    };
    // A control the editor can drag: picked by its proxy key; its corner
    // becomes the finger's position less the offsets.
    struct Draggable {
        int proxy;
        double* x;
        double* y;
        double dx, dy;
    };
    // A starred field: its key in the layout file and what it may hold.
    struct Setting {
        std::string_view key;
        double* value;
        ValueRange range;
    };
    // A row of the editor: what its minus and plus boxes step.
    enum class RowKind { scale, look, opacity };
    struct Row {
        double y;
        double* value;
        RowKind kind;
        std::string_view label;  // sprite
        double label_x;
    };

protected:
    // Positions a layout file may hold: far beyond any screen's margins.
    static constexpr ValueRange position_range{-100000, 100000};

    // Registers the layout's keys at its current places and sizes: first the
    // ones it holds go, then every proxy key, then, while the editor is
    // closed, the game keys.
    void register_keys();
    void delete_keys();

    // The layout's own parts.
    virtual std::string_view file_name() const = 0;
    virtual std::vector<Setting> settings() = 0;  // in the file's order
    virtual void reset_own_fields() = 0;          // what the reset box restores beyond the shared fields
    virtual std::vector<KeySlot> arrow_keys() = 0;
    virtual std::vector<Draggable> draggables() = 0;  // in the order the editor picks them
    virtual std::vector<Row> rows() = 0;
    virtual void move_knob() {}
    virtual void draw_arrows() = 0;

    // The shared parts of the lists above.
    std::vector<Setting> button_settings();  // the ten button positions
    std::vector<Setting> size_settings();    // the two sizes, the look and the opacity
    Draggable button_draggable(int proxy, double& bx, double& by) const;
    // A 27 by 29 control sprite at its corner scaled by `scale`: frame 1
    // while the key is down.
    void draw_control(std::string_view sprite, double bx, double by, double scale, int key) const;

private:
    std::vector<KeySlot> all_keys();
    void write_file();
    void step_editor();
    void step_rows(double tx, double ty);
    void draw_editor();

    bool made_ = false;  // the creation handler has run (the battle room runs it twice)
};

}  // namespace halvir
