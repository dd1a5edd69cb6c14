// The timeline's shared tools: tweens through the additive animations,
// cannons, sounds by name, aims and the bone clear.
#include "waves/wave_1_script.h"

#include <cstdint>
#include <memory>
#include <variant>

#include "attacks/makers.h"
#include "battle/arena.h"
#include "battle/enemy.h"
#include "battle/soul_modes.h"
#include "framework/System_Camera.h"
#include "framework/anim.h"
#include "framework/global.h"
#include "framework/helpers.h"
#include "framework/sound.h"

namespace halvir::script {

// Curve codes that take no parameter leave p at 0; it travels beside the duration, as the second
// half of one Vector2.
void Tween(engine::InstanceId target, std::string_view field, double value, int curve,
           double frames, double p) {
    // A slot can outlive what it named, so the id is looked up before Anim gets a reference to it.
    if (!engine::current().world.find(target)) return;
    Anim(engine::Ref::instance(target), field, value, curve, Vector2{frames, p});
}

// No curve parameter is passed on here, so p stays 0. Each id is checked on its own, and a dead
// one does not stop the rest.
void Tween(std::span<const engine::InstanceId> targets, std::string_view field, double value,
           int curve, double frames) {
    for (engine::InstanceId id : targets) Tween(id, field, value, curve, frames);
}

void Cannon(double x, double y, double angle, double shoot, double stay, const Vector2& scale,
            double colour) {
    CreateGB(Vector3(999, 999, 360), std::make_shared<Vector3>(x, y, angle), shoot, stay, scale,
             colour);
}

void Sound(std::string_view name) {
    PlaySound(engine::current().sounds.find(name));
}

// GetSoul returns a variant. If it holds no Vector2, the point (320, 320) stands in, so aims still
// have a target.
Vector2 Soul_Position() {
    const SoulValue at = GetSoul(0);
    const auto* p = std::get_if<Vector2>(&at);
    return p ? *p : Vector2{320, 320};
}

// The sum is not wrapped: a direction of 0 gives 90, and 270 gives 360.
double Aim(double x, double y, double tx, double ty) {
    return Direction(x, y, tx, ty) + 90;
}

// Bodies and end caps are separate kinds, so clearing one leaves the other on screen.
void Clear_Bones() {
    Destroy_Object(engine::Ref::kind(engine::kind_of<bullet_bone>()));
    Destroy_Object(engine::Ref::kind(engine::kind_of<bullet_bone_head>()));
}

System_Camera* Camera() {
    return live<System_Camera>(global.System_Camera);
}
battle_Arena* Main_Arena() {
    return live<battle_Arena>(global.MainArena);
}
// The cast relies on the lookup being by that same kind. Callers must handle nullptr.
enemy_0* Enemy_0() {
    return static_cast<enemy_0*>(engine::current().world.first(engine::kind_of<enemy_0>()));
}

// Both bounds are cut to whole numbers first. Random(0, 3) gives 0, 1, 2 or 3, which suits an
// index into four entries.
double Random(double lo, double hi) {
    return static_cast<double>(engine::current().random.whole(static_cast<std::int64_t>(lo),
                                                              static_cast<std::int64_t>(hi)));
}

double Pick(std::initializer_list<double> values) {
    return engine::current().random.choose(values);
}

void Soul_To(double x, double y) {
    SetSoul(0, Vector2{x, y});
}

// The soul's position is read once, at the call, so the angle does not follow later moves. From
// (320, 120) with the soul at (320, 320), the direction is 270 and the angle 360.
void Cannon_At_Soul(double x, double y, double shoot, double stay, const Vector2& scale,
                    double colour) {
    const Vector2 soul = Soul_Position();
    Cannon(x, y, Aim(x, y, soul.x, soul.y), shoot, stay, scale, colour);
}

// CreateGB wants its target behind a shared pointer, hence the copy of the start.
battle_gb_main* Placed_Cannon(const Vector3& at, double shoot, double stay, const Vector2& scale,
                              double colour) {
    return CreateGB(at, std::make_shared<Vector3>(at), shoot, stay, scale, colour);
}

bullet_bone_point* Point_Bone(const Vector4& pos, const Vector4& deltas, double colour,
                              double lifetime) {
    return MakeBone_Point(pos, deltas, colour, true, lifetime);
}

void Clear_Cannons() {
    Destroy_Object(engine::Ref::kind(engine::kind_of<battle_gb_main>()));
    Destroy_Object(engine::Ref::kind(engine::kind_of<battle_gb_beam>()));
}

}  // namespace halvir::script
