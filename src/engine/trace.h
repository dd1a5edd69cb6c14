// The per-frame trace of the headless runner: the game registers named
// fields, and each frame becomes one JSON object with the frame number, the
// room and every field that has a value.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A field's value this frame. monostate leaves the field out (for values
// that exist only at times); Counts is an object of names to numbers, List
// an array of strings.
using TraceCounts = std::vector<std::pair<std::string, double>>;
using TraceList = std::vector<std::string>;
using TraceValue = std::variant<std::monostate, double, std::int64_t, bool, std::string, TraceCounts, TraceList>;

class Trace {
public:
    void add(std::string name, std::function<TraceValue()> read);
    void clear() { fields_.clear(); }
    // One JSON object, no trailing newline.
    std::string frame_json(std::uint64_t frame, std::string_view room) const;

private:
    std::vector<std::pair<std::string, std::function<TraceValue()>>> fields_;
};

// JSON helpers shared with tests: a quoted, escaped string and a number in
// the shortest form that reads back exactly (non-finite numbers as null).
std::string json_string(std::string_view s);
std::string json_number(double v);

}  // namespace engine
