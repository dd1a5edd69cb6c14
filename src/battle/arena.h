// battle_Arena: the box the soul moves in during the enemy's turn. It walks
// toward a target position, size and angle, keeps five colliders on itself
// and clips the masked drawing (global.Mask) to its interior. Its main
// instance is global.MainArena; every live arena is in global.Arenas.
// Depends on the engine's world, renderer and sprites ("pixel_2",
// "spr_arena_collision"). Does not push the soul out of its walls: the soul
// does that with the colliders placed here.
#pragma once

#include <limits>
#include <memory>
#include <string_view>
#include <variant>

#include "engine/color.h"
#include "engine/instance.h"
#include "framework/vector.h"

namespace halvir {

// Where an arena is going. The position and size records are shared with
// whoever set them.
struct ArenaTarget {
    std::shared_ptr<Vector3> Position = std::make_shared<Vector3>(320, 320, 20);
    std::shared_ptr<Vector3> Size = std::make_shared<Vector3>(565, 130, 20);
    double Angle = 0;  // taken at once, not approached
};

// The arena's own fields, at their creation values.
struct ArenaFields {
    ArenaTarget Target;
    engine::Color Color = engine::c_white;  // the frame
    double Alpha = 1;                       // frame and interior
    double Move_Type = 0;                   // 0 fixed step, 1 fraction of the distance
    double Scale_Type = 0;
    bool CanSetArena = true;  // false freezes position, size and angle
    double Arena_Width = 0, Arena_Height = 0;
    engine::Color Arena_Black_Color = engine::c_black;
    double destroy_time = std::numeric_limits<double>::infinity();
};

struct battle_Arena : engine::Instance, ArenaFields {
    static constexpr std::string_view kind_name = "battle_Arena";

    // The core (the interior shrunk by 16 px on every side) and the four
    // walls, strips beyond each edge whose inner edge lies on it.
    engine::InstanceId Arena_Collision_Middle = engine::noone;
    engine::InstanceId Arena_Collision_Up = engine::noone;
    engine::InstanceId Arena_Collision_Down = engine::noone;
    engine::InstanceId Arena_Collision_Left = engine::noone;
    engine::InstanceId Arena_Collision_Right = engine::noone;

    void on_create() override;
    void on_destroy() override;
    void on_user(int n) override;  // 1 update, 0 draw, 3 mask composite
    engine::Var var(std::string_view name) override;

private:
    void Arena_Update();
    void Arena_Draw();
    void Arena_Mask();
    void place_colliders();
    void destroy_colliders();
};

// What SetArena and GetArena pass: `what` 0 position, 1 size, 2 angle,
// 3 frame colour (a packed number), 4 alpha; mode 5 the target, mode 6 the
// current box. Position and size targets are shared records.
using ArenaValue = std::variant<std::monostate, double, Vector2, std::shared_ptr<Vector3>>;
void SetArena(engine::InstanceId arena, int what, const ArenaValue& value, int mode);
ArenaValue GetArena(engine::InstanceId arena, int what, int mode);

// A plain collision shape the arena places and sizes every frame. Unseen:
// its alpha is 0 and nothing runs its draw (user handler 0).
struct Arena_Collision : engine::Instance {
    static constexpr std::string_view kind_name = "Arena_Collision";
    void on_create() override;
    void on_user(int n) override;
};

}  // namespace halvir
