// The fight's later phases end to end: the real runner plays from the
// title to the fight's frame 12,100 with the debug key F pressed, so the soul
// lives through every attack. From the trace: the census of what each
// frame from 6040 on makes, against the schedule of the timeline, and of
// what the whole fight makes by kind, against its timeline's counts; the
// soul's modes by frame; the six blackouts by their sound; no health lost
// after frame 11,050; and after frame 12,057 nothing more is made and the
// battle stays in the enemy's turn.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/census.h"
#include "support/data_dir.h"

namespace {

constexpr int last_timer = 12100;

// A periodic or single event of the schedule: `n` of `kind` made on every
// frame from `from` to `to` that is a multiple of `every` (0: each frame).
struct Made {
    const char* kind;
    int from, to, every, n;
};
Made one(const char* kind, int frame, int n = 1) {
    return {kind, frame, frame, 0, n};
}

// The schedule of frames 6040 to 12100, kind by kind, as the timeline
// states it. Spears: singles on the beat and triples after them.
std::vector<Made> schedule() {
    std::vector<Made> s;
    for (int f :
         {6049, 6065, 6081, 6098, 6114, 6118, 6122, 6126, 6146, 6163, 6179, 6195, 6211, 6228,
          6244, 6248, 6252, 6256, 6276, 6293, 6309, 6325, 6341, 6345, 6349, 6353, 6374, 6390,
          6406, 6423, 6439, 6455, 6471, 6488, 6504, 6520, 6536, 6553, 6569, 6573, 6577, 6581,
          6601, 6618, 6634, 6650, 6666, 6670, 6674, 6678, 6683, 6699, 6715, 6731, 6748, 6764,
          6780, 6796, 6800, 6804, 6808, 6829, 6845, 6861, 6878, 6894, 6910, 6926})
        s.push_back(one("bullet_spear", f));
    // Bones (bodies; a point bone is one body).
    for (int f : {7036, 7052, 7069, 7085}) s.push_back(one("bullet_bone", f));
    s.push_back({"bullet_bone", 7117, 7182, 2, 2});  // the pops
    s.push_back(one("bullet_bone", 7177, 2));        // the orange pair
    for (int f : {7247, 7264, 7280, 7296}) s.push_back(one("bullet_bone", f, 2));
    s.push_back({"bullet_bone", 7410, 7800, 4, 1});  // the wavy floor
    s.push_back(one("bullet_bone", 7410, 3));        // the orbit
    s.push_back({"bullet_bone", 7962, 8385, 8, 5});  // the corridors
    s.push_back(one("bullet_bone", 8450, 9));        // the pendulum
    for (int k = 0; k < 6; ++k)
        for (int f : {8465, 8481, 8497, 8514}) s.push_back(one("bullet_bone", f + 65 * k));
    s.push_back({"bullet_bone", 8872, 9295, 16, 2});    // two rows
    s.push_back({"bullet_bone", 9750, 10530, 32, 4});   // the rolling crosses
    s.push_back({"bullet_bone", 11505, 11960, 16, 4});  // orange bones with the slams
    // Cannons.
    for (int f : {7312, 7317, 7321, 7325, 7329, 7333, 7337, 7341})
        s.push_back(one("battle_gb_main", f));
    s.push_back(one("battle_gb_main", 7897));
    s.push_back({"battle_gb_main", 7962, 8385, 65, 1});
    s.push_back(one("battle_gb_main", 9327, 4));
    s.push_back(one("battle_gb_main", 9457, 14));
    s.push_back(one("battle_gb_main", 9587, 18));
    s.push_back({"battle_gb_main", 10660, 11440, 16, 1});  // the columns
    s.push_back({"battle_gb_main", 10660, 11440, 32, 1});  // random ones
    s.push_back({"battle_gb_main", 11050, 11440, 16, 1});  // and more of them
    // Thorns, platforms, pellets, walls and the slash.
    s.push_back({"battle_bone_thron", 7410, 7832, 32, 1});
    s.push_back({"soul_platform", 7410, 7832, 65, 1});
    s.push_back(one("soul_platform", 7410));  // the big one
    s.push_back(one("bullet_bullet", 10205, 2));
    for (int f : {10304, 10368, 10432, 10496}) s.push_back(one("bullet_bullet", f, 16));
    s.push_back({"bullet_bone_wall", 11505, 11960, 16, 1});
    s.push_back(one("battle_Slice", 12025));
    return s;
}

const std::set<std::string> census_kinds{"bullet_spear",      "bullet_bone",   "battle_gb_main",
                                         "battle_bone_thron", "soul_platform", "bullet_bullet",
                                         "bullet_bone_wall",  "battle_Slice"};

std::map<int, std::map<std::string, int>> expected_census() {
    std::map<int, std::map<std::string, int>> want;
    for (const Made& m : schedule())
        for (int t = m.from; t <= m.to; ++t)
            if (m.every == 0 || t % m.every == 0) want[t][m.kind] += m.n;
    return want;
}

// The run: from the title to the fight's frame 12,100, once for the suite.
class FightEnd : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        test::TempDataDir data;
        const auto trace = data.path() / "trace.json";
        status = test::run_fight_in_debug_mode(last_timer + 2, 11, trace, data.path(), errors);
        census = test::Census::read(trace);
    }
    static void TearDownTestSuite() { census = {}; }

    static const test::CensusFrame& at(int t) {
        const test::CensusFrame* f = census.at(t);
        EXPECT_NE(f, nullptr) << "no frame " << t;
        static const test::CensusFrame none;
        return f ? *f : none;
    }
    static double mode(int t) { return census.number(t, "Soul.Mode"); }

    // The checks, each on the one run.
    static void TheRunReachesFrame12100WithNoReport();
    static void EachFrameMakesWhatTheScheduleSays();
    static void TheWholeFightMakesWhatItsTimelineCounts();
    static void NothingIsMadeAfterTheLastEvent();
    static void TheSoulsModesByFrame();
    static void SixBlackoutsEachHeardAsItFallsAndAsItLifts();
    static void NoHealthIsLostAfterFrame11050();

    static inline int status = -1;
    static inline std::string errors;
    static inline test::Census census;
};

