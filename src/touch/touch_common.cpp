#include "touch/touch_common.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/global.h"
#include "framework/sound.h"

namespace halvir {

double mobile_depth() {
    switch (global.mobile_prioritize_display) {
        case 1: return -16000;
        case 2: return -engine::infinity;
        default: return 0;
    }
}

void play_mobile_sound(std::string_view name) { PlaySound(engine::current().sounds.find(name)); }

double read_mobile_value(const engine::IniFile& ini, std::string_view section, std::string_view key, double fallback,
                         ValueRange range) {
    // Steps of 0.1 and 0.05 do not add up exactly: a value that is a bound
    // within the tolerance is that bound.
    const double v = ini.read_real(section, key, fallback, range.min - engine::epsilon, range.max + engine::epsilon);
    if (range.whole && v != std::round(v)) return fallback;
    return v;
}

}  // namespace halvir
