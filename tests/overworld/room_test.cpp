// The map room around the player: the fade from black at the start and
// into the battle once the body stands wholly inside the zone, with their
// step counts; the zone test's edges; the camera following the body and
// held at the room's four edges, at 0 in a room smaller than the view; the
// cover over whatever the view shows; F into the death room and F2 doing
// nothing here.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "overworld/fixture.h"

namespace {

using halvir::global;
using test::MapTest;
namespace key = halvir::ow_key;

TEST_F(MapTest, TheCoverFadesOutOver21StepsAndStaysThere) {
    EXPECT_EQ(controller()->alpha, 1);
    frame(20);
    EXPECT_NEAR(controller()->alpha, 0, 1e-9);
    frame();
    EXPECT_NEAR(controller()->alpha, -0.05, 1e-9);
    frame(30);
    EXPECT_NEAR(controller()->alpha, -0.05, 1e-9);
    EXPECT_FALSE(global.Changeing);
}

TEST_F(MapTest, TheZoneFadesIntoTheBattleOpaqueFromThe11thStepGoneOnThe21st) {
    frame(30);  // the cover at rest
    const halvir::Area& z = *zone();
    place_body(z.x + 32, z.y - 20);
    frame();  // the body finds itself inside and the cover rises in the same step
    ASSERT_TRUE(global.Changeing);
    frame(9);
    EXPECT_NEAR(controller()->alpha, 0.95, 1e-9);
    frame();  // 11th
    EXPECT_NEAR(controller()->alpha, 1.05, 1e-9);
    // The body is frozen for good; the walker still turns and walks.
    const double x = body()->x, y = body()->y;
    hold(key::right);
    frame(9);  // 20th
    EXPECT_EQ(body()->x, x);
    EXPECT_EQ(body()->y, y);
    EXPECT_EQ(walker()->OW_Dir, halvir::ow_dir::right);
    EXPECT_GT(walker()->Walk_timer, 0);
    EXPECT_EQ(room(), "room_map");
    frame();  // 21st: alpha 2.05, and the room changes after the step
    EXPECT_EQ(room(), "room_battle");
    EXPECT_EQ(eng.world.count(engine::kind_of<halvir::System_Main_ow>()), 0);
}

TEST_F(MapTest, OnlyABodyWhollyInsideTheZoneStartsTheFade) {
    // Offsets of the body's position from the zone's bottom-left corner.
    const struct {
        const char* where;
        double dx, dy;
        bool inside;
    } cases[] = {
        {"well inside", 32, -20, true},
        {"on the left and bottom edges", 10, 0, true},
        {"on the right and top edges", 64 - 10, -64 + 12, true},
        {"a pixel out to the left", 9, -20, false},
        {"a pixel out below", 32, 1, false},
        {"a pixel out above", 32, -64 + 11, false},
        {"a pixel out to the right", 64 - 9, -20, false},
        {"far away", 400, -300, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        enter_map();
        const halvir::Area& z = *zone();
        place_body(z.x + c.dx, z.y + c.dy);
        frame();
        EXPECT_EQ(global.Changeing, c.inside);
    }
}

TEST_F(MapTest, TheZoneStartsTheFadeEvenWhileABoxIsOpen) {
    chest()->Add_Text_ow("测试", halvir::text_side::top);
    frame();
    ASSERT_FALSE(global.ow_canmove);
    const halvir::Area& z = *zone();
    place_body(z.x + 32, z.y - 20);
    frame();
    EXPECT_TRUE(global.Changeing);
}

TEST_F(MapTest, TheViewFollowsTheBodyAndStopsAtTheRoomsFourEdges) {
    const double w = eng.world.room_width(), h = eng.world.room_height();
    ASSERT_GT(w, 640);
    ASSERT_GT(h, 480);
    const struct {
        const char* where;
        double x, y;          // the body
        double left, top;     // the view's corner
    } cases[] = {
        {"middle", w / 2, h / 2, w / 2 - 320, h / 2 - 240},
        {"left edge", 100, h / 2, 0, h / 2 - 240},
        {"right edge", w - 100, h / 2, w - 640, h / 2 - 240},
        {"top edge", w / 2, 60, w / 2 - 320, 0},
        {"bottom edge", w / 2, h - 60, w / 2 - 320, h - 480},
        {"top-left corner", 10, 10, 0, 0},
        {"bottom-right corner", w - 10, h - 10, w - 640, h - 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        place_body(c.x, c.y);
        frame();
        const engine::View v = view();
        EXPECT_EQ(v.x, c.left);
        EXPECT_EQ(v.y, c.top);
        EXPECT_EQ(v.width, 640);
        EXPECT_EQ(v.height, 480);
        EXPECT_EQ(v.angle, 0);
    }
}

TEST_F(MapTest, TheFirstViewStandsOnTheBodyBeforeAnyStep) {
    const engine::View v = view();
    EXPECT_EQ(v.x, halvir::body_start_x - 320);
    EXPECT_EQ(v.y, halvir::body_start_y - 240);
}

// A room of another size with a body and the controller, as the map room
// has them.
class OtherRoom : public MapTest {
  protected:
    void SetUp() override {}
    void enter(int width, int height) {
        eng.world.add_room({.name = "test_room",
                            .width = width,
                            .height = height,
                            .layers = {{"Instances", 0}},
                            .instances = {{.kind = engine::kind_of<halvir::Player_PZ>(), .layer = "Instances"}}});
        eng.world.room_goto(eng.world.find_room("test_room"));
        frame();
        eng.world.create_depth<halvir::System_Main_ow>(320, 240, -1);
    }
};

TEST_F(OtherRoom, ARoomSmallerThanTheViewHoldsItAtZero) {
    enter(400, 300);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {200.0, 150.0}, {390.0, 290.0}, {-50.0, 900.0}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        place_body(x, y);
        frame();
        EXPECT_EQ(view().x, 0);
        EXPECT_EQ(view().y, 0);
    }
}

TEST_F(OtherRoom, TheCoverHidesTheWholeViewWhereverItLooks) {
    enter(4000, 3000);
    place_body(3900, 2900);  // the view at the far corner, (3360, 2520)
    controller()->alpha = -0.05;  // at rest, as after the fade from black
    global.Changeing = true;
    frame(11);
    ASSERT_EQ(view().x, 3360);
    ASSERT_GE(controller()->alpha, 1);
    const engine::Image picture = eng.renderer.composite();
    int lit = 0;
    for (engine::Pixel p : picture.pixels)
        if ((p & 0xFFFFFFu) != 0) ++lit;
    EXPECT_EQ(lit, 0);
}

TEST_F(MapTest, FGoesToTheDeathRoomWithADefaultHeartAndF2DoesNothing) {
    const struct {
        int key;
        const char* room;
    } cases[] = {
        {engine::vk::f2, "room_map"},
        {key::f, "room_death"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        enter_map();
        const engine::InstanceId main = global.Main_System, ctl = controller()->id();
        frame(5);
        tap(c.key);
        EXPECT_EQ(room(), c.room);
        EXPECT_TRUE(eng.world.exists(main));
        EXPECT_EQ(eng.world.exists(ctl), std::string(c.room) == "room_map");
    }
    // No battle has stored where the soul died: the heart stands in the
    // middle of the death room's view, which its room leaves unscrolled.
    ASSERT_TRUE(global.soul_died_pos);
    EXPECT_EQ(global.soul_died_pos->x, 320);
    EXPECT_EQ(global.soul_died_pos->y, 240);
    EXPECT_EQ(eng.renderer.view_camera(), -1) << "the map's camera went with its room";

    // A stored position is kept.
    global.soul_died_pos = halvir::Vector2{100, 200};
    enter_map();
    tap(key::f);
    EXPECT_EQ(room(), "room_death");
    EXPECT_EQ(global.soul_died_pos->x, 100);
    EXPECT_EQ(global.soul_died_pos->y, 200);
}

}  // namespace
