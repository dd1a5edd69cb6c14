// Bones: the body bullet_bone with its two caps bullet_bone_head, and the
// two carriers that hold a bone from outside, the point anchor
// bullet_bone_point and the wall rider bullet_bone_arena. A bone at angle 0
// stands upright; its body's y scale s is half the distance between the
// caps' centres, and its x scale is its width. The main loop runs, in the
// step, the riders' update (1) and then the bones' (1); in the end step the
// bones' cap placement (2); in the draw the bones' drawing (0), which draws
// the caps. The anchor steps on its own, after the main object's step.
// Destroying a body, by any road, destroys its caps. Made by MakeBone,
// MakeBone_Point, MakeBoneArena and the edge-bone shortcuts; nothing makes
// the reduced copy bullet_bone_1. Depends on the bullet protocol and the
// main arena; does not test the soul: the soul tests bodies and caps as two
// kinds.
#pragma once

#include <optional>
#include <string_view>

#include "attacks/bullet_protocol.h"
#include "engine/instance.h"
#include "engine/types.h"
#include "framework/vector.h"

namespace halvir {

struct bullet_bone : engine::Instance, BulletFields {
    static constexpr std::string_view kind_name = "bullet_bone";
    engine::InstanceId top = engine::noone;  // the caps
    engine::InstanceId bottom = engine::noone;
    double length = 14;       // end to end; may be negative
    Vector4 speed_transform;  // per update: dx, dy, dlength, dangle

    bullet_bone() { mask = true; }
    void on_create() override;
    void on_destroy() override;
    void on_user(int n) override;  // 1 update, 2 cap placement, 0 draw, 3 first sizing
    engine::Var var(std::string_view name) override;

  protected:
    // One update; `full` false leaves out the recolouring, the spears and
    // the yellow bone's rule.
    void Bone_Update(bool full);

  private:
    bool Bone_Size();  // true: too short for a body
    void Bone_Place_Caps(bool with_menu_hurt);
    void Bone_Draw();
};

// A reduced copy of the bone that nothing makes and the main loop never
// drives: its update neither recolours it, nor breaks spears, nor has the
// yellow bone's rule. Destroying it destroys its caps, as for any bone.
struct bullet_bone_1 : bullet_bone {
    static constexpr std::string_view kind_name = "bullet_bone_1";
    void on_user(int n) override;  // as the bone's, with the reduced update
};

// A cap: placed, coloured and drawn by its bone (user handler 0, from the
// bone's drawing only).
struct bullet_bone_head : engine::Instance, HurtFields, HasColor {
    static constexpr std::string_view kind_name = "bullet_bone_head";
    void on_create() override;
    void on_user(int n) override;
};

// Makes its bone stand on a point and follow it: the bone runs `length`
// from the anchor along the anchor's angle. Its x scale is the bone's width.
struct bullet_bone_point : engine::Instance, HurtFields {
    static constexpr std::string_view kind_name = "bullet_bone_point";
    engine::InstanceId bone = engine::noone;
    double length = 50;
    bool mask = true;
    double timer = 0;
    Vector4 speed_transform;  // per step: dx, dy, dlength, dangle

    void on_create() override;
    void on_step() override;
    engine::Var var(std::string_view name) override;
};

// Keeps its bone on one wall of the main arena, entering past one end of the
// wall and sliding along it by `movespeed` per update.
struct bullet_bone_arena : engine::Instance, HurtFields, HasColor {
    static constexpr std::string_view kind_name = "bullet_bone_arena";
    engine::InstanceId bone = engine::noone;
    double dir = 0;       // the wall: 0 bottom, 180 top, 270 left, 90 right
    double offset = 270;  // the end it enters from: 270 left, 90 right, 180 top, 0 bottom
    double length = 14;
    double movespeed = 0;     // pixels per update along the wall
    Vector3 speed_transform;  // per update: dlength, dmoved, dangle
    double moved = 0;         // accumulated screen offset across the wall
    Vector2 distance;         // x: extra start distance past the wall's end; y: inward
    bool mask = true;
    double timer = 0;

    void on_create() override;
    void on_destroy() override;
    void on_user(int n) override;  // 1 update
    engine::Var var(std::string_view name) override;

  private:
    void Rider_Update();
};

// The main arena's current centre and size, or zeros without one.
struct ArenaBox {
    double x = 0, y = 0, w = 0, h = 0;
};
ArenaBox Main_Arena_Box();

// How a rider stands on wall `dir` of box `a`: the coordinate across the
// wall (y on the top and bottom walls, x on the side walls) of a bone
// `length` long standing `inward` from it, and how far its bone turns past
// the rider's angle. Nothing for a dir that names no wall.
struct RiderWall {
    bool along_x;   // the top and bottom walls: sliding along x
    double across;  // y on those, x on the side walls
    double turn;    // 0, or 90 on the side walls
};
std::optional<RiderWall> Rider_Wall(double dir, const ArenaBox& a, double length, double inward);

}  // namespace halvir
