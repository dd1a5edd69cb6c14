// Input scripts: the headless runner's input file, read and written. One
// event a line: `FRAME +KEY` (press and hold), `FRAME -KEY` (release),
// `FRAME touch DEV X Y` (a touch goes down, or moves if down already),
// `FRAME untouch DEV`; `#` starts a comment. InputFeed applies events to the
// engine's Input, the one way both the headless runner and the window do,
// and keeps what it applied when recording, so a recorded run replays bit
// for bit through --input.
// Depends on engine/input only; reads and writes no files itself.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input.h"

namespace engine {

// One line of an input script.
struct InputEvent {
    enum class Type { press, release, touch, untouch };
    std::uint64_t frame = 0;
    Type type = Type::press;
    int key = 0;          // press, release
    int device = 0;       // touch, untouch
    double x = 0, y = 0;  // touch, GUI space
    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// Reads a whole input script. The events come back sorted by frame, file
// order kept within a frame. A bad line gives "FILE:LINE: message".
std::variant<std::vector<InputEvent>, std::string> parse_input_script(std::istream& in,
                                                                      std::string_view file_name);

// One event as a script line, without the line break; positions in the
// shortest form that reads back to the same number.
std::string input_script_line(const InputEvent& event);

// A recorded run as a whole script: a comment with the frame count and the
// seed that replay it, then the events of the frames that ran.
std::string recorded_input_script(const std::vector<InputEvent>& events, std::uint64_t frames,
                                  std::uint64_t seed);

class InputFeed {
  public:
    explicit InputFeed(Input& input) : input_(input) {}

    // Applies one event. One a script cannot hold (a key outside 1 to 255,
    // no such device, a position that is no finite number) is dropped, so
    // what a recorded run saw is what its replay sees.
    void apply(const InputEvent& event);
    // Releases every key the feed holds down, one event each (the window
    // lost focus and will not hear their releases).
    void release_all(std::uint64_t frame);
    bool touching(int device) const;

    // From now on every applied event is kept.
    void record() { recording_ = true; }
    const std::vector<InputEvent>& recorded() const { return recorded_; }

  private:
    Input& input_;
    std::bitset<key_count> held_;
    // A touch the feed holds down: "touch" on it moves it. The input's own
    // touch_held will not do, since it also holds a touch through the frame
    // after a tap.
    std::array<bool, touch_device_count> touching_{};
    bool recording_ = false;
    std::vector<InputEvent> recorded_;
};

}  // namespace engine
