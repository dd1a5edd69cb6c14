// The wave objects' shared pieces (wave_template.h).
#include "waves/wave_template.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <variant>

#include "attacks/makers.h"
#include "engine/numbers.h"
#include "framework/args.h"
#include "framework/global.h"

namespace halvir {

namespace {

// A spawner entry whose spawn reads four numbers a, b, c, d.
using FourArgs = Arg (*)(double, double, double, double);
// The capture copies the function pointer into the stored lambda, so an entry can outlive this
// call. Only captureless lambdas convert to FourArgs, which keeps the entries free of references
// to a wave.
SpawnerHandle spawner(FourArgs make) {
    return ASM_SOL_Add(engine::Ref::none(), engine::infinity, [make](const Args16& a) {
        return make(a[0].number(), a[1].number(), a[2].number(), a[3].number());
    });
}

// A maker may return nullptr; the entry then answers with an empty Arg instead of taking the id of
// nothing.
template <class T>
Arg made(T* instance) {
    return instance ? Arg(engine::Ref::instance(instance->id())) : Arg();
}

}  // namespace

WaveSpawners Add_Wave_Spawners() {
    WaveSpawners s;
    s.BoneASM = spawner(
        [](double a, double b, double c, double d) { return made(MakeBone(Vector4(a, b, c, d))); });
    s.ABoneASM = spawner(
        [](double a, double b, double c, double d) { return made(MakeBoneArena(a, b, c, d)); });
    // Colour is MakeBone's third argument, so a default Vector4 of deltas has to be spelled out to
    // reach it.
    s.BoneASMB = spawner([](double a, double b, double c, double d) {
        return made(MakeBone(Vector4(a, b, c, d), Vector4(), 1));
    });
    s.BoneASMO = spawner([](double a, double b, double c, double d) {
        return made(MakeBone(Vector4(a, b, c, d), Vector4(), 2));
    });
    s.ABoneASMB = spawner([](double a, double b, double c, double d) {
        return made(MakeBoneArena(a, b, c, d, Vector2(), 0, Vector3(), 1));
    });
    s.ABoneASMO = spawner([](double a, double b, double c, double d) {
        return made(MakeBoneArena(a, b, c, d, Vector2(), 0, Vector3(), 2));
    });
    return s;
}

// The pointer is borrowed: it stays valid only while some shared_ptr still holds the record.
Vector3* Arena_Record(const ArenaValue& v) {
    const auto* p = std::get_if<std::shared_ptr<Vector3>>(&v);
    return p ? p->get() : nullptr;
}

double Arena_Number(const ArenaValue& v, double fallback) {
    const auto* p = std::get_if<double>(&v);
    return p ? *p : fallback;
}

// The y difference is taken as y - ty because screen y grows downward: from (320, 320) to (320,
// 220) it is atan2(100, 0), giving 90, straight up. Results lie within -180 to 180.
double Direction(double x, double y, double tx, double ty) {
    return std::atan2(y - ty, tx - x) * 180 / std::numbers::pi;
}

void Copy_Main_Arena(double& Arena_X, double& Arena_Y, double& Arena_Width, double& Arena_Height,
                     double& Arena_Angle) {
    // Without a number the angle becomes 0, whereas a missing position or size record leaves the
    // caller's values alone.
    Arena_Angle = Arena_Number(GetArena(global.MainArena, 2, 6), 0);
    if (const Vector3* at = Arena_Record(GetArena(global.MainArena, 0, 5))) {
        Arena_X = at->x;
        Arena_Y = at->y;
    }
    if (const Vector3* size = Arena_Record(GetArena(global.MainArena, 1, 5))) {
        Arena_Width = size->x;
        Arena_Height = size->y;
    }
}

void Wave_AA_GB(const Vector3& start, const Vector4& aim, double shoot, double stay,
                const Vector2& scale, double colour, double update_speed) {
    // The record's z carries the cannon's angle, a quarter turn ahead of the firing direction:
    // aiming straight down is -90, stored as 0.
    auto target =
        std::make_shared<Vector3>(aim.x, aim.y, Direction(aim.x, aim.y, aim.z, aim.w) + 90);
    CreateGB(start, target, shoot, stay, scale, colour, update_speed);
}

engine::InstanceId Wave_Bone_Dir(const Vector4& pos, double speed, double colour, bool mask,
                                 double lifetime, const Vector4& deltas, bool level) {
    bullet_bone* bone = MakeBone(pos, deltas, colour, mask, lifetime);
    if (!bone) return engine::noone;
    bone->speed = speed;
    // Must come before the levelling below, since the direction is derived from the bone's angle:
    // an angle of 30 gives direction 120.
    bone->direction = bone->image_angle + 90;
    if (level) bone->image_angle = 0;
    return bone->id();
}

}  // namespace halvir
