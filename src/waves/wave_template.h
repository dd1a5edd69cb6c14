// What the wave objects' creation and update share: the six bone spawner
// entries every wave registers, readers of the main arena's records, and
// the direction between two points. Depends on the spawn manager, the makers
// and the arena's record type; holds no state.
#pragma once

#include "attacks/spawn_manager.h"
#include "battle/arena.h"
#include "engine/instance.h"
#include "framework/vector.h"

namespace halvir {

// The spawner entries of a wave: plain, blue and orange bones, and bones on
// the arena's walls, each spawned from four numbers. Nothing spawns from
// them; the waves call the makers directly.
struct WaveSpawners {
    SpawnerHandle BoneASM, ABoneASM, BoneASMB, BoneASMO, ABoneASMB, ABoneASMO;
};

// Registers the six entries with the spawn manager.
WaveSpawners Add_Wave_Spawners();

// The record an arena query gave (a position or a size), or nullptr.
Vector3* Arena_Record(const ArenaValue& v);
// The number an arena query gave, or `fallback`.
double Arena_Number(const ArenaValue& v, double fallback);

// Degrees, counterclockwise, screen y down, from (x, y) toward (tx, ty).
double Direction(double x, double y, double tx, double ty);

// The main arena's target position and size and its angle, as a wave
// copies them at its creation; each left as it is where the arena has none.
void Copy_Main_Arena(double& Arena_X, double& Arena_Y, double& Arena_Width, double& Arena_Height,
                     double& Arena_Angle);

// The waves' shared utility methods, each wave's method calling these.
// A beam cannon gliding from `start` to the aim's first point, firing toward
// its second.
void Wave_AA_GB(const Vector3& start, const Vector4& aim, double shoot, double stay,
                const Vector2& scale, double colour, double update_speed);
// A bone moving at `speed` along its angle + 90 by the engine's motion; with
// `level`, its angle then turned back to 0 (the motion keeps its direction).
engine::InstanceId Wave_Bone_Dir(const Vector4& pos, double speed, double colour, bool mask,
                                 double lifetime, const Vector4& deltas, bool level);

}  // namespace halvir
