// The tween engine: the logo's back-out curve, the frame-by-frame timeline
// with a delay, ids and kinds, dying targets, matching in Anim_IsExists and
// Anim_Destroy, and calls while the engine is freed.
#include "framework/tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixture.h"
#include "framework/global.h"

namespace {

using namespace halvir;
using test::FrameworkTest;
using test::Mover;

// An instance has `glow` only while lit.
struct Part : engine::Instance {
    static constexpr std::string_view kind_name = "test_Part";
    double glow = 0;
    bool lit = true;
    // `lit` is read at each lookup, so an unlit part answers for glow as for a name it doesn't
    // know.
    engine::Var var(std::string_view name) override {
        if (name == "glow" && lit) return engine::Var(&glow);
        return Instance::var(name);
    }
};

class TweenTest : public FrameworkTest {
protected:
    // The tween list doesn't exist until Anim_Init has run, so it comes before any test body.
    TweenTest() { Anim_Init(); }
    // Dereferences an optional that Anim_Uninit empties, so it may be called only while the engine
    // is set up.
    static std::size_t tweens() { return global._zul_anim_list->size(); }
    static engine::Ref id(TweenId t) { return engine::Ref::tween(t); }
};

TEST_F(TweenTest, TheLogoOvershootsByATenthAndSettlesOnItsSixtiethStep) {
    Mover& logo = make<Mover>(320, -50);
    // The curve runs from 0 by a change of 140 over 60 steps and takes no account of the current
    // y, which is why -50 stays until the first step.
    ASSERT_EQ(Anim_Create(ref(logo), "y", 8, 1, 0, 140, 60).size(), 1u);
    EXPECT_EQ(logo.y, -50);  // nothing written at creation
    double highest = 0;
    for (int step = 1; step <= 59; ++step) {
        Anim_Step();
        highest = std::max(highest, logo.y);
    }
    // The peak is about 154, a tenth beyond 140.
    EXPECT_NEAR(highest / 140, 1.1, 0.001);
    EXPECT_NE(logo.y, 140);
    // Step 60 lands on the end, step 61 writes it again and drops the tween, and step 62 finds
    // nothing to do.
    for (int step = 60; step <= 62; ++step) {
        Anim_Step();
        EXPECT_EQ(logo.y, 140) << step;
    }
    EXPECT_EQ(tweens(), 0u);
}

TEST_F(TweenTest, DelayThenCurveThenTheEndValueOnceMoreInTheFrameLoop) {
    make<test::Driver>();
    auto& m = make<test::Scripted>();
    // A value the curve from 10 to 30 never gives, so a write during the delay would show.
    m.power = 99;
    constexpr int created = 2, delay = 3, length = 4;  // frame F, D, n
    m.script = [](test::Scripted& self, int frame) {
        if (frame != created) return;
        Anim_Create(engine::Ref::instance(self.id()), "power", 0, 0, 10, 20, length, delay);
    };
    std::vector<double> seen;
    std::vector<bool> live;
    // Runs 11 frames and leaves the stepping to the frame loop. The delay covers frames 3 to 5,
    // the writes 15, 20, 25 and 30 fall on 6 to 9, and frame 10 removes the tween.
    for (int frame = 1; frame <= created + delay + length + 2; ++frame) {
        eng.run_frame();
        seen.push_back(m.power);
        live.push_back(tweens() == 1);
    }
    // F + 1 to F + D wait; F + D + 1 to F + D + n write 1/n to n/n; F + D + n + 1
    // writes the end once more and removes the tween.
    EXPECT_EQ(seen, (std::vector<double>{99, 99, 99, 99, 99, 15, 20, 25, 30, 30, 30}));
    EXPECT_EQ(live, (std::vector<bool>{false, true, true, true, true, true, true, true, true, false,
                                       false}));
}

TEST_F(TweenTest, DurationsOfZeroFractionsAndBelowZero) {
    Mover& m = make<Mover>();
    // A duration below zero is refused, while zero is accepted and reaches its end on the first
    // step.
    EXPECT_TRUE(Anim_Create(ref(m), "power", 0, 0, 0, 5, -1).empty());
    ASSERT_EQ(Anim_Create(ref(m), "power", 0, 0, 0, 5, 0).size(), 1u);
    Anim_Step();
    EXPECT_EQ(m.power, 5);
    EXPECT_EQ(tweens(), 0u);

    // Each step adds 15 / 7.5 = 2. The eighth write gives 16, past the end, and the closing write
    // brings it back to 15. The leading 5 is left over from the tween before.
    Anim_Create(ref(m), "power", 0, 0, 0, 15, 7.5, 0.5);
    std::vector<double> seen;
    while (tweens() > 0) {
        Anim_Step();
        seen.push_back(m.power);
    }
    // A delay of 0.5 waits one frame; the eighth write is at 8 / 7.5, then the end.
    EXPECT_EQ(seen, (std::vector<double>{5, 2, 4, 6, 8, 10, 12, 14, 16, 15}));
}

TEST_F(TweenTest, AKindGivesOneTweenPerInstanceThatHasTheVariable) {
    Part& a = make<Part>();
    Part& b = make<Part>();
    Part& c = make<Part>();
    b.lit = false;
    // Ids count down in order of creation, and the unlit part uses none up: a gets -10 and c gets
    // -11.
    EXPECT_EQ(Anim_Create(kind<Part>(), "glow", 0, 0, 0, 1, 2), (std::vector<TweenId>{-10, -11}));
    Anim_Step();
    EXPECT_EQ(a.glow, 0.5);
    EXPECT_EQ(b.glow, 0);
    EXPECT_EQ(c.glow, 0.5);
    EXPECT_EQ(Anim_Create(ref(b), "glow", 0, 0, 0, 1, 2), std::vector<TweenId>{});
    EXPECT_EQ(Anim_Create(kind<test::Bare>(), "x", 0, 0, 0, 1, 2), std::vector<TweenId>{});
    // A new room's engine counts from -10 again.
    Anim_Init();
    EXPECT_EQ(tweens(), 0u);
    EXPECT_EQ(Anim_Create(ref(a), "glow", 0, 0, 0, 1, 2), std::vector<TweenId>{-10});
}

TEST_F(TweenTest, ATweenWhoseTargetDiesGoesWithoutAWrite) {
    Mover& gone = make<Mover>();
    Mover& stays = make<Mover>();
    Anim_Create(ref(gone), "power", 0, 0, 0, 10, 5);
    Anim_Create(ref(stays), "power", 0, 0, 0, 10, 5);
    Anim_Step();
    eng.world.destroy(gone);
    Anim_Step();
    // A write in the second step would have made this 4, so 2 shows that the dead target was left
    // alone.
    EXPECT_EQ(gone.power, 2);
    EXPECT_EQ(stays.power, 4);
    EXPECT_EQ(tweens(), 1u);
    // The data is kept apart from the list, and a tween's entry has to leave both.
    EXPECT_EQ(global._zul_anim_data->size(), 1u);
}

TEST_F(TweenTest, TheLaterOfTwoTweensOnOneVariableDecides) {
    Mover& m = make<Mover>();
    Anim_Create(ref(m), "power", 0, 0, 0, 100, 10);
    Anim_Create(ref(m), "power", 0, 0, 50, -50, 4);
    // Both tweens write in each step, the later one last: 50 - 12.5 per step down to 0, then 0
    // once more as it ends. The first has kept counting underneath, so the sixth step shows 100 *
    // 6 / 10 = 60.
    for (double expected : {37.5, 25.0, 12.5, 0.0, 0.0}) {
        Anim_Step();
        EXPECT_EQ(m.power, expected);
    }
    Anim_Step();
    EXPECT_EQ(m.power, 60);  // the first one alone again
}

TEST_F(TweenTest, DestroyAndIsExistsMatchByIdKindInstanceAndName) {
    Mover& a = make<Mover>();
    Mover& b = make<Mover>();
    const TweenId first = Anim_Create(ref(a), "power", 0, 0, 0, 10, 5).front();
    Anim_Create(ref(a), "hits", 0, 0, 0, 10, 5);
    Anim_Create(ref(b), "power", 0, 0, 0, 10, 5);
    Anim_Create(ref(b), "x", 0, 0, 0, 10, 5);
    Anim_Step();

    EXPECT_TRUE(Anim_IsExists(id(first)));
    EXPECT_FALSE(Anim_Destroy(id(first), "hits"));  // another variable: nothing
    EXPECT_TRUE(Anim_Destroy(id(first), "", true));
    EXPECT_EQ(a.power, 10);  // SKIP: the end value first
    EXPECT_FALSE(Anim_IsExists(id(first)));
    EXPECT_FALSE(Anim_Destroy(id(first)));
    Anim_Step();
    // Had the tween remained, this second step would have written 4 over the 10.
    EXPECT_EQ(a.power, 10);  // gone from the step at once

    EXPECT_TRUE(Anim_IsExists(ref(b), "x"));
    // The power tween of a is already gone, so of the three left this matches just the one on b.
    EXPECT_TRUE(Anim_Destroy(kind<Mover>(), "power"));
    EXPECT_FALSE(Anim_IsExists(ref(b), "power"));
    EXPECT_TRUE(Anim_IsExists(kind<Mover>()));
    EXPECT_EQ(tweens(), 2u);  // a's hits and b's x
    EXPECT_TRUE(Anim_Destroy(kind<Mover>()));
    EXPECT_EQ(tweens(), 0u);
    EXPECT_FALSE(Anim_Destroy(kind<Mover>()));
    EXPECT_FALSE(Anim_IsExists(engine::Ref::none()));
    EXPECT_FALSE(Anim_IsExists(engine::Ref::every()));
}

TEST_F(TweenTest, GlobalScopeTweens) {
    double zoom = 1;
    eng.globals.add("zoom", engine::Var(&zoom));
    EXPECT_TRUE(Anim_Create(engine::Ref::global(), "nothing", 0, 0, 0, 1, 2).empty());
    // Curve 1, 1 eases out along a sine. From 1 with a change of 1, the first of two steps gives 1
    // + sin(pi / 4), about 1.707.
    Anim_Create(engine::Ref::global(), "zoom", 1, 1, 1, 1, 2);
    Anim_Step();
    EXPECT_NEAR(zoom, 1 + std::sin(M_PI / 4), 1e-12);
    EXPECT_TRUE(Anim_IsExists(engine::Ref::global(), "zoom"));
    // An empty name matches whichever variable the tween drives, and skipping writes the end
    // value, 1 + 1 = 2.
    EXPECT_TRUE(Anim_Destroy(engine::Ref::global(), "", true));
    EXPECT_EQ(zoom, 2);
    EXPECT_EQ(tweens(), 0u);
}

TEST_F(TweenTest, EveryCallIsANoOpWhileTheEngineIsFreed) {
    Mover& m = make<Mover>();
    Anim_Create(ref(m), "power", 0, 0, 0, 10, 5);
    EXPECT_TRUE(Anim_Uninit());
    EXPECT_FALSE(global._zul_anim_list.has_value());
    EXPECT_TRUE(Anim_Create(ref(m), "power", 0, 0, 0, 10, 5).empty());
    EXPECT_FALSE(Anim_Step());
    EXPECT_FALSE(Anim_IsExists(ref(m)));
    // Even with skipping asked for, no end value is written, so power is still 0 below.
    EXPECT_FALSE(Anim_Destroy(ref(m), "", true));
    // Freeing twice is allowed and reports success again.
    EXPECT_TRUE(Anim_Uninit());
    EXPECT_EQ(m.power, 0);
    // The value is 0.5 squared, worked out without the list.
    EXPECT_EQ(Anim_GetValue(2, 0, 0.5), 0.25);  // the curves need no engine
    Anim_Init();
    EXPECT_EQ(Anim_Create(ref(m), "power", 0, 0, 0, 10, 5), std::vector<TweenId>{-10});
}

}  // namespace
