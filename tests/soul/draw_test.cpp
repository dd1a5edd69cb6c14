// The soul's drawing: its sprite at the record's frame, tinted with the
// record's colour, at half the tint while it is invincible; hidden from the
// engine's own drawing, so it shows once.
#include <gtest/gtest.h>

#include "engine/color.h"
#include "engine/image.h"
#include "fixture.h"
#include "support/golden.h"

namespace {

using namespace halvir;
using test::SoulTest;

using SoulDraw = SoulTest;

TEST_F(SoulDraw, TintedWithItsColourAndHalvedWhileInvincible) {
    driver->moving = false;
    battle_Soul& s = soul(320, 240);
    EXPECT_FALSE(s.visible);
    // The heart's body is a light grey (235) that the tint colours.
    frame();
    const engine::Pixel plain = eng.renderer.composite().at(318, 243);
    EXPECT_EQ(engine::pixel_color(plain), engine::make_color(235, 0, 0));

    s.alarm[0] = 10;
    global.Soul.Color = {0, 255, 255};
    frame();
    const engine::Image picture = eng.renderer.composite();
    const engine::Color dim = engine::pixel_color(picture.at(318, 243));
    EXPECT_EQ(engine::color_red(dim), 0);
    EXPECT_NEAR(engine::color_green(dim), 235 / 2.0, 1.5);
    EXPECT_NEAR(engine::color_blue(dim), 235 / 2.0, 1.5);
    EXPECT_EQ(engine::pixel_color(picture.at(300, 240)), engine::c_black);  // beside it
    test::expect_golden(picture, "soul_invincible");
}

TEST_F(SoulDraw, TheBouncingSoulsHollowHeartAtTheRecordsFrame) {
    driver->moving = false;
    battle_Soul& s = soul(320, 240);
    SetSoulMode(6, 0);
    frame();
    // The hollow heart is darker inside than the full one.
    const engine::Color inside = engine::pixel_color(eng.renderer.composite().at(318, 243));
    EXPECT_EQ(engine::color_red(inside), 120);
    EXPECT_EQ(s.image_index, 0);  // the instance's own frame is not what is drawn
}

}  // namespace
