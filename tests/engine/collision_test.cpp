// Collision: oriented-rectangle overlap and segment tests (touching is not
// overlapping, turned and mirrored masks, zero scale), and the world-level
// searches (creation order, dead and self skipped, other positions).
#include "engine/collision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine.h"

namespace {

using engine::Quad;
using engine::Sprite;
using engine::Vec2;

// A w by h sprite whose mask is the whole picture, with the given origin.
Sprite box(double w, double h, double xo, double yo) {
    // Width and height are cut down to whole numbers while the mask keeps the doubles, so a
    // fractional size would leave the two disagreeing. The boxes built here use whole sizes.
    Sprite s;
    s.name = "box";
    s.width = static_cast<int>(w);
    s.height = static_cast<int>(h);
    s.xorigin = xo;
    s.yorigin = yo;
    // The mask is measured from the picture's top left corner, not from the origin. Placing it
    // subtracts the origin, so a 10x10 box with origin (5, 5) reaches 5 to each side.
    s.mask = engine::CollisionRect{0, 0, w, h};
    return s;
}

// Shared by the tests below. A test that needs a variant copies it first and changes the copy.
const Sprite square10 = box(10, 10, 5, 5);   // centred 10x10
const Sprite corner10 = box(10, 10, 0, 0);   // 10x10 hanging right and down from its origin
const Sprite bar = box(20, 2, 0, 1);         // 20 long, origin at the middle of its left end
const Sprite long_bar = box(100, 2, 50, 1);  // centred 100x2

// The defaults let a case give just sprite and position. The sprite is held by pointer, so it must
// outlive the case; the cases point at the constants above.
struct Placed {
    const Sprite* sprite;
    double x, y, xscale = 1, yscale = 1, angle = 0;
};

// Records a failure when there is no shape, then hands back an empty Quad so the test can go on
// without reading an empty optional. Tests that expect no shape call place_mask directly.
Quad place(const Placed& p) {
    auto q = engine::place_mask(*p.sprite, p.x, p.y, p.xscale, p.yscale, p.angle);
    EXPECT_TRUE(q.has_value());
    return q.value_or(Quad{});
}

// The small tolerance leaves room for rounding in the sine and cosine of a turn.
void expect_near(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-12);
    EXPECT_NEAR(got.y, want.y, 1e-12);
}

TEST(CollisionShape, CornersFollowOriginScaleAndAngle) {
    // Unturned: minus the origin, then moved.
    Quad q = place({&square10, 100, 50});
    // Corner 0 is the mask's top left and corner 2 the one diagonally opposite: 100 - 5 = 95 and
    // 50 - 5 = 45, then 5 added instead.
    expect_near(q.corner[0], {95, 45});
    expect_near(q.corner[2], {105, 55});

    // A turn of 90 is counterclockwise on screen: the bar points up.
    q = place({&bar, 0, 0, 1, 1, 90});
    // With y pointing down, a turn of 90 takes (x, y) to (y, -x), so (20, -1) becomes (-1, -20).
    expect_near(q.corner[1], {-1, -20});  // (20, -1) turned
    expect_near(q.corner[2], {1, -20});   // (20, 1) turned

    // A negative x scale mirrors about the origin: the off-centre mask now
    // hangs to the left.
    q = place({&corner10, 0, 0, -1, 1, 0});
    // Corners keep their numbers through a mirror: corner 1, the mask's top right, is now on the
    // left. The corners therefore run round the shape the other way, and the overlap tests must
    // cope with both directions.
    expect_near(q.corner[1], {-10, 0});
    expect_near(q.corner[2], {-10, 10});

    // Scale applies before the turn, along the sprite's own axes.
    q = place({&bar, 0, 0, 2, 3, 90});
    // (20, -1) scales to (40, -3) and then turns to (-3, -40). Turning first would give (-2, -60)
    // instead.
    expect_near(q.corner[1], {-3, -40});
}

