// What the touch objects share: the depth their switch asks for, their sounds
// by name, and reading a real from their INI files with the values it may
// take. Depends on the engine's storage and mixer and on the switches in
// global. Knows no key, zone or layout.
#pragma once

#include <string_view>

#include "engine/ini.h"

namespace halvir {

// The depth a touch object takes when it is made: -16000 for
// mobile_prioritize_display 1, minus infinity for 2, else 0.
double mobile_depth();

// Plays the named sound once.
void play_mobile_sound(std::string_view name);

// The values a real in a touch file may take: min to max (each bound within
// the game's tolerance), whole numbers only when `whole`.
struct ValueRange {
    double min, max;
    bool whole = false;
};

// The value of [section] key, or the fallback when the key is missing, its
// text is not a finite number, or the number lies outside the range.
double read_mobile_value(const engine::IniFile& ini, std::string_view section, std::string_view key, double fallback,
                         ValueRange range);

}  // namespace halvir
