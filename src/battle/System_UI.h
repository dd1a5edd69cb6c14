// System_UI: the strip at the bottom of the battle screen (the four command
// buttons, the player's name and level, the health bar with its karma
// part, the health number, the karma label and the C-key shield gauge) and
// the three rules that run with it every frame: the shield gauge (in its
// drawing, user handler 0, first in the draw pass), then in the end step
// after the soul's hurt check (user handler 1) the clamps of maximum health,
// health and karma and the karma drain. Made once at battle-room start as
// global.System_UI. Reads the state machine's button flags, global.UI,
// global.Button_Position and global.Player; writes global.use_shield and
// the player's numbers. Does not take damage: Player_Hurt does.
#pragma once

#include <string_view>

#include "engine/instance.h"

namespace halvir {

// The gauge's full measure: 50 frames of shield, refilled one a frame.
inline constexpr double shield_full = 50;

struct System_UI : engine::Instance {
    static constexpr std::string_view kind_name = "System_UI";
    double draw_hp_number_move = 0;  // x offset of the health number, 0 to 20
    double draw_kr_move = 0;         // y offset of the karma label, 0 to 20
    double draw_kr_alpha = 0;        // alpha of the karma label
    int hp_number_color = 0xFFFFFF;  // colour of the health number this frame
    double kr_timer = 0;          // frames since karma last became positive; 0 while there is none
    double shield = shield_full;  // the gauge; below 0 after it ran dry while held
    bool can_shield = true;       // the C key works; the fight switches it off and on

    void on_create() override;
    void on_draw() override {}  // drawn by user handler 0 only
    void on_user(int n) override;
    engine::Var var(std::string_view name) override;

  private:
    void UI_Draw();
    void Shield_Rule();
    void Player_Clamp_And_Drain();
};

// How many frames one point of karma takes to drain at this much karma.
double Karma_Drain_Period(double kr);

}  // namespace halvir
