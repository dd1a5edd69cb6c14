// The arena: its walk toward the target (fixed step and fraction), the angle
// taken at once, SetArena and GetArena in both modes, the five colliders'
// geometry, a second creation run, destruction, the frame and black
// interior, and the mask composite clipped to a turned box.
#include "battle/arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "battle/fixture.h"
#include "engine/collision.h"
#include "engine/geometry.h"
#include "support/golden.h"

namespace {

using namespace halvir;
using test::BattleTest;

using ArenaTest = BattleTest;

constexpr engine::Color backdrop_color = engine::c_blue;

// A point of the room in the arena's own turned frame: u along its width,
// v along its height (down at angle 0).
engine::Vec2 local(const battle_Arena& a, double px, double py) {
    const engine::Vec2 cs = engine::cos_sin_degrees(a.image_angle);
    const double dx = px - a.x, dy = py - a.y;
    return {dx * cs.x - dy * cs.y, dx * cs.y + dy * cs.x};
}

// The bounds of a collider's shape in the arena's frame.
struct Bounds {
    double u1, v1, u2, v2;
};
Bounds local_bounds(const battle_Arena& a, const engine::Instance& collider) {
    const auto shape = engine::shape_of(collider);
    EXPECT_TRUE(shape.has_value());
    Bounds b{1e18, 1e18, -1e18, -1e18};
    if (!shape) return b;
    for (const engine::Vec2& c : shape->corner) {
        const engine::Vec2 l = local(a, c.x, c.y);
        b.u1 = std::min(b.u1, l.x), b.u2 = std::max(b.u2, l.x);
        b.v1 = std::min(b.v1, l.y), b.v2 = std::max(b.v2, l.y);
    }
    return b;
}

TEST_F(ArenaTest, GrowsByOneStepEachBeginStepAndSnapsOnTheLast) {
    struct Case {
        double from, to, step;
        std::vector<double> widths;  // after each update
    };
    std::vector<double> long_walk;
    for (double w = 150; w <= 550; w += 20) long_walk.push_back(w);
    long_walk.push_back(565);
    ASSERT_EQ(long_walk.size(), 22u);
    const Case cases[] = {
        {0, 130, 100, {100, 130, 130}}, {130, 565, 20, long_walk}, {565, 130, 20, {545, 525}},
        {200, 200, 20, {200}},          {100, 300, 0, {100, 100}},  // a step of 0 never moves
    };
    for (const Case& c : cases) {
        battle_Arena& a = arena(320, 320, c.from, c.from);
        a.Target.Size = std::make_shared<Vector3>(c.to, c.to, c.step);
        for (size_t i = 0; i < c.widths.size(); ++i) {
            frame();
            EXPECT_EQ(a.Arena_Width, c.widths[i])
                << c.from << " to " << c.to << ", update " << i + 1;
            EXPECT_EQ(a.Arena_Height, c.widths[i]);
        }
        eng.world.destroy(a);
    }
}

TEST_F(ArenaTest, PositionWalksBySteppingOrByFraction) {
    struct Case {
        double move_type, from, to, step, after_one;
    };
    const Case cases[] = {
        {0, 320, 400, 20, 340},
        {0, 320, 300, 20, 300},   // exactly one step away: one step lands on it
        {0, 320, 310, 20, 310},   // closer than a step: snaps
        {0, 320, 400, 0, 320},    // a step of 0 freezes it
        {0, 320, 400, -20, 320},  // so does a negative one, rather than running away
        {1, 320, 420, 0.5, 370},
        {1, 320, 420, 1, 420},
    };
    for (const Case& c : cases) {
        battle_Arena& a = arena(c.from, c.from, 100, 100);
        a.Move_Type = c.move_type;
        a.Target.Position = std::make_shared<Vector3>(c.to, c.to, c.step);
        frame();
        EXPECT_EQ(a.x, c.after_one)
            << "type " << c.move_type << " " << c.from << " to " << c.to << " step " << c.step;
        EXPECT_EQ(a.y, c.after_one);
        eng.world.destroy(a);
    }
    // The size's fraction walk.
    battle_Arena& a = arena(320, 320, 100, 200);
    a.Scale_Type = 1;
    a.Target.Size = std::make_shared<Vector3>(200, 100, 0.25);
    frame();
    EXPECT_EQ(a.Arena_Width, 125);
    EXPECT_EQ(a.Arena_Height, 175);
}

TEST_F(ArenaTest, TurnsAtOnceAndTheCollidersTurnWithIt) {
    battle_Arena& a = arena(320, 320, 200, 100);
    SetArena(a.id(), 2, 40.0, 5);
    EXPECT_EQ(a.image_angle, 0);  // on the next update
    frame();
    EXPECT_EQ(a.image_angle, 40);
    struct Turn {
        engine::InstanceId battle_Arena::*collider;
        double angle;
    };
    for (Turn t : {Turn{&battle_Arena::Arena_Collision_Middle, 40},
                   Turn{&battle_Arena::Arena_Collision_Down, 40},
                   Turn{&battle_Arena::Arena_Collision_Up, 220},
                   Turn{&battle_Arena::Arena_Collision_Left, 310},
                   Turn{&battle_Arena::Arena_Collision_Right, 130}}) {
        const engine::Instance* c = eng.world.find(a.*t.collider);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->image_angle, t.angle);
    }
    // Mode 6 turns it at once, and the next update puts the target back.
    SetArena(a.id(), 2, 10.0, 6);
    EXPECT_EQ(a.image_angle, 10);
    frame();
    EXPECT_EQ(a.image_angle, 40);
}

