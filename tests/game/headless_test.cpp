// End to end through the real headless runner: confirm on the title enters
// the battle room in the next frame, also when it is only tapped, and F2
// there returns to the title.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/data_dir.h"

namespace {

namespace fs = std::filesystem;

class Headless : public ::testing::Test {
protected:

    // Runs the game for `frames` frames with the script; the room of every
    // frame from the trace.
    std::vector<std::string> rooms(int frames, const std::string& script) {
        const fs::path input = dir / "input.txt", trace = dir / "trace.json";
        std::ofstream(input) << script;
        const std::string command = data.env_prefix() + "'" HALVIR_HEADLESS_BIN "' --seed 7 --frames " +
                                    std::to_string(frames) + " --input '" + input.string() + "' --trace '" +
                                    trace.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::vector<std::string> out;
        std::ifstream in(trace);
        const std::regex room_field(R"re("room":"([^"]*)")re");
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            out.push_back(std::regex_search(line, m, room_field) ? m[1].str() : "?");
        }
        return out;
    }

    test::TempDataDir data;
    const fs::path& dir = data.path();
};

TEST_F(Headless, ConfirmEntersTheBattleAndF2ReturnsToTheTitle) {
    const auto seen = rooms(10, "1 +Z\n2 -Z\n5 +F2\n6 -F2\n");
    const std::vector<std::string> expected = {
        "room_Init",   "room_Init",   "room_battle", "room_battle", "room_battle",
        "room_battle", "room_Init",   "room_Init",   "room_Init",   "room_Init",
    };
    EXPECT_EQ(seen, expected);
}

// A press and a release in one frame are a tap: it counts as a press, in
// upper or lower case and by either name of Enter.
TEST_F(Headless, ATapConfirmsOnTheTitle) {
    for (const char* script : {"1 +Z\n1 -Z\n", "1 +z\n1 -z\n", "1 +Return\n1 -RETURN\n"}) {
        const auto seen = rooms(4, script);
        EXPECT_EQ(seen, (std::vector<std::string>{"room_Init", "room_Init", "room_battle", "room_battle"})) << script;
    }
}

}  // namespace
