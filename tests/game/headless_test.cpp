// End to end through the real headless runner: confirm on the title enters
// the battle room in the next frame, and F2 there returns to the title.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Headless : public ::testing::Test {
protected:
    Headless() {
        dir = fs::temp_directory_path() / ("halvir-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    ~Headless() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Runs the game for `frames` frames with the script; the room of every
    // frame from the trace.
    std::vector<std::string> rooms(int frames, const std::string& script) {
        const fs::path input = dir / "input.txt", trace = dir / "trace.json";
        std::ofstream(input) << script;
        const std::string command = "HALVIR_DATA_DIR='" + dir.string() + "' '" HALVIR_HEADLESS_BIN "' --seed 7 --frames " +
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

    fs::path dir;
};

TEST_F(Headless, ConfirmEntersTheBattleAndF2ReturnsToTheTitle) {
    const auto seen = rooms(10, "1 +Z\n2 -Z\n5 +F2\n6 -F2\n");
    const std::vector<std::string> expected = {
        "room_Init",   "room_Init",   "room_battle", "room_battle", "room_battle",
        "room_battle", "room_Init",   "room_Init",   "room_Init",   "room_Init",
    };
    EXPECT_EQ(seen, expected);
}

}  // namespace
