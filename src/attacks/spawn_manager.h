// The spawn manager: spawner entries (global.ASM_SOLM) that know how to
// make and remove an attack, and the processes (global.ASM_PLM) that count
// down the life of what they made. The main loop advances the processes at
// the start of every begin step; the restart empties both lists. Depends on
// the world, the argument adapter and Destroy_Object. The waves register
// spawners but make their attacks through the makers directly, so in play
// the process list stays empty.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/numbers.h"
#include "engine/types.h"
#include "framework/args.h"

namespace halvir {

using SpawnDestroyFunc = std::function<void(engine::InstanceId)>;
using SpawnHookFunc = std::function<void()>;

// A spawner (the game's map with keys 0 to 7; key 0, the entry itself, is
// the shared pointer's identity).
struct SpawnerEntry {
    engine::Ref object;            // 1: the object kind (noone in every entry the waves make)
    double lifetime = engine::infinity;  // 2: frames; infinity never runs out, -1 is not tracked
    ArgFunc spawn;                 // 3: called with sixteen arguments, gives the new instance
    ArgList args;                  // 4: at least sixteen entries, padded with noone
    SpawnDestroyFunc destroy;      // 5
    SpawnHookFunc before, after;   // 6, 7
};

// What a spawn made and how long it has left.
struct ProcessEntry {
    engine::InstanceId instance = engine::noone;  // 1
    std::shared_ptr<SpawnerEntry> spawner;        // 2
    double frames_left = engine::infinity;        // 3: infinity or -1: never
    SpawnDestroyFunc destroy;                     // 4
    SpawnHookFunc before, after;                  // 5, 6
    std::optional<bool> paused;                   // 7: absent is not paused
};

using SpawnerHandle = std::shared_ptr<SpawnerEntry>;
using ProcessHandle = std::shared_ptr<ProcessEntry>;

// The stored arguments of a spawn: none, an array (copied) or a list (shared).
using SpawnArgs = std::variant<std::monostate, Args, ArgList>;

// Registers a spawner at the end of the list and returns it. The default
// spawn creates an instance of object at (0, 0) at depth 0; the default
// arguments are [object]; the default destroy is Destroy_Object. An array
// is copied into a new list, a non-empty list is kept itself; either is then
// padded with noone to sixteen entries.
SpawnerHandle ASM_SOL_Add(engine::Ref object, double lifetime = engine::infinity, ArgFunc spawn = {},
                          SpawnArgs args = {}, SpawnDestroyFunc destroy = {}, SpawnHookFunc before = {},
                          SpawnHookFunc after = {});
void ASM_SOL_ClearAll();
void ASM_SOL_ClearAt(double index);  // an index that is not there removes nothing
void ASM_SOL_Clear(const SpawnerHandle& entry);
void ASM_SOL_ClearObject(engine::Ref object);

// Spawns once through a registered entry and returns the instance; noone
// for an entry that is not registered. An array of args is written over the
// entry's own first arguments (they stay for later spawns); a list is used
// for this spawn only. Unless the lifetime is -1 the instance is tracked,
// and stepped once at once: lifetime 0 is destroyed inside the spawn.
engine::InstanceId ASM_Spawn(const SpawnerHandle& entry, std::optional<double> lifetime = {},
                             SpawnArgs args = {});

// One step of every process (the main loop's call); paused ones are only
// dropped once their instance is gone, unless ignore_pause.
void ASM_Update();
void ASM_Update(bool ignore_pause);
// One step of that process.
void ASM_Update(const ProcessHandle& entry);

// The controls of a process, named by the entry or by its instance (then
// the first process that holds it). Destroy runs before, destroy and after
// and drops the entry; UnProcess drops it and leaves the instance alone.
void ASM_PL_Destroy(const ProcessHandle& entry);
void ASM_PL_Destroy(engine::InstanceId instance);
void ASM_PL_Pause(const ProcessHandle& entry);
void ASM_PL_Pause(engine::InstanceId instance);
void ASM_PL_UnPause(const ProcessHandle& entry);
void ASM_PL_UnPause(engine::InstanceId instance);
void ASM_PL_UnProcess(const ProcessHandle& entry);
void ASM_PL_UnProcess(engine::InstanceId instance);

// global.AutoSpawnManager (also global.ASM): the lists and their functions
// as the game reaches them through the record. Each function forwards.
struct SpawnObjectListRecord {
    std::vector<SpawnerHandle>& maps() const;  // global.ASM_SOLM
    void Add(engine::Ref object, double lifetime = engine::infinity) const { ASM_SOL_Add(object, lifetime); }
    engine::InstanceId Spawn(const SpawnerHandle& entry, std::optional<double> lifetime = {},
                             SpawnArgs args = {}) const {
        return ASM_Spawn(entry, lifetime, std::move(args));
    }
    void ClearAll() const { ASM_SOL_ClearAll(); }
    void ClearAt(double index) const { ASM_SOL_ClearAt(index); }
    void Clear(const SpawnerHandle& entry) const { ASM_SOL_Clear(entry); }
    void ClearObject(engine::Ref object) const { ASM_SOL_ClearObject(object); }
};
struct ProcessListRecord {
    std::vector<ProcessHandle>& maps() const;  // global.ASM_PLM
    void Destroy(engine::InstanceId instance) const { ASM_PL_Destroy(instance); }
    void Pause(engine::InstanceId instance) const { ASM_PL_Pause(instance); }
    void UnPause(engine::InstanceId instance) const { ASM_PL_UnPause(instance); }
    void UnProcess(engine::InstanceId instance) const { ASM_PL_UnProcess(instance); }
};
struct AutoSpawnManagerRecord {
    SpawnObjectListRecord SpawnObjectList;  // also global.ASM_SOL
    ProcessListRecord ProcessList;          // also global.ASM_PL
};
inline constexpr AutoSpawnManagerRecord AutoSpawnManager{};
inline constexpr const AutoSpawnManagerRecord& ASM = AutoSpawnManager;

// The five aliases in one record (nothing in the game asks for it).
struct GetASMRecord {
    const AutoSpawnManagerRecord& ASM;
    const SpawnObjectListRecord& SOL;
    std::vector<SpawnerHandle>& SOLM;
    const ProcessListRecord& PL;
    std::vector<ProcessHandle>& PLM;
};
GetASMRecord GetASM();

}  // namespace halvir
