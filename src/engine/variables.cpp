#include "engine/variables.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

double Var::get() const {
    return std::visit(
        [](auto p) -> double {
            if constexpr (std::is_same_v<decltype(p), std::monostate>) {
                return 0.0;
            } else {
                return static_cast<double>(*p);
            }
        },
        p_);
}

void Var::set(double v) const {
    std::visit(
        [v](auto p) {
            if constexpr (std::is_same_v<decltype(p), double*>) {
                *p = v;
            } else if constexpr (std::is_same_v<decltype(p), int*>) {
                // Out-of-range reals would be undefined as an int: clamp them.
                constexpr double lo = std::numeric_limits<int>::min();
                constexpr double hi = std::numeric_limits<int>::max();
                *p = std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, lo, hi));
            } else if constexpr (std::is_same_v<decltype(p), bool*>) {
                *p = v > 0.5;  // the game's truth rule for reals
            }
        },
        p_);
}

void GlobalVars::remove(std::string_view name) {
    if (auto it = vars_.find(name); it != vars_.end()) vars_.erase(it);
}

Var GlobalVars::find(std::string_view name) const {
    auto it = vars_.find(name);
    return it == vars_.end() ? Var{} : it->second;
}

}  // namespace engine
