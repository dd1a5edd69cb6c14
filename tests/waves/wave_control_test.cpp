// The end of an enemy turn: what EndWave leaves of the arena, the lists and
// the field, with global.EndingDestory on and off, in the real battle room.
#include <gtest/gtest.h>

#include "attacks/makers.h"
#include "battle/arena.h"
#include "battle/soul_extras.h"
#include "battle/wave_control.h"
#include "game/fixture.h"
#include "waves/wave_1.h"

namespace {

using namespace halvir;
using test::GameTest;

// A wave that ends its turn in its first update and then goes on writing,
// as a wave may after EndWave.
struct EndingWave : engine::Instance {
    static constexpr std::string_view kind_name = "test_EndingWave";
    bool* ran_on = nullptr;  // outside: the wave is freed at the end of its frame
    void on_user(int n) override {
        if (n != 1) return;
        EndWave();
        if (ran_on) *ran_on = true;
    }
};

class EndWaveTest : public GameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EndWaveTest, ClearsTheFieldAndHandsBackTheMenuBox) {
    enter_battle();
    frame(3);
    global.EndingDestory = GetParam();
    const std::string encounter = global.Battle.Encounter.text;
    MakeBone(Vector4(320, 300, 40, 0));
    MakeBoneArena(0, 0, 20, 1);
    eng.world.create<soul_platform>(300, 330, global.Layer.Bullet);
    MakeSpear(0, 100, 0, 2);
    const engine::InstanceId other_arena =
        id_of(NewArena(engine::kind_of<battle_Arena>(), Vector2{100, 100}, Vector2{50, 50}, 0));
    ASSERT_EQ(global.Arenas.size(), 2u);
    bool ran_on = false;
    auto& ending = eng.world.create<EndingWave>(0, 0, global.Layer.Top);
    ending.ran_on = &ran_on;
    const engine::InstanceId ending_id = ending.id();
    global.Waves.push_back(ending_id);
    frame();

    EXPECT_TRUE(ran_on) << "the caller finishes its handler";
    EXPECT_FALSE(eng.world.exists(ending_id));
    EXPECT_EQ(count<wave_1>(), 1) << "only the caller is destroyed";
    EXPECT_TRUE(global.Waves.empty());
    EXPECT_EQ(global.State.Now, 0);
    EXPECT_EQ(global.Wave.Timer, 0);
    EXPECT_EQ(global.Battle.Encounter.text, encounter);
    ASSERT_EQ(global.Arenas, std::vector<engine::InstanceId>{global.MainArena});
    EXPECT_TRUE(eng.world.exists(other_arena)) << "other arenas stay, no longer walls";
    const auto* arena = eng.world.find_as<battle_Arena>(global.MainArena);
    const auto xyz = [](const Vector3& v) { return std::vector<double>{v.x, v.y, v.z}; };
    EXPECT_EQ(xyz(*arena->Target.Size), (std::vector<double>{565, 130, 20}));
    EXPECT_EQ(xyz(*arena->Target.Position), (std::vector<double>{320, 320, 20}));

    const int left = GetParam() ? 0 : 1;
    EXPECT_EQ(count<bullet_bone>(), 2 * left);
    EXPECT_EQ(count<bullet_bone_head>(), 4 * left);
    EXPECT_EQ(count<bullet_bone_arena>(), left);
    EXPECT_EQ(count<soul_platform>(), left);
    EXPECT_EQ(count<bullet_spear>(), 1) << "spears are never cleared";

    frame(30);
    EXPECT_EQ(arena->Arena_Width, 565) << "the box widened back";
    EXPECT_EQ(global.Wave.Timer, 0) << "no turn counts outside state 11";
}

INSTANTIATE_TEST_SUITE_P(EndingDestory, EndWaveTest, ::testing::Bool());

}  // namespace
