// The action keys: held and pressed forms, the turning of the direction keys
// with the soul in the gravity modes, and the pressed-only restart and
// fullscreen keys.
#include "framework/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>
#include <string>

#include "battle/battle_kinds.h"
#include "fixture.h"
#include "framework/global.h"

namespace {

using namespace halvir;
namespace vk = engine::vk;

// The physical arrow that drives each of Up, Down, Left, Right.
using Arrows = std::array<int, 4>;
// Serves both as the unturned mapping and as the list of arrows that expect_arrows_drive tries.
constexpr Arrows plain{vk::up, vk::down, vk::left, vk::right};

struct Action {
    const char* name;
    bool (*held)();
    bool (*pressed)();
};
// The order must match Arrows, since expect_arrows_drive uses one index for both.
const std::array<Action, 4> directions{{
    {"Up", Input_Up, Input_Up_Pressed},
    {"Down", Input_Down, Input_Down_Pressed},
    {"Left", Input_Left, Input_Left_Pressed},
    {"Right", Input_Right, Input_Right_Pressed},
}};

class InputTest : public test::FrameworkTest {
protected:
    // One frame with exactly these keys held: keys held on are not let go
    // in between, which would be a fresh press.
    void frame_holding(std::initializer_list<int> down) {
        // Only the difference from the previous call is sent: keys that are no longer wanted go
        // up, then new ones go down. A key in both sets gets no event and so stays held.
        for (int k : held_) {
            if (std::find(down.begin(), down.end(), k) == down.end()) eng.input.physical_up(k);
        }
        for (int k : down) {
            if (std::find(held_.begin(), held_.end(), k) == held_.end()) eng.input.physical_down(k);
        }
        held_.assign(down.begin(), down.end());
        // Comes after the key events, so that they count for the frame the test then reads.
        eng.input.begin_frame();
    }
    battle_Soul& soul_at(double angle) {
        auto& soul = make<battle_Soul>(320, 240);
        soul.image_angle = angle;
        return soul;
    }
    // For every arrow held alone in a fresh press: the action it drives is
    // held and pressed, and no other direction is.
    void expect_arrows_drive(const Arrows& expected) {
        for (int arrow : plain) {
            // An empty frame first, so that the arrow is a new press even if the previous check
            // ended with it held.
            frame_holding({});
            frame_holding({arrow});
            for (std::size_t d = 0; d < directions.size(); ++d) {
                // Both forms must agree with the table for each of the four directions, so an
                // arrow that drives a second action fails as well.
                const bool drives = expected[d] == arrow;
                SCOPED_TRACE(std::string(directions[d].name) + " with arrow " + std::to_string(arrow));
                EXPECT_EQ(directions[d].held(), drives);
                EXPECT_EQ(directions[d].pressed(), drives);
            }
        }
    }
    // Keys left down by the last frame_holding call. Keys sent to eng.input directly are not
    // tracked here.
    std::vector<int> held_;
};

TEST_F(InputTest, KeyFunctionsGiveTheActionKeys) {
    EXPECT_EQ(Key_Confirm_Z(), 'Z');
    EXPECT_EQ(Key_Confirm_Enter(), 13);
    EXPECT_EQ(Key_Cancel_X(), 'X');
    EXPECT_EQ(Key_Cancel_Shift(), 16);
    EXPECT_EQ(Key_Restart(), 113);
    EXPECT_EQ(Key_FullScreen(), 115);
    // No soul exists in this test, so the direction keys come out unturned.
    EXPECT_EQ(Key_Up(), 38);
    EXPECT_EQ(Key_Down(), 40);
    EXPECT_EQ(Key_Left(), 37);
    EXPECT_EQ(Key_Right(), 39);
}

TEST_F(InputTest, LettersAreTestedByTheirUpperCaseKey) {
    frame_holding({'G'});
    EXPECT_TRUE(Input_GetKey('g'));
    EXPECT_TRUE(Input_GetKey_Pressed('G'));
    // 71 is the character code of 'G', the key held above.
    EXPECT_TRUE(Input_GetKey_VK(71));
    EXPECT_FALSE(Input_GetKey('H'));
}

// Each of the two keys of an action, held alone over three frames.
TEST_F(InputTest, HeldEveryFramePressedOnlyOnTheFirst) {
    struct Case {
        const char* name;
        int key;
        bool (*held)();
        bool (*pressed)();
    };
    // Two keys share each pair of functions, and each is tried alone so that one cannot cover for
    // the other.
    const Case cases[] = {
        {"Z", 'Z', Input_Confirm, Input_Confirm_Pressed},
        {"Enter", vk::enter, Input_Confirm, Input_Confirm_Pressed},
        {"X", 'X', Input_Cancel, Input_Cancel_Pressed},
        {"Shift", vk::shift, Input_Cancel, Input_Cancel_Pressed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int frame = 0; frame < 3; ++frame) {
            frame_holding({c.key});
            EXPECT_TRUE(c.held()) << "frame " << frame;
            // Held is true on all three frames, pressed on frame 0 only.
            EXPECT_EQ(c.pressed(), frame == 0) << "frame " << frame;
        }
        frame_holding({});
        EXPECT_FALSE(c.held());
        EXPECT_FALSE(c.pressed());
    }
}

TEST_F(InputTest, RestartAndFullScreenOncePerPress) {
    for (int key : {vk::f2, vk::f4}) {
        auto pressed = key == vk::f2 ? Input_Restart_Pressed : Input_FullScreen_Pressed;
        int presses = 0;
        for (int press = 0; press < 2; ++press) {
            for (int frame = 0; frame < 4; ++frame) {
                frame_holding({key});
                // Adds the bool as 0 or 1: eight held frames in two presses must give 2, not 8.
                presses += pressed();
            }
            frame_holding({});
            EXPECT_FALSE(pressed());
        }
        EXPECT_EQ(presses, 2) << "key " << key;
    }
}

TEST_F(InputTest, EveryRowOfTheTurningTable) {
    struct Row {
        double angle;
        Arrows keys;  // Key_Up, Key_Down, Key_Left, Key_Right
    };
    // Read each row as the arrow that gives Up, Down, Left and Right. At 90, for instance, the
    // left arrow acts as Up and the up arrow as Right.
    const Row rows[] = {
        {0, {vk::up, vk::down, vk::left, vk::right}},
        {90, {vk::left, vk::right, vk::down, vk::up}},
        {180, {vk::down, vk::up, vk::right, vk::left}},
        {270, {vk::right, vk::left, vk::up, vk::down}},
    };
    auto& soul = soul_at(0);
    for (double mode : {3, 4, 6}) {
        for (const Row& row : rows) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " angle " + std::to_string(row.angle));
            global.Soul.Mode = mode;
            global.Soul.Rule = 0;
            soul.image_angle = row.angle;
            // Checks the key lookup by itself; the next line checks that the held and pressed
            // functions follow it.
            EXPECT_EQ((Arrows{Key_Up(), Key_Down(), Key_Left(), Key_Right()}), row.keys);
            expect_arrows_drive(row.keys);
        }
    }
}

