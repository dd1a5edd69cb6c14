// The fight through the headless runner with a fixed seed and the soul
// kept alive: pictures of three busy frames (the emitters' rings over a
// slam, the yellow soul in the turning box, the dropped columns around
// the orbit) against their goldens, and two runs with one seed writing
// the same trace, line for line (and another seed another one).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/image.h"
#include "support/census.h"
#include "support/data_dir.h"
#include "support/golden.h"

namespace {

namespace fs = std::filesystem;

constexpr int seed = 11;

std::vector<std::string> lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(FightPictures, ThreeBusyFrames) {
    struct Shot {
        int timer;  // the timeline frame
        const char* golden;
    };
    const Shot shots[] = {
        {1500, "fight_rings_over_a_slam"},
        {3530, "fight_turning_box"},
        {4995, "fight_dropped_columns"},
    };
    test::TempDataDir data;
    std::vector<std::string> extra;
    for (const Shot& s : shots) {
        // The trace's frame, and the runner's, is one past the timeline's.
        extra.push_back("--screenshot");
        extra.push_back(std::to_string(s.timer + 1) + ":" + (data.path() / s.golden).string() +
                        ".png");
    }
    std::string err;
    ASSERT_EQ(test::run_undying_fight(shots[2].timer + 2, seed, data.path() / "trace.json",
                                      data.path(), err, extra),
              0)
        << err;
    for (const Shot& s : shots) {
        std::string error;
        const auto image = engine::read_png(data.path() / (std::string(s.golden) + ".png"), &error);
        ASSERT_TRUE(image) << error;
        test::expect_golden(*image, s.golden);
    }
}

TEST(FightPictures, OneSeedGivesOneTrace) {
    test::TempDataDir data;
    std::vector<std::vector<std::string>> traces;
    struct Run {
        const char* trace;
        int seed, frames;
    };
    const Run runs[] = {
        {"first.json", seed, 6078}, {"second.json", seed, 6078}, {"other.json", seed + 1, 1200}};
    for (const Run& run : runs) {
        std::string err;
        ASSERT_EQ(test::run_undying_fight(run.frames, run.seed, data.path() / run.trace,
                                          data.path(), err),
                  0)
            << err;
        traces.push_back(lines(data.path() / run.trace));
    }
    ASSERT_EQ(traces[0].size(), 6078u);
    ASSERT_EQ(traces[0].size(), traces[1].size());
    for (std::size_t i = 0; i < traces[0].size(); ++i)
        ASSERT_EQ(traces[0][i], traces[1][i]) << "frame " << i;
    traces[0].resize(traces[2].size());
    EXPECT_NE(traces[0], traces[2]) << "another seed, other random choices";
}

}  // namespace
