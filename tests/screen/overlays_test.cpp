// The two overlays nothing in play makes: the fader's black and white
// covers in the screen-space pass, and obj_rgb's drifting colour pass over
// the frame copy, which wears off.
#include <gtest/gtest.h>

#include "fixture.h"
#include "framework/global.h"
#include "framework/overlays.h"
#include "framework/tween.h"

namespace {

using namespace halvir;
using test::color_at;
using test::ScreenTest;

class OverlayTest : public ScreenTest {
  protected:
    fader& make_fader() { return eng.world.create<fader>(320, 240, layer("Top")); }
};

TEST_F(OverlayTest, TheFaderCoversBlackThenWhite) {
    make_scene();
    auto& f = make_fader();
    EXPECT_EQ(f._alpha1, 0);
    EXPECT_EQ(f._alpha2, 0);
    struct Case {
        double black, white;
        engine::Color on_black, on_white;  // at a black and at a white pixel of the scene
    };
    const engine::Color half = engine::make_color(128, 128, 128);
    for (const Case c :
         {Case{0, 0, engine::c_black, engine::c_white},
          Case{1, 0, engine::c_black, engine::c_black},
          Case{1, 1, engine::c_white, engine::c_white}, Case{0, 0.5, half, engine::c_white},
          Case{0.5, 0, engine::c_black, half}}) {
        f._alpha1 = c.black;
        f._alpha2 = c.white;
        frame();
        const engine::Image shown = eng.renderer.composite();
        EXPECT_NEAR(engine::color_red(color_at(shown, 10, 10)), engine::color_red(c.on_black), 1)
            << c.black << " " << c.white;
        EXPECT_NEAR(engine::color_red(color_at(shown, 320, 470)), engine::color_red(c.on_white), 1)
            << c.black << " " << c.white;
    }
}

TEST_F(OverlayTest, TheTestWavesFadeInTweensTheBlackCover) {
    Anim_Init();
    make_scene();
    auto& f = make_fader();
    f._alpha1 = 1;
    ASSERT_EQ(
        Anim_Create(engine::Ref::kind(engine::kind_of<fader>()), "_alpha1", 0, 0, 1, -1, 60).size(),
        1u);
    for (int i = 0; i < 30; ++i) Anim_Step();
    EXPECT_NEAR(f._alpha1, 0.5, 1e-9);
    frame();  // one step more in the begin step: 29/60 black over the white bar
    EXPECT_NEAR(f._alpha1, 29.0 / 60, 1e-9);
    EXPECT_NEAR(engine::color_red(color_at(eng.renderer.composite(), 320, 10)), 255 * 31.0 / 60, 1);
}

TEST_F(OverlayTest, ObjRgbDrawsTheCopyDriftingAndWearsOff) {
    make_effect();
    make_scene();
    frame();
    const engine::Image plain = picture();
    auto& o = eng.world.create<obj_rgb>(0, 0, layer("Top"));
    EXPECT_EQ(o.shake_v, 5);
    frame();  // drawn over the scene: last frame's copy, its red and blue apart
    const engine::Image drifted = picture();
    EXPECT_NEAR(o.shake_v, 4.95, 1e-9);
    int changed = 0;
    for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
        changed += plain.pixels[i] != drifted.pixels[i];
        EXPECT_EQ(engine::color_green(plain.pixels[i]), engine::color_green(drifted.pixels[i]));
    }
    EXPECT_GT(changed, 400) << "red and blue should stand apart at every edge";
    // It falls by 0.05 a frame while above 0, then stays.
    frame(120);
    EXPECT_LE(o.shake_v, 0);
    EXPECT_GT(o.shake_v, -0.05);
    // Worn off, it lays last frame's copy in place, so the picture holds
    // still (with the drift it gathered, as the copy includes its own draw).
    const engine::Image worn = picture();
    frame();
    EXPECT_EQ(picture(), worn);
}

TEST_F(OverlayTest, ObjRgbMakesALostCopyAgain) {
    make_scene();
    eng.world.create<obj_rgb>(0, 0, layer("Top"));
    frame();  // no effects object: nothing has made the copy yet
    EXPECT_TRUE(eng.renderer.surface_exists(global.surface_effect));
    eng.renderer.lose_surface(global.surface_effect);
    frame();
    EXPECT_TRUE(eng.renderer.surface_exists(global.surface_effect));
    EXPECT_EQ(color_at(picture(), 320, 10), engine::c_white);
}

}  // namespace
