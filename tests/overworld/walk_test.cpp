// The body and the walker under the arrow keys: 2.5 px a step on each axis,
// keys at right angles together, opposite keys cancelling, a wall stopping
// one direction only and never letting the body close a gap smaller than a
// step, the walker facing the last key held (walls or not) and its walk
// cycle of 55 steps in four bands.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

#include "overworld/fixture.h"

namespace {

using halvir::global;
using test::MapTest;
namespace key = halvir::ow_key;
namespace dir = halvir::ow_dir;

// The walker's frames, standing and by band, for each facing.
struct FacingFrames {
    int key;
    double facing;
    int standing;
    std::array<int, 4> bands;
};
constexpr FacingFrames facing_frames[] = {
    {key::up, dir::up, 7, {7, 8, 7, 9}},
    {key::down, dir::down, 0, {0, 1, 0, 2}},
    {key::right, dir::right, 5, {5, 6, 5, 6}},
    {key::left, dir::left, 3, {3, 4, 3, 4}},
};

// The frames a walker shows step by step from standing: the first cycle
// starts at 0.15 and so has one step less in band 1; every later one runs
// 14, 13, 14 and 14 steps (the step above 8 showing band 4 still).
std::vector<int> walk_cycle(const std::array<int, 4>& bands, int steps) {
    std::vector<int> out;
    const std::array<int, 4> first{13, 13, 14, 14}, later{14, 13, 14, 14};
    for (int cycle = 0; int(out.size()) < steps; ++cycle)
        for (int band = 0; band < 4; ++band)
            for (int i = 0; i < (cycle == 0 ? first : later)[std::size_t(band)]; ++i) out.push_back(bands[std::size_t(band)]);
    out.resize(std::size_t(steps));
    return out;
}

TEST_F(MapTest, TheWalkCycleShowsEachFacingsFramesInBandsOf55Steps) {
    constexpr int steps = 54 + 55 + 20;  // the first cycle, a whole one, and into the next
    for (const FacingFrames& f : facing_frames) {
        SCOPED_TRACE(f.facing);
        place_body(halvir::body_start_x, halvir::body_start_y);
        hold(f.key);
        std::vector<int> shown;
        for (int i = 0; i < steps; ++i) {
            frame();
            shown.push_back(int(walker()->image_index));
        }
        EXPECT_EQ(shown, walk_cycle(f.bands, steps));
        EXPECT_EQ(walker()->OW_Dir, f.facing);
        // The counter starts again at 0 on the 55th step of the first cycle.
        release(f.key);
        frame();
        EXPECT_EQ(walker()->Walk_timer, 0);
        EXPECT_EQ(walker()->image_index, f.standing);
    }
}

TEST_F(MapTest, ArrowsTogetherMoveOnBothAxesAndOppositeOnesCancel) {
    const struct {
        std::initializer_list<int> keys;
        double dx, dy;   // per step
        double facing;   // the last held in the order up, down, right, left
        bool walking;
    } cases[] = {
        {{key::up, key::right}, 2.5, -2.5, dir::right, true},
        {{key::down, key::left}, -2.5, 2.5, dir::left, true},
        {{key::up, key::down}, 0, 0, dir::down, true},
        {{key::left, key::right}, 0, 0, dir::left, true},
        {{key::up, key::down, key::right}, 2.5, 0, dir::right, true},
    };
    constexpr int steps = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy << " facing " << c.facing);
        place_body(halvir::body_start_x, halvir::body_start_y);
        for (int k : c.keys) hold(k);
        frame(steps);
        EXPECT_EQ(body()->x, halvir::body_start_x + steps * c.dx);
        EXPECT_EQ(body()->y, halvir::body_start_y + steps * c.dy);
        EXPECT_EQ(walker()->OW_Dir, c.facing);
        EXPECT_EQ(walker()->x, body()->x);
        EXPECT_EQ(walker()->y, body()->y);
        EXPECT_NEAR(walker()->Walk_timer, steps * 0.15, 1e-9) << "the walker cycles even on the spot";
        release_arrows();
        frame();
    }
}

TEST_F(MapTest, AWallOnePixelAboveStopsUpOnlyAndTheWalkerStillTurnsAndCycles) {
    // A wall across the body whose lower edge is 1 px above the body's top.
    const double x0 = halvir::body_start_x, y0 = halvir::body_start_y;
    eng.world.create<halvir::Wall>(x0 - 25, y0 - body_height() - 1 - halvir::wall_size,
                                   eng.world.layer_get_id("Map_Ground"));
    const struct {
        int key;
        double dx, dy;
    } cases[] = {
        {key::up, 0, 0},
        {key::right, 2.5, 0},
        {key::left, -2.5, 0},
        {key::down, 0, 2.5},
    };
    constexpr int steps = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        place_body(x0, y0);
        hold(c.key);
        frame(steps);
        EXPECT_EQ(body()->x, x0 + steps * c.dx);
        EXPECT_EQ(body()->y, y0 + steps * c.dy);
        release(c.key);
        frame();
    }
    // Against the wall the walker faces up and walks on the spot: step 30
    // of a cycle from standing is in band 3.
    place_body(x0, y0);
    hold(key::up);
    frame(30);
    EXPECT_EQ(walker()->OW_Dir, dir::up);
    EXPECT_EQ(walker()->image_index, 7);
    frame(12);  // step 42: band 4
    EXPECT_EQ(walker()->image_index, 9);
    EXPECT_EQ(body()->y, y0);
}

TEST_F(MapTest, NothingMovesWhileABoxIsOpenAndTheWalkerStands) {
    chest()->Add_Text_ow("测试", halvir::text_side::bottom);
    hold(key::left);
    frame();  // the controller finds the box at the end of this step
    const double x = body()->x;
    frame(10);
    EXPECT_FALSE(global.ow_canmove);
    EXPECT_EQ(body()->x, x);
    EXPECT_EQ(walker()->Walk_timer, 0);
    EXPECT_EQ(walker()->image_index, 3) << "standing, facing left";
}

}  // namespace
