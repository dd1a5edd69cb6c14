// End-to-end runs for the test suites: the real headless runner started on
// an input script, with its data folder a fresh temporary one of the test's
// own (data_dir.h), giving back the trace one line per frame; and the same
// runner called in this process, for tests that add a set-up of their own
// (a test-only wave, a room the game never enters).
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless.h"
#include "support/data_dir.h"

namespace test {

// The runner in this process: `args` as its command line after the program
// name, `setup` to start the game. Its exit status; what it wrote to
// standard error goes to `err`.
inline int run_in_process(std::vector<std::string> args, const std::function<void(engine::Engine&)>& setup,
                          std::string& err) {
    args.insert(args.begin(), "halvir-headless");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream errors;
    const int status = engine::run_headless(static_cast<int>(argv.size()), argv.data(), setup, errors);
    err = errors.str();
    return status;
}

class HeadlessRun : public ::testing::Test {
protected:
    // Runs the game for `frames` frames with the script; the trace's lines.
    std::vector<std::string> run(int frames, const std::string& script) {
        const std::filesystem::path input = dir / "input.txt", trace = dir / "trace.json";
        std::ofstream(input) << script;
        const std::string command = data.env_prefix() + "'" HALVIR_HEADLESS_BIN "' --seed 7 --frames " +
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

    TempDataDir data;
    const std::filesystem::path& dir = data.path();
};

}  // namespace test