TEST(CollisionShape, NoMaskOrNonFiniteGivesNoShape) {
    Sprite none = square10;
    none.mask.reset();
    EXPECT_FALSE(engine::place_mask(none, 0, 0, 1, 1, 0));
    // A NaN or infinity in the position, scale or angle yields an empty result, not a quad with
    // unusable corners.
    EXPECT_FALSE(engine::place_mask(square10, NAN, 0, 1, 1, 0));
    EXPECT_FALSE(engine::place_mask(square10, 0, 0, INFINITY, 1, 0));
    EXPECT_FALSE(engine::place_mask(square10, 0, 0, 1, 1, INFINITY));
}

TEST(CollisionShape, ZeroScaleHasNoArea) {
    EXPECT_TRUE(engine::has_area(place({&square10, 0, 0})));
    // A zero scale still gives a quad, since place() expects one. It is has_area that tells it
    // apart from a real shape.
    EXPECT_FALSE(engine::has_area(place({&square10, 0, 0, 0, 1, 0})));
    // The flat shape is turned off the axes here, so its corners lie along a slanted line and must
    // still count as having no area.
    EXPECT_FALSE(engine::has_area(place({&square10, 0, 0, 1, 0, 33})));
    const Sprite empty = box(0, 10, 0, 0);
    EXPECT_FALSE(engine::has_area(place({&empty, 0, 0})));  // an empty mask
}

