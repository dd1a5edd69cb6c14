// The later timeline sections' shorthands (wave_1_shorthand.h).
#include "waves/wave_1_shorthand.h"

#include <cstdint>
#include <memory>

#include "battle/soul_modes.h"
#include "engine/engine.h"
#include "framework/helpers.h"
#include "waves/wave_1_script.h"

namespace halvir::w1 {

// The casts drop fractions before the draw, so Random(1.9, 4.9) gives 1 to 4.
double Random(double lo, double hi) {
    return static_cast<double>(engine::current().random.whole(static_cast<std::int64_t>(lo),
                                                              static_cast<std::int64_t>(hi)));
}

double Pick(std::initializer_list<double> values) {
    return engine::current().random.choose(values);
}

// Writes key 0, the one script::Soul_Position reads back, so an aim taken afterwards uses this
// point.
void Soul_To(double x, double y) {
    SetSoul(0, Vector2{x, y});
}

// Aims once, at the soul's position when called. Soul_Position's fallback of (320, 320) applies
// here too.
void Cannon_At_Soul(double x, double y, double shoot, double stay, const Vector2& scale,
                    double colour) {
    const Vector2 soul = script::Soul_Position();
    script::Cannon(x, y, script::Aim(x, y, soul.x, soul.y), shoot, stay, scale, colour);
}

// Start and target hold equal values, but the target is a separate copy. The cannon is returned so
// that the caller can keep its id.
battle_gb_main* Placed_Cannon(const Vector3& at, double shoot, double stay, const Vector2& scale,
                              double colour) {
    return CreateGB(at, std::make_shared<Vector3>(at), shoot, stay, scale, colour);
}

bullet_bone_point* Point_Bone(const Vector4& pos, const Vector4& deltas, double colour,
                              double lifetime) {
    return MakeBone_Point(pos, deltas, colour, true, lifetime);
}

// Beams are a kind of their own, so removing the cannons alone would not cover them.
void Clear_Cannons() {
    Destroy_Object(engine::Ref::kind(engine::kind_of<battle_gb_main>()));
    Destroy_Object(engine::Ref::kind(engine::kind_of<battle_gb_beam>()));
}

}  // namespace halvir::w1
