// The bone makers: a bone with its caps, a point bone with its anchor, a
// bone on a wall rider, the eight edge bones as rows of one table.
#include "attacks/makers.h"

#include <array>

#include "attacks/maker_support.h"
#include "engine/engine.h"
#include "engine/geometry.h"
#include "framework/global.h"

namespace halvir {

bullet_bone* MakeBone(const Vector4& pos, const Vector4& speed_transform, double color, bool mask,
                      double destroy_time, double alpha) {
    auto* b = make_on<bullet_bone>({pos.x, pos.y}, global.Layer.Bullet);
    if (!b) return nullptr;
    if (auto* top = make_on<bullet_bone_head>({pos.x, pos.y}, global.Layer.Bullet))
        b->top = top->id();
    if (auto* bottom = make_on<bullet_bone_head>({pos.x, pos.y}, global.Layer.Bullet))
        b->bottom = bottom->id();
    b->image_angle = pos.w;
    b->length = pos.z;
    b->speed_transform = speed_transform;
    set_bullet_fields(*b, color, mask, destroy_time, alpha);
    // The first sizing and cap placement, which gives the caps their colours.
    engine::current().world.run(*b, engine::Handler::user, 3);
    return b;
}

bullet_bone_point* MakeBone_Point(const Vector4& pos, const Vector4& speed_transform, double color,
                                  bool mask, double destroy_time, double alpha) {
    auto* anchor = make_on<bullet_bone_point>({pos.x, pos.y}, global.Layer.Bullet);
    if (!anchor) return nullptr;
    anchor->x = pos.x;  // its creation stood it at (320, 320)
    anchor->y = pos.y;
    anchor->length = pos.z;
    anchor->image_angle = pos.w;
    anchor->image_alpha = alpha;
    anchor->mask = mask;
    anchor->Color = color;
    anchor->speed_transform = speed_transform;
    // The bone runs from the anchor along its direction: its centre half
    // the length out, turned a quarter (a bone at angle 0 stands upright).
    const engine::Vec2 cs = engine::cos_sin_degrees(pos.w);
    const double half = pos.z / 2;
    if (bullet_bone* bone = MakeBone({pos.x + half * cs.x, pos.y - half * cs.y, pos.z, pos.w + 90},
                                     {}, color, mask, destroy_time, alpha)) {
        anchor->bone = bone->id();
    }
    return anchor;
}

bullet_bone_arena* MakeBoneArena(double dir, double offset, double length, double movespeed,
                                 const Vector2& distance, double angle,
                                 const Vector3& speed_transform, double color, bool mask,
                                 double destroy_time, bool menu_hurt, double alpha) {
    auto* rider = make_on<bullet_bone_arena>({0, 0}, global.Layer.Bullet);
    if (!rider) return nullptr;
    rider->dir = dir;
    rider->offset = offset;
    rider->length = length;
    rider->distance = distance;
    rider->movespeed = movespeed;
    rider->speed_transform = speed_transform;
    rider->Color = color;
    rider->color = SetBulletColor(color);
    rider->menu_hurt = menu_hurt;
    rider->image_alpha = alpha;
    rider->image_angle = angle;

    // The bone grows and turns by the rider's own deltas.
    bullet_bone* bone = MakeBone({0, 0, length, 0}, {0, 0, speed_transform.x, speed_transform.z},
                                 color, mask, destroy_time);
    if (bone) rider->bone = bone->id();

    // Across the wall from the arena; along it, just past the end it enters from.
    const ArenaBox a = Main_Arena_Box();
    const double past = 5 + distance.x;
    double bone_angle = 0;
    if (const auto wall = Rider_Wall(dir, a, length, distance.y)) {
        if (wall->along_x) {
            rider->y = wall->across;
            if (engine::feq(offset, 270)) rider->x = a.x - a.w / 2 - past;
            if (engine::feq(offset, 90)) rider->x = a.x + a.w / 2 + past;
        } else {
            rider->x = wall->across;
            if (engine::feq(offset, 180)) rider->y = a.y - a.h / 2 - past;
            if (engine::feq(offset, 0)) rider->y = a.y + a.h / 2 + past;
        }
        bone_angle = angle + wall->turn;
    }
    if (bone) {
        bone->x = rider->x;
        bone->y = rider->y;
        bone->image_angle = bone_angle;
        bone->Color = rider->Color;
        bone->color = rider->color;
    }
    return rider;
}

namespace {

// An edge bone: the anchor at the arena's centre plus (kx W/2, ky H/2) plus
// (ex, ey) times 10 + d, standing toward `dir`, sliding by (vx, vy) times v.
struct EdgeBone {
    double kx, ky, ex, ey, dir, vx, vy;
};
constexpr EdgeBone down_r{1, 1, 1, 0, 90, -1, 0};
constexpr EdgeBone down_l{-1, 1, -1, 0, 90, 1, 0};
constexpr EdgeBone up_r{1, -1, 1, 0, -90, -1, 0};
constexpr EdgeBone up_l{-1, -1, -1, 0, -90, 1, 0};
constexpr EdgeBone left_d{-1, -1, 0, -1, 0, 0, 1};
constexpr EdgeBone left_u{-1, 1, 0, 1, 0, 0, -1};
constexpr EdgeBone right_d{1, -1, 0, -1, 180, 0, 1};
constexpr EdgeBone right_u{1, 1, 0, 1, 180, 0, -1};

bullet_bone_point* edge_bone(const EdgeBone& e, double d, double length, double v, double color,
                             double xscale, bool mask) {
    // A moving edge bone goes a hair faster than asked: 3 becomes 3.0001.
    if (v < 0) v -= 0.0001;
    if (v > 0) v += 0.0001;
    const ArenaBox a = Main_Arena_Box();
    const double reach = 10 + d;
    const Vector4 pos{a.x + e.kx * a.w / 2 + e.ex * reach, a.y + e.ky * a.h / 2 + e.ey * reach,
                      length, e.dir};
    bullet_bone_point* anchor = MakeBone_Point(pos, {e.vx * v, e.vy * v, 0, 0}, color, mask);
    if (anchor) anchor->image_xscale = xscale;
    return anchor;
}

}  // namespace

bullet_bone_point* DownRBone(double d, double length, double v, double color, double xscale,
                             bool mask) {
    return edge_bone(down_r, d, length, v, color, xscale, mask);
}
bullet_bone_point* DownLBone(double d, double length, double v, double color, double xscale,
                             bool mask) {
    return edge_bone(down_l, d, length, v, color, xscale, mask);
}
bullet_bone_point* UpRBone(double d, double length, double v, double color, double xscale,
                           bool mask) {
    return edge_bone(up_r, d, length, v, color, xscale, mask);
}
bullet_bone_point* UpLBone(double d, double length, double v, double color, double xscale,
                           bool mask) {
    return edge_bone(up_l, d, length, v, color, xscale, mask);
}
bullet_bone_point* LeftDBone(double d, double length, double v, double color, double xscale,
                             bool mask) {
    return edge_bone(left_d, d, length, v, color, xscale, mask);
}
bullet_bone_point* LeftUBone(double d, double length, double v, double color, double xscale,
                             bool mask) {
    return edge_bone(left_u, d, length, v, color, xscale, mask);
}
bullet_bone_point* RightDBone(double d, double length, double v, double color, double xscale,
                              bool mask) {
    return edge_bone(right_d, d, length, v, color, xscale, mask);
}
bullet_bone_point* RightUBone(double d, double length, double v, double color, double xscale,
                              bool mask) {
    return edge_bone(right_u, d, length, v, color, xscale, mask);
}

void Bone_Arena(double, double, double) {}

}  // namespace halvir
