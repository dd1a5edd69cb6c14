// Tests of the input table: edges between snapshots, the fresh-press rule of
// simulated presses, the independence of the sources, virtual keys under a
// layout rebuilt every frame, touch edges and the key names of input files.
#include "engine/input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::Input;
namespace vk = engine::vk;

constexpr int Z = 'Z';

// Snapshots a frame and reports the key's edges and hold.
struct Edges {
    bool pressed, held, released;
    friend bool operator==(const Edges&, const Edges&) = default;
};

Edges frame(Input& in, int key) {
    in.begin_frame();
    return {in.pressed(key), in.held(key), in.released(key)};
}

constexpr Edges press{true, true, false}, hold{false, true, false}, release{false, false, true},
    idle{false, false, false};

TEST(InputKeys, HeldManyFramesGivesOnePress) {
    Input in;
    in.physical_down(Z);
    EXPECT_EQ(frame(in, Z), press);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(frame(in, Z), hold) << "frame " << i;
    in.physical_up(Z);
    EXPECT_EQ(frame(in, Z), release);
    EXPECT_EQ(frame(in, Z), idle);
}

TEST(InputKeys, HeldIsLiveAndEdgesWaitForTheSnapshot) {
    Input in;
    in.physical_down(Z);
    EXPECT_TRUE(in.held(Z));
    EXPECT_FALSE(in.pressed(Z));
    EXPECT_TRUE(in.any_held());
}

TEST(InputKeys, FreshSimulatedPressOfAHeldKeyGivesANewPress) {
    Input in;
    in.simulate_press(Z);
    EXPECT_EQ(frame(in, Z), press);
    EXPECT_EQ(frame(in, Z), hold);
    in.simulate_press(Z);  // pressed again while held
    EXPECT_EQ(frame(in, Z), press);
    in.simulate_release(Z);  // released and pressed within one frame
    in.simulate_press(Z);
    EXPECT_EQ(frame(in, Z), press);
    EXPECT_EQ(frame(in, Z), hold);
}

TEST(InputKeys, SimulatedPressOverAPhysicalHoldIsFresh) {
    Input in;
    in.physical_down(Z);
    frame(in, Z);
    in.simulate_press(Z);
    EXPECT_EQ(frame(in, Z), press);
}

TEST(InputKeys, SimulatedReleaseLeavesAPhysicalHoldAlone) {
    Input in;
    in.physical_down(Z);
    in.simulate_press(Z);
    frame(in, Z);
    in.simulate_release(Z);
    EXPECT_EQ(frame(in, Z), hold);
    in.physical_up(Z);
    EXPECT_EQ(frame(in, Z), release);
}

TEST(InputKeys, FocusLossReleasesOnlyPhysicalKeys) {
    Input in;
    in.physical_down('A');
    in.simulate_press('B');
    frame(in, 'A');
    in.release_all_physical();
    EXPECT_EQ(frame(in, 'A'), release);
    EXPECT_TRUE(in.held('B'));
}

TEST(InputKeys, OutOfRangeCodesAreIgnored) {
    Input in;
    for (int key : {-1, 256, 100000}) {
        in.physical_down(key);
        in.simulate_press(key);
        EXPECT_EQ(in.virtual_key_add(0, 0, 10, 10, key), -1);
        in.begin_frame();
        EXPECT_FALSE(in.held(key) || in.pressed(key) || in.released(key)) << key;
    }
    EXPECT_FALSE(in.any_held());
    EXPECT_EQ(in.virtual_key_count(), 0);
}

// A layout that, like the touch controls, drops and re-registers its keys
// every frame.
struct VirtualKeys : ::testing::Test {
    Input in;
    Input::VirtualKeyHandle button = in.virtual_key_add(100, 100, 50, 50, Z);

    Edges rebuilt_frame() {
        in.virtual_key_delete(button);
        button = in.virtual_key_add(100, 100, 50, 50, Z);
        return frame(in, Z);
    }
};

TEST_F(VirtualKeys, EdgesStayStableWhenReaddedEveryFrame) {
    EXPECT_EQ(rebuilt_frame(), idle);
    in.touch_down(0, 150, 150);  // on the corner: bounds count
    EXPECT_EQ(rebuilt_frame(), press);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(rebuilt_frame(), hold) << "frame " << i;
    in.touch_move(0, 151, 150);
    EXPECT_EQ(rebuilt_frame(), release);
    EXPECT_EQ(rebuilt_frame(), idle);
    EXPECT_EQ(in.virtual_key_count(), 1);
}

