// How the battle's readouts write a number: a whole number plainly, any
// other with two decimals. Used by the damage popup and the developer
// readout.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace halvir {

inline std::string Number_Text(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace halvir
