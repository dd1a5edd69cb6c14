// End to end through the headless runner with the real game: a wave made
// only for this test sends a blue bone, with a white one made just after it
// in the same place, through the still soul, then a blue bone through the
// soul while a direction key is held. The trace's "touch" names the bullet
// the hit check goes by: the blue one both times, which a still soul
// ignores and a moving one does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "attacks/makers.h"
#include "engine/engine.h"
#include "framework/game_start.h"
#include "framework/global.h"
#include "framework/object.h"
#include "support/data_dir.h"
#include "support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using namespace halvir;

constexpr int still_wave = 10, moving_wave = 100;  // the wave's own frames
constexpr int key_down = 90, key_up = 200;         // Right held, trace frames
constexpr int frames = 210;

// The test's wave: made at the end of the battle room's first frame and
// run by the main loop with the other waves, in the begin step.
struct BoneWave : engine::Instance {
    static constexpr std::string_view kind_name = "test_BoneWave";
    int timer = 0;
    void on_user(int n) override {
        if (n != 1) return;
        ++timer;
        if (timer == still_wave) {
            // Upright, 60 long, crossing the soul's row from the left.
            MakeBone({200, 320, 60, 0}, {2, 0, 0, 0}, 1);
            MakeBone({200, 320, 60, 0}, {2, 0, 0, 0}, 0);
        }
        // From the right, meeting the soul on its way right.
        if (timer == moving_wave) MakeBone({560, 320, 60, 0}, {-2, 0, 0, 0}, 1);
    }
};

void setup(engine::Engine& e) {
    game_start(e);
    e.hooks.end_frame = [&e] {
        if (e.world.room_name() == "room_battle" && e.world.count(engine::kind_of<BoneWave>()) == 0)
            NewWave(engine::kind_of<BoneWave>());
    };
}

class BulletsEndToEnd : public ::testing::Test {
  protected:
    ~BulletsEndToEnd() override { global = Global{}; }

    // The "touch" of every frame ("" where it is left out).
    std::vector<std::string> run(int frames, const std::string& script) {
        const fs::path input = data.path() / "input.txt", trace = data.path() / "trace.json";
        std::ofstream(input) << script;
        std::string err;
        EXPECT_EQ(test::run_in_process({"--frames", std::to_string(frames), "--seed", "3", "--input",
                                        input.string(), "--trace", trace.string()},
                                       setup, err),
                  0)
            << err;
        std::vector<std::string> touches;
        std::ifstream in(trace);
        const std::regex touch(R"re("touch":"([^"]*)")re");
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            touches.push_back(std::regex_search(line, m, touch) ? m[1].str() : "");
        }
        return touches;
    }

    test::TempDataDir data;
};

TEST_F(BulletsEndToEnd, TheBlueBoneDecidesForTheStillAndForTheMovingSoul) {
    const auto touches = run(frames, "1 +Z\n2 -Z\n" + std::to_string(key_down) + " +Right\n" +
                                         std::to_string(key_up) + " -Right\n");
    ASSERT_EQ(touches.size(), std::size_t(frames));
    std::map<std::string, int> still, moving;
    for (int f = 0; f < frames; ++f) {
        const std::string& t = touches[static_cast<std::size_t>(f)];
        if (t.empty()) continue;
        (f < key_down ? still : moving)[t] += 1;
        if (f >= key_down) {
            EXPECT_LT(f, key_up) << "touching after the key was let go";
        }
    }
    // Body first, then its caps: the white bone, made after, never decides.
    EXPECT_GE(still["bullet_bone 1"], 3);
    EXPECT_EQ(still.size(), still.count("bullet_bone_head 1") + 1)
        << ::testing::PrintToString(still);
    EXPECT_GE(moving["bullet_bone 1"], 2);
    EXPECT_EQ(moving.size(), moving.count("bullet_bone_head 1") + 1)
        << ::testing::PrintToString(moving);
}

}  // namespace