TEST_F(ArenaTest, FrozenArenaKeepsItsBoxButPlacesItsColliders) {
    battle_Arena& a = arena(320, 320, 200, 100);
    a.CanSetArena = false;
    a.Target.Position = std::make_shared<Vector3>(100, 100, 20);
    a.Target.Size = std::make_shared<Vector3>(50, 50, 20);
    a.Target.Angle = 30;
    a.x = 300;  // moved by hand
    frame(3);
    EXPECT_EQ(a.x, 300);
    EXPECT_EQ(a.y, 320);
    EXPECT_EQ(a.Arena_Width, 200);
    EXPECT_EQ(a.Arena_Height, 100);
    EXPECT_EQ(a.image_angle, 0);
    const engine::Instance* core = eng.world.find(a.Arena_Collision_Middle);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->x, 300);
    EXPECT_EQ(core->image_xscale, 84);
}

TEST_F(ArenaTest, ATargetRecordIsKeptItself) {
    battle_Arena& a = arena(320, 320, 100, 100);
    auto pos = std::make_shared<Vector3>(320, 320, 1000);
    auto size = std::make_shared<Vector3>(100, 100, 1000);
    SetArena(a.id(), 0, pos, 5);
    SetArena(a.id(), 1, size, 5);
    pos->x = 200;
    size->y = 40;
    frame();
    EXPECT_EQ(a.x, 200);
    EXPECT_EQ(a.Arena_Height, 40);
    EXPECT_EQ(std::get<std::shared_ptr<Vector3>>(GetArena(a.id(), 0, 5)), pos);
    EXPECT_EQ(std::get<std::shared_ptr<Vector3>>(GetArena(a.id(), 1, 5)), size);
    // Mode 6 stores the record as mode 5 does, its step untouched.
    auto other = std::make_shared<Vector3>(1, 2, 3);
    SetArena(a.id(), 0, other, 6);
    EXPECT_EQ(a.Target.Position, other);
    EXPECT_EQ(other->z, 3);
}

