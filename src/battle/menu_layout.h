// Where the menus put the soul (their cursor) and their texts: the command
// buttons' spots, the two-column list rows, the MERCY rows. Shared by the
// menus' logic and their drawing; the status bar draws the buttons
// themselves. Plain numbers only.
#pragma once

#include <array>

#include "framework/vector.h"

namespace halvir::menu {

// The soul on FIGHT, ACT, ITEM and MERCY.
inline constexpr std::array<Vector2, 4> button_spots{
    {{48, 453}, {202, 453}, {361, 453}, {515, 453}}};

inline constexpr double row_height = 35;

// Column 0 left, 1 right; row from 0.
inline Vector2 list_soul(double column, double row) {
    return {column > 0 ? 320.0 : 65.0, 285 + row_height * row};
}
inline Vector2 list_text(double column, double row) {
    return {column > 0 ? 360.0 : 100.0, 270 + row_height * row};
}

// Spare and Flee.
inline Vector2 mercy_soul(double row) {
    return {65, 285 + row_height * row};
}
inline Vector2 mercy_text(double row) {
    return {85, 270 + row_height * row};
}

inline constexpr int enemies_per_page = 3;
inline constexpr int items_per_page = 4;

}  // namespace halvir::menu
