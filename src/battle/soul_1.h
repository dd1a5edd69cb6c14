// battle_Soul_1: the older copy of the soul. Nothing in the fight makes it
// and the main loop drives none, but it still works when made: it has the
// soul's fields, handlers and functions except where it differs. Speed 2.5
// (1.25 while cancel is held) gated by its own `canmove`, not can_move;
// orange runs in screen axes, Left winning, diagonals at 0.707 per axis and
// a run down before any arrow; five fixed lanes instead of lines; one plain
// shake on a slam landing; N and M turn the shooter; the shield blocks green
// bones and the spears coming from its side; the push-out comes later in the
// frame; trails every 5th frame; its own hit table and death rule.
// Depends on the soul (soul.h), its companions and the bullet kinds.
#pragma once

#include <string_view>

#include "battle/soul.h"

namespace halvir {

struct battle_Soul_1 : battle_Soul {
    static constexpr std::string_view kind_name = "battle_Soul_1";
    bool canmove = true;  // false skips the movement of the modes
    double line_number = 5;
    double target_line_index = 3;  // the lane the purple soul goes to, 1 to 5
    double purple_target_y = 320;

    void on_create() override;
    void on_user(int n) override;  // 1 the moving frame, 2 hits and death, 0 drawing
    engine::Var var(std::string_view name) override;

    // Writes "label : value" to the debug log.
    void Debug_Message(std::string_view label, double value) const;

  private:
    void Soul_1_Step();
    void Soul_1_Hits();
    void Soul_1_Draw();
};

}  // namespace halvir