TEST_F(ArenaTest, SetArenaAndGetArenaBySelectorAndMode) {
    battle_Arena& a = arena(300, 310, 120, 80, 15);
    frame();
    auto number = [&](int what, int mode) {
        return std::get<double>(GetArena(a.id(), what, mode));
    };
    auto pair = [&](int what) { return std::get<Vector2>(GetArena(a.id(), what, 6)); };
    EXPECT_EQ(pair(0).x, 300);
    EXPECT_EQ(pair(0).y, 310);
    EXPECT_EQ(pair(1).x, 120);
    EXPECT_EQ(pair(1).y, 80);
    EXPECT_EQ(number(2, 6), 15);
    EXPECT_EQ(number(2, 5), 15);
    EXPECT_EQ(number(3, 5), 16777215);
    EXPECT_EQ(number(4, 5), 1);

    SetArena(a.id(), 3, 255.0, 5);
    SetArena(a.id(), 4, 0.5, 5);
    EXPECT_EQ(a.Color, 255u);
    EXPECT_EQ(a.Alpha, 0.5);
    EXPECT_EQ(number(3, 6), 255);
    EXPECT_EQ(number(4, 5), 0.5);
    EXPECT_EQ(number(4, 6), 1);  // the instance's own alpha; the drawing uses Alpha
    SetArena(a.id(), 3, 65535.0, 6);
    SetArena(a.id(), 4, 0.25, 6);
    EXPECT_EQ(a.Color, 65535u);
    EXPECT_EQ(a.Alpha, 0.25);

    // Unknown selectors, modes and arenas do nothing and give nothing.
    SetArena(a.id(), 7, 1.0, 5);
    SetArena(a.id(), 2, 99.0, 4);
    SetArena(engine::noone, 2, 99.0, 5);
    SetArena(a.id(), 2, Vector2{1, 2}, 5);  // the wrong kind of value
    EXPECT_EQ(a.Target.Angle, 15);
    for (auto [what, mode] : {std::pair{7, 5}, {7, 6}, {0, 4}, {-1, 6}})
        EXPECT_TRUE(std::holds_alternative<std::monostate>(GetArena(a.id(), what, mode)));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(GetArena(driver->id(), 0, 6)));
    const engine::InstanceId gone = a.id();
    eng.world.destroy(a);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(GetArena(gone, 0, 6)));
}

TEST_F(ArenaTest, CollidersCoverTheCoreAndTheStripsBeyondEachEdge) {
    // Interior 200 by 100: the core lies 16 inside every edge; each wall's
    // inner edge lies on its edge, runs ten times the edge's length and
    // reaches 40 times the half-size beyond (the sprite's depth).
    struct Region {
        engine::InstanceId battle_Arena::*collider;
        Bounds want;
    };
    const Region regions[] = {
        {&battle_Arena::Arena_Collision_Middle, {-84, -34, 84, 34}},
        {&battle_Arena::Arena_Collision_Down, {-1000, 50, 1000, 2050}},
        {&battle_Arena::Arena_Collision_Up, {-1000, -2050, 1000, -50}},
        {&battle_Arena::Arena_Collision_Left, {-4100, -500, -100, 500}},
        {&battle_Arena::Arena_Collision_Right, {100, -500, 4100, 500}},
    };
    for (double angle : {0.0, 30.0, 90.0, 217.5}) {
        battle_Arena& a = arena(320, 240, 200, 100, angle);
        frame();
        for (const Region& r : regions) {
            const engine::Instance* c = eng.world.find(a.*r.collider);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->kind(), engine::kind_of<Arena_Collision>());
            const Bounds b = local_bounds(a, *c);
            EXPECT_NEAR(b.u1, r.want.u1, 1e-9) << "angle " << angle;
            EXPECT_NEAR(b.v1, r.want.v1, 1e-9) << "angle " << angle;
            EXPECT_NEAR(b.u2, r.want.u2, 1e-9) << "angle " << angle;
            EXPECT_NEAR(b.v2, r.want.v2, 1e-9) << "angle " << angle;
        }
        EXPECT_EQ(eng.world.find(a.Arena_Collision_Middle)->sprite_index,
                  eng.sprites.find("pixel_2"));
        EXPECT_EQ(eng.world.find(a.Arena_Collision_Up)->sprite_index,
                  eng.sprites.find("spr_arena_collision"));
        EXPECT_EQ(eng.world.find(a.Arena_Collision_Up)->image_alpha, 0);
        eng.world.destroy(a);
    }
}