// The name also becomes part of the test's name, so it must be unique within the list and use only
// letters, digits and underscores.
struct OverlapCase {
    std::string name;
    Placed a, b;
    bool overlaps;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OverlapCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class CollisionOverlap : public testing::TestWithParam<OverlapCase> {};

// The side that separates two shapes may belong to either one. In DiamondTipShort only the
// square's upright side does: the diamond's tip reaches 7.071 and the square starts at 7.1. Asking
// in both orders catches a check that looks at one shape's sides only.
TEST_P(CollisionOverlap, BothWays) {
    const OverlapCase& c = GetParam();
    Quad a = place(c.a), b = place(c.b);
    EXPECT_EQ(engine::overlap(a, b), c.overlaps);
    EXPECT_EQ(engine::overlap(b, a), c.overlaps);
}

// A 10x10 square turned 45 reaches 5 * sqrt(2), about 7.071, along each axis. Two such diamonds 11
// apart meet, as 11 is less than 14.14. A square centred at 12 starts at 7, inside the tip, and
// one at 12.1 starts just beyond it. The far-out case repeats the 0.001 overlap at large
// coordinates, where a tolerance that grows with position could swallow it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollisionOverlap,
    testing::Values(
        OverlapCase{"Apart", {&square10, 0, 0}, {&square10, 20, 0}, false},
        OverlapCase{"Same", {&square10, 0, 0}, {&square10, 0, 0}, true},
        OverlapCase{"Contained", {&square10, 0, 0}, {&square10, 0, 0, 0.1, 0.1, 0}, true},
        OverlapCase{"EdgesTouch", {&square10, 0, 0}, {&square10, 10, 0}, false},
        OverlapCase{"CornersTouch", {&square10, 0, 0}, {&square10, 10, -10}, false},
        OverlapCase{"TinyOverlap", {&square10, 0, 0}, {&square10, 9.999, 0}, true},
        OverlapCase{
            "TinyOverlapFarOut", {&square10, 1e4, 1e4}, {&square10, 1e4 + 9.999, 1e4}, true},
        // 11 apart: apart as squares, overlapping once both are diamonds.
        OverlapCase{"SquaresApart", {&square10, 0, 0}, {&square10, 11, 0}, false},
        OverlapCase{
            "DiamondsMeet", {&square10, 0, 0, 1, 1, 45}, {&square10, 11, 0, 1, 1, 45}, true},
        OverlapCase{"DiamondTipInSquare", {&square10, 0, 0, 1, 1, 45}, {&square10, 12, 0}, true},
        OverlapCase{"DiamondTipShort", {&square10, 0, 0, 1, 1, 45}, {&square10, 12.1, 0}, false},
        // A bar turned 45 runs from lower left to upper right; a square in
        // its bounding box but off the bar does not meet it.
        OverlapCase{"OffTurnedBar", {&long_bar, 0, 0, 1, 1, 45}, {&square10, 25, 25}, false},
        OverlapCase{"OnTurnedBar", {&long_bar, 0, 0, 1, 1, 45}, {&square10, 25, -25}, true},
        OverlapCase{"OnBarTurnedBack", {&long_bar, 0, 0, 1, 1, -45}, {&square10, 25, 25}, true},
        // A bar turned 90 points up, and touches exactly at its side.
        OverlapCase{"BarUp", {&bar, 0, 0, 1, 1, 90}, {&square10, 0, -10}, true},
        OverlapCase{"BarNotDown", {&bar, 0, 0, 1, 1, 90}, {&square10, 0, 10}, false},
        OverlapCase{"BarUpTouchesSide", {&bar, 0, 0, 1, 1, 90}, {&corner10, 1, -15}, false},
        OverlapCase{"BarTurned450", {&bar, 0, 0, 1, 1, 450}, {&corner10, 1, -15}, false},
        OverlapCase{"BarTurnedMinus270", {&bar, 0, 0, 1, 1, -270}, {&square10, 0, -10}, true},
        OverlapCase{"Bar180TouchesEnd", {&bar, 0, 0, 1, 1, 180}, {&corner10, -30, -5}, false},
        OverlapCase{"Bar180", {&bar, 0, 0, 1, 1, 180}, {&corner10, -29.5, -5}, true},
        // Mirrored with an off-centre origin: the shape is on the other side.
        OverlapCase{"MirroredLeft", {&corner10, 0, 0, -1, 1, 0}, {&square10, -5, 5}, true},
        OverlapCase{"MirroredNotRight", {&corner10, 0, 0, -1, 1, 0}, {&square10, 6, 5}, false},
        OverlapCase{"MirroredUp", {&corner10, 0, 0, 1, -1, 0}, {&square10, 5, -5}, true},
        OverlapCase{"MirroredNotDown", {&corner10, 0, 0, 1, -1, 0}, {&square10, 5, 6}, false},
        OverlapCase{"BothMirrored", {&corner10, 0, 0, -1, -1, 0}, {&square10, -5, -5}, true},
        // Nothing meets a shape with no area, even deep inside another.
        OverlapCase{"ZeroXScale", {&square10, 0, 0, 0, 1, 0}, {&square10, 0, 0, 3, 3, 0}, false},
        OverlapCase{"ZeroYScale", {&square10, 0, 0, 1, 0, 30}, {&square10, 0, 0, 3, 3, 0}, false}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

// Contact counts here, unlike in the overlap cases: a segment that only runs along an edge or ends
// on one crosses.
struct SegmentCase {
    std::string name;
    Vec2 p, q;
    bool crosses;
};
void PrintTo(const SegmentCase& c, std::ostream* os) {
    *os << c.name;
}

class CollisionSegment : public testing::TestWithParam<SegmentCase> {};

// Against the square from (0, 0) to (10, 10).
TEST_P(CollisionSegment, AgainstSquare) {
    const SegmentCase& c = GetParam();
    // Placed at (0, 0) with its origin in the corner, the square covers 0 to 10 on both axes.
    Quad square = place({&corner10, 0, 0});
    EXPECT_EQ(engine::segment_crosses(square, c.p, c.q), c.crosses);
    // Swapping the ends must not change the answer.
    EXPECT_EQ(engine::segment_crosses(square, c.q, c.p), c.crosses);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollisionSegment,
    testing::Values(SegmentCase{"Through", {-5, 5}, {15, 5}, true},
                    SegmentCase{"Inside", {2, 2}, {3, 3}, true},
                    SegmentCase{"EndsInside", {-5, 5}, {5, 5}, true},
                    SegmentCase{"Diagonal", {-1, 11}, {11, -1}, true},
                    SegmentCase{"AlongEdge", {-5, 0}, {15, 0}, true},
                    SegmentCase{"EndsOnEdge", {-5, 5}, {0, 5}, true},
                    SegmentCase{"ThroughCorner", {-5, 5}, {5, -5}, true},
                    SegmentCase{"Above", {-5, -1}, {15, -1}, false},
                    SegmentCase{"EndsShort", {-5, 5}, {-0.001, 5}, false},
                    SegmentCase{"PastCorner", {-5, 5}, {5, -5.001}, false},
                    // Its bounding box meets the square's, the segment does not.
                    SegmentCase{"CutsBoxesOnly", {-2, 1.5}, {1.5, -2}, false},
                    SegmentCase{"PointInside", {5, 5}, {5, 5}, true},
                    SegmentCase{"PointOnEdge", {10, 5}, {10, 5}, true},
                    SegmentCase{"PointOnCorner", {10, 10}, {10, 10}, true},
                    SegmentCase{"PointOutside", {10.001, 5}, {10.001, 5}, false},
                    SegmentCase{"NaN", {NAN, 5}, {5, 5}, false},
                    SegmentCase{"Infinite", {-INFINITY, 5}, {5, 5}, false}),
    [](const testing::TestParamInfo<SegmentCase>& info) { return info.param.name; });

TEST(CollisionSegmentShapes, TurnedAndEmpty) {
    // The diamond |x| + |y| <= 5 * sqrt(2).
    Quad diamond = place({&square10, 0, 0, 1, 1, 45});
    EXPECT_TRUE(engine::segment_crosses(diamond, {-10, 0}, {10, 0}));
    // The bound is about 7.071: 3.5 + 3.5 = 7 is inside, while 3.6 + 3.6 = 7.2 in the next check
    // is outside.
    EXPECT_TRUE(engine::segment_crosses(diamond, {3.5, 3.5}, {3.5, 3.5}));
    EXPECT_FALSE(engine::segment_crosses(diamond, {3.6, 3.6}, {3.6, 3.6}));  // in its bounding box
    EXPECT_FALSE(engine::segment_crosses(diamond, {4, 4}, {7, 7}));
    // x + y stays 9 along this whole segment, so it runs parallel to the diamond's side without
    // reaching it.
    EXPECT_FALSE(engine::segment_crosses(diamond, {7, 2}, {2, 7}));

    // Zero height leaves a line from (-5, 0) to (5, 0). Even a segment lying right along it, or a
    // point on it, does not cross.
    Quad flat = place({&square10, 0, 0, 1, 0, 0});
    EXPECT_FALSE(engine::segment_crosses(flat, {-10, 0}, {10, 0}));
    EXPECT_FALSE(engine::segment_crosses(flat, {0, 0}, {0, 0}));
}

// Each array holds x1, y1, x2, y2 of two opposite corners, in either order. The result describes a
// relative to b.
struct RectCase {
    std::string name;
    double a[4], b[4];
    engine::RectRelation want;
};
void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.name;
}

class CollisionRectangleInRectangle : public testing::TestWithParam<RectCase> {};

// The relation is not symmetric, so it is asked one way only: a rectangle that surrounds b
// overlaps it and is not inside it.
TEST_P(CollisionRectangleInRectangle, Relation) {
    const RectCase& c = GetParam();
    EXPECT_EQ(engine::rectangle_in_rectangle(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2],
                                             c.b[3]),
              c.want);
}

