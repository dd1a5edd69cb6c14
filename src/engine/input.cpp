// Input: the key table and its three sources, touch devices 0-3 and virtual
// keys. The live state is the union of the sources; begin_frame() takes the
// snapshot that pressed and released compare, counting as held what went
// down since the last one (so a tap shorter than a frame still presses).
// Virtual keys are recomputed whenever a touch or a rectangle changes, but
// edges come only from snapshots, so rebuilding a layout every frame gives
// no false edges.
// Depends on nothing but the standard library; does not read any device.
#include "engine/input.h"

#include <algorithm>
#include <string_view>

#include "engine/parse.h"

namespace engine {

namespace {

bool valid_key(int key) {
    return key >= 0 && key < key_count;
}
bool valid_device(int device) {
    return device >= 0 && device < touch_device_count;
}

struct NamedKey {
    std::string_view name;
    int key;
};

// The named keys of the headless runner's input files (letters, digits and
// numbers are handled apart). Names match in any case.
constexpr NamedKey named_keys[] = {
    {"Left", vk::left},           {"Right", vk::right}, {"Up", vk::up},
    {"Down", vk::down},           {"Enter", vk::enter}, {"Return", vk::enter},
    {"Shift", vk::shift},         {"Backspace", vk::backspace}, {"Tab", vk::tab},
    {"Space", vk::space},         {"Escape", vk::escape},
};

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace

int key_of(char letter) {
    return static_cast<unsigned char>(upper(letter));
}

std::optional<int> key_from_name(std::string_view name) {
    if (name.size() == 1) {
        char c = upper(name[0]);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    }
    if (name.size() >= 2 && upper(name[0]) == 'F' && name[1] != '0') {
        if (auto n = parse_whole(name.substr(1)); n && *n >= 1 && *n <= 12) return vk::f1 + static_cast<int>(*n) - 1;
    }
    for (const NamedKey& named : named_keys) {
        if (same_name(named.name, name)) return named.key;
    }
    if (auto n = parse_whole(name); n && *n >= 1 && *n <= 255) return static_cast<int>(*n);
    return std::nullopt;
}

std::string key_name(int key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
    if (key >= vk::f1 && key < vk::f1 + 12) return "F" + std::to_string(key - vk::f1 + 1);
    for (const NamedKey& named : named_keys) {
        if (named.key == key) return std::string(named.name);  // the first name: Enter, not Return
    }
    // A lone digit is a digit key, so a code below 10 takes a leading zero.
    return (key < 10 ? "0" : "") + std::to_string(key);
}

void Input::physical_down(int key) {
    if (!valid_key(key)) return;
    auto k = static_cast<std::size_t>(key);
    if (!live()[k]) went_down_.set(k);
    physical_.set(k);
}

void Input::physical_up(int key) {
    if (valid_key(key)) physical_.reset(static_cast<std::size_t>(key));
}

void Input::release_all_physical() {
    physical_.reset();
}

void Input::simulate_press(int key) {
    if (!valid_key(key)) return;
    // Every simulated press is a fresh press: if the key was held at the last
    // snapshot (by any source) the game still sees a new pressed edge.
    simulated_.set(static_cast<std::size_t>(key));
    fresh_.set(static_cast<std::size_t>(key));
}

void Input::simulate_release(int key) {
    if (valid_key(key)) simulated_.reset(static_cast<std::size_t>(key));
}

void Input::touch_down(int device, double x, double y) {
    if (!valid_device(device)) return;
    Touch& t = touches_[static_cast<std::size_t>(device)];
    t.went_down = true;
    t.down = true;
    t.x = x;
    t.y = y;
    refresh_virtual();
}

void Input::touch_move(int device, double x, double y) {
    if (!valid_device(device)) return;
    Touch& t = touches_[static_cast<std::size_t>(device)];
    t.x = x;
    t.y = y;
    refresh_virtual();
}

void Input::touch_up(int device) {
    if (!valid_device(device)) return;
    touches_[static_cast<std::size_t>(device)].down = false;
    refresh_virtual();
}

Input::VirtualKeyHandle Input::virtual_key_add(double x, double y, double w, double h, int key) {
    if (!valid_key(key)) return -1;  // names no key, so deleting it does nothing
    VirtualKeyHandle handle = next_handle_++;
    virtual_keys_.push_back({handle, x, y, w, h, key});
    refresh_virtual();
    return handle;
}

void Input::virtual_key_delete(VirtualKeyHandle handle) {
    auto it = std::find_if(virtual_keys_.begin(), virtual_keys_.end(),
                           [handle](const VirtualKey& v) { return v.handle == handle; });
    if (it == virtual_keys_.end()) return;
    virtual_keys_.erase(it);
    refresh_virtual();  // releases the code unless another key of it is still touched
}

int Input::virtual_key_count() const {
    return static_cast<int>(virtual_keys_.size());
}

std::bitset<key_count> Input::keys_under(bool (*counts)(const Touch&)) const {
    std::bitset<key_count> keys;
    for (const VirtualKey& v : virtual_keys_) {
        // Bounds included; a negative size still names the same rectangle.
        double left = std::min(v.x, v.x + v.w), right = std::max(v.x, v.x + v.w);
        double top = std::min(v.y, v.y + v.h), bottom = std::max(v.y, v.y + v.h);
        for (const Touch& t : touches_) {
            if (counts(t) && t.x >= left && t.x <= right && t.y >= top && t.y <= bottom) {
                keys.set(static_cast<std::size_t>(v.key));
                break;
            }
        }
    }
    return keys;
}

void Input::refresh_virtual() {
    virtual_ = keys_under([](const Touch& t) { return t.touching(); });
}

void Input::begin_frame() {
    // Touches first, since the virtual keys follow them. A touch that went
    // down since the last snapshot is held in this frame even if it is up
    // again, and a virtual key under it is pressed anew.
    const std::bitset<key_count> new_touch = keys_under([](const Touch& t) { return t.went_down; });
    for (std::size_t d = 0; d < touches_.size(); ++d) {
        Touch& t = touches_[d];
        const bool held = t.down || t.went_down;
        touch_pressed_[d] = t.went_down;
        touch_released_[d] = t.snapshot && !held;
        t.snapshot = held;
        t.tapped = held && !t.down;
        t.went_down = false;
    }
    refresh_virtual();

    // The same for keys: what went down since the last snapshot counts as
    // held now, so a tap between two snapshots is not lost.
    const std::bitset<key_count> now = live();
    const std::bitset<key_count> current = now | went_down_ | fresh_;
    pressed_ = current & (~previous_ | went_down_ | fresh_ | new_touch);
    released_ = previous_ & ~current;
    tapped_ = current & ~now;
    previous_ = current;
    went_down_.reset();
    fresh_.reset();
}

bool Input::held(int key) const {
    if (!valid_key(key)) return false;
    auto k = static_cast<std::size_t>(key);
    return physical_[k] || simulated_[k] || virtual_[k] || tapped_[k];
}

bool Input::pressed(int key) const {
    return valid_key(key) && pressed_[static_cast<std::size_t>(key)];
}

bool Input::released(int key) const {
    return valid_key(key) && released_[static_cast<std::size_t>(key)];
}

bool Input::any_held() const {
    return (live() | tapped_).any();
}

bool Input::touch_held(int device) const {
    return valid_device(device) && touches_[static_cast<std::size_t>(device)].touching();
}

bool Input::touch_pressed(int device) const {
    return valid_device(device) && touch_pressed_[static_cast<std::size_t>(device)];
}

bool Input::touch_released(int device) const {
    return valid_device(device) && touch_released_[static_cast<std::size_t>(device)];
}

double Input::touch_x(int device) const {
    return valid_device(device) ? touches_[static_cast<std::size_t>(device)].x : 0;
}

double Input::touch_y(int device) const {
    return valid_device(device) ? touches_[static_cast<std::size_t>(device)].y : 0;
}

}  // namespace engine
