// The later timeline sections' shorthands (wave_1_shorthand.h).
#include "waves/wave_1_shorthand.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "battle/soul_modes.h"
#include "engine/engine.h"
#include "framework/global.h"
#include "framework/helpers.h"
#include "framework/sound.h"
#include "waves/wave_1.h"

namespace halvir::w1 {

double Random(double lo, double hi) {
    return static_cast<double>(engine::current().random.whole(static_cast<std::int64_t>(lo),
                                                              static_cast<std::int64_t>(hi)));
}

double Pick(std::initializer_list<double> values) { return engine::current().random.choose(values); }

Vector2 Soul_At() {
    const SoulValue at = GetSoul(0);
    const auto* p = std::get_if<Vector2>(&at);
    return p ? *p : Vector2{320, 320};
}

void Soul_To(double x, double y) { SetSoul(0, Vector2{x, y}); }

double Aim_At_Soul(double x, double y) {
    const Vector2 soul = Soul_At();
    return std::atan2(y - soul.y, soul.x - x) * 180 / std::numbers::pi + 90;
}

battle_gb_main* Cannon_At_Soul(double x, double y, double shoot, double stay, const Vector2& scale,
                               double colour) {
    return CreateGB(Vector3(999, 999, 360), std::make_shared<Vector3>(x, y, Aim_At_Soul(x, y)),
                    shoot, stay, scale, colour);
}

battle_gb_main* Placed_Cannon(const Vector3& at, double shoot, double stay, const Vector2& scale,
                              double colour) {
    return CreateGB(at, std::make_shared<Vector3>(at), shoot, stay, scale, colour);
}

void Tween(engine::InstanceId target, std::string_view field, double value, int curve,
           double frames, double p) {
    if (!Alive(target)) return;
    Anim(engine::Ref::instance(target), field, value, curve, Vector2{frames, p});
}

void Tween(wave_1& wave, std::string_view field, double value, int curve, double frames) {
    Anim(wave, field, value, curve, Vector2{frames, 0});
}

bullet_bone_point* Point_Bone(const Vector4& pos, const Vector4& deltas, double colour,
                              double lifetime) {
    return MakeBone_Point(pos, deltas, colour, true, lifetime);
}

engine::Instance* Alive(engine::InstanceId id) { return engine::current().world.find(id); }

void Sound(std::string_view name) { PlaySound(engine::current().sounds.find(name)); }

void Clear_Bones() {
    Destroy_Object(engine::Ref::kind(engine::kind_of<bullet_bone>()));
    Destroy_Object(engine::Ref::kind(engine::kind_of<bullet_bone_head>()));
}

void Clear_Cannons() {
    Destroy_Object(engine::Ref::kind(engine::kind_of<battle_gb_main>()));
    Destroy_Object(engine::Ref::kind(engine::kind_of<battle_gb_beam>()));
}

}  // namespace halvir::w1
