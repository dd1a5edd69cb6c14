// The attack makers: the only way the waves make attack objects. Each
// creates its object through the Object record on a layer of global.Layer,
// fills its fields from the arguments (trailing ones take the defaults
// shown) and returns it, so that the wave can go on animating it; nullptr
// when nothing could be made. Also the aim Snipe, and the edge-bone
// shortcuts that stand point bones on the main arena's edges. Angles are
// degrees, counterclockwise, screen y down. Depends on the bullet kinds,
// the main arena, the soul's position and the sounds. What a made object
// then does belongs to its kind.
#pragma once

#include <memory>

#include "attacks/attack_kinds.h"
#include "engine/numbers.h"
#include "framework/vector.h"

namespace halvir {

// A sprite bullet at (pos.x, pos.y) turned pos.z, on the Bullet layer.
bullet_bullet* CreateBullet(int sprite, const Vector3& pos, const Vector3& speed_transform = {},
                            double color = 0, bool mask = false,
                            double destroy_time = -engine::infinity, double scale = 1,
                            double alpha = 1);

// A box at (pos.x, pos.y) turned pos.z, on the Player layer.
bullet_box* MakeBox(const Vector3& pos, const Vector4& speed_transform = {}, double color = 0,
                    bool mask = false, double destroy_time = -engine::infinity, double alpha = 1);

// A bone centred at (pos.x, pos.y), pos.z long, turned pos.w, with its two
// caps, all on the Bullet layer, sized and its caps placed at once.
bullet_bone* MakeBone(const Vector4& pos, const Vector4& speed_transform = {}, double color = 0,
                      bool mask = true, double destroy_time = -engine::infinity, double alpha = 1);

// A bone standing on (pos.x, pos.y), running pos.z along direction pos.w;
// the anchor it stands on carries the deltas, the bone keeps the lifetime.
// Returns the anchor.
bullet_bone_point* MakeBone_Point(const Vector4& pos, const Vector4& speed_transform = {},
                                  double color = 0, bool mask = true,
                                  double destroy_time = -engine::infinity, double alpha = 1);

// A bone riding wall `dir` of the main arena (0 bottom, 180 top, 270 left,
// 90 right), entering 5 + distance.x past the end `offset` names and moving
// `movespeed` per update along it, distance.y in from the wall. The deltas
// are (dlength, dmoved, dangle). Returns the rider.
bullet_bone_arena* MakeBoneArena(double dir, double offset, double length, double movespeed,
                                 const Vector2& distance = {}, double angle = 0,
                                 const Vector3& speed_transform = {}, double color = 0,
                                 bool mask = true, double destroy_time = -engine::infinity,
                                 bool menu_hurt = false, double alpha = 1);

// A bone wall on side `dir` of the main arena; warns first when warn_timer
// is above 0. tween: an eased push.
bullet_bone_wall* MakeBoneWall(double dir, double warn_timer, double length, double move_timer,
                               double back_timer, bool tween = true);

// A spear `length` from the soul on bearing `angle`, aimed at it, on the
// Player layer. The fifth argument does nothing.
bullet_spear* MakeSpear(double type, double length, double angle, double movespeed,
                        double rotation = 0);

// A beam cannon at (start.x, start.y) turned start.z, gliding to `target`
// (kept as the caller's record). Restarts the arrival sound.
battle_gb_main* CreateGB(const Vector3& start, std::shared_ptr<Vector3> target,
                         double shoot_timer = 30, double stay_timer = 10,
                         const Vector2& scale = {2, 2}, double color = 0, double updatespeed = 1);

// A thorn at (start.x, start.y) turned start.z, gliding to `target` (kept as
// the caller's record), on the Top layer.
battle_bone_thron* CreateThron(const Vector3& start, std::shared_ptr<Vector3> target,
                               double shoot_timer = 30, double shoot_speed = 10, double color = 0,
                               double updatespeed = 1);

// The older beam cannon, its head at `start` gliding to `target`.
bullet_gb* MakeGB(const Vector3& start, const Vector3& target, double shoot_timer = 30,
                  double stay_timer = 10, const Vector2& scale = {2, 2}, double color = 0);

// A bone thorn at (v.x, v.y) aimed along v.z, flying at v.w.
bullet_bone_thorn* MakeBoneThorn(const Vector4& v, double color = 0, double updatespeed = 1,
                                 double type = 0, double back_value = 5,
                                 double destroy_time = engine::infinity);

// A blade bar at (pos.x, pos.y) turned pos.z.
bullet_blade_1* MakeBlade(const Vector3& pos, double warn_timer = 30, double blade_timer = 10,
                          double stay_timer = 20, double width = 20, double color = 0);

// A blade at the calling instance's position, v.z wide and turned v.w; types
// 2 to 4 also make its slash there. The fourth argument does nothing.
bullet_blade* Blade(double type, double collision_type, const Vector4& v, double unused = 0,
                    double warn_timer = 20, double space_timer = 0, double stay_timer = 10,
                    double slice_speed = 0.25);

// The direction from p to q in degrees, above -180 up to 180, plus offset.
double Snipe(const Vector2& p, const Vector2& q, double offset = 0);

// The edge bones: one point bone on an edge of the main arena, entering d
// beyond one end of it (10 + d from the corner) and sliding along it at v,
// `length` long, xscale wide. Returns the anchor.
bullet_bone_point* DownRBone(double d, double length, double v, double color, double xscale,
                             bool mask = true);
bullet_bone_point* DownLBone(double d, double length, double v, double color, double xscale,
                             bool mask = true);
bullet_bone_point* UpRBone(double d, double length, double v, double color, double xscale,
                           bool mask = true);
bullet_bone_point* UpLBone(double d, double length, double v, double color, double xscale,
                           bool mask = true);
bullet_bone_point* LeftDBone(double d, double length, double v, double color, double xscale,
                             bool mask = true);
bullet_bone_point* LeftUBone(double d, double length, double v, double color, double xscale,
                             bool mask = true);
bullet_bone_point* RightDBone(double d, double length, double v, double color, double xscale,
                              bool mask = true);
bullet_bone_point* RightUBone(double d, double length, double v, double color, double xscale,
                              bool mask = true);

// Does nothing.
void Bone_Arena(double a, double b, double c);

}  // namespace halvir