using R = engine::RectRelation;
// Shared edges and corners count as overlap, and equal rectangles as inside, unlike the strict
// quad test above. NaN is tried in the first and the second corner because std::min and std::max
// depend on argument order when one argument is NaN, so sorting the corners could hide it in one
// place and not the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollisionRectangleInRectangle,
    testing::Values(RectCase{"Inside", {1, 1, 2, 2}, {0, 0, 10, 10}, R::inside},
                    RectCase{"Equal", {0, 0, 10, 10}, {0, 0, 10, 10}, R::inside},
                    RectCase{"InsideOnEdge", {0, 2, 3, 10}, {0, 0, 10, 10}, R::inside},
                    RectCase{"CornersEitherOrder", {2, 2, 1, 1}, {10, 0, 0, 10}, R::inside},
                    RectCase{"PointInside", {5, 5, 5, 5}, {0, 0, 10, 10}, R::inside},
                    RectCase{"Partly", {5, 5, 15, 15}, {0, 0, 10, 10}, R::overlap},
                    RectCase{"Around", {-1, -1, 11, 11}, {0, 0, 10, 10}, R::overlap},
                    RectCase{"SharesEdge", {10, 0, 20, 10}, {0, 0, 10, 10}, R::overlap},
                    RectCase{"SharesCorner", {10, 10, 20, 20}, {0, 0, 10, 10}, R::overlap},
                    RectCase{"Right", {10.5, 0, 20, 10}, {0, 0, 10, 10}, R::outside},
                    RectCase{"BelowOnly", {2, 11, 3, 12}, {0, 0, 10, 10}, R::outside},
                    RectCase{"NaNFirst", {NAN, 1, 2, 2}, {0, 0, 10, 10}, R::outside},
                    RectCase{"NaNSecond", {2, 1, NAN, 2}, {0, 0, 10, 10}, R::outside},
                    RectCase{"NaNInB", {2, 1, 3, 2}, {0, 0, NAN, 10}, R::outside}),
    [](const testing::TestParamInfo<RectCase>& info) { return info.param.name; });