TEST_F(VirtualKeys, AnyTouchDeviceHoldsIt) {
    in.touch_down(3, 120, 120);
    EXPECT_EQ(frame(in, Z), press);
    in.touch_up(3);
    EXPECT_EQ(frame(in, Z), release);
}

TEST_F(VirtualKeys, DeletingATouchedKeyReleasesIt) {
    in.touch_down(0, 120, 120);
    frame(in, Z);
    in.virtual_key_delete(button);
    EXPECT_FALSE(in.held(Z));
    EXPECT_EQ(frame(in, Z), release);
    EXPECT_EQ(in.virtual_key_count(), 0);
    in.virtual_key_delete(button);  // already gone: nothing
    in.virtual_key_delete(12345);
    EXPECT_EQ(in.virtual_key_count(), 0);
}

TEST_F(VirtualKeys, TwoKeysOfOneCode) {
    auto other = in.virtual_key_add(300, 100, 50, 50, Z);
    in.touch_down(0, 120, 120);
    in.touch_down(1, 320, 120);
    EXPECT_EQ(frame(in, Z), press);
    in.virtual_key_delete(button);
    EXPECT_TRUE(in.held(Z));  // the other key still holds the code
    EXPECT_EQ(frame(in, Z), hold);
    in.virtual_key_delete(other);
    EXPECT_EQ(frame(in, Z), release);
}

TEST_F(VirtualKeys, ReleaseOfTheVirtualSourceKeepsAPhysicalHold) {
    in.physical_down(Z);
    in.touch_down(0, 120, 120);
    frame(in, Z);
    in.touch_up(0);
    EXPECT_EQ(frame(in, Z), hold);
}

TEST(InputTouch, PressAndReleaseEdges) {
    Input in;
    in.touch_down(1, 10, 20);
    EXPECT_TRUE(in.touch_held(1));
    in.begin_frame();
    EXPECT_TRUE(in.touch_pressed(1));
    EXPECT_FALSE(in.touch_released(1));
    EXPECT_DOUBLE_EQ(in.touch_x(1), 10);
    EXPECT_DOUBLE_EQ(in.touch_y(1), 20);
    in.touch_move(1, -30, 40);  // GUI space extends into the side margins
    in.begin_frame();
    EXPECT_FALSE(in.touch_pressed(1));
    EXPECT_DOUBLE_EQ(in.touch_x(1), -30);
    in.touch_up(1);
    in.begin_frame();
    EXPECT_TRUE(in.touch_released(1));
    EXPECT_FALSE(in.touch_held(1));
    in.begin_frame();
    EXPECT_FALSE(in.touch_released(1));
}

TEST(InputTouch, OutOfRangeDevicesAreIgnored) {
    Input in;
    for (int device : {-1, 4}) {
        in.touch_down(device, 1, 1);
        in.begin_frame();
        EXPECT_FALSE(in.touch_held(device) || in.touch_pressed(device));
        EXPECT_EQ(in.touch_x(device), 0);
    }
}

// A source the tap table drives: down and up, and the edges it gives.
struct Source {
    const char* name;
    void (*down)(Input&);
    void (*up)(Input&);
    Edges (*edges)(const Input&);
};

Edges key_edges(const Input& in) { return {in.pressed(Z), in.held(Z), in.released(Z)}; }

const Source sources[] = {
    {"physical", [](Input& in) { in.physical_down(Z); }, [](Input& in) { in.physical_up(Z); }, key_edges},
    {"simulated", [](Input& in) { in.simulate_press(Z); }, [](Input& in) { in.simulate_release(Z); }, key_edges},
    {"touch device", [](Input& in) { in.touch_down(2, 5, 5); }, [](Input& in) { in.touch_up(2); },
     [](const Input& in) { return Edges{in.touch_pressed(2), in.touch_held(2), in.touch_released(2)}; }},
    {"virtual key", [](Input& in) { in.touch_down(1, 120, 120); }, [](Input& in) { in.touch_up(1); }, key_edges},
};

