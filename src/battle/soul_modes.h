// The soul's mode switch, its accessors and the keys of its movement.
// SetSoulMode writes global.Soul and the soul instance (global.battle_soul);
// with no soul alive only the record changes. Depends on the world, input,
// and the shield and lines it makes. Does not move the soul: its user
// handler does (soul.h).
#pragma once

#include <optional>
#include <variant>

#include "framework/vector.h"

namespace halvir {

// SetSoulMode(mode, angle, third, lines, -, line count), the game's
// arguments in order. Modes: 0 toggles Soul.Null, 2 free (white), 3 blue
// gravity, 4 blue slam, 5 orange, 6 bouncing (white), 7 toggles the green
// shield, 8 toggles the yellow shooter, 9 purple lines; 0 and 7 leave
// Soul.Mode as it is. `angle` is the soul's new angle (mode 7: Soul.Dir);
// left out, the angle stays. `third` is the slam speed in mode 4 (left out:
// unchanged) and the number of lines in mode 9 (left out: none). `lines` is
// mode 9's (x, y, length, angle) of the lines; the fifth argument is not
// read, nor any after the sixth; `line_count` is the line the purple soul
// rides (left out: 0).
void SetSoulMode(double mode, std::optional<double> angle = std::nullopt,
                 std::optional<double> third = std::nullopt, const Vector4& lines = {},
                 double unused = 0, std::optional<double> line_count = std::nullopt);

// What SetSoul takes and GetSoul gives: `what` 0 the position (Vector2),
// 1 the angle, 2 the alpha. Any other code, or no soul, gives nothing.
using SoulValue = std::variant<std::monostate, double, Vector2>;
void SetSoul(int what, const SoulValue& value);
SoulValue GetSoul(int what);

// The keys of the movement by mode, each a key code to test held with
// Input_GetKey_VK; no_key where the mode has none.
int JumpKey();
int LeftKey();
int RightKey();
int DownKey();

}  // namespace halvir