TEST_F(ArenaTest, ASecondCreationRunLeavesOneSetOfCollidersAndOneMask) {
    battle_Arena& a = arena(320, 320, 0, 0);
    EXPECT_EQ(eng.world.count(engine::kind_of<Arena_Collision>()), 5);
    const std::vector<engine::InstanceId> first{a.Arena_Collision_Middle, a.Arena_Collision_Up,
                                                a.Arena_Collision_Down, a.Arena_Collision_Left,
                                                a.Arena_Collision_Right};
    const int first_mask = global.Mask;
    ASSERT_TRUE(eng.renderer.surface_exists(first_mask));

    eng.world.rerun_create(a);
    EXPECT_EQ(eng.world.count(engine::kind_of<Arena_Collision>()), 5);
    for (engine::InstanceId id : first) EXPECT_FALSE(eng.world.exists(id));
    for (engine::InstanceId id :
         {a.Arena_Collision_Middle, a.Arena_Collision_Up, a.Arena_Collision_Down,
          a.Arena_Collision_Left, a.Arena_Collision_Right})
        EXPECT_TRUE(eng.world.exists(id));
    EXPECT_FALSE(eng.renderer.surface_exists(first_mask));
    EXPECT_TRUE(eng.renderer.surface_exists(global.Mask));
    EXPECT_EQ(eng.renderer.surface_width(global.Mask), 640);
    EXPECT_EQ(eng.renderer.surface_height(global.Mask), 480);
    // And the run's defaults: unfrozen, walking toward 565 by 130.
    EXPECT_TRUE(a.CanSetArena);
    EXPECT_EQ(a.Target.Size->x, 565);
    EXPECT_EQ(a.Target.Size->y, 130);
    EXPECT_EQ(global.Arenas, std::vector<engine::InstanceId>{a.id()});
}

TEST_F(ArenaTest, DestroyedArenasTakeTheirCollidersAndLeaveTheList) {
    battle_Arena& first = arena(320, 320, 100, 100);
    battle_Arena& second = arena(100, 100, 50, 50);
    const engine::InstanceId first_core = first.Arena_Collision_Middle;
    eng.world.destroy(first);
    EXPECT_FALSE(eng.world.exists(first_core));
    EXPECT_EQ(eng.world.count(engine::kind_of<Arena_Collision>()), 5);
    EXPECT_EQ(global.Arenas, std::vector<engine::InstanceId>{second.id()});

    // A finite lifetime runs out on the update that brings it to 0.
    second.destroy_time = 2;
    const engine::InstanceId id = second.id();
    frame();
    EXPECT_TRUE(eng.world.exists(id));
    frame();
    EXPECT_FALSE(eng.world.exists(id));
    EXPECT_EQ(eng.world.count(engine::kind_of<Arena_Collision>()), 0);
    EXPECT_TRUE(global.Arenas.empty());
}

TEST_F(ArenaTest, DrawsAWhiteFrameAroundABlackInsideAfterItsFirstStep) {
    driver->backdrop = [&] { eng.renderer.clear(backdrop_color); };
    battle_Arena& a = arena(320, 240, 0, 0);
    a.Target.Size = std::make_shared<Vector3>(100, 60, 100);
    frame();  // the first step comes before the first draw: 100 by 60
    const engine::Image picture = eng.renderer.composite();
    struct Probe {
        int x, y;
        engine::Color want;
    };
    for (Probe p : {Probe{320, 240, engine::c_black}, Probe{369, 240, engine::c_black},
                    Probe{371, 240, engine::c_white}, Probe{354, 268, engine::c_black},
                    Probe{354, 272, engine::c_white}, Probe{376, 240, backdrop_color},
                    Probe{320, 276, backdrop_color}}) {
        EXPECT_EQ(engine::pixel_color(picture.at(p.x, p.y)), p.want) << p.x << ", " << p.y;
    }
    // The frame's colour and alpha.
    SetArena(a.id(), 3, double(engine::c_red), 5);
    SetArena(a.id(), 4, 0.5, 5);
    frame();
    const engine::Color border = engine::pixel_color(eng.renderer.composite().at(372, 240));
    EXPECT_NEAR(engine::color_red(border), 128, 1);
    EXPECT_NEAR(engine::color_blue(border), 128, 1);
}

