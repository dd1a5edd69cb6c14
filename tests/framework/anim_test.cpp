// The additive records: stacking, timing within the frame loop, removal
// during a pass, the delta codes, targets of every form, the two message
// texts, callbacks and the removal rule, and the safe handling of lengths
// and parameters that would divide by zero.
#include "framework/anim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/sinks.h"
#include "fixture.h"
#include "framework/global.h"

namespace {

using namespace halvir;
using test::FrameworkTest;
using test::Mover;

// A game record with a health member, published by name.
struct Stats {
    double HP = 20;
    engine::Var var(std::string_view name) {
        static const engine::FieldTable<Stats> fields{{"HP", &Stats::HP}};
        return fields.find(*this, name);
    }
};

// A record with x but no y.
struct OnlyX {
    double x = 5;
    engine::Var var(std::string_view name) {
        static const engine::FieldTable<OnlyX> fields{{"x", &OnlyX::x}};
        return fields.find(*this, name);
    }
};

class AnimTest : public FrameworkTest {
protected:
    // A record that waits for the pass, with the default callback.
    static AnimHandle later(const Target& target, std::string_view name, double value, int code,
                            Vector2Arg ts) {
        return Anim(target, name, value, code, std::move(ts), {}, 3, std::nullopt, false);
    }
    static void passes(int n) {
        for (int i = 0; i < n; ++i) AnimUpdate(engine::all);
    }
    static std::size_t records() { return global.TweenData_maplist.size(); }
};

TEST_F(AnimTest, StackedRecordsAddUpInEitherOrder) {
    for (bool swapped : {false, true}) {
        Mover& m = make<Mover>();
        m.power = 0;
        const double first = swapped ? -4 : 10, second = swapped ? 10 : -4;
        later(m, "power", first, 1, 5);
        later(m, "power", second, 1, 5);
        passes(2);
        EXPECT_NEAR(m.power, 6 * 0.4, 1e-9);
        passes(3);
        EXPECT_NEAR(m.power, 6, 1e-9);
        EXPECT_EQ(records(), 0u);
    }
}

TEST_F(AnimTest, OtherWritesToTheVariableSurvive) {
    Mover& m = make<Mover>();
    later(m, "power", 100, 22, 10);
    passes(5);
    m.power = 50;
    passes(5);
    EXPECT_NEAR(m.power, 50 + 100 * (1 - std::sin(M_PI / 4)), 1e-9);
}

TEST_F(AnimTest, FirstMoveComesInTheFrameOfTheCallOrTheNextPass) {
    make<test::Driver>();
    for (bool just : {true, false}) {
        auto& caller = make<test::Scripted>();
        caller.script = [just](test::Scripted& self, int frame) {
            if (frame == 2) Anim(self, "x", 100, 1, 4, {}, 3, std::nullopt, just);
        };
        std::vector<double> seen;
        for (int frame = 1; frame <= 7; ++frame) {
            eng.run_frame();
            seen.push_back(caller.x);
        }
        const std::vector<double> expected =
            just ? std::vector<double>{0, 25, 50, 75, 100, 100, 100}
                 : std::vector<double>{0, 0, 25, 50, 75, 100, 100};
        EXPECT_EQ(seen, expected) << "just " << just;
        EXPECT_EQ(records(), 0u);
        eng.world.destroy(caller);
    }
}

TEST_F(AnimTest, ManyRecordsEndingInOnePassAreAllUpdatedAndRemoved) {
    Mover& m = make<Mover>();
    for (int i = 0; i < 10; ++i) later(m, "power", 1, 1, 1);  // start 0, each adds 1
    const AnimHandle keeps = later(m, "hits", 100, 1, 50);
    passes(1);
    EXPECT_EQ(m.power, 10);
    EXPECT_EQ(m.hits, 2);
    EXPECT_EQ(records(), 1u);
    EXPECT_NE(global.TweenData_maplist.find(keeps), nullptr);
}

TEST_F(AnimTest, CallbacksThatRemoveOrCreateRecordsDuringThePass) {
    Mover& a = make<Mover>();
    Mover& b = make<Mover>();
    Mover& c = make<Mover>();
    AnimHandle doomed = engine::noone;
    // The first record, ending, removes the third; the second must still move.
    Anim(a, "power", 1, 1, 1, [&](const Target&) { AnimDestroy(doomed); }, 2, std::nullopt, false);
    later(b, "power", 1, 1, 1);
    doomed = later(c, "power", 1, 1, 1);
    // A record made by a callback in the pass has had its own update and waits for the next pass.
    auto make_one = [&](const Target&) { Anim(b, "hits", 5, 1, 2); };
    Anim(a, "hits", 1, 1, 1, make_one, 2, std::nullopt, false);
    passes(1);
    EXPECT_EQ(a.power, 1);
    EXPECT_EQ(b.power, 1);
    EXPECT_EQ(c.power, 0);
    EXPECT_EQ(b.hits, 2);  // 5 * 1/2, truncated by the whole-number field
    EXPECT_EQ(records(), 1u);
}

TEST_F(AnimTest, BumpAndOscillation) {
    Mover& m = make<Mover>();
    later(m, "power", 20, 8, 30);
    passes(15);
    EXPECT_NEAR(m.power, 20, 1e-9);
    passes(15);
    EXPECT_NEAR(m.power, 0, 1e-9);

    Mover& s = make<Mover>();
    s.power = 100;
    later(s, "power", 40, 9, Vector2{999, 32});
    double low = 100, high = 100;
    for (int i = 0; i < 999; ++i) {
        passes(1);
        low = std::min(low, s.power), high = std::max(high, s.power);
    }
    EXPECT_NEAR(low, 60, 0.01);
    EXPECT_NEAR(high, 140, 0.01);
    EXPECT_NEAR(s.power - 100, 40 * std::sin(999.0 / 32), 1e-9);  // about -7.84, kept after removal
    EXPECT_EQ(records(), 0u);
}

TEST_F(AnimTest, ApproachCodesShareTheirLengthRecordWithTheCaller) {
    struct Case {
        int code;
        double fraction;  // ts.y
    };
    for (const Case c : {Case{3, 0.5}, Case{6, 2}}) {
        Mover& m = make<Mover>();
        auto ts = std::make_shared<Vector2>(Vector2{4, c.fraction});
        later(m, "power", 100, c.code, ts);
        std::vector<double> seen;
        for (int i = 0; i < 4; ++i) {
            passes(1);
            seen.push_back(m.power);
        }
        EXPECT_EQ(seen, (std::vector<double>{50, 75, 87.5, 100})) << c.code;
        EXPECT_EQ(ts->y, 1);  // the last update set it, in the caller's own Vector2
    }
}

TEST_F(AnimTest, LengthsAndParametersThatWouldDivideByZero) {
    Mover& m = make<Mover>();
    // A length of 0 ends on the first update.
    EXPECT_NE(Anim(m, "power", 100, 1, 0), engine::noone);
    EXPECT_EQ(m.power, 100);
    EXPECT_EQ(records(), 0u);
    // Period 0 under 9 and 10 adds nothing; fraction 0 under 6 waits for the last update.
    for (int code : {6, 9, 10}) {
        Mover& z = make<Mover>();
        z.power = 1;
        later(z, "power", 50, code, Vector2{3, 0});
        passes(2);
        EXPECT_EQ(z.power, 1) << code;
        passes(1);
        EXPECT_EQ(z.power, code == 6 ? 50 : 1) << code;
    }
    // Only a zero is refused: a negative parameter follows the curve.
    struct Negative {
        int code;
        double ts_y;
        double after_two;  // what the variable holds after two updates
    };
    const Negative negatives[] = {
        {6, -2, 1 - 24.5 - 36.75},  // away by half the distance to 50, twice
        {9, -4, 1 + 50 * std::sin(2.0 / -4)},
        {10, -4, 1 + 50 * std::cos(2.0 / -4)},
    };
    for (const Negative& c : negatives) {
        Mover& z = make<Mover>();
        z.power = 1;
        later(z, "power", 50, c.code, Vector2{3, c.ts_y});
        passes(2);
        EXPECT_NEAR(z.power, c.after_two, 1e-9) << c.code;
    }
}

TEST_F(AnimTest, LengthAsANumberAndTheDefaults) {
    Mover& a = make<Mover>();
    Mover& b = make<Mover>();
    later(a, "power", 64, 28, 16);
    later(b, "power", 64, 28, Vector2{16, 0});
    for (int i = 0; i < 16; ++i) {
        passes(1);
        ASSERT_EQ(a.power, b.power);
    }
    EXPECT_EQ(a.power, 64);

    // Three arguments add the value once, at once.
    EXPECT_NE(Anim(a, "power", 5), engine::noone);
    EXPECT_EQ(a.power, 69);
    EXPECT_EQ(records(), 0u);
    // Under rule 1 it adds on every update for good.
    Anim(a, "power", 2, 1, -1, {}, 3, 1.0);
    passes(3);
    EXPECT_EQ(a.power, 77);
    EXPECT_EQ(records(), 1u);
}

TEST_F(AnimTest, TargetsThatCannotBeAnimated) {
    Mover& m = make<Mover>();
    test::Bare& bare = make<test::Bare>();
    eng.world.destroy(m);
    EXPECT_EQ(Anim(m, "power", 1, 1, 5), engine::noone);
    EXPECT_EQ(Anim(bare, "power", 1, 1, 5), engine::noone);
    EXPECT_EQ(Anim(engine::Ref::none(), "x", 1, 1, 5), engine::noone);
    EXPECT_EQ(Anim(engine::Ref::every(), "x", 1, 1, 5), engine::noone);
    EXPECT_EQ(Anim(engine::Ref::global(), "missing", 1, 1, 5), engine::noone);
    Stats stats;
    EXPECT_EQ(Anim(stats, "MP", 1, 1, 5), engine::noone);
    EXPECT_EQ(records(), 0u);
}

TEST_F(AnimTest, GlobalScopeAndRecords) {
    double shake = 0;
    eng.globals.add("shake", engine::Var(&shake));
    later(engine::Ref::global(), "shake", 10, 1, 4);
    passes(2);
    EXPECT_EQ(shake, 5);
    // With its global gone the record is passed over and stays.
    eng.globals.remove("shake");
    passes(5);
    EXPECT_EQ(shake, 5);
    EXPECT_EQ(records(), 1u);
    eng.globals.add("shake", engine::Var(&shake));
    passes(2);
    EXPECT_EQ(shake, 10);
    EXPECT_EQ(records(), 0u);

    Stats stats;
    Vector2 v{1, 2};
    later(stats, "HP", 0, 1, 2);
    later(v, "y", 12, 1, 2);
    passes(1);
    EXPECT_EQ(stats.HP, 10);
    EXPECT_EQ(v.y, 7);
    passes(1);
    EXPECT_EQ(stats.HP, 0);
    EXPECT_EQ(v.y, 12);
}

TEST_F(AnimTest, KindTargetsGoThroughOneInstance) {
    Mover& first = make<Mover>();
    Mover& second = make<Mover>();
    later(test::FrameworkTest::kind<Mover>(), "power", 10, 1, 1);
    Anim(test::FrameworkTest::kind<Mover>(), "hits", 7, 1, 1, {}, 3, std::nullopt, true, 0, 1);
    passes(1);
    EXPECT_EQ(first.power, 10);
    EXPECT_EQ(second.power, 0);
    EXPECT_EQ(first.hits, 0);
    EXPECT_EQ(second.hits, 7);
}

// A dead instance never comes back (ids are not reused), so the pass drops
// its records, with no update and no callback, and whatever is made later
// in its place is left alone.
TEST_F(AnimTest, AVanishedInstanceLosesItsRecords) {
    Mover& m = make<Mover>();
    int called = 0;
    const AnimHandle h = later(m, "power", 10, 1, 3);
    Anim(m, "hits", 5, 1, 9999, [&called](const Target&) { ++called; }, 3, std::nullopt, false);
    Mover& other = make<Mover>();
    later(other, "power", 10, 1, 4);
    passes(1);
    EXPECT_NEAR(m.power, 10.0 / 3, 1e-12);
    eng.world.destroy(m);
    AnimUpdate(h);  // a single update of a dead target does nothing
    EXPECT_EQ(records(), 3u);
    passes(1);
    EXPECT_EQ(records(), 1u) << "only the live instance's record is left";
    EXPECT_EQ(called, 0) << "nothing to call back with";
    EXPECT_EQ(other.power, 5);
    eng.run_frame();  // frees the instance: nothing may reach it
    Mover& next = make<Mover>();
    passes(3);
    EXPECT_EQ(next.power, 0);
    EXPECT_EQ(next.hits, 0);
    EXPECT_EQ(records(), 0u);
}

TEST_F(AnimTest, ShapelessArgumentsShowTheMessageAndMakeNothing) {
    engine::CapturedSinks sinks;
    Mover& m = make<Mover>();
    OnlyX shapeless;
    EXPECT_EQ(Anim(m, "power", 1, 1, shapeless), engine::noone);
    EXPECT_EQ(Anim(m, "power", 1, 1, 5, {}, shapeless), engine::noone);
    ASSERT_EQ(sinks.messages.size(), 2u);
    EXPECT_EQ(sinks.messages[0],
              "***Warnning***\n\n*Code Error*\n\nThe 5th struct parameter <ts:Vector2> in the animation "
              "function is not declared as a member of x or y,Add x with y members or change to a single "
              "numeric or use Vector.\n\nAnim函数中第5个结构体参数<ts:Vector2>没有声明为x或y的成员，请添加x与y"
              "成员或更改为单数字或使用Vector。");
    EXPECT_EQ(sinks.messages[1],
              "***Warnning***\n\n*Code Error*\n\nThe 7th struct parameter <backcallarg:Vector2> in the "
              "animation function is not declared as a member of x or y,Add x with y members or change to "
              "ANIM_BACKCALL or use Vector.\n\nAnim函数中第7个结构体参数<backcallarg:Vector2>没有声明为x或y"
              "的成员，请添加x与y成员或更改为ANIM_BACKCALL或使用Vector。");
    EXPECT_EQ(records(), 0u);
    EXPECT_EQ(m.power, 0);
    // A record that has both is read as a Vector2.
    Stats s;
    struct Pair {
        double x = 2, y = 0;
        engine::Var var(std::string_view name) {
            static const engine::FieldTable<Pair> fields{{"x", &Pair::x}, {"y", &Pair::y}};
            return fields.find(*this, name);
        }
    } pair;
    EXPECT_NE(Anim(s, "HP", 0, 1, pair), engine::noone);
    EXPECT_EQ(s.HP, 10);
}

TEST_F(AnimTest, CallbackModesAndTheRemovalRule) {
    struct Case {
        Vector2 arg;
        double length;
        std::optional<double> destroy;
        std::vector<int> calls;  // running count after each pass
        std::size_t left;        // records in the list at the end
    };
    const Case cases[] = {
        {{2, 0}, 3, {}, {0, 0, 1, 1}, 0},       // once, when the length is reached
        {{2, 1}, 3, 1.0, {0, 0, 1, 2, 3}, 1},   // every update from then on
        {{3, 0}, 3, {}, {0, 0, 1, 1}, 0},       // at removal
        {{3, 7}, 3, {}, {0, 0, 1, 1}, 0},       // at removal, whatever y
        {{2, 7}, 3, {}, {0, 0, 0, 0}, 0},       // y neither 0 nor 1: nothing else runs
        {{0, 0}, 3, {}, {1, 1, 1, 1}, 0},       // a countdown already at 0 runs at once
        {{1, 0}, 5, {}, {0, 1, 1, 1, 1, 1}, 1}, // rule 1 from the countdown: never removed
        {{1, 1}, 5, {}, {0, 1, 2, 3, 4, 5}, 1}, // counted down, then every update
        {{4, 0}, 8, {}, {0, 0, 0, 1, 1}, 0},    // removed on the update that ends the countdown
        {{4, 0}, 8, 2.0, {0, 0, 0}, 0},         // removed before the countdown ran out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "backcallarg (" << c.arg.x << ", " << c.arg.y << ")");
        global = Global{};
        Mover& m = make<Mover>();
        int calls = 0;
        bool right_target = true;
        Anim(
            m, "power", 10, 1, c.length,
            [&](const Target& t) {
                ++calls;
                right_target = right_target && t.ref() == ref(m);
            },
            c.arg, c.destroy, false);
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            passes(1);
            seen.push_back(calls);
        }
        EXPECT_EQ(seen, c.calls);
        EXPECT_EQ(records(), c.left);
        EXPECT_TRUE(right_target);
    }
}

