// System_Main_ow: the map room's controller, made by the main object at the
// room's start one depth step in front of it. It fades the room in from
// black, and back out into the battle once the body has reached the zone;
// it keeps the chest's text guard (no box, or ten steps since the last one
// closed); it lets the player walk only while no box is open; and it owns
// view 0's camera, which follows the body, held inside the room. Depends on
// the engine's renderer (view cameras), the sprite "test" and the overworld
// globals. Does not move the body or open boxes: the body and the chest do.
#pragma once

#include <string_view>

#include "engine/instance.h"
#include "engine/variables.h"
#include "framework/vector.h"

namespace halvir {

// The controller's own fields, at their creation values.
struct MapControllerFields {
    double alpha = 1;      // the cover's opacity; may run below 0 and above 1
    bool texting = false;  // a box is open
    double timer = -1;     // the text guard: -1 while a box exists, else counting up to 10
};

struct System_Main_ow : engine::Instance, MapControllerFields {
    static constexpr std::string_view kind_name = "System_Main_ow";

    void on_create() override;
    void on_destroy() override;
    void on_step() override;
    void on_draw() override;  // the cover, then the fade read-out
    engine::Var var(std::string_view name) override;

  private:
    void release_view_camera();
    int view_camera_ = -1;  // the renderer camera this controller made
};

// The steps the chest waits after a box has closed before it opens again.
inline constexpr double text_guard_steps = 10;

// The top-left corner of view 0 in room coordinates: (0, 0) with no camera.
Vector2 view_corner();

// The instance's sprite size at its scale; (0, 0) without a sprite.
Vector2 sprite_extent(const engine::Instance& inst);

// A development read-out: the number, to two places at most, in the debug
// font at a room position.
void draw_readout(double x, double y, double value);

// The top-left corner that centres the view on (x, y), held inside a room of
// that size; in a room narrower or shorter than the view it stays at 0.
Vector2 camera_clamp(double x, double y, double room_width, double room_height);

}  // namespace halvir
