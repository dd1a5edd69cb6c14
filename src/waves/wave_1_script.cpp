// The timeline's shared tools: tweens through the additive animations,
// cannons, sounds by name, aims and the bone clear.
#include "waves/wave_1_script.h"

#include <cmath>
#include <numbers>

#include "attacks/makers.h"
#include "battle/arena.h"
#include "battle/enemy.h"
#include "framework/System_Camera.h"
#include "framework/anim.h"
#include "framework/global.h"
#include "framework/helpers.h"
#include "framework/sound.h"

namespace halvir::script {

void Tween(engine::InstanceId target, std::string_view field, double value, int curve,
           double frames, double p) {
    if (!engine::current().world.find(target)) return;
    Anim(engine::Ref::instance(target), field, value, curve, Vector2{frames, p});
}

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

Vector2 Soul_Position() {
    const engine::Instance* soul = engine::current().world.find(global.battle_soul);
    return soul ? Vector2{soul->x, soul->y} : Vector2{320, 320};
}

double Direction(double x, double y, double tx, double ty) {
    return std::atan2(y - ty, tx - x) * 180 / std::numbers::pi;
}

double Aim(double x, double y, double tx, double ty) {
    return Direction(x, y, tx, ty) + 90;
}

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
enemy_0* Enemy_0() {
    return static_cast<enemy_0*>(engine::current().world.first(engine::kind_of<enemy_0>()));
}

}  // namespace halvir::script
