// Writing input scripts: every key code's name and every event's line read
// back to what was written, positions to the last bit; and the feed applies
// only what a script can hold, releasing on a lost focus exactly the keys
// it holds.
#include "engine/input_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::InputEvent;
using Type = InputEvent::Type;

TEST(InputScriptWriting, EveryKeyCodeReadsBackFromItsName) {
    // 0 and anything above 255 are not key codes, so the loop covers the whole range.
    for (int key = 1; key <= 255; ++key) {
        const std::string name = engine::key_name(key);
        EXPECT_EQ(engine::key_from_name(name), key) << name;
    }
    EXPECT_EQ(engine::key_name(engine::vk::enter), "Enter");
    EXPECT_EQ(engine::key_name(engine::vk::f1 + 11), "F12");
    EXPECT_EQ(engine::key_name('Q'), "Q");
    EXPECT_EQ(engine::key_name(200), "200");
    // The leading zero marks the text as a number: "3" alone would read back as code 51, the digit
    // key.
    EXPECT_EQ(engine::key_name(3), "03") << "a lone 3 is the digit key";
}

TEST(InputScriptWriting, LinesReadBackToTheSameEvents) {
    // Frames never go backwards here, and the last is the largest 64-bit value. The coordinates
    // need all their digits: 0.1 + 0.2 is not the double 0.3, and 5e-324 is the smallest positive
    // one.
    const std::vector<InputEvent> events = {
        {0, Type::press, 'Z'},
        {0, Type::release, 'Z'},
        {7, Type::press, engine::vk::shift},
        {7, Type::touch, 0, 3, 0.1 + 0.2, -106.99999999999997},
        {7, Type::touch, 0, 0, 5e-324, 1e300},
        {18446744073709551615u, Type::untouch, 0, 3},
    };
    std::string script;
    for (const InputEvent& e : events) script += engine::input_script_line(e) + "\n";
    // The first 24 characters pin the written form itself, which a round trip alone would not.
    EXPECT_EQ(script.substr(0, 24), "0 +Z\n0 -Z\n7 +Shift\n7 tou");
    std::istringstream in(script);
    const auto read = engine::parse_input_script(in, "written");
    // The parser gives either the events or an error text; the text is fetched only if the check
    // fails.
    ASSERT_TRUE(std::holds_alternative<std::vector<InputEvent>>(read))
        << std::get<std::string>(read);
    EXPECT_EQ(std::get<std::vector<InputEvent>>(read), events);
}

TEST(InputScriptWriting, TheRecordingKeepsOnlyFramesThatRan) {
    // Five frames are numbered 0 to 4, so the release at frame 5 falls outside the recording and
    // is left out.
    const std::vector<InputEvent> events = {{2, Type::press, 'A'}, {5, Type::release, 'A'}};
    EXPECT_EQ(engine::recorded_input_script(events, 5, 9),
              "# Halvir input, recorded: 5 frames, seed 9\n"
              "# replay: halvir-headless --frames 5 --seed 9 --input THIS_FILE\n"
              "2 +A\n");
}

TEST(InputFeed, AppliesWhatAScriptHoldsAndReleasesWhatItHolds) {
    engine::Input input;
    engine::InputFeed feed(input);
    feed.record();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Codes outside 1 to 255, touch devices outside 0 to 3 and positions that are not finite must
    // change neither the input nor the recording.
    const InputEvent dropped[] = {
        {0, Type::press, 0},
        {0, Type::press, 256},
        {0, Type::press, -1},
        {0, Type::touch, 0, 4, 1, 1},
        {0, Type::touch, 0, 1, nan, 1},
        {0, Type::touch, 0, 1, 1, INFINITY},
        {0, Type::untouch, 0, -1},
    };
    for (const InputEvent& e : dropped) feed.apply(e);
    EXPECT_TRUE(feed.recorded().empty());
    input.begin_frame();
    EXPECT_FALSE(input.any_held());
    EXPECT_FALSE(input.touch_held(1));

    feed.apply({1, Type::press, 'A'});
    feed.apply({1, Type::press, 'B'});
    feed.apply({1, Type::release, 'A'});
    feed.apply({1, Type::touch, 0, 2, 5, 6});
    // Device 2 is already touching, so this adds no second press; only the position changes, to 7,
    // 8.
    feed.apply({1, Type::touch, 0, 2, 7, 8});  // down already: a move
    input.begin_frame();
    EXPECT_TRUE(input.touch_pressed(2));
    EXPECT_EQ(input.touch_x(2), 7);
    EXPECT_TRUE(feed.touching(2));
    feed.release_all(2);
    // Two snapshots are needed: keys pressed and released within one gap still count as held in
    // the first, and are up in the second.
    input.begin_frame();
    input.begin_frame();
    EXPECT_FALSE(input.held('A'));
    EXPECT_FALSE(input.held('B'));
    EXPECT_TRUE(input.touch_held(2)) << "a lost focus leaves touches to their own events";
    // Two presses, one release, two touches and the release of B. A was already up when
    // release_all ran, so it gets no second release.
    ASSERT_EQ(feed.recorded().size(), 6u);
    EXPECT_EQ(feed.recorded().back(), (InputEvent{2, Type::release, 'B'}));
}

}  // namespace
