// The headless runner: runs a game for a fixed number of frames with no
// window and no audio device, as fast as it can, fed by an input script and
// writing a per-frame trace and, when asked, the mixed sound as a WAV file
// and the run's input as an input script that replays it.
// Tests call run_headless in-process with their own game; tools/headless.cpp
// is the real game's tiny main around it.
// Depends on the Engine only; draws nothing itself (screenshots go through
// the renderer's hook when there is one).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input_script.h"

namespace engine {

class Engine;

struct ScreenshotRequest {
    std::uint64_t frame = 0;
    std::filesystem::path path;
};

struct HeadlessOptions {
    std::uint64_t frames = 0;
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> trace;
    std::vector<ScreenshotRequest> screenshots;
    std::optional<std::filesystem::path> audio;  // the mixed output as a WAV file
    std::optional<std::filesystem::path> record;  // the run's input as an input script
    bool help = false;  // --help: print the usage and do nothing else
};

// The command line without the program name; a bad one gives one message.
std::variant<HeadlessOptions, std::string> parse_headless_args(const std::vector<std::string_view>& args);

// The usage text of --help.
std::string_view headless_usage();

// The whole run: parses the command line, makes an Engine, seeds it, lets
// setup_game add the game's rooms and kinds, starts the world and runs the
// frames. Returns 0 on success and 2 on bad input, after one message on err.
int run_headless(int argc, char** argv, const std::function<void(Engine&)>& setup_game,
                 std::ostream& err = std::cerr);

}  // namespace engine
