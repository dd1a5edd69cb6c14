// The two simplest bullets: bullet_bullet, a sprite that moves and turns by
// fixed deltas, and bullet_box, the box that the yellow soul's shots break.
// The main loop runs user handler 1 (one update) in the step and user
// handler 0 (drawing) in the draw; both hide from the engine's own drawing.
// Made by CreateBullet and MakeBox. Depends on the bullet protocol.
#pragma once

#include <string_view>

#include "attacks/bullet_protocol.h"
#include "engine/instance.h"
#include "framework/vector.h"

namespace halvir {

struct bullet_bullet : engine::Instance, BulletFields {
    static constexpr std::string_view kind_name = "bullet_bullet";
    Vector3 speed_transform;  // per update: dx, dy, dangle
    double scale = 1;         // both scales, set in every update

    void on_create() override;
    void on_user(int n) override;
    engine::Var var(std::string_view name) override;
};

struct bullet_box : engine::Instance, BulletFields {
    static constexpr std::string_view kind_name = "bullet_box";
    Vector4 speed_transform;  // per update: dx, dy, dangle; the fourth is not used
    int sprite = 41;          // the box picture

    void on_create() override;
    void on_user(int n) override;
    engine::Var var(std::string_view name) override;
};

}  // namespace halvir
