// What the wave objects' creation and update share: the six bone spawner
// entries every wave registers, readers of the main arena's records, and
// the direction between two points. Depends on the spawn manager, the makers
// and the arena's record type; holds no state.
#pragma once

#include "attacks/spawn_manager.h"
#include "battle/arena.h"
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

}  // namespace halvir
