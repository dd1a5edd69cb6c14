// Input: one key table indexed by the game's virtual-key codes, fed by three
// sources (the physical keyboard, simulated presses and releases, and virtual
// keys held while a touch lies inside their rectangle), and touch devices
// 0-3 in GUI space. A key is held while any source holds it. Pressed and
// released are edges between the snapshots taken at the start of each frame;
// a fresh simulated press of a key already held gives a new pressed edge.
// A tap is never lost: a key or touch that went down and up again between
// two snapshots is pressed and held in the next frame and released in the
// one after, and one that went up and down again is pressed anew.
// Knows nothing of SDL: the window backend and the headless runner feed it.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The virtual-key codes the game uses by name.
namespace vk {
inline constexpr int backspace = 8, tab = 9, enter = 13, shift = 16, control = 17, alt = 18;
inline constexpr int escape = 27, space = 32;
inline constexpr int left = 37, up = 38, right = 39, down = 40;
inline constexpr int f1 = 112;  // F1 to F12 are 112 to 123
inline constexpr int f2 = 113, f4 = 115;
}  // namespace vk

inline constexpr int key_count = 256;
inline constexpr int touch_device_count = 4;

// The key of a letter or digit: its upper-case character code.
int key_of(char letter);

// Names the headless runner's input files use, in any case: a letter, a
// digit, F1-F12, Left, Right, Up, Down, Enter (or Return), Shift, Backspace,
// Tab, Space, Escape, or a code as a number from 1 to 255.
std::optional<int> key_from_name(std::string_view name);
// The name those files give a code from 1 to 255, which key_from_name reads
// back to the same code: a letter, a digit, F1-F12, a named key, else the
// code as a number (with a leading zero below 10, since a lone digit names
// a digit key).
std::string key_name(int key);

class Input {
public:
    using VirtualKeyHandle = int;

    // Physical keyboard.
    void physical_down(int key);
    void physical_up(int key);
    void release_all_physical();  // the window lost focus

    // Simulated presses and releases (touch controls). A release clears only
    // the simulated source.
    void simulate_press(int key);
    void simulate_release(int key);

    // Touch devices, positions in GUI space.
    void touch_down(int device, double x, double y);
    void touch_move(int device, double x, double y);
    void touch_up(int device);

    // Virtual keys: a GUI-space rectangle bound to a key code.
    VirtualKeyHandle virtual_key_add(double x, double y, double w, double h, int key);
    void virtual_key_delete(VirtualKeyHandle handle);
    int virtual_key_count() const;

    // Takes the frame's snapshot; called once before every frame's begin step.
    void begin_frame();

    // Key state. held is the live state, and also true through the frame
    // after a tap; pressed and released are this frame's edges.
    // Out-of-range codes are never held.
    bool held(int key) const;
    bool pressed(int key) const;
    bool released(int key) const;
    bool any_held() const;

    // Touch state, with the keys' rules: held is live (and true through the
    // frame after a tap), pressed and released are this frame's edges.
    bool touch_held(int device) const;
    bool touch_pressed(int device) const;  // went down since the last snapshot
    bool touch_released(int device) const;
    double touch_x(int device) const;
    double touch_y(int device) const;

private:
    struct Touch {
        bool down = false;
        bool went_down = false;  // since the last snapshot
        bool snapshot = false;   // held at the last snapshot
        bool tapped = false;     // held at the last snapshot only because it went down since the one before
        double x = 0, y = 0;
        bool touching() const { return down || tapped; }
    };
    struct VirtualKey {
        VirtualKeyHandle handle;
        double x, y, w, h;
        int key;
    };
    // The keys of the virtual keys under a touch that counts.
    std::bitset<key_count> keys_under(bool (*counts)(const Touch&)) const;
    void refresh_virtual();
    std::bitset<key_count> live() const { return physical_ | simulated_ | virtual_; }

    std::bitset<key_count> physical_, simulated_, virtual_;
    std::bitset<key_count> previous_, pressed_, released_;
    // Since the last snapshot: keys that went from up to down, simulated
    // presses (each one fresh), and at the snapshot the keys held only
    // because they went down since the one before.
    std::bitset<key_count> went_down_, fresh_, tapped_;
    std::array<Touch, touch_device_count> touches_{};
    std::array<bool, touch_device_count> touch_pressed_{}, touch_released_{};
    std::vector<VirtualKey> virtual_keys_;
    VirtualKeyHandle next_handle_ = 0;
};

}  // namespace engine
