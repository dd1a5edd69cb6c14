// The glyph animation's small rules: shake offsets, the ease toward rest
// and the mode words' directions.
#include "framework/text_glyph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace halvir {

double glyph_shake_offset(engine::Random& random, double amplitude, const std::string& mode) {
    if (mode == "int") {
        // Whole numbers only, and none too wide for the generator.
        const double a = std::isfinite(amplitude) ? std::min(std::floor(std::fabs(amplitude)), 1e15) : 0;
        const auto whole = static_cast<std::int64_t>(a);
        return double(random.whole(-whole, whole));
    }
    return random.range(-amplitude, amplitude);
}

double glyph_ease_toward(double value, double target) {
    value += (target - value) * 0.2;
    return std::fabs(target - value) < 0.1 ? target : value;
}

void glyph_mode_offset(const std::string& mode, double step, double& x, double& y) {
    if (mode == "Up") y -= step;
    else if (mode == "Down") y += step;
    else if (mode == "Left") x -= step;
    else if (mode == "Right") x += step;
}

}  // namespace halvir