void FightEnd::TheRunReachesFrame12100WithNoReport() {
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(errors, "");
    ASSERT_NE(census.at(last_timer), nullptr);
    EXPECT_NE(at(last_timer).line.find("\"room\":\"room_battle\""), std::string::npos);
    EXPECT_EQ(census.number(last_timer, "State.Now"), 11) << "the wave never ends the enemy's turn";
}

void FightEnd::EachFrameMakesWhatTheScheduleSays() {
    const auto want = expected_census();
    std::map<std::string, int> totals, want_totals;
    for (int t = 6040; t <= last_timer; ++t) {
        ASSERT_NE(census.at(t), nullptr) << t;
        std::map<std::string, int> got;
        for (const auto& [kind, n] : at(t).created)
            if (census_kinds.count(kind)) got[kind] = n;
        const auto w = want.find(t);
        const std::map<std::string, int> expected =
            w == want.end() ? std::map<std::string, int>{} : w->second;
        EXPECT_EQ(got, expected) << "frame " << t;
        for (const auto& [kind, n] : got) totals[kind] += n;
        for (const auto& [kind, n] : expected) want_totals[kind] += n;
    }
    EXPECT_EQ(totals, want_totals);
    EXPECT_EQ(totals["bullet_spear"], 68);
}

// The whole fight's census: what each stretch of the timeline makes, by
// kind, as its steps and their lists count it, and the totals. A bone body
// for every bone and point bone, an anchor for every point bone.
void FightEnd::TheWholeFightMakesWhatItsTimelineCounts() {
    struct Stretch {
        const char* name;
        int from, to;
        std::map<std::string, int> made;
    };
    const Stretch stretches[] = {
        {"opening to emitters",
         1,
         2209,
         // bones: 2 arms, 8 corner and 24 side bones; 24 sweeping point bones.
         // walls: 4 around the arms, 1 + 6 with the slams. pellets: 2
         // emitters and 12 rings of 16. cannons: 2. thorns: 17.
         {{"bullet_bone", 58},
          {"bullet_bone_point", 32},
          {"bullet_bone_wall", 11},
          {"bullet_bullet", 194},
          {"battle_gb_main", 2},
          {"battle_bone_thron", 17}}},
        {"orange, bouncing and yellow soul",
         2210,
         4224,
         // point bones: 4 + 4 groups, 4 closing pairs, 13 from the sides;
         // bones: 13 yellow, 13 aimed, 12 fans of 3. pellets: 4 + 4 pairs,
         // 9 pairs. cannons: 6 + 6 + 2 + 2, 4 marching and 4 closing pairs.
         {{"bullet_bone", 91},
          {"bullet_bone_point", 29},
          {"bullet_bullet", 34},
          {"battle_gb_main", 28}}},
        {"free soul, pops and the pause",
         4225,
         6076,
         // point bones: 5 floor pairs, 5 edge pairs, 4 orbiting; bones: 12
         // columns, 2 centre bones, 211 pop pairs, 7 + 6 side pops. thorns:
         // 12. walls: 2 + 2. cannons: 3 + 3. pellets: 26. spears: the first 2.
         {{"bullet_bone", 473},
          {"bullet_bone_point", 24},
          {"battle_bone_thron", 12},
          {"bullet_bone_wall", 4},
          {"battle_gb_main", 6},
          {"bullet_bullet", 26},
          {"bullet_spear", 2}}},
        {"shield, small box and platforms",
         6077,
         7929,
         // spears: the other 66 of 68. point bones: 4 singles, 33 pop pairs,
         // 2 orange, 4 floor pairs, 98 floor bones, 3 orbiting. cannons: 8 +
         // the large one. thorns: 13. platforms: 7 small and the big one.
         {{"bullet_spear", 66},
          {"bullet_bone", 181},
          {"bullet_bone_point", 181},
          {"battle_gb_main", 9},
          {"battle_bone_thron", 13},
          {"soul_platform", 8}}},
        {"corridors, pendulum, rows and cannon sets",
         7930,
         9749,
         // point bones: 53 times 5 in the corridors, 7 pendulum links, 26
         // row pairs; bones: the 2 of the cross, 24 sweeping. cannons: 7 in
         // the corridors, then 4, 14 and 18.
         {{"bullet_bone", 350}, {"bullet_bone_point", 324}, {"battle_gb_main", 43}}},
        {"lines, columns, slams and the end",
         9750,
         12057,
         // bones: 25 pairs of crosses, 28 times 4 orange. pellets: 2
         // emitters, 4 rings of 16. cannons: 49 columns, 24 + 25 random.
         // walls: 28. the slash.
         {{"bullet_bone", 212},
          {"bullet_bullet", 66},
          {"battle_gb_main", 98},
          {"bullet_bone_wall", 28},
          {"battle_Slice", 1}}},
    };
    std::set<std::string> kinds;
    std::map<std::string, int> want_totals;
    for (const Stretch& s : stretches)
        for (const auto& [kind, n] : s.made) {
            kinds.insert(kind);
            want_totals[kind] += n;
        }
    std::map<std::string, int> totals;
    for (const Stretch& s : stretches) {
        for (const std::string& kind : kinds) {
            const auto it = s.made.find(kind);
            const int got = census.made(kind, s.from, s.to);
            EXPECT_EQ(got, it == s.made.end() ? 0 : it->second) << s.name << ": " << kind;
            totals[kind] += got;
        }
    }
    EXPECT_EQ(totals, want_totals);
    EXPECT_EQ(want_totals, (std::map<std::string, int>{{"battle_Slice", 1},
                                                       {"battle_bone_thron", 42},
                                                       {"battle_gb_main", 186},
                                                       {"bullet_bone", 1365},
                                                       {"bullet_bone_point", 590},
                                                       {"bullet_bone_wall", 43},
                                                       {"bullet_bullet", 320},
                                                       {"bullet_spear", 68},
                                                       {"soul_platform", 8}}))
        << "the whole fight";
}