TEST_F(AnimTest, ASharedCountdownIsCountedByEveryRecordThatHoldsIt) {
    Mover& m = make<Mover>();
    auto arg = std::make_shared<Vector2>(Vector2{4, 0});
    int calls = 0;
    auto count = [&](const Target&) { ++calls; };
    for (int i = 0; i < 2; ++i) Anim(m, "power", 1, 1, 10, count, arg, 1.0, false);
    passes(2);
    EXPECT_EQ(arg->x, 0);
    EXPECT_EQ(calls, 0);
    passes(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(AnimTest, PausedRecordsAndTheSingleRecordCalls) {
    Mover& m = make<Mover>();
    const AnimHandle h = Anim(m, "power", 10, 1, 10, {}, 3, std::nullopt, false, 1);
    passes(3);
    EXPECT_EQ(m.power, 0);
    AnimUpdate(engine::all, true);
    AnimUpdate(h);
    AnimStart(h);
    AnimStop(h);  // does nothing without `just`
    EXPECT_NEAR(m.power, 3, 1e-9);
    AnimStep(h, 4);
    EXPECT_NEAR(m.power, 7, 1e-9);
    AnimStep(h, 100);  // stops when the record leaves the list
    EXPECT_EQ(m.power, 10);
    EXPECT_EQ(records(), 0u);
    AnimStep(h, 1);
    AnimUpdate(h);
    EXPECT_EQ(m.power, 10);
}

TEST_F(AnimTest, DestroyUpdatesOnRequestAndRunsTheRemovalCallback) {
    Mover& m = make<Mover>();
    int removed = 0;
    auto count = [&](const Target&) { ++removed; };
    const AnimHandle a = Anim(m, "power", 10, 1, 10, count, 3, std::nullopt, false);
    Anim(m, "hits", 10, 1, 10, count, 3, std::nullopt, false);
    Anim(m, "x", 10, 1, 10, count, 3, std::nullopt, false);
    AnimDestroy(a, true);
    EXPECT_EQ(m.power, 1);
    EXPECT_EQ(removed, 1);
    AnimDestroy(a, true);  // gone already
    EXPECT_EQ(removed, 1);
    AnimDestroy(engine::all);
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(m.hits, 0);
    EXPECT_EQ(records(), 0u);
}

TEST_F(AnimTest, ClearDropsEverythingEvenFromInsideAPass) {
    Mover& m = make<Mover>();
    int removed = 0;
    later(m, "power", 10, 1, 10);
    Anim(m, "hits", 10, 1, 10, [](const Target&) { AnimClear(); }, 0, 1.0, false);
    Anim(m, "x", 10, 1, 10, [&](const Target&) { ++removed; }, 3, std::nullopt, false);
    passes(1);
    EXPECT_EQ(m.power, 1);
    EXPECT_EQ(m.x, 0);  // dropped before its turn
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(records(), 0u);
    EXPECT_TRUE(global.TweenData_maplist.records.empty());
    // Handles are not reused after a clear.
    const AnimHandle next = later(m, "power", 1, 1, 2);
    EXPECT_GE(next, 3);
}

}  // namespace
