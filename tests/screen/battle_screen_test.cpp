// The camera and the effects in the real battle: one view camera after the
// set-up's two creation runs, zoom mapping through the real frame order,
// shakes from other parts that leave the view where it was, the frame copy
// ready for the RGB split, and the view gone once the battle is left.
#include <gtest/gtest.h>

#include "engine/render.h"
#include "framework/System_Camera.h"
#include "framework/System_Effect.h"
#include "framework/global.h"
#include "game/fixture.h"

namespace {

using halvir::global;
using test::GameTest;

class BattleScreenTest : public GameTest {
  protected:
    halvir::System_Camera& camera() {
        auto* c = eng.world.find_as<halvir::System_Camera>(global.System_Camera);
        EXPECT_NE(c, nullptr);
        return *c;
    }
    engine::View view() {
        const auto v = eng.renderer.camera_get(eng.renderer.view_camera());
        EXPECT_TRUE(v) << "no view camera";
        return v.value_or(engine::View{});
    }
};

TEST_F(BattleScreenTest, TheSetUpLeavesOneCameraOnViewZero) {
    enter_battle();
    EXPECT_EQ(count<halvir::System_Camera>(), 1);
    EXPECT_EQ(eng.renderer.view_camera(), global.Camera_Main);
    EXPECT_TRUE(eng.renderer.camera_exists(global.Camera_Main));
    // Ids count up: the first creation run's camera was the one before.
    EXPECT_FALSE(eng.renderer.camera_exists(global.Camera_Main - 1));
    EXPECT_EQ(global.System_Effet, eng.world.first(engine::kind_of<halvir::System_Effect>())->id());
    EXPECT_TRUE(eng.renderer.surface_exists(global.surface_effect));
}

TEST_F(BattleScreenTest, ZoomThreeQuartersShowsTheMiddleAFrameLate) {
    enter_battle();
    frame(3);  // past the wave's first offsets
    camera().camera_size = 0.75;
    frame();
    EXPECT_EQ(view().width, 480);
    EXPECT_EQ(view().height, 360);
    frame();
    EXPECT_EQ(view().x, 80);
    EXPECT_EQ(view().y, 60);
    camera().camera_size = 1;
    frame(2);
    EXPECT_EQ(view().x, 0);
    EXPECT_EQ(view().width, 640);
}

TEST_F(BattleScreenTest, AShakeLeavesTheViewWhereItWas) {
    enter_battle();
    frame(3);
    const engine::View before = view();
    halvir::Camera_Shake(5, 5);
    frame(6);
    EXPECT_EQ(view().x, before.x);
    EXPECT_EQ(view().y, before.y);
}

TEST_F(BattleScreenTest, TheCopyHoldsTheFrameWithTheEffectsOff) {
    enter_battle();
    frame(2);
    global.awawa = false;  // no split, so the frame ends as the effects leave it
    frame();
    const engine::Image* copy = eng.renderer.surface_image(global.surface_effect);
    ASSERT_NE(copy, nullptr);
    engine::Image shown = eng.renderer.frame();
    for (auto& p : shown.pixels) p |= 0xFF000000u;
    EXPECT_EQ(*copy, shown);
}

TEST_F(BattleScreenTest, LeavingTheBattleTakesTheViewAlong) {
    enter_battle();
    camera().camera_size = 0.5;
    frame(3);
    tap(113);  // F2: the restart, back to the title
    frame();
    ASSERT_EQ(room(), "room_Init");
    EXPECT_FALSE(eng.renderer.camera_exists(eng.renderer.view_camera()));
    const engine::Vec2 p = eng.renderer.room_to_frame({100, 100});
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 100);
}

}  // namespace
