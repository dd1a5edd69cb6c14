// Which touch device each finger on the window's screen stands for. Each
// finger takes the lowest free device and keeps it until it is lifted;
// device 0 is not free while the mouse holds it, nor is it the mouse's
// while a finger holds it; a finger beyond the fourth gets none and is
// ignored. Depends on input.h's device count only, so the
// rule is tested without a window.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "engine/input.h"

namespace engine {

inline constexpr int mouse_device = 0;  // the desktop mouse is touch device 0

class FingerSlots {
public:
    using FingerId = std::int64_t;

    // The device a new finger takes, if any is free.
    std::optional<int> down(FingerId id, bool mouse_down) {
        if (device(id)) return std::nullopt;  // already down: a repeated event
        for (int d = 0; d < touch_device_count; ++d) {
            auto& slot = fingers_[std::size_t(d)];
            if (slot || (d == mouse_device && mouse_down)) continue;
            slot = id;
            return d;
        }
        return std::nullopt;
    }
    // The device a finger holds, if it holds one.
    std::optional<int> device(FingerId id) const {
        auto it = std::find(fingers_.begin(), fingers_.end(), std::optional(id));
        if (it == fingers_.end()) return std::nullopt;
        return int(it - fingers_.begin());
    }
    // Some finger holds the device.
    bool held(int device) const { return fingers_.at(std::size_t(device)).has_value(); }
    void up(FingerId id) {
        auto it = std::find(fingers_.begin(), fingers_.end(), std::optional(id));
        if (it != fingers_.end()) *it = std::nullopt;
    }

private:
    std::array<std::optional<FingerId>, touch_device_count> fingers_{};  // by touch device
};

}  // namespace engine
