// End-to-end runs for the test suites: the real headless runner started on
// an input script, with its data folder in a fresh temporary directory of
// the test's own, giving back the trace one line per frame.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace test {

class HeadlessRun : public ::testing::Test {
protected:
    HeadlessRun() {
        dir = std::filesystem::temp_directory_path() /
              ("halvir-e2e-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~HeadlessRun() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Runs the game for `frames` frames with the script; the trace's lines.
    std::vector<std::string> run(int frames, const std::string& script) {
        const std::filesystem::path input = dir / "input.txt", trace = dir / "trace.json";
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

    // What a field of a trace line holds: a string without its quotes, or an
    // object or list as written; "" when the line lacks it.
    static std::string field(const std::string& line, const std::string& name) {
        std::smatch m;
        const std::regex re("\"" + name + "\":(?:\"([^\"]*)\"|([\\[{][^\\]}]*[\\]}]))");
        if (!std::regex_search(line, m, re)) return "";
        return m[1].matched ? m[1].str() : m[2].str();
    }

    std::filesystem::path dir;
};

}  // namespace test
