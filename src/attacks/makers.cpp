// The makers of sprite bullets, boxes, bone walls, spears, cannons, thorns
// and blades, and the aim. The bone makers are in bone_makers.cpp.
#include "attacks/makers.h"

#include <cmath>

#include "attacks/maker_support.h"
#include "engine/engine.h"
#include "engine/geometry.h"
#include "framework/global.h"
#include "framework/sound.h"

namespace halvir {

namespace {

constexpr int snd_gb_arrive = 19;  // the beam cannon arrives

void play_named(std::string_view name) {
    PlaySound(engine::current().sounds.find(name));
}

// Cannons and blade bars show blue, orange and red; every other code keeps
// their own white (a purple cannon is drawn white and hurts as purple).
bool shows_its_code(double code) {
    return engine::feq(code, bullet_color::blue) || engine::feq(code, bullet_color::orange) ||
           engine::feq(code, bullet_color::red);
}

}  // namespace

// The instance is made first, and a null result leaves before any field is written.
// set_bullet_fields fills what the plain bullets share; the scale is not among that, so it is set
// here.
bullet_bullet* CreateBullet(int sprite, const Vector3& pos, const Vector3& speed_transform,
                            double color, bool mask, double destroy_time, double scale,
                            double alpha) {
    auto* b = make_on<bullet_bullet>({pos.x, pos.y}, global.Layer.Bullet);
    if (!b) return nullptr;
    b->sprite_index = sprite;
    b->image_angle = pos.z;
    b->speed_transform = speed_transform;
    set_bullet_fields(*b, color, mask, destroy_time, alpha);
    b->scale = scale;
    return b;
}

// Filled like CreateBullet but placed on the Player layer, with a four-part speed_transform and no
// sprite or scale to set.
bullet_box* MakeBox(const Vector3& pos, const Vector4& speed_transform, double color, bool mask,
                    double destroy_time, double alpha) {
    auto* b = make_on<bullet_box>({pos.x, pos.y}, global.Layer.Player);
    if (!b) return nullptr;
    b->image_angle = pos.z;
    b->speed_transform = speed_transform;
    set_bullet_fields(*b, color, mask, destroy_time, alpha);
    return b;
}

// The sound comes before the instance, so it is heard even when nullptr is returned. dir has to be
// one of the four values in the side table, in that form: 360 or -90 matches no row, and the wall
// then stays at (0, 0), where it was made.
bullet_bone_wall* MakeBoneWall(double dir, double warn_timer, double length, double move_timer,
                               double back_timer, bool tween) {
    // Walls come in groups on several sides at once: one voice for them.
    PlaySound_Once(engine::current().sounds.find(warn_timer > 0 ? "snd_warn" : "snd_pierce"));
    auto* w = make_on<bullet_bone_wall>({0, 0}, global.Layer.Bullet);
    if (!w) return nullptr;
    // The middle of the side, turned to face into the box.
    const ArenaBox a = Main_Arena_Box();
    struct Side {
        double dir, kx, ky;
    };
    // kx and ky choose the half extent to move by from the arena's middle; y grows downward, so ky
    // 1 is the bottom. With the arena at (320, 300), 200 wide and 100 high, dir 0 gives (320, 350)
    // and dir 90 gives (420, 300).
    constexpr Side sides[] = {{0, 0, 1}, {180, 0, -1}, {270, -1, 0}, {90, 1, 0}};
    for (const Side& s : sides) {
        if (!engine::feq(dir, s.dir)) continue;
        w->x = a.x + s.kx * a.w / 2;
        w->y = a.y + s.ky * a.h / 2;
        w->image_angle = s.dir;
    }
    w->dir = dir;
    w->warn_timer = warn_timer;
    w->length = length;
    w->move_timer = move_timer;
    // The full time is kept beside move_timer, so both must start from the same argument.
    w->move_timer_initial = move_timer;
    w->back_timer = back_timer;
    w->HD = tween;
    return w;
}

// With the soul at (100, 100) and length 50, angle 0 gives (100, 50) and angle 90 gives (150,
// 100). Without a soul the origin takes its place.
bullet_spear* MakeSpear(double type, double length, double angle, double movespeed,
                        double /*rotation*/) {
    const engine::Instance* soul = engine::current().world.find(global.battle_soul);
    const Vector2 at = soul ? Vector2{soul->x, soul->y} : Vector2{};
    const engine::Vec2 cs = engine::cos_sin_degrees(angle);
    const Vector2 p{at.x + length * cs.y, at.y - length * cs.x};
    auto* s = make_on<bullet_spear>(p, global.Layer.Player);
    if (!s) return nullptr;
    // Pointing at the soul: the bearing itself, up to whole turns.
    s->image_angle = -Snipe(p, at, 90);
    // Copied before the half turn of type 1 is added below, because Spear_Update adds offset to
    // angle itself; copied afterwards, the half turn would count twice.
    s->angle = s->image_angle;
    s->type = type;
    s->movespeed = movespeed;
    s->length = length;
    // Type 1 starts with an offset of 180, which the update lowers by 5 each time once length is
    // down to 75, so the swing takes 180 / 5 = 36 updates.
    if (engine::feq(type, 1)) {
        s->image_angle += 180;
        s->angle_offset = 180;
        s->offset = 180;
        s->image_index = 2;
    }
    return s;
}

// Both sound calls run before the instance is made, so a creation that fails still restarts the
// sound.
battle_gb_main* CreateGB(const Vector3& start, std::shared_ptr<Vector3> target, double shoot_timer,
                         double stay_timer, const Vector2& scale, double color,
                         double updatespeed) {
    // Restarted, not stacked: cannons made together sound once.
    StopSound(snd_gb_arrive);
    PlaySound(snd_gb_arrive);
    auto* g = make_on<battle_gb_main>({start.x, start.y}, global.Layer.Bullet);
    if (!g) return nullptr;
    g->image_angle = start.z;
    // A null target leaves the kind's own target_transform in place. Otherwise the pointer itself
    // is handed over: cannon and caller share one record, and a later change to it moves the aim.
    if (target) g->target_transform = std::move(target);
    g->shoot_timer = shoot_timer;
    g->stay_timer = stay_timer;
    g->scale = scale;
    g->Color = color;
    g->updatespeed = updatespeed;
    if (shows_its_code(color)) g->color = SetBulletColor(color);
    return g;
}

// Fills its fields as CreateGB does, including the shared target record, but plays no sound.
battle_bone_thron* CreateThron(const Vector3& start, std::shared_ptr<Vector3> target,
                               double shoot_timer, double shoot_speed, double color,
                               double updatespeed) {
    auto* t = make_on<battle_bone_thron>({start.x, start.y}, global.Layer.Top);
    if (!t) return nullptr;
    t->image_angle = start.z;
    if (target) t->target_transform = std::move(target);
    t->shoot_timer = shoot_timer;
    t->shoot_speed = shoot_speed;
    t->Color = color;
    t->updatespeed = updatespeed;
    // Color holds every code; the drawn color changes for purple alone, a code that CreateGB
    // leaves untinted.
    if (engine::feq(color, bullet_color::purple)) t->color = SetBulletColor(color);
    return t;
}

// The instance itself gets only the position. The starting turn start.z is kept in
// gb_transform.now, beside the target and the scale.
bullet_gb* MakeGB(const Vector3& start, const Vector3& target, double shoot_timer,
                  double stay_timer, const Vector2& scale, double color) {
    auto* g = make_on<bullet_gb>({start.x, start.y}, global.Layer.Bullet);
    if (!g) return nullptr;
    g->gb_transform.now = start;
    g->gb_transform.target = target;
    // The alarm takes whole frames: 30.9 becomes 30, while 0.5, infinity or NaN becomes -1, which
    // does not run.
    g->alarm[0] = countdown_frames(shoot_timer);
    g->stay_timer = stay_timer;
    g->gb_transform.scale = scale;
    g->Color = color;
    // color has several entries in this kind, so all of them get the same table colour.
    if (shows_its_code(color)) g->color.fill(SetBulletColor(color));
    return g;
}

// v packs the position, the heading in z and the speed in w. The table colour is set for every
// code, without the test the cannons use.
bullet_bone_thorn* MakeBoneThorn(const Vector4& v, double color, double updatespeed, double type,
                                 double back_value, double destroy_time) {
    auto* t = make_on<bullet_bone_thorn>({v.x, v.y}, global.Layer.Bullet);
    if (!t) return nullptr;
    t->movespeed = v.w;
    t->updatespeed = updatespeed;
    t->angle = v.z;
    // The image is turned half a turn from the heading: v.z of 90 gives image_angle -90, while
    // angle stays 90.
    t->image_angle = v.z - 180;
    t->Color = color;
    t->color = SetBulletColor(color);
    t->type = type;
    t->back_value = back_value;
    t->destroy_time = destroy_time;
    return t;
}

bullet_blade_1* MakeBlade(const Vector3& pos, double warn_timer, double blade_timer,
                          double stay_timer, double width, double color) {
    auto* b = make_on<bullet_blade_1>({pos.x, pos.y}, global.Layer.Bullet);
    if (!b) return nullptr;
    // The aim is the same point and turn the bar is made with, so it starts in place.
    b->target_transform = pos;
    b->image_angle = pos.z;
    b->warn_timer = warn_timer;
    b->blade_timer = blade_timer;
    b->stay_timer = stay_timer;
    b->width = width;
    b->Color = color;
    if (shows_its_code(color)) b->color = SetBulletColor(color);
    return b;
}

// v.x and v.y are not read: the place comes from the world's current self, or is the origin when
// there is none. Call it while the instance that should carry the blade is current.
bullet_blade* Blade(double type, double collision_type, const Vector4& v, double /*unused*/,
                    double warn_timer, double space_timer, double stay_timer, double slice_speed) {
    engine::World& world = engine::current().world;
    // Blade and slash stand where the caller stands, turned to its `angle`.
    engine::Instance* caller = world.self();
    const Vector2 at = caller ? Vector2{caller->x, caller->y} : Vector2{};
    auto* b = make_on<bullet_blade>(at, global.Layer.Bullet);
    if (!b) return nullptr;
    b->type = type;
    b->collision_type = collision_type;
    b->width = v.z;
    b->warn_timer = warn_timer;
    b->image_angle = v.w;
    b->space_timer = space_timer;
    b->stay_timer = stay_timer;
    b->slice_speed = slice_speed;
    // The blade is already filled here, so if the slash cannot be made the blade is still returned
    // and the sound still plays.
    if (type >= 2 && type <= 4) {
        // The cast relies on the kind created being that of bullet_blade_slice, so the two names
        // must change together.
        auto* slice = static_cast<bullet_blade_slice*>(
            world.create_depth(engine::kind_of<bullet_blade_slice>(), at.x, at.y, -1));
        if (slice) {
            const engine::Var angle = caller ? caller->var("angle") : engine::Var{};
            slice->image_angle = angle ? angle.get() : 0;  // a caller without one: unturned
            slice->image_index = 1;
            slice->image_speed = slice_speed;
            slice->canhurt = false;
            b->slice = slice->id();
        }
        play_named("snd_slice");
    }
    return b;
}

// Taking p.y - q.y turns the downward screen y into an upward angle: from (0, 0) to (0, -10) gives
// 90, to (10, 0) gives 0. Equal points give just the offset.
double Snipe(const Vector2& p, const Vector2& q, double offset) {
    double d = std::atan2(p.y - q.y, q.x - p.x) * 180 / std::numbers::pi;
    if (d <= -180) d += 360;  // the half turn counts as 180, not -180
    // The offset is added after the wrap and the sum is not wrapped again: 180 with offset 90
    // gives 270.
    return d + offset;
}

}  // namespace halvir
