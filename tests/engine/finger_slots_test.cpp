// The window's fingers on the touch devices: the lowest free device, kept
// until lifted, device 0 held back while the mouse is down and from the
// mouse while a finger holds it, a fifth finger ignored, and a repeated down
// taking nothing more.
#include "engine/finger_slots.h"

#include <gtest/gtest.h>

namespace {

using engine::FingerSlots;

TEST(FingerSlots, EachFingerTakesTheLowestFreeDeviceUntilLifted) {
    FingerSlots slots;
    EXPECT_EQ(slots.down(70, false), 0);
    EXPECT_EQ(slots.down(71, false), 1);
    EXPECT_EQ(slots.down(72, false), 2);
    slots.up(71);
    EXPECT_EQ(slots.device(71), std::nullopt);
    EXPECT_EQ(slots.device(72), 2) << "the others keep theirs";
    EXPECT_EQ(slots.down(73, false), 1) << "the freed device is the lowest free one";
    EXPECT_EQ(slots.down(74, false), 3);
    EXPECT_EQ(slots.down(75, false), std::nullopt) << "a fifth finger is ignored";
    EXPECT_EQ(slots.device(75), std::nullopt);
    slots.up(75);  // lifting it changes nothing
    EXPECT_EQ(slots.device(74), 3);
    EXPECT_EQ(slots.down(70, false), std::nullopt) << "a repeated down takes no second device";
    EXPECT_EQ(slots.device(70), 0);
}

TEST(FingerSlots, TheMouseHoldsDeviceZeroWhileDown) {
    FingerSlots slots;
    EXPECT_EQ(slots.down(1, true), 1);
    EXPECT_EQ(slots.down(2, true), 2);
    EXPECT_EQ(slots.down(3, true), 3);
    EXPECT_EQ(slots.down(4, true), std::nullopt);
    EXPECT_EQ(slots.down(4, false), 0) << "once the mouse is up, device 0 is free again";
    EXPECT_TRUE(slots.held(0)) << "and the mouse waits until the finger is lifted";
    slots.up(4);
    EXPECT_FALSE(slots.held(0));
}

}  // namespace
