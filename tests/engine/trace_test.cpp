// The trace's JSON: numbers read back exactly, strings are escaped so any
// text stays valid JSON, and a frame object keeps registration order and
// leaves out fields with no value.
#include "engine/trace.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

using engine::json_number;
using engine::json_string;

TEST(TraceJson, NumbersInShortForm) {
    // JSON has no NaN or infinity, so these become null and the line stays parseable. Negative
    // zero keeps its sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},        {1, "1"},       {-2.5, "-2.5"},   {0.1, "0.1"},
        {1e300, "1e+300"}, {100, "100"}, {-0.0, "-0"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(json_number(c.value), c.text) << c.value;
}

TEST(TraceJson, NumbersReadBackExactly) {
    // 0.1 + 0.2 needs 17 significant digits (0.30000000000000004); cut to 15 it would read back as
    // 0.3, a different double. 5e-324 and DBL_MAX are the smallest and largest positive finite
    // values.
    const double values[] = {0.1 + 0.2, 1.0 / 3, 5e-324, DBL_MAX, -DBL_MIN, 123456789.123456789, 2.0 / 3 * 1e-10};
    for (double v : values) {
        const std::string text = json_number(v);
        // Exact equality is intended here: a tolerance would hide lost digits.
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
    }
}

TEST(TraceJson, StringsEscaped) {
    const struct {
        std::string in;
        const char* out;
    } cases[] = {
        {"", R"("")"},
        {"room_Init", R"("room_Init")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\\b", R"("a\\b")"},
        {"line\nnext\ttab", R"("line\u000anext\u0009tab")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"\xe5\xbf\x83 heart", "\"\xe5\xbf\x83 heart\""},  // UTF-8 passes through
    };
    for (const auto& c : cases) EXPECT_EQ(json_string(c.in), c.out);
}

TEST(TraceFrame, FieldsInOrderWithoutEmptyOnes) {
    engine::Trace trace;
    trace.add("hp", [] { return engine::TraceValue(92.5); });
    // A default TraceValue means no value, so the key itself is dropped. False and an empty list
    // are values and still appear.
    trace.add("absent", [] { return engine::TraceValue(); });
    trace.add("turn", [] { return engine::TraceValue(std::int64_t{-7}); });
    trace.add("dead", [] { return engine::TraceValue(false); });
    trace.add("state", [] { return engine::TraceValue(std::string("menu \"fight\"")); });
    // The counts come out in the order given, not sorted, and their keys are escaped like other
    // strings.
    trace.add("kinds", [] { return engine::TraceValue(engine::TraceCounts{{"bullet_bone", 3}, {"a\"b", 0.5}}); });
    trace.add("texts", [] { return engine::TraceValue(engine::TraceList{"one", "t\\wo"}); });
    trace.add("empty", [] { return engine::TraceValue(engine::TraceList{}); });
    EXPECT_EQ(trace.frame_json(12, "room_Battle"),
              R"({"frame":12,"room":"room_Battle","hp":92.5,"turn":-7,"dead":false,)"
              R"("state":"menu \"fight\"","kinds":{"bullet_bone":3,"a\"b":0.5},"texts":["one","t\\wo"],)"
              R"("empty":[]})");
}

TEST(TraceFrame, ReRegisteredFieldKeepsItsPlace) {
    engine::Trace trace;
    trace.add("a", [] { return engine::TraceValue(1.0); });
    trace.add("b", [] { return engine::TraceValue(2.0); });
    // Adding "a" again replaces its function but not its position: 3 is printed, still ahead of
    // "b".
    trace.add("a", [] { return engine::TraceValue(3.0); });
    EXPECT_EQ(trace.frame_json(0, ""), R"({"frame":0,"room":"","a":3,"b":2})");
    trace.clear();
    // Frame and room come from the arguments, so they remain after clear() drops the registered
    // fields.
    EXPECT_EQ(trace.frame_json(1, "r"), R"({"frame":1,"room":"r"})");
}

}  // namespace