void FightEnd::NothingIsMadeAfterTheLastEvent() {
    for (int t = 12058; t <= last_timer; ++t) {
        for (const auto& [kind, n] : at(t).created) {
            EXPECT_FALSE(census_kinds.count(kind)) << kind << " made at frame " << t;
        }
    }
}

void FightEnd::TheSoulsModesByFrame() {
    struct Span {
        int from, to;
        double mode;
    };
    // The slams of the last section switch between 4 and 3; left out here.
    const Span spans[] = {{6077, 7100, 2}, {7101, 7198, 3},  {7199, 7376, 2},  {7377, 7896, 3},
                          {7897, 9749, 2}, {9750, 10626, 9}, {10627, 11504, 2}};
    for (const Span& s : spans)
        for (int t = s.from; t <= s.to; ++t) ASSERT_EQ(mode(t), s.mode) << "frame " << t;
    // The enemy's slam throws the soul a few frames after it is asked for.
    int first = 11520;
    while (first < 11536 && mode(first) == 2) ++first;
    EXPECT_EQ(mode(first), 4) << "frame " << first;
    for (int t = first; t <= 12024; ++t) {
        const double m = mode(t);
        ASSERT_TRUE(m == 3 || m == 4) << "frame " << t << ": " << m;
    }
}

void FightEnd::SixBlackoutsEachHeardAsItFallsAndAsItLifts() {
    std::vector<int> heard;
    for (const test::CensusFrame& f : census.frames())
        for (const std::string& s : f.sounds)
            if (s == "snd_blackout") heard.push_back(static_cast<int>(f.timer));
    std::vector<int> want;
    for (int start : {7930, 8417, 8840, 9295, 9425, 9555}) {
        want.push_back(start);
        want.push_back(start + 31);
    }
    EXPECT_EQ(heard, want);
}

