// The spawn manager: what an entry stores, lifetimes counted in begin steps
// by the real main loop, pauses, the controls, and clearing spawners.
#include "attacks/spawn_manager.h"

#include <gtest/gtest.h>

#include "attacks/bone.h"
#include "fixture.h"

namespace {

using namespace halvir;
using test::AttackTest;

using SpawnManager = AttackTest;

engine::Ref bone_kind() { return engine::Ref::kind(engine::kind_of<bullet_bone_head>()); }

TEST_F(SpawnManager, AnEntryWithNoArgumentsSpawnsItsObject) {
    // The stored list is padded to sixteen places: the object first, then noone in the fifteen
    // that were not given.
    const SpawnerHandle entry = ASM_SOL_Add(bone_kind());
    ASSERT_EQ(global.ASM_SOLM.size(), 1u);
    ASSERT_EQ(entry->args->size(), 16u);
    EXPECT_EQ((*entry->args)[0], Arg(bone_kind()));
    for (std::size_t i = 1; i < 16; ++i) EXPECT_TRUE((*entry->args)[i].is_noone()) << i;
    EXPECT_EQ(entry->lifetime, engine::infinity);

    const engine::InstanceId made = ASM_Spawn(entry);
    const engine::Instance* inst = eng.world.find(made);
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(inst->kind(), engine::kind_of<bullet_bone_head>());
    EXPECT_EQ(inst->x, 0);
    EXPECT_EQ(inst->depth, 0);
    // An endless life still gets a process entry, so it can be paused or ended through the
    // controls.
    ASSERT_EQ(global.ASM_PLM.size(), 1u);
    frame(50);
    EXPECT_TRUE(eng.world.exists(made)) << "an unlimited life never runs out";

    // An entry that is not registered spawns nothing.
    ASM_SOL_Clear(entry);
    // The handle is still valid here, but spawning depends on the entry being in the registered
    // list.
    EXPECT_EQ(ASM_Spawn(entry), engine::noone);
}

TEST_F(SpawnManager, LifetimesEndInTheNthBeginStepAfterTheSpawn) {
    int befores = 0, afters = 0;
    // The entry's own lifetime is 3; a number passed to a spawn replaces it for that spawn.
    const SpawnerHandle entry = ASM_SOL_Add(bone_kind(), 3, {}, {}, {}, [&] { ++befores; }, [&] { ++afters; });
    const engine::InstanceId three = ASM_Spawn(entry);
    const engine::InstanceId once = ASM_Spawn(entry, 1.0);
    const engine::InstanceId zero = ASM_Spawn(entry, 0.0);
    const engine::InstanceId untracked = ASM_Spawn(entry, -1.0);
    EXPECT_FALSE(eng.world.exists(zero)) << "lifetime 0 ends inside the spawn";
    EXPECT_EQ(global.ASM_PLM.size(), 2u) << "-1 is not tracked";
    frame();
    EXPECT_FALSE(eng.world.exists(once));
    EXPECT_TRUE(eng.world.exists(three));
    frame(2);
    EXPECT_FALSE(eng.world.exists(three)) << "gone in the third begin step";
    EXPECT_TRUE(eng.world.exists(untracked));
    EXPECT_TRUE(global.ASM_PLM.empty());
    // Three of the four spawns count: the ones with lives of 3, 1 and 0. The untracked one adds
    // nothing to either counter.
    EXPECT_EQ(befores, 3);
    EXPECT_EQ(afters, 3);
}

TEST_F(SpawnManager, APausedProcessWaitsAndGoesWithItsInstance) {
    const SpawnerHandle entry = ASM_SOL_Add(bone_kind(), 2);
    const engine::InstanceId kept = ASM_Spawn(entry);
    const engine::InstanceId killed = ASM_Spawn(entry);
    ASM_PL_Pause(kept);
    ASM_PL_Pause(killed);
    // Five frames are well past the lifetime of 2, so surviving them shows that a paused process
    // does not age.
    frame(5);
    EXPECT_TRUE(eng.world.exists(kept));
    EXPECT_EQ(global.ASM_PLM.size(), 2u);
    eng.world.destroy(killed);
    frame();
    EXPECT_EQ(global.ASM_PLM.size(), 1u) << "a paused entry is dropped once its instance is gone";
    ASM_PL_UnPause(kept);  // one frame was left when it was paused
    frame();
    EXPECT_TRUE(eng.world.exists(kept));
    // The second begin step after the pause ends the life, so the five paused frames used up none
    // of its 2.
    frame();
    EXPECT_FALSE(eng.world.exists(kept));

    // The controls by instance: UnProcess keeps it, Destroy ends it now.
    const engine::InstanceId a = ASM_Spawn(entry), b = ASM_Spawn(entry);
    ASM_PL_UnProcess(a);
    ASM_PL_Destroy(b);
    EXPECT_TRUE(eng.world.exists(a));
    EXPECT_FALSE(eng.world.exists(b));
    EXPECT_TRUE(global.ASM_PLM.empty());
    // Once taken off the process list, the instance outlives its 2 frames, since nothing counts
    // them any more.
    frame(5);
    EXPECT_TRUE(eng.world.exists(a));
}

TEST_F(SpawnManager, ArgumentsAreStoredWrittenOverOrLent) {
    Args seen;
    // With no object in the entry, this function does the spawning. It records the first three
    // arguments and returns an empty value, so no instance results.
    const ArgFunc spawn = [&](const Args16& a) {
        seen.assign(a.begin(), a.begin() + 3);
        return Arg();
    };
    const SpawnerHandle entry = ASM_SOL_Add(engine::Ref::none(), engine::infinity, spawn, Args{1, 2, 3});
    // An array is written over the stored arguments from the front: 9 replaces 1, while 2 and 3
    // stay.
    ASM_Spawn(entry, std::nullopt, Args{9});
    EXPECT_EQ(seen, (Args{9, 2, 3}));
    ASM_Spawn(entry);
    EXPECT_EQ(seen, (Args{9, 2, 3})) << "an array stays the entry's arguments";
    ASM_Spawn(entry, std::nullopt, NewList<Arg>({7, 7, 7}));
    EXPECT_EQ(seen, (Args{7, 7, 7}));
    ASM_Spawn(entry);
    EXPECT_EQ(seen, (Args{9, 2, 3})) << "a list is for one spawn";
    EXPECT_TRUE(global.ASM_PLM.empty()) << "a spawn that made nothing is dropped in its first step";
}

TEST_F(SpawnManager, ClearingSpawners) {
    const engine::Ref other = engine::Ref::kind(engine::kind_of<bullet_bone>());
    ASM_SOL_Add(other);
    const SpawnerHandle first = ASM_SOL_Add(bone_kind());
    ASM_SOL_Add(bone_kind());
    ASM_SOL_Add(other);
    // The list is other, bone, bone, other. Removing while walking by index must not step past the
    // entry that slides into the freed place, or the second bone would be left.
    ASM_SOL_ClearObject(bone_kind());
    ASSERT_EQ(global.ASM_SOLM.size(), 2u) << "two adjacent entries of one kind both go";
    // A handle already removed, an index past the end and a negative index must all leave the two
    // entries alone.
    ASM_SOL_Clear(first);  // no longer there
    ASM_SOL_ClearAt(5);
    ASM_SOL_ClearAt(-1);
    EXPECT_EQ(global.ASM_SOLM.size(), 2u);
    ASM_SOL_ClearAt(0);
    EXPECT_EQ(global.ASM_SOLM.size(), 1u);
    // Both names and the GetASM view work on the one global list: the entry added here joins the
    // one left, making 2 through the other name.
    AutoSpawnManager.SpawnObjectList.Add(other);
    EXPECT_EQ(ASM.SpawnObjectList.maps().size(), 2u);
    EXPECT_EQ(&GetASM().SOLM, &global.ASM_SOLM);
    ASM_SOL_ClearAll();
    EXPECT_TRUE(global.ASM_SOLM.empty());
}

}  // namespace
