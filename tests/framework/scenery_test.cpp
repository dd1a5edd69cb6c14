// The backdrop's depth rule and draw order, and the hidden sprite holder
// that only its user handler 0 draws.
#include "framework/scenery.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "fixture.h"
#include "framework/global.h"
#include "framework/layer.h"

namespace {

using namespace halvir;

constexpr engine::Color grey = engine::make_color(128, 128, 128);

engine::Sprite solid(const char* name, int w, int h, engine::Color c) {
    engine::Sprite s{.name = name, .width = w, .height = h, .xorigin = w / 2.0, .yorigin = h / 2.0};
    s.frames.emplace_back(w, h, engine::make_pixel(c, 255));
    return s;
}

class SceneryTest : public test::FrameworkTest {
protected:
    SceneryTest() {
        eng.world.add_room({.name = "test_battle", .layers = {{"Instances", 0}, {"Enemy_Bottom", 350}}});
        eng.world.room_goto(eng.world.find_room("test_battle"));
        eng.run_frame();
    }
    // A ground strip across the whole width and small pillars, so each
    // layer of the backdrop shows on its own pixels.
    void add_backdrop_sprites() {
        eng.sprites.add(solid("spr_background_0", 640, 20, engine::c_red));
        eng.sprites.add(solid("spr_background_1", 10, 10, engine::c_green));
    }
    const engine::Image& drawn(engine::Instance& i) {
        eng.renderer.begin_frame();
        eng.world.perform(i.kind(), engine::Handler::draw);
        return eng.renderer.frame();
    }
    static engine::Color at(const engine::Image& img, int x, int y) { return engine::pixel_color(img.at(x, y)); }
};

TEST_F(SceneryTest, BackdropSitsJustBehindTheEnemyBottomLayer) {
    auto& backdrop = make<Object64>();
    EXPECT_EQ(backdrop.depth, 1);  // the record still names no layer
    EXPECT_EQ(backdrop.bg_alpha_, 1);
    global.Layer = layer_record();
    eng.world.rerun_create(backdrop);
    EXPECT_EQ(backdrop.depth, 351);
}

TEST_F(SceneryTest, BackdropDrawsGreyThenGroundThenPillars) {
    add_backdrop_sprites();
    auto& backdrop = make<Object64>();
    const engine::Image& f = drawn(backdrop);
    EXPECT_EQ(at(f, 320, 100), grey);  // no sprite here
    EXPECT_EQ(at(f, 0, 479), grey);
    EXPECT_EQ(at(f, 320, 300), engine::c_red);  // the ground over the fill
    // Every pillar, left and right, and the two outer ones over the ground.
    for (auto [x, y] : {std::pair{160, 170}, {500, 170}, {130, 190}, {530, 190}, {80, 230}, {560, 230},
                        {20, 300}, {620, 300}}) {
        EXPECT_EQ(at(f, x, y), engine::c_green) << x << "," << y;
    }
    // Pillars scale by row: the top row's is 6.75 pixels wide, the bottom's 10.
    EXPECT_EQ(at(f, 160 + 4, 170), grey);
    EXPECT_EQ(at(f, 20 + 4, 300), engine::c_green);
}

TEST_F(SceneryTest, GreyFillCoversTheViewUnderAnyCamera) {
    auto& backdrop = make<Object64>();
    const int camera = eng.renderer.camera_create({.x = 900, .y = 700, .width = 320, .height = 240, .angle = 30});
    eng.renderer.set_view_camera(camera);
    const engine::Image& f = drawn(backdrop);
    for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}, {320, 240}}) {
        EXPECT_EQ(at(f, x, y), grey) << x << "," << y;
    }
}

TEST_F(SceneryTest, MissingBackdropSpritesDrawThePlaceholder) {
    auto& backdrop = make<Object64>();
    const engine::Image& f = drawn(backdrop);
    EXPECT_NE(at(f, 320, 300), grey);
    EXPECT_NE(at(f, 620, 300), grey);
    EXPECT_EQ(at(f, 320, 100), grey);
}

TEST_F(SceneryTest, HiddenHolderDrawsOnlyThroughItsFirstUserHandler) {
    const int sprite = eng.sprites.add(solid("spr_test_nil", 12, 8, engine::c_white));
    auto& nil = make<object_nil>(200, 150);
    EXPECT_FALSE(nil.visible);
    nil.sprite_index = sprite;
    nil.image_xscale = -2;
    nil.image_yscale = 1.5;
    nil.image_angle = 45;
    nil.image_blend = engine::make_color(255, 128, 0);
    nil.image_alpha = 0.5;

    eng.run_frame();  // the engine's own draw leaves it out
    const engine::Image nothing = eng.renderer.frame();
    eng.renderer.begin_frame();
    eng.renderer.draw_sprite(sprite, 0, 200, 150, -2, 1.5, 45, engine::make_color(255, 128, 0), 0.5);
    const engine::Image want = eng.renderer.frame();
    ASSERT_NE(nothing, want);

    eng.renderer.begin_frame();
    eng.world.perform_user(engine::kind_of<object_nil>(), 1);
    EXPECT_EQ(eng.renderer.frame(), nothing);
    eng.world.perform_user(engine::kind_of<object_nil>(), 0);
    EXPECT_EQ(eng.renderer.frame(), want);
}

}  // namespace