// World-level searches.

struct Box : engine::Instance {
    // Box and Wall add nothing but a name to Instance. Two kinds with the same geometry let the
    // tests show that a search goes by kind.
    static constexpr std::string_view kind_name = "Box";
};
struct Wall : engine::Instance {
    static constexpr std::string_view kind_name = "Wall";
};

// GoogleTest builds a new fixture for each test, so no sprite or instance carries over from one to
// the next.
class CollisionWorld : public testing::Test {
  protected:
    void SetUp() override {
        small = eng.sprites.add(square10);
        big = eng.sprites.add(box(100, 100, 50, 50));
        Sprite none = square10;
        // This sprite has a valid index but no mask, which is a different case from an index of -1
        // or one out of range.
        none.mask.reset();
        maskless = eng.sprites.add(none);
        engine::RoomDef room;
        room.name = "room_Test";
        room.layers = {{"Main", 0}};
        // The room and its Main layer go in before start(); make() looks the layer up by name
        // afterwards.
        eng.world.add_room(std::move(room));
        eng.world.start();
    }

    // Creates the instance first and gives it its sprite after. The returned reference is still
    // used after world.destroy() in several tests, with no world step in between.
    template <class T>
    T& make(double x, double y, int sprite) {
        T& inst = eng.world.create<T>(x, y, eng.world.layer_get_id("Main"));
        inst.sprite_index = sprite;
        return inst;
    }

    // Must be declared before world, which binds to a part of it; members are initialised in
    // declaration order.
    engine::Engine eng;
    engine::World& world = eng.world;
    int small = -1, big = -1, maskless = -1;
    engine::KindId box_kind = engine::kind_of<Box>();
    engine::KindId wall_kind = engine::kind_of<Wall>();
};

