// A census of the fight through the headless runner, the soul kept alive:
// what the timeline made, phase by phase, and where its periodic events
// fell, against the frames and counts the fight is scripted with. One run
// of frames 1 to 6076 serves the suite.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "support/census.h"
#include "support/data_dir.h"

namespace {

constexpr int seed = 11;
constexpr int last_frame = 6076;

class FightCensus : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        data = std::make_unique<test::TempDataDir>();
        const auto trace = data->path() / "trace.json";
        std::string err;
        // The battle is entered on frame 1, so timeline frame N is run frame N + 2.
        ASSERT_EQ(test::run_undying_fight(last_frame + 2, seed, trace, data->path(), err), 0)
            << err;
        census = std::make_unique<test::Census>(test::Census::read(trace));
    }
    static void TearDownTestSuite() {
        census.reset();
        data.reset();
    }
    static inline std::unique_ptr<test::TempDataDir> data;
    static inline std::unique_ptr<test::Census> census;
};

// What each phase made, by the kind each maker makes: a bone body for
// every MakeBone and every MakeBone_Point (which also makes an anchor), a
// wall, a cannon, a thorn, a sprite bullet, a spear; every frame ran
// once. Then each periodic
// event: the first and last frame it made something on, on how many
// frames, and how much in all.
TEST_F(FightCensus, WhatEachPhaseMadeAndWhenItsPeriodicEventsFell) {
    ASSERT_GE(census->frames().size(), std::size_t(last_frame));
    double t = 1;
    for (const test::CensusFrame& f : census->frames())
        ASSERT_EQ(f.timer, t++) << "every frame runs once";
    struct Phase {
        const char* name;
        double from, to;
        std::map<std::string, int> made;
    };
    const Phase phases[] = {
        {"0 opening", 1, 454, {}},
        {"1 turning cross",
         455,
         909,
         // 2 arms, 8 corner bones, 24 side bones; two cannons
         {{"bullet_bone", 34}, {"bullet_bone_point", 8}, {"battle_gb_main", 2}}},
        {"2 blue and orange arms", 910, 1234, {{"battle_bone_thron", 17}, {"bullet_bone_wall", 4}}},
        {"3 look at the enemy", 1235, 1364, {}},
        {"4 slams and emitters",
         1365,
         2209,
         // 2 emitters and 12 rings of 16; 12 pairs of sweeping bones; a wall
         // with every slam, 7 slams
         {{"bullet_bullet", 194},
          {"bullet_bone", 24},
          {"bullet_bone_point", 24},
          {"bullet_bone_wall", 7}}},
        {"5 orange soul",
         2210,
         2664,
         // two groups of 4, four closing pairs; 8 + 8 pellets; 6 + 6 + 2 + 2 cannons
         {{"bullet_bone", 16},
          {"bullet_bone_point", 16},
          {"bullet_bullet", 16},
          {"battle_gb_main", 16}}},
        {"6 bouncing soul",
         2665,
         3119,
         // 5 + 4 + 3 + 1 corner bones; 4 marching and 8 closing cannons; 9 pairs of pellets
         {{"bullet_bone", 13},
          {"bullet_bone_point", 13},
          {"battle_gb_main", 12},
          {"bullet_bullet", 18}}},
        {"7 yellow soul",
         3120,
         4224,
         // 13 yellow bones, 13 aimed bones, 12 fans of 3
         {{"bullet_bone", 62}}},
        {"8 free soul again",
         4225,
         5069,
         // 5 floor pairs, 5 edge pairs, 4 orbiting, 12 columns and 2 centre bones;
         // 12 thorns; 4 walls; 3 + 3 cannons
         {{"bullet_bone", 38},
          {"bullet_bone_point", 24},
          {"battle_bone_thron", 12},
          {"bullet_bone_wall", 4},
          {"battle_gb_main", 6}}},
        {"9 blue soul, popping bones",
         5070,
         5979,
         // 211 floor and ceiling pairs, 7 right pops, 6 left pops; 26 pellets
         {{"bullet_bone", 435}, {"bullet_bullet", 26}}},
        {"10 pause before the shield", 5980, last_frame, {{"bullet_spear", 2}}},
    };
    const char* kinds[] = {"bullet_bone",    "bullet_bone_point", "bullet_bone_wall",
                           "battle_gb_main", "battle_bone_thron", "bullet_bullet",
                           "bullet_spear"};
    for (const Phase& p : phases) {
        for (const char* kind : kinds) {
            const auto it = p.made.find(kind);
            EXPECT_EQ(census->made(kind, p.from, p.to), it == p.made.end() ? 0 : it->second)
                << "phase " << p.name << ": " << kind;
        }
    }

    struct Periodic {
        const char* name;
        bool sound;  // counts a sound's starts instead of a kind made
        const char* what;
        double from, to;
        test::CensusEvent want;
    };
    const Periodic periodic[] = {
        {"side bones every 16", false, "bullet_bone", 456, 909, {464, 832, 24, 24}},
        {"cross turns", true, "snd_shakerbreaker", 455, 909, {520, 845, 6, 6}},
        {"aimed thorns every 16", false, "battle_bone_thron", 910, 1234, {912, 1168, 17, 17}},
        {"rings every 65", true, "snd_chick", 1365, 2209, {1430, 2145, 12, 12}},
        {"ring pellets", false, "bullet_bullet", 1366, 2209, {1430, 2145, 12, 192}},
        {"sweeping bones every 65", false, "bullet_bone_point", 1365, 2209, {1430, 2145, 12, 24}},
        {"slam walls", false, "bullet_bone_wall", 1366, 2209, {1495, 2144, 6, 6}},
        {"pellets from the left", false, "bullet_bullet", 2210, 2339, {2260, 2275, 4, 8}},
        {"pellets from the right", false, "bullet_bullet", 2340, 2664, {2390, 2405, 4, 8}},
        {"pellets from both sides", false, "bullet_bullet", 2665, 3119, {2860, 2892, 9, 18}},
        // yellow bones on 3120 + 65k (with a fan from 3185 on), aimed bones on 3152 + 65k
        {"turning box bones", false, "bullet_bone", 3120, 4224, {3120, 3932, 26, 62}},
        {"orange edge pairs every 2", false, "bullet_bone_point", 4800, 4830, {4810, 4818, 5, 10}},
        {"dropped columns", true, "snd_slam", 4900, 5069, {4940, 5037, 4, 4}},
        // 211 pop frames, the last 5912; 7 right pops, the last 5915, and 6
        // left pops, those of 5200, 5460 and 5720 on pop frames
        {"pops", false, "bullet_bone", 5070, 5979, {5072, 5915, 221, 435}},
        {"side pops", true, "snd_pierce", 5070, 5979, {5135, 5915, 13, 13}},
        {"gravity flips", false, "soul_shadow", 5071, 5979, {5330, 5850, 3, 3}},
        {"orange pellets every 32", false, "bullet_bullet", 5070, 5979, {5088, 5888, 26, 26}},
        {"first spears", false, "bullet_spear", 5980, last_frame, {6049, 6065, 2, 2}},
    };
    for (const Periodic& p : periodic) {
        const test::CensusEvent got =
            p.sound ? census->sounded(p.what, p.from, p.to) : census->created(p.what, p.from, p.to);
        EXPECT_EQ(got, p.want) << p.name;
    }
}

}  // namespace
