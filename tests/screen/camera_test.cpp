// The battle camera: the view follows the zoom and the wave's offsets a
// frame late, the shakes decay update by update and leave the view where it
// was, the push is made but never shows, and one view camera exists however
// often the creation runs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/sinks.h"
#include "fixture.h"
#include "framework/System_Camera.h"
#include "framework/event.h"
#include "framework/global.h"
#include "framework/tween.h"
#include "waves/wave_1.h"

namespace {

using namespace halvir;
using test::ScreenTest;

// A running wave: in global.Waves, so its user handler 1 runs in the begin
// step right after the camera's update, as the fight's wave does.
struct ScriptWave : engine::Instance {
    static constexpr std::string_view kind_name = "test_ScriptWave";
    int frames = 0;
    std::function<void(int frame)> script;  // frame 1 is its first run
    void on_user(int n) override {
        if (n == 1 && script) script(++frames);
    }
};

// Calls `once` from its step, where beam cannons and blades start shakes.
struct StepCaller : engine::Instance {
    static constexpr std::string_view kind_name = "test_StepCaller";
    std::function<void()> once;
    void on_step() override {
        if (!once) return;
        auto f = std::move(once);
        once = nullptr;
        f();
    }
};

class CameraTest : public ScreenTest {
  protected:
    ScriptWave& make_wave(std::function<void(int)> script) {
        auto& w = eng.world.create<ScriptWave>(0, 0, layer("Instances"));
        w.script = std::move(script);
        global.Waves.push_back(w.id());
        return w;
    }
    // Runs `f` in the next frame's step.
    void in_step(std::function<void()> f) {
        auto& caller = eng.world.create<StepCaller>(0, 0, layer("Instances"));
        caller.once = std::move(f);
    }
};

TEST_F(CameraTest, CreationAssignsAWholeViewAndTheFieldsDefaults) {
    auto& c = make_camera();
    EXPECT_EQ(eng.renderer.view_camera(), global.Camera_Main);
    EXPECT_TRUE(eng.renderer.camera_exists(global.Camera_Main));
    EXPECT_EQ(c.camera_x, 320);
    EXPECT_EQ(c.camera_y, 240);
    EXPECT_EQ(c.camera_size, 1);
    EXPECT_EQ(c.alarm[0], -1);
    EXPECT_EQ(c.pivot_x, 320);
    EXPECT_EQ(c.image_xscale, 1);
    EXPECT_EQ(global.fader.w, 0);
    // No shake, no offsets, zoom 1: the view is the room's 640x480 corner.
    for (int i = 0; i < 3; ++i) {
        frame();
        const engine::View v = view();
        EXPECT_EQ(v.x, 0);
        EXPECT_EQ(v.y, 0);
        EXPECT_EQ(v.width, 640);
        EXPECT_EQ(v.height, 480);
        EXPECT_EQ(v.angle, 0);
    }
    EXPECT_EQ(c.timer, 3);
}

TEST_F(CameraTest, ASecondCreationRunLeavesOneViewCamera) {
    auto& c = make_camera();
    const int first = global.Camera_Main;
    c.camera_size = 0.5;
    c.alarm[0] = 9;
    global.fader = Vector4(1, 1, 1, 1);
    eng.world.rerun_create(c);
    EXPECT_FALSE(eng.renderer.camera_exists(first)) << "the first run's camera is released";
    EXPECT_TRUE(eng.renderer.camera_exists(global.Camera_Main));
    EXPECT_EQ(eng.renderer.view_camera(), global.Camera_Main);
    EXPECT_EQ(c.camera_size, 1);
    EXPECT_EQ(c.alarm[0], -1);
    EXPECT_EQ(global.fader.w, 0);
}

TEST_F(CameraTest, TheViewIsMadeAtTheObjectsPosition) {
    auto& c = make_camera();
    SetCamera_Pos(50, 60);
    EXPECT_EQ(c.x, 50);
    EXPECT_EQ(c.y, 60);
    eng.world.rerun_create(c);
    EXPECT_EQ(view().x, 50);
    EXPECT_EQ(view().y, 60);
    frame();  // the first update applies the creation's corner
    EXPECT_EQ(view().x, 0);
}

TEST_F(CameraTest, LeavingTakesTheViewAlong) {
    auto& c = make_camera();
    make_scene();
    c.camera_size = 0.5;
    frame(2);
    eng.world.destroy(c);
    EXPECT_FALSE(eng.renderer.camera_exists(eng.renderer.view_camera()));
    frame();
    const engine::Vec2 p = eng.renderer.room_to_frame({80, 80});
    EXPECT_EQ(p.x, 80);
    EXPECT_EQ(p.y, 80);
    EXPECT_EQ(test::color_at(picture(), 80, 80), test::scene_red);
}

TEST_F(CameraTest, ZoomTakesItsCornerOneFrameAfterItsSize) {
    auto& c = make_camera();
    make_scene();
    frame();
    c.camera_size = 0.75;
    frame();
    EXPECT_EQ(view().width, 480);
    EXPECT_EQ(view().height, 360);
    EXPECT_EQ(view().x, 0) << "the corner lags a frame";
    EXPECT_EQ(view().y, 0);
    frame();
    EXPECT_EQ(view().x, 80);
    EXPECT_EQ(view().y, 60);
    EXPECT_EQ(view().width, 480);
    // The room's (80, 60) is the frame's corner, magnified by 4/3: the red
    // block's corner (80, 80) lands at (0, 26.7).
    const engine::Vec2 corner = eng.renderer.room_to_frame({80, 60});
    EXPECT_NEAR(corner.x, 0, 1e-9);
    EXPECT_NEAR(corner.y, 0, 1e-9);
    const engine::Image f = picture();
    EXPECT_EQ(test::color_at(f, 5, 20), engine::c_black);
    EXPECT_EQ(test::color_at(f, 5, 30), test::scene_red);
    EXPECT_EQ(test::color_at(f, 158, 30), test::scene_red);
    EXPECT_EQ(test::color_at(f, 162, 30), engine::c_black);
}

TEST_F(CameraTest, AWavesPanReachesTheViewTwoBeginStepsAfterItIsWritten) {
    make_camera();
    make_scene();
    auto& wave = eng.world.create<wave_1>(0, 0, layer("Instances"));
    wave.pan_y = 0;  // centred, not the wave's own opening pan
    // Written by the wave after the camera's update of frame 1; read by the
    // update of frame 2, whose corner the update of frame 3 applies.
    make_wave([&](int f) {
        if (f == 1) wave.pan_y = -80;
    });
    const std::vector<double> view_y = {0, 0, -80, -80};
    for (std::size_t i = 0; i < view_y.size(); ++i) {
        frame();
        EXPECT_EQ(view().y, view_y[i]) << "frame " << i + 1;
        EXPECT_EQ(view().x, 0);
    }
    // The grey band (room y 220 to 239) now shows 80 px lower.
    const engine::Image f = picture();
    EXPECT_EQ(test::color_at(f, 10, 305), test::scene_grey);
    EXPECT_EQ(test::color_at(f, 10, 230), engine::c_black);
}

// from - by, from - 2 by, ... n values.
std::vector<double> falling(double from, double by, int n) {
    std::vector<double> v;
    for (int i = 1; i <= n; ++i) v.push_back(from - by * i);
    return v;
}

TEST_F(CameraTest, Shake2StartedInTheStepShakesTwentyUpdatesDownToZero) {
    auto& c = make_camera();
    frame();
    in_step([] { Camera_Shake_2(10, 20); });
    frame();
    EXPECT_EQ(c.camera_shake_amplitude, 10);
    EXPECT_EQ(c.awa, 0.5);
    bool moved = false;
    std::vector<double> amplitudes;
    for (int i = 0; i < 22; ++i) {
        frame();
        amplitudes.push_back(c.camera_shake_amplitude);
        const engine::View v = view();
        EXPECT_LE(std::abs(v.x), c.camera_shake_amplitude) << "update " << i + 1;
        EXPECT_LE(std::abs(v.y), c.camera_shake_amplitude) << "update " << i + 1;
        moved = moved || v.x != 0 || v.y != 0;
    }
    std::vector<double> expected = falling(10, 0.5, 20);
    expected.insert(expected.end(), {0, 0});
    EXPECT_EQ(amplitudes, expected);
    EXPECT_TRUE(moved) << "the view never shook";
    // Back exactly where it was: a shake never drifts the view.
    EXPECT_EQ(view().x, 0);
    EXPECT_EQ(view().y, 0);
}

TEST_F(CameraTest, Shake2StartedAfterTheCamerasUpdateShakesOneUpdateFewer) {
    auto& c = make_camera();
    make_wave([](int f) {
        if (f == 1) Camera_Shake_2(10, 20);
    });
    std::vector<double> amplitudes;
    for (int i = 0; i < 22; ++i) {
        frame();
        amplitudes.push_back(c.camera_shake_amplitude);
    }
    std::vector<double> expected{10};  // frame 1: started, not yet applied
    const std::vector<double> shaking = falling(10, 0.5, 19);
    expected.insert(expected.end(), shaking.begin(), shaking.end());
    expected.insert(expected.end(), {0.5, 0.5});
    EXPECT_EQ(amplitudes, expected);
    EXPECT_EQ(view().x, 0);
    EXPECT_EQ(view().y, 0);
}

TEST_F(CameraTest, ShakeReplacesARunningShake2AndStopsItsDecay) {
    auto& c = make_camera();
    in_step([] { Camera_Shake_2(10, 20); });
    frame(6);
    EXPECT_EQ(c.camera_shake_amplitude, 7.5);
    in_step([] { Camera_Shake(3, 3); });
    frame();
    std::vector<double> amplitudes;
    for (int i = 0; i < 3; ++i) {
        frame();
        amplitudes.push_back(c.camera_shake_amplitude);
        EXPECT_LE(std::abs(view().x), 3);
    }
    EXPECT_EQ(amplitudes, (std::vector<double>{3, 3, 3}));
    frame();
    EXPECT_EQ(view().x, 0) << "three updates and done";
    EXPECT_EQ(view().y, 0);
}

TEST_F(CameraTest, AShake2OfNoFramesEndsARunningShakeWithoutDividing) {
    auto& c = make_camera();
    in_step([] { Camera_Shake_2(10, 20); });
    frame(3);
    in_step([] { Camera_Shake_2(4, 0); });
    frame(2);
    EXPECT_EQ(c.camera_shake_amplitude, 4);
    EXPECT_EQ(c.awa, 0);
    EXPECT_EQ(view().x, 0);
    EXPECT_EQ(view().y, 0);
}

TEST_F(CameraTest, ShakesWithoutACameraDoNothing) {
    Camera_Shake(5, 5);
    Camera_Shake_2(5, 5);
    SetCamera_Pos(1, 2);
    SetCamera_Size(1, 2);
    SetCamera_Pivot(1, 2);
    frame();
    EXPECT_EQ(eng.renderer.view_camera(), -1);
}

TEST_F(CameraTest, ThePushIsTweenedButTheUpdateReplacesIt) {
    auto& c = make_camera();
    Anim_Init();
    engine::CapturedSinks sinks;
    // Direction 0 plus 90: straight up, 10 px over 10 frames and back.
    Camera_Shake_Dir(10, 20, 0);
    EXPECT_TRUE(sinks.logged("90"));
    EXPECT_TRUE(Anim_IsExists(engine::Ref::instance(c.id()), "camera_x"));
    EXPECT_TRUE(Anim_IsExists(engine::Ref::instance(c.id()), "camera_y"));
    // Stepped on their own, the tweens push the centre and bring it back.
    for (int i = 0; i < 10; ++i) Anim_Step();
    EXPECT_NEAR(c.camera_x, 320, 1e-9);
    EXPECT_NEAR(c.camera_y, 230, 1e-9);
    for (int i = 0; i < 10; ++i) Anim_Step();
    EXPECT_NEAR(c.camera_y, 240, 1e-9);

    // In the frame order the update writes the centre after them: the
    // view never moves.
    Camera_Shake_Dir(10, 20, 0);
    for (int i = 0; i < 22; ++i) {
        frame();
        EXPECT_EQ(view().y, 0) << "frame " << i + 1;
        EXPECT_EQ(c.camera_y, 240);
    }
    EXPECT_FALSE(Anim_IsExists(engine::Ref::instance(c.id())));
}

TEST_F(CameraTest, TheSetCameraFunctionsSetTheirFieldsOnly) {
    auto& c = make_camera();
    SetCamera_Size(2, 3);
    SetCamera_Pivot(10, 20);
    EXPECT_EQ(c.image_xscale, 2);
    EXPECT_EQ(c.image_yscale, 3);
    EXPECT_EQ(c.pivot_x, 10);
    EXPECT_EQ(c.pivot_y, 20);
    frame(2);
    EXPECT_EQ(view().width, 640) << "the update does not read the scale";
    EXPECT_EQ(view().x, 0);
}

TEST_F(CameraTest, TheFaderCoverFillsTheViewWithItsColour) {
    make_camera();
    auto& scene = make_scene();
    scene.extra = [] { perform_user<System_Camera>(0); };
    global.fader = Vector4(255, 0, 0, 0.5);
    frame();
    const engine::Image f = picture();
    const engine::Color on_black = test::color_at(f, 10, 10), on_white = test::color_at(f, 310, 10);
    EXPECT_NEAR(engine::color_red(on_black), 128, 1);
    EXPECT_EQ(engine::color_green(on_black), 0);
    EXPECT_EQ(engine::color_red(on_white), 255);
    EXPECT_NEAR(engine::color_green(on_white), 128, 1);
    EXPECT_NEAR(engine::color_red(test::color_at(f, 639, 479)), 128, 1);
}

}  // namespace