// Each gap between two snapshots holds downs (+) and ups (-) in order; a
// tap inside one gap is pressed and held in the next frame and released in
// the frame after, and going up and down again inside a gap presses anew.
TEST(InputTaps, NoTapIsLostBetweenSnapshots) {
    const struct {
        std::vector<std::string_view> gaps;
        std::vector<Edges> frames;
    } cases[] = {
        {{"+-", "", ""}, {press, release, idle}},             // press and release in one gap
        {{"+", "-", ""}, {press, release, idle}},             // across two gaps
        {{"+", "", "-"}, {press, hold, release}},
        {{"+-+", "", ""}, {press, hold, hold}},               // press, release, press in one gap
        {{"+", "-+", ""}, {press, press, hold}},              // released and pressed again in one gap
        {{"+-", "+-", ""}, {press, press, release}},          // two taps in a row are two presses
        {{"+-", "", "+-", ""}, {press, release, press, release}},
        {{"", "+-+-", ""}, {idle, press, release}},           // two taps in one gap make one press
    };
    for (const Source& source : sources) {
        for (const auto& c : cases) {
            Input in;
            in.virtual_key_add(100, 100, 50, 50, Z);
            std::vector<Edges> got;
            for (std::string_view gap : c.gaps) {
                for (char step : gap) (step == '+' ? source.down : source.up)(in);
                in.begin_frame();
                got.push_back(source.edges(in));
            }
            std::string gaps;
            for (std::string_view gap : c.gaps) gaps += "[" + std::string(gap) + "]";
            EXPECT_EQ(got, c.frames) << source.name << " " << gaps;
        }
    }
}

TEST(InputTaps, ATappedTouchKeepsItsPlaceForItsFrame) {
    Input in;
    in.touch_down(0, 30, 40);
    in.touch_up(0);
    in.begin_frame();
    EXPECT_TRUE(in.touch_held(0));
    EXPECT_DOUBLE_EQ(in.touch_x(0), 30);
    EXPECT_DOUBLE_EQ(in.touch_y(0), 40);
    // A layout made during that frame sees the tap.
    in.virtual_key_add(0, 0, 100, 100, Z);
    EXPECT_TRUE(in.held(Z));
    in.begin_frame();
    EXPECT_FALSE(in.held(Z));
    EXPECT_FALSE(in.touch_held(0));
    EXPECT_TRUE(in.touch_released(0));
}

TEST(InputNames, KeyOf) {
    EXPECT_EQ(engine::key_of('z'), 90);
    EXPECT_EQ(engine::key_of('Z'), 90);
    EXPECT_EQ(engine::key_of('7'), 55);
    EXPECT_EQ(engine::key_of('?'), '?');
}

TEST(InputNames, KeyFromName) {
    struct Case {
        std::string_view name;
        std::optional<int> key;
    };
    const Case cases[] = {
        {"A", 65},
        {"Z", 90},
        {"0", 48},
        {"9", 57},
        {"F1", vk::f1},
        {"F12", 123},
        {"Left", 37},
        {"Right", 39},
        {"Up", 38},
        {"Down", 40},
        {"Enter", 13},
        {"Return", 13},
        {"return", 13},
        {"ENTER", 13},
        {"Shift", 16},
        {"Backspace", 8},
        {"Tab", 9},
        {"Space", 32},
        {"Escape", 27},
        {"1", 49},
        {"10", 10},
        {"255", 255},
        {"65", 65},
        {"a", 65},
        {"z", 90},
        {"left", 37},
        {"LEFT", 37},
        {"sPaCe", 32},
        {"f1", vk::f1},
        {"f12", 123},
        {"escape", 27},
        {"", std::nullopt},
        {"F0", std::nullopt},
        {"F13", std::nullopt},
        {"f13", std::nullopt},
        {"F01", std::nullopt},
        {"Lef", std::nullopt},
        {"Returns", std::nullopt},
        {"\xc3\xa9", std::nullopt},
        {"256", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"12x", std::nullopt},
        {" 1", std::nullopt},
        {"Shift ", std::nullopt},
        {"Ctrl", std::nullopt},
        {"AB", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::key_from_name(c.name), c.key) << '"' << c.name << '"';
}

}  // namespace