// Masked drawing over the whole room, a backdrop under the arena, a box
// turned by 30 degrees: inside the interior the mask shows, the frame and
// the backdrop outside are untouched, and the picture stays opaque.
TEST_F(ArenaTest, MaskedDrawingShowsOnlyInsideTheTurnedBox) {
    driver->backdrop = [&] { eng.renderer.clear(backdrop_color); };
    battle_Arena& a = arena(320, 240, 200, 100, 30);
    masked(0, 0, 639, 479);
    frame();
    const engine::Image picture = eng.renderer.composite();
    int wrong = 0, inside = 0;
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            const engine::Pixel p = picture.at(px, py);
            if (engine::pixel_alpha(p) != 255 && wrong++ < 5)
                ADD_FAILURE() << "not opaque at " << px << ", " << py;
            const engine::Vec2 l = local(a, px + 0.5, py + 0.5);
            const double out =
                std::max(std::fabs(l.x) - 100, std::fabs(l.y) - 50);  // > 0 outside the interior
            engine::Color want;
            if (out < -1)
                want = engine::c_red;
            else if (out > 1 && out < 4)
                want = engine::c_white;
            else if (out > 6)
                want = backdrop_color;
            else
                continue;  // pixels on an edge
            inside += want == engine::c_red;
            if (engine::pixel_color(p) != want && wrong++ < 5)
                ADD_FAILURE() << "at " << px << ", " << py << ": " << test::show(p);
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(inside, 18000);  // about 200 * 100 less the edges
    // A point inside the unturned box but outside the turned one.
    EXPECT_EQ(engine::pixel_color(picture.at(415, 285)), backdrop_color);
    test::expect_golden(picture, "arena_masked_turned");
}

TEST_F(ArenaTest, MaskedDrawingOutsideTheBoxNeverShows) {
    driver->backdrop = [&] { eng.renderer.clear(backdrop_color); };
    arena(320, 240, 200, 100);
    masked(0, 0, 100, 100);
    masked(400, 230, 600, 250);  // straddles the right edge at x 420
    frame();
    const engine::Image picture = eng.renderer.composite();
    EXPECT_EQ(engine::pixel_color(picture.at(50, 50)), backdrop_color);
    EXPECT_EQ(engine::pixel_color(picture.at(410, 240)), engine::c_red);
    EXPECT_EQ(engine::pixel_color(picture.at(419, 240)), engine::c_red);
    EXPECT_EQ(engine::pixel_color(picture.at(422, 240)), engine::c_white);
    EXPECT_EQ(engine::pixel_color(picture.at(500, 240)), backdrop_color);
}

TEST_F(ArenaTest, TheMaskIsEmptyAgainEveryFrame) {
    arena(320, 240, 200, 100);
    test::MaskedShape& shape = masked(300, 220, 340, 260);
    frame();
    EXPECT_EQ(engine::pixel_color(eng.renderer.composite().at(320, 240)), engine::c_red);
    const engine::Image* mask = eng.renderer.surface_image(global.Mask);
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(std::all_of(mask->pixels.begin(), mask->pixels.end(),
                            [](engine::Pixel p) { return p == 0; }));
    eng.world.destroy(shape);
    frame();
    EXPECT_EQ(engine::pixel_color(eng.renderer.composite().at(320, 240)), engine::c_black);
}

TEST_F(ArenaTest, ALostMaskIsMadeAgainBeforeTheMaskedDrawing) {
    arena(320, 240, 200, 100);
    masked(300, 220, 340, 260);
    eng.renderer.lose_surface(global.Mask);
    frame();
    EXPECT_TRUE(eng.renderer.surface_exists(global.Mask));
    EXPECT_EQ(engine::pixel_color(eng.renderer.composite().at(320, 240)), engine::c_red);
}

}  // namespace
