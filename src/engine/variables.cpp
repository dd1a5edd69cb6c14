#include "engine/variables.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

double Var::get() const {
    if (real_) return *real_;
    if (whole_) return *whole_;
    if (flag_) return *flag_ ? 1.0 : 0.0;
    return 0.0;
}

void Var::set(double v) const {
    if (real_) {
        *real_ = v;
    } else if (whole_) {
        // Out-of-range reals would be undefined as an int: clamp them.
        constexpr double lo = std::numeric_limits<int>::min();
        constexpr double hi = std::numeric_limits<int>::max();
        *whole_ = std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, lo, hi));
    } else if (flag_) {
        *flag_ = v > 0.5;  // the game's truth rule for reals
    }
}

void GlobalVars::remove(std::string_view name) {
    if (auto it = vars_.find(name); it != vars_.end()) vars_.erase(it);
}

Var GlobalVars::find(std::string_view name) const {
    auto it = vars_.find(name);
    return it == vars_.end() ? Var{} : it->second;
}

}  // namespace engine
