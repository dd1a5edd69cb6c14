/*
 * Stores motion only as speed and direction: the horizontal and vertical parts are computed on
 * each read, and setting one part rebuilds both stored fields. Drawing goes out through the
 * engine's hook, and the scripted names map onto the plain fields.
 */
#include "engine/instance.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/numbers.h"

namespace engine {

// The array has no initializer of its own, and -1 means not running.
Instance::Instance() { alarm.fill(-1); }

double Instance::hspeed() const { return speed * dcos(direction); }
double Instance::vspeed() const { return -speed * dsin(direction); }

void Instance::set_hspeed(double h) {
    // Read before speed changes, since vspeed() derives from it. With speed 4 and direction 270, v
    // is 4; h = 3 then gives speed 5, direction about -53.13.
    const double v = vspeed();
    speed = std::hypot(h, v);
    direction = std::atan2(-v, h) * 180.0 / std::numbers::pi;
}

void Instance::set_vspeed(double v) {
    const double h = hspeed();
    speed = std::hypot(h, v);
    direction = std::atan2(-v, h) * 180.0 / std::numbers::pi;
}

void Instance::draw_self() {
    // Without a world or a hook, nothing is drawn.
    if (world_ && world_->engine().hooks.draw_self) world_->engine().hooks.draw_self(*this);
}

Var Instance::var(std::string_view name) {
    // Member pointers, so one table serves every instance.
    static const FieldTable<Instance> built_in{
        {"x", &Instance::x},
        {"y", &Instance::y},
        {"xprevious", &Instance::xprevious},
        {"yprevious", &Instance::yprevious},
        {"xstart", &Instance::xstart},
        {"ystart", &Instance::ystart},
        {"speed", &Instance::speed},
        {"direction", &Instance::direction},
        {"image_angle", &Instance::image_angle},
        {"image_xscale", &Instance::image_xscale},
        {"image_yscale", &Instance::image_yscale},
        {"image_alpha", &Instance::image_alpha},
        {"image_blend", &Instance::image_blend},
        {"image_index", &Instance::image_index},
        {"image_speed", &Instance::image_speed},
        {"sprite_index", &Instance::sprite_index},
        {"mask_index", &Instance::mask_index},
        {"visible", &Instance::visible},
        {"persistent", &Instance::persistent},
        {"depth", &Instance::depth},
    };
    return built_in.find(*this, name);
}

}  // namespace engine