void FightEnd::NoHealthIsLostAfterFrame11050() {
    const double hp = census.number(11050, "Player.HP");
    for (int t = 11051; t <= last_timer; ++t)
        ASSERT_GE(census.number(t, "Player.HP"), hp) << "frame " << t;
}

// One run of the whole fight serves every check.
TEST_F(FightEnd, TheRunFromTheTitleToFrame12100) {
    {
        SCOPED_TRACE("TheRunReachesFrame12100WithNoReport");
        TheRunReachesFrame12100WithNoReport();
    }
    {
        SCOPED_TRACE("EachFrameMakesWhatTheScheduleSays");
        EachFrameMakesWhatTheScheduleSays();
    }
    {
        SCOPED_TRACE("TheWholeFightMakesWhatItsTimelineCounts");
        TheWholeFightMakesWhatItsTimelineCounts();
    }
    {
        SCOPED_TRACE("NothingIsMadeAfterTheLastEvent");
        NothingIsMadeAfterTheLastEvent();
    }
    {
        SCOPED_TRACE("TheSoulsModesByFrame");
        TheSoulsModesByFrame();
    }
    {
        SCOPED_TRACE("SixBlackoutsEachHeardAsItFallsAndAsItLifts");
        SixBlackoutsEachHeardAsItFallsAndAsItLifts();
    }
    {
        SCOPED_TRACE("NoHealthIsLostAfterFrame11050");
        NoHealthIsLostAfterFrame11050();
    }
}

}  // namespace