TEST_F(CollisionWorld, ShapeFollowsMaskThenSprite) {
    Box& b = make<Box>(100, 100, small);
    b.image_angle = 90;
    b.image_xscale = 2;
    auto shape = engine::shape_of(b);
    ASSERT_TRUE(shape);
    // The expected corners come from place_mask, checked on its own above, so this test is about
    // which position, scale and angle the instance passes on.
    auto want = engine::place_mask(square10, 100, 100, 2, 1, 90);
    for (int i = 0; i < 4; ++i) expect_near(shape->corner[i], want->corner[i]);

    // Only the position is replaced. Scale and angle stay, so the corner moves by exactly -100 on
    // both axes.
    auto moved = engine::shape_at(b, 0, 0);
    ASSERT_TRUE(moved);
    expect_near(moved->corner[0], {want->corner[0].x - 100, want->corner[0].y - 100});

    b.image_angle = 0;
    b.image_xscale = 1;
    b.mask_index = big;
    // The 100 wide mask sprite wins over the 10 wide picture sprite.
    EXPECT_NEAR(engine::shape_of(b)->corner[2].x - engine::shape_of(b)->corner[0].x, 100, 1e-9);
    // A mask sprite without a mask gives no shape. It does not fall back to the picture sprite,
    // which has one.
    b.mask_index = maskless;
    EXPECT_FALSE(engine::shape_of(b));
    // A mask_index of -1 means the sprite decides. With no sprite either, or an index that names
    // none, there is no shape.
    b.mask_index = -1;
    b.sprite_index = -1;
    EXPECT_FALSE(engine::shape_of(b));
    b.sprite_index = 999;
    EXPECT_FALSE(engine::shape_of(b));
}

TEST_F(CollisionWorld, InstanceVsInstance) {
    Box& a = make<Box>(0, 0, small);
    // a spans -5 to 5 and b spans 4 to 14, an overlap of 1. The next box starts at 5 and only
    // touches.
    Box& b = make<Box>(9, 0, small);
    Box& c = make<Box>(10, 0, small);
    EXPECT_TRUE(engine::collides(a, b));
    EXPECT_FALSE(engine::collides(a, c));  // touching
    EXPECT_FALSE(engine::collides(a, a));
    b.image_xscale = 0;
    EXPECT_FALSE(engine::collides(a, b));
    // Each change is undone before the next, so every check has a single reason to fail.
    b.image_xscale = 1;
    b.sprite_index = maskless;
    EXPECT_FALSE(engine::collides(a, b));
    b.sprite_index = small;
    // The sprite is back in place, so being destroyed is all that stops the pair colliding,
    // whichever side the dead one is on.
    world.destroy(b);
    EXPECT_FALSE(engine::collides(a, b));
    EXPECT_FALSE(engine::collides(b, a));
}

TEST_F(CollisionWorld, KindSearchIsInCreationOrderAndSkipsDeadAndSelf) {
    Box& self = make<Box>(0, 0, small);
    make<Wall>(100, 0, small);  // far away
    Wall& first = make<Wall>(4, 0, small);
    make<Box>(1, 0, small);                  // another kind
    Wall& second = make<Wall>(2, 0, small);  // nearer, but made later

    // Both near walls overlap self; the one created first is returned, not the one closest to it.
    EXPECT_EQ(engine::collide_kind(world, self, wall_kind), &first);
    EXPECT_EQ(engine::collide_all(world, self, wall_kind),
              (std::vector<engine::Instance*>{&first, &second}));

    // Searching self's own kind finds the other box, never self.
    Box* other_box = static_cast<Box*>(engine::collide_kind(world, self, box_kind));
    // Stops the test on null, since the next check would pass on a null pointer too.
    ASSERT_NE(other_box, nullptr);
    EXPECT_NE(other_box, &self);

    world.destroy(first);
    // A destroyed instance drops out of searches at once, without a world step.
    EXPECT_EQ(engine::collide_kind(world, self, wall_kind), &second);
    EXPECT_EQ(engine::collide_all(world, self, wall_kind), std::vector<engine::Instance*>{&second});
    world.destroy(second);
    EXPECT_EQ(engine::collide_kind(world, self, wall_kind), nullptr);
    EXPECT_TRUE(engine::collide_all(world, self, wall_kind).empty());
}

