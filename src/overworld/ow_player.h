// The map room's player in two parts: Player_PZ, the invisible body that the
// arrow keys move 2.5 px a step on each axis unless a Wall is in the way, and
// that starts the fade into the battle once it stands wholly inside the zone
// (F takes it to the death room at once); and OW_Player, the walker that
// stands where the body is and shows its facing and its walk cycle. Both
// read the keyboard directly by key code, so touch presses count too.
// Depends on the engine's collision queries, the sprites "spr_ow_player" and
// "spr_ow_player_mask" and the overworld globals. Does not open boxes: the
// chest does.
#pragma once

#include <optional>
#include <string_view>

#include "engine/instance.h"
#include "engine/variables.h"

namespace halvir {

// The keys the map room reads, by code.
namespace ow_key {
inline constexpr int left = 37, up = 38, right = 39, down = 40;
inline constexpr int enter = 13, f = 70, g = 71, z = 90;
}  // namespace ow_key

// Facing codes of the walker's OW_Dir.
namespace ow_dir {
inline constexpr double up = 180, down = 0, right = 90, left = 270;
}  // namespace ow_dir

struct Player_PZ : engine::Instance {
    static constexpr std::string_view kind_name = "Player_PZ";

    double OW_speed = 2.5;  // pixels per step on each axis

    void on_create() override;
    void on_step() override;
    void on_draw() override;  // itself (unseen), then the zone read-out
    engine::Var var(std::string_view name) override;

  private:
    void zone_test();
    void walk();
};

struct OW_Player : engine::Instance {
    static constexpr std::string_view kind_name = "OW_Player";

    double Walk_timer = 0;  // the walk cycle's counter
    double OW_Dir = 0;      // facing

    // True while any arrow key is held.
    static bool Moving();

    void on_create() override;
    void on_step() override;
    void on_draw() override;  // itself, then the walk read-outs
    engine::Var var(std::string_view name) override;
};

// Where the body appears whatever its placed position, feet first.
inline constexpr double body_start_x = 320, body_start_y = 380;

// The first body in the room, or nullptr.
Player_PZ* ow_body();

// The walker's frame for a facing: standing (band 0) or in one of the walk
// cycle's four bands. A facing that is none of the four shows as down.
int walker_frame(double facing, int band);

// The walk cycle's band for a counter value: 1 up to 2, 2 up to 4, 3 up to
// 6, 4 up to 8, the lower band on a shared bound (within the game's
// tolerance); none above 8, where the frame stays as it was.
std::optional<int> walk_band(double walk_timer);

}  // namespace halvir
