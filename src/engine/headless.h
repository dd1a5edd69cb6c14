// The headless runner: runs a game for a fixed number of frames with no
// window and no audio device, as fast as it can, fed by an input script and
// writing a per-frame trace and, when asked, the mixed sound as a WAV file.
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

namespace engine {

class Engine;

// One line of an input script.
struct InputEvent {
    enum class Type { press, release, touch, untouch };
    std::uint64_t frame = 0;
    Type type = Type::press;
    int key = 0;     // press, release
    int device = 0;  // touch, untouch
    double x = 0, y = 0;  // touch, GUI space
    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// Reads a whole input script: `FRAME +KEY`, `FRAME -KEY`,
// `FRAME touch DEV X Y`, `FRAME untouch DEV`; `#` starts a comment. The
// events come back sorted by frame, file order kept within a frame. A bad
// line gives "FILE:LINE: message".
std::variant<std::vector<InputEvent>, std::string> parse_input_script(std::istream& in,
                                                                      std::string_view file_name);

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