TEST_F(CollisionWorld, NoShapeOrDeadSelfFindsNothing) {
    Box& self = make<Box>(0, 0, maskless);
    make<Wall>(0, 0, small);
    EXPECT_EQ(engine::collide_kind(world, self, wall_kind), nullptr);
    EXPECT_EQ(engine::place_meeting(world, self, 0, 0, wall_kind), nullptr);
    self.sprite_index = small;
    // The same wall is found once self has a mask, so the null results above came from the missing
    // shape and not from distance.
    EXPECT_NE(engine::collide_kind(world, self, wall_kind), nullptr);
    world.destroy(self);
    EXPECT_EQ(engine::collide_kind(world, self, wall_kind), nullptr);
    EXPECT_TRUE(engine::collide_all(world, self, wall_kind).empty());
}

TEST_F(CollisionWorld, PlaceMeetingTriesAnotherPosition) {
    Box& self = make<Box>(0, 0, small);
    Wall& wall = make<Wall>(50, 0, small);
    EXPECT_EQ(engine::place_meeting(world, self, 0, 0, wall_kind), nullptr);
    // At 41 self reaches 46, past the wall's left side at 45. At 40 it reaches exactly 45.
    EXPECT_EQ(engine::place_meeting(world, self, 41, 0, wall_kind), &wall);
    EXPECT_EQ(engine::place_meeting(world, self, 40, 0, wall_kind), nullptr);  // touching
    EXPECT_TRUE(engine::place_meeting(self, 45, 3, wall));
    // Self would span 5 to 15 downwards and the wall ends at 5, so they touch without overlapping.
    EXPECT_FALSE(engine::place_meeting(self, 45, 10, wall));
    // An instance never meets itself, even when tried at another position.
    EXPECT_FALSE(engine::place_meeting(self, 45, 0, self));
    EXPECT_EQ(self.x, 0);  // the instance itself does not move
    // The scale comes along to the new place.
    self.image_xscale = 9.1;
    // 9.1 times the half width of 5 reaches 45.5, just past the wall's side at 45.
    EXPECT_EQ(engine::place_meeting(world, self, 0, 0, wall_kind), &wall);
}

TEST_F(CollisionWorld, LineFindsFirstCreatedAndHonoursExclude) {
    // Made first although it lies further along the line, so the search is seen to go by creation
    // order and not by distance.
    Wall& far = make<Wall>(80, 0, small);
    Wall& near = make<Wall>(20, 0, small);
    make<Wall>(50, 30, small);  // off the line
    EXPECT_EQ(engine::collision_line(world, 0, 0, 100, 0, wall_kind), &far);
    EXPECT_EQ(engine::collision_line(world, 0, 0, 100, 0, wall_kind, &far), &near);
    // This line stops at 50, short of the far wall, which spans 75 to 85.
    EXPECT_EQ(engine::collision_line(world, 0, 0, 50, 0, wall_kind), &near);
    // The near wall spans 15 to 25, and reaching its edge is enough for a line.
    EXPECT_EQ(engine::collision_line(world, 0, 0, 15, 0, wall_kind), &near);  // ends on its edge
    EXPECT_EQ(engine::collision_line(world, 0, 0, 14.9, 0, wall_kind), nullptr);
    EXPECT_EQ(engine::collision_line(world, 0, 0, 100, 0, box_kind), nullptr);
    EXPECT_TRUE(engine::line_hits(near, 20, -20, 20, 20));
    // One unit past the wall's right side at 25.
    EXPECT_FALSE(engine::line_hits(near, 26, -20, 26, 20));
    world.destroy(far);
    EXPECT_EQ(engine::collision_line(world, 0, 0, 100, 0, wall_kind), &near);
    // The reference is still used after the destroy, but a dead instance is not hit.
    EXPECT_FALSE(engine::line_hits(far, 0, 0, 100, 0));
}

}  // namespace
