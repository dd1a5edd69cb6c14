// A census of the fight through the headless runner, the soul kept alive:
// what the timeline made, phase by phase, and where its periodic events
// fell, against the frames and counts the fight is scripted with.
#include <gtest/gtest.h>

#include <string>

#include "support/census.h"
#include "support/data_dir.h"

namespace {

class FightCensus : public ::testing::Test {
  protected:
    test::Census run(int frames, int seed = 11) {
        const auto trace = data.path() / "trace.json";
        std::string err;
        EXPECT_EQ(test::run_undying_fight(frames, seed, trace, data.path(), err), 0) << err;
        return test::Census::read(trace);
    }
    test::TempDataDir data;
};

TEST_F(FightCensus, TheOpeningIsQuietAndCountsFromFrameOne) {
    const test::Census census = run(300);
    ASSERT_FALSE(census.frames().empty());
    double t = 1;
    for (const test::CensusFrame& f : census.frames()) EXPECT_EQ(f.timer, t++);
    for (const char* kind : {"bullet_bone", "bullet_bone_point", "battle_gb_main", "bullet_bullet"})
        EXPECT_EQ(census.made(kind, 1, 454), 0) << kind;
}

}  // namespace