TEST_F(InputTest, NoTurningOutsideTheGravityModesOrWithAnotherRule) {
    struct Case {
        double mode, rule;
    };
    auto& soul = soul_at(0);
    // The first case is a gravity mode with another rule, the others are modes that do not turn.
    // The 45 degree angle is there because it would switch the directions off if turning applied.
    for (const Case c : {Case{3, 1}, Case{8, 0}, Case{2, 0}, Case{9, 0}}) {
        for (double angle : {0.0, 90.0, 180.0, 270.0, 45.0}) {
            SCOPED_TRACE("mode " + std::to_string(c.mode) + " rule " + std::to_string(c.rule) + " angle " +
                         std::to_string(angle));
            global.Soul.Mode = c.mode;
            global.Soul.Rule = c.rule;
            soul.image_angle = angle;
            expect_arrows_drive(plain);
        }
    }
}

TEST_F(InputTest, AnAngleOffTheQuarterTurnsHasNoDirection) {
    global.Soul.Mode = 4;
    global.Soul.Rule = 0;
    auto& soul = soul_at(0);
    // Angles are compared as they stand, without wrapping or rounding: 360 is not taken as 0, nor
    // -90 as 270, nor 90.5 as 90.
    for (double angle : {45.0, 360.0, -90.0, 90.5}) {
        soul.image_angle = angle;
        EXPECT_EQ(Key_Up(), no_key) << angle;
        for (int frame = 0; frame < 3; ++frame) {
            // All four arrows are down, so a direction that still had a key would show up as held.
            frame_holding({vk::up, vk::down, vk::left, vk::right});
            for (const Action& a : directions) {
                EXPECT_FALSE(a.held()) << a.name << " at " << angle;
                EXPECT_FALSE(a.pressed()) << a.name << " at " << angle;
            }
        }
        // Lets go of the arrows, so that the next angle is also tested with a fresh press.
        frame_holding({});
    }
}

TEST_F(InputTest, TurningFollowsTheSoulAtEveryCall) {
    // Rule keeps its reset value, under which turning applies.
    global.Soul.Mode = 3;
    auto& soul = soul_at(0);
    frame_holding({vk::down});
    EXPECT_TRUE(Input_Down());
    soul.image_angle = 180;  // same frame, the arrow changes meaning
    // No new frame has begun since the angle changed, so the mapping must be worked out in the
    // call and not stored at the start of the frame.
    EXPECT_FALSE(Input_Down());
    EXPECT_TRUE(Input_Up());
}

TEST_F(InputTest, TheFirstLiveSoulDecides) {
    global.Soul.Mode = 3;
    auto& first = soul_at(90);
    soul_at(180);
    // The older soul, at 90, decides, so Up is the left arrow. Once it is destroyed the one at 180
    // takes over and Up becomes the down arrow.
    EXPECT_EQ(Key_Up(), vk::left);
    eng.world.destroy(first);
    EXPECT_EQ(Key_Up(), vk::down);
}

TEST_F(InputTest, AGravityModeWithNoSoulUsesThePlainArrows) {
    global.Soul.Mode = 6;
    expect_arrows_drive(plain);
}

TEST_F(InputTest, SimulatedPressesCountAsKeys) {
    // Sent before begin_frame, the simulated key is both held and newly pressed in that frame.
    eng.input.simulate_press(vk::shift);
    eng.input.begin_frame();
    EXPECT_TRUE(Input_Cancel());
    EXPECT_TRUE(Input_Cancel_Pressed());
}

}  // namespace
