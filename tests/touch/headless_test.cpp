// End to end through the real headless runner with injected touches: the
// mode cycle heard and saved, and a finger held on the fixed zones' F2
// corner restarting the game once.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Headless : public ::testing::Test {
protected:
    Headless() {
        dir = fs::temp_directory_path() / ("halvir-touch-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Headless() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Runs the game with the script; one trace line per frame.
    std::vector<std::string> run(int frames, const std::string& script) {
        const fs::path input = dir / "input.txt", trace = dir / "trace.json";
        std::ofstream(input) << script;
        const std::string command = "HALVIR_DATA_DIR='" + dir.string() + "' '" HALVIR_HEADLESS_BIN "' --seed 7 --frames " +
                                    std::to_string(frames) + " --input '" + input.string() + "' --trace '" +
                                    trace.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::vector<std::string> lines;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The part of a trace line that a field holds, up to its closing bracket.
    static std::string field(const std::string& line, const std::string& name) {
        std::smatch m;
        const std::regex re("\"" + name + "\":([\\[{][^\\]}]*[\\]}]|\"[^\"]*\")");
        return std::regex_search(line, m, re) ? m[1].str() : "";
    }
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
};

TEST_F(Headless, BackspaceCyclesTheModesWithTheirSoundsAndSavesTheLast) {
    const auto trace = run(10, "1 +Backspace\n2 -Backspace\n3 +Backspace\n4 -Backspace\n"
                               "5 +Backspace\n6 -Backspace\n7 +Backspace\n8 -Backspace\n");
    ASSERT_EQ(trace.size(), 10u);
    const struct {
        int frame;
        const char* sound;
        const char* object;  // the touch object alive after it
    } steps[] = {
        {1, "snd_save_sup", "obj_mobilekey"},
        {3, "snd_mercyadd_mobile", "obj_mobilecontrols"},
        {5, "snd_noise_mobile", "obj_mobilecontrols_button"},
        {7, "snd_item_equip_mobile", nullptr},
    };
    EXPECT_EQ(field(trace[0], "instances").find("obj_mobile"), std::string::npos) << "no file: mode 1";
    for (const auto& s : steps) {
        SCOPED_TRACE(s.frame);
        EXPECT_EQ(field(trace[s.frame], "sounds"), std::string("[\"") + s.sound + "\"]");
        const std::string live = field(trace[s.frame], "instances");
        if (s.object) {
            EXPECT_NE(live.find(std::string("\"") + s.object + "\":1"), std::string::npos) << live;
        } else {
            EXPECT_EQ(live.find("obj_mobile"), std::string::npos) << live;
        }
    }
    EXPECT_EQ(read("mobile_config.ini"), "[UI]\nstate=1\n");
}

TEST_F(Headless, AFingerHeldOnF2RestartsOnce) {
    std::ofstream(dir / "mobile_config.ini") << "[UI]\nstate=2\n";
    const auto trace = run(120, "1 +Z\n2 -Z\n20 touch 0 40 20\n");
    int restarts = 0;
    for (size_t f = 1; f < trace.size(); ++f) {
        if (field(trace[f], "created").find("\"System_Main\":1") != std::string::npos) ++restarts;
    }
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(field(trace[19], "room"), "\"room_battle\"");
    EXPECT_EQ(field(trace.back(), "room"), "\"room_Init\"");
}

}  // namespace
