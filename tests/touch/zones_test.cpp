// The fixed zones of touch mode 2: which keys a touch presses, the pad
// steered by one finger, the fresh press of a finger landing on a held key,
// every key released when the fingers lift or the mode is left, and the
// keyboard's own keys left alone.
#include <set>

#include "fixture.h"

namespace {

using namespace test;

class Zones : public TouchTest {
protected:
    Zones() {
        start_in_mode(2);
        frame();
    }
};

TEST_F(Zones, EachTouchPressesTheKeysOfItsZone) {
    const struct {
        double x, y;
        std::set<int> keys;
    } cases[] = {
        {600, 30, {key_h}},
        {600, 50, {key_h}},
        {600, 50.5, {key_h}},  // between the corner and the column: the corner's
        {600, 51, {key_z}},
        {600, 60, {key_z}},
        {640, 470, {key_z}},
        {700, 10, {key_z}},  // the right margin
        {520, 100, {key_x}},
        {480, 5, {key_x}},
        {440, 470, {key_c}},
        {400, 300, {key_c}},  // never the pad at 400 or beyond
        {40, 20, {key_f2}},
        {80, 50, {key_f2}},
        {81, 50, {key_up}},                  // just outside F2: the pad
        {40, 200, {key_up, key_left}},       // about 122 degrees
        {140, 200, {key_up}},                // straight above the centre
        {240, 260, {key_right, key_up}},     // 45 degrees
        {140, 360, {key_right}},             // the centre: angle 0
        {140, 500, {key_down}},
        {-50, 360, {key_left}},              // the left margin
        {399, 360, {key_right}},
        {140 - 100, 360 + 100, {key_left, key_down}},  // 225 degrees
        {140 + 100, 360 + 100, {key_right, key_down}}, // 315 degrees
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        touch(0, c.x, c.y);
        frame();
        EXPECT_EQ(held_keys(), c.keys);
        frame();
        for (int k : c.keys) EXPECT_TRUE(eng.input.pressed(k)) << k << ": pressed in the frame after";
        lift(0);
        frame();
        EXPECT_EQ(held_keys(), std::set<int>{});
    }
}

TEST_F(Zones, OnlyTheFirstFingerOnThePadSteersIt) {
    touch(1, 140, 200);  // up
    touch(2, 140, 500);  // down
    frame();
    EXPECT_EQ(held_keys(), std::set<int>{key_up});
    touch(3, 520, 300);  // X
    frame();
    EXPECT_EQ(held_keys(), (std::set<int>{key_up, key_x}));
    lift(1);
    frame();
    EXPECT_EQ(held_keys(), (std::set<int>{key_down, key_x})) << "the next finger takes the pad";
}

TEST_F(Zones, ASecondFingerOnAHeldKeyGivesOneFreshPress) {
    touch(0, 600, 300);
    frame(2);
    ASSERT_TRUE(held(key_z));
    frame(3);
    EXPECT_FALSE(eng.input.pressed(key_z));
    touch(1, 620, 400);
    frame();
    EXPECT_TRUE(held(key_z));
    frame();
    EXPECT_TRUE(eng.input.pressed(key_z)) << "the landing finger pressed Z again";
    for (int i = 0; i < 5; ++i) {
        frame();
        EXPECT_FALSE(eng.input.pressed(key_z));
        EXPECT_FALSE(eng.input.released(key_z));
    }
    lift(0);
    frame(2);
    EXPECT_TRUE(held(key_z)) << "the second finger still holds it";
}

TEST_F(Zones, LiftingEveryFingerReleasesEveryKey) {
    touch(0, 600, 30);   // H
    touch(1, 40, 20);    // F2
    touch(2, 240, 260);  // right and up
    touch(3, 700, 400);  // Z
    frame();
    EXPECT_EQ(held_keys(), (std::set<int>{key_h, key_f2, key_right, key_up, key_z}));
    for (int d = 0; d < 4; ++d) lift(d);
    frame();
    EXPECT_EQ(held_keys(), std::set<int>{});
}

TEST_F(Zones, KeysHeldOnTheKeyboardStayHeld) {
    eng.input.physical_down(key_x);
    eng.input.physical_down(key_up);
    frame(3);
    EXPECT_TRUE(held(key_x));
    EXPECT_TRUE(held(key_up));
    touch(0, 520, 300);  // X as well, then lifted
    frame(2);
    lift(0);
    frame(2);
    EXPECT_TRUE(held(key_x)) << "lifting the finger releases only the touch's press";
}

TEST_F(Zones, LeavingTheModeReleasesTheKeysTheZonesHeld) {
    // Nothing of the stick layout lies under these two fingers.
    touch(0, 700, 400);  // Z
    touch(1, 350, 360);  // right
    frame();
    ASSERT_EQ(held_keys(), (std::set<int>{key_z, key_right}));
    backspace();
    ASSERT_EQ(halvir::global.ui_state, 3);
    EXPECT_EQ(held_keys(), std::set<int>{});
}

}  // namespace
