// The small helpers and the scripted waves' frame helpers: destruction,
// existence and overlap by instance or kind with the calling instance as
// default; the sixteen-argument adapter's copy and in-place padding; the
// frame-counter tests; lists; the inventory and act appenders; once records.
#include "framework/helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "framework/global.h"
#include "framework/preform.h"

namespace {

using namespace halvir;
using test::FrameworkTest;

// Runs a function from its user handler 0, so the helpers see it as the
// calling instance.
struct Caller : engine::Instance {
    static constexpr std::string_view kind_name = "test_Caller";
    // Empty except while as_caller has a function installed.
    std::function<void()> run;
    // Ignores the handler number. The guard matters because calling an empty std::function throws,
    // and run is empty on a Caller that as_caller has not armed.
    void on_user(int) override {
        if (run) run();
    }
};

// A 10 by 10 square with its origin at the top left.
struct Box : engine::Instance {
    // The kind sets no sprite of its own. The square comes from at(), so a Box made with plain
    // make() is not given one; only tests that ask about overlap need it.
    static constexpr std::string_view kind_name = "test_Box";
};

class HelpersTest : public FrameworkTest {
protected:
    HelpersTest() {
        // The mask covers the whole sprite, so an instance made by at(x, y) occupies x to x + 10
        // and y to y + 10. The overlap tests below choose their positions by that.
        square = eng.sprites.add({.name = "square", .width = 10, .height = 10,
                                  .mask = engine::CollisionRect{0, 0, 10, 10}});
    }
    template <class T>
    T& at(double x, double y) {
        T& i = make<T>(x, y);
        i.sprite_index = square;
        return i;
    }
    // Runs f with c as the calling instance.
    void as_caller(Caller& c, std::function<void()> f) {
        // The handler is started by kind, not by c itself, so a test should have one Caller at a
        // time. Another Caller with an empty run would do nothing.
        c.run = std::move(f);
        eng.world.perform_user(engine::kind_of<Caller>(), 0);
        // Cleared because the functions passed in capture a test's locals by reference. This
        // writes to c even when f destroyed it, so a destroyed instance has to stay in memory at
        // least until the test has looked at it.
        c.run = nullptr;
    }
    // A function that records the arguments it was called with.
    ArgFunc recorder(std::vector<Args16>& calls, Arg result = {}) {
        // Holds calls by reference and result by value: the vector must outlive the returned
        // function, while the result can be a temporary.
        return [&calls, result](const Args16& a) {
            calls.push_back(a);
            return result;
        };
    }
    // Sprite index handed out by the constructor, -1 until then.
    int square = -1;
};

TEST_F(HelpersTest, DestroyObjectTakesAnInstanceAKindOrTheCaller) {
    auto& a = make<Box>();
    auto& b = make<Box>();
    auto& bare = make<test::Bare>();
    Destroy_Object(engine::Ref::none());
    Destroy_Object(engine::Ref::every());  // neither an instance nor a kind
    // All three instances are still there: neither of the two references above removed anything.
    EXPECT_EQ(eng.world.count(), 3);

    Destroy_Object(ref(a));
    EXPECT_FALSE(a.exists());
    EXPECT_TRUE(b.exists());
    // b is the last live Box, so this shows the kind form at work, and the Bare checked next shows
    // that other kinds are left alone.
    Destroy_Object(kind<Box>());
    EXPECT_FALSE(b.exists());
    EXPECT_TRUE(bare.exists());

    auto& c = make<Caller>();
    // With no argument the target is the instance whose handler is running, here c.
    as_caller(c, [] { Destroy_Object(); });
    EXPECT_FALSE(c.exists());
    Destroy_Object();  // no handler running: nothing
    EXPECT_TRUE(bare.exists());
}

TEST_F(HelpersTest, IsExistsOfInstancesKindsAndNoone) {
    auto& a = make<Box>();
    EXPECT_TRUE(IsExists(ref(a)));
    EXPECT_TRUE(IsExists(kind<Box>()));
    EXPECT_FALSE(IsExists(kind<test::Bare>()));
    EXPECT_FALSE(IsExists(engine::Ref::none()));
    // Destroyed through the world and not through Destroy_Object, so this test rests on IsExists
    // alone.
    eng.world.destroy(a);
    EXPECT_FALSE(IsExists(ref(a)));
    EXPECT_FALSE(IsExists(kind<Box>()));
}

TEST_F(HelpersTest, IsCollisionByInstanceKindAndCaller) {
    // c covers 0 to 10 on both axes. near covers 5 to 15 and also 2 to 12, so both overlap it; far
    // starts at x = 100 and misses.
    auto& c = at<Caller>(0, 0);
    auto& far = at<Box>(100, 0);
    // near must be created before also: the single-result checks below expect the older of the
    // two.
    auto& near = at<Box>(5, 5);
    auto& also = at<Box>(2, 2);
    // Has the same square as the others, so its misses come from its position and not from a
    // missing mask.
    auto& loner = at<test::Bare>(500, 500);

    EXPECT_TRUE(IsCollision(ref(near), ref(c)));
    EXPECT_FALSE(IsCollision(ref(far), ref(c)));
    // A kind on the left matches when at least one of its instances overlaps; far missing c does
    // not spoil the result.
    EXPECT_TRUE(IsCollision(kind<Box>(), ref(c)));
    EXPECT_FALSE(IsCollision(kind<Box>(), ref(loner)));
    EXPECT_TRUE(IsCollision(ref(c), kind<Box>()));  // some Box overlaps c
    EXPECT_FALSE(IsCollision(ref(loner), kind<Box>()));
    EXPECT_FALSE(IsCollision(engine::Ref::none(), ref(c)));
    // The omitted second argument means the calling instance, and outside a handler there is none.
    EXPECT_FALSE(IsCollision(kind<Box>()));  // no caller

    // The first in creation order is the tie-break.
    EXPECT_EQ(IsCollision_Object(kind<Box>(), ref(c)), near.id());
    // A miss gives noone, so callers have to compare with that and not test for zero.
    EXPECT_EQ(IsCollision_Object(kind<Box>(), ref(loner)), engine::noone);

    as_caller(c, [&] {
        EXPECT_TRUE(IsCollision(kind<Box>()));
        EXPECT_EQ(IsCollision_Object(kind<Box>()), near.id());
        // The array form gives each overlapping Box in creation order; far is left out.
        EXPECT_EQ(IsCollision_Object_array(kind<Box>()),
                  (std::vector<engine::InstanceId>{near.id(), also.id()}));
        // loner is a live Bare but lies 500 away, so the result is an empty array.
        EXPECT_TRUE(IsCollision_Object_array(kind<test::Bare>()).empty());
    });
}

TEST_F(HelpersTest, NooneDefaultValue) {
    EXPECT_EQ(NDV(Arg{}, 7), Arg(7));
    EXPECT_EQ(NooneDefaultValue(engine::Ref::none(), "x"), Arg("x"));
    // Zero counts as a value. Only noone is replaced by the default.
    EXPECT_EQ(NDV(0, 7), Arg(0));
}

TEST_F(HelpersTest, ArgumentAddPadsACopyOfAnArrayAndAListInPlace) {
    std::vector<Args16> calls;
    // Being const, the array can only be read; the size check further down confirms that the
    // padding went into a copy.
    const Args array{1, 2};
    EXPECT_EQ(Argument_Add(recorder(calls, "done"), array), Arg("done"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0], Arg(1));
    EXPECT_EQ(calls[0][1], Arg(2));
    // Slots 2 to 15 were not supplied, so the function sees noone there.
    for (std::size_t i = 2; i < argument_count; ++i) EXPECT_TRUE(calls[0][i].is_noone()) << i;
    EXPECT_EQ(array.size(), 2u);

    // A list is a shared handle, so padding it changes what each holder of it sees: after the call
    // below it has grown from 1 entry to 16.
    const ArgList list = NewList<Arg>({"a"});
    Argument_Add(recorder(calls), list);
    ASSERT_EQ(list->size(), argument_count);
    EXPECT_EQ((*list)[0], Arg("a"));
    EXPECT_TRUE((*list)[15].is_noone());

    // Entries past the sixteenth are not passed; nothing to call gives noone.
    Args many;
    // Each value equals its index, 0 to 19, so finding 15 in the last slot shows that entries kept
    // their places and 16 to 19 were dropped.
    for (int i = 0; i < 20; ++i) many.push_back(i);
    Argument_Add(recorder(calls), many);
    EXPECT_EQ(calls.back()[15], Arg(15));
    EXPECT_TRUE(Argument_Add(ArgFunc{}, array).is_noone());
    // A null list still makes the call, with nothing but noone as arguments. The next line tells
    // this call from the previous one, whose first argument was the number 0.
    EXPECT_TRUE(Argument_Add(recorder(calls), ArgList{}).is_noone());
    EXPECT_TRUE(calls.back()[0].is_noone());
}

TEST_F(HelpersTest, FrameCounterTests) {
    struct Case {
        bool got, want;
        const char* what;
    };
    // Ranges include both ends, and a small tolerance covers rounding. In doubles 0.3 * 3 comes
    // out just under 0.9, so its remainder by 0.3 is almost 0.3 and not 0; it must still count as
    // a multiple. A spacing of 0 never matches.
    const Case cases[] = {
        {InTimer(10, 10), true, "InTimer(10, 10)"},
        {InTimer(10, 11), false, "InTimer(10, 11)"},
        {InTimer(10, 5, 10), true, "InTimer(10, 5, 10)"},
        {InTimer(5, 5, 10), true, "InTimer(5, 5, 10)"},
        {InTimer(11, 5, 10), false, "InTimer(11, 5, 10)"},
        {InTimer(10.000001, 5, 10), true, "InTimer within the tolerance"},
        {TimerSpace(0, 16), true, "TimerSpace(0, 16)"},
        {TimerSpace(48, 16), true, "TimerSpace(48, 16)"},
        {TimerSpace(17, 16), false, "TimerSpace(17, 16)"},
        {TimerSpace(-32, 16), true, "TimerSpace(-32, 16)"},
        {TimerSpace(0.3 * 3, 0.3), true, "TimerSpace of a remainder a hair below n"},
        {TimerSpace(10, 0), false, "TimerSpace(10, 0)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(HelpersTest, ComboMatchOnEmptyAndFullArrays) {
    // With nothing to compare, And is true and Or is false. Code that passes an empty array gets
    // opposite answers from the two.
    EXPECT_TRUE(ComboMatch_And(5, {}));
    EXPECT_FALSE(ComboMatch_Or(5, {}));
    // Numbers match within a tolerance, so 5.000001 counts as 5.
    EXPECT_TRUE(ComboMatch_And(5, {5, 5.0, 5.000001}));
    EXPECT_FALSE(ComboMatch_And(5, {5, 6}));
    EXPECT_TRUE(ComboMatch_Or("b", {"a", "b"}));
    // The match comes from true; the text "1" is not converted to a number.
    EXPECT_TRUE(ComboMatch_Or(1, {"1", true}));  // a flag is the number 1
    EXPECT_FALSE(ComboMatch_Or(-4, {"-4", Arg{}}));  // noone is not a number
    EXPECT_TRUE(ComboMatch_And(Arg{}, {engine::Ref::none(), Arg{}}));
}

TEST_F(HelpersTest, ForeachStepsAndNeverLoopsForever) {
    const std::vector<std::string> five{"a", "b", "c", "d", "e"};
    std::vector<int> seen;
    std::string entries;
    // The callback gets the entry's position in the array, not a count of calls: with a step of 2
    // it sees 0, 2 and 4.
    foreach(five, [&](const std::string& e, int i) {
        seen.push_back(i);
        entries += e;
    }, 2);
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(entries, "ace");

    seen.clear();
    // A step of zero or below would never reach the end, so such a walk does not start.
    foreach(five, [&](const std::string&, int i) { seen.push_back(i); }, 0);
    foreach(five, [&](const std::string&, int i) { seen.push_back(i); }, -1);
    // A default-made List is a null handle, and it is walked as if it were empty.
    foreach(List<int>{}, [&](int, int i) { seen.push_back(i); });
    EXPECT_TRUE(seen.empty());

    // A list that shrinks under the walk ends the walk.
    const List<int> list = NewList<int>({1, 2, 3, 4});
    int sum = 0;
    // The size has to be read again before each step. Entry 1 is added and 4 entries become 3,
    // then entry 2 is added and 3 become 2; index 2 is now past the end, so the sum is 3.
    foreach(list, [&](int e, int) {
        sum += e;
        list->pop_back();
    });
    EXPECT_EQ(sum, 3);
}

TEST_F(HelpersTest, ArrayAddGrowsTheCallersArray) {
    std::vector<double> array{1};
    array_add(array, 2);
    EXPECT_EQ(array, (std::vector<double>{1, 2}));
    // const covers only the handle; the shared vector behind it can still grow.
    const List<std::string> list = NewList<std::string>();
    array_add(list, "x");
    EXPECT_EQ(*list, std::vector<std::string>{"x"});
}

TEST_F(HelpersTest, AddItemAppendsToTheFourLists) {
    // The short form has no effect and no arguments, yet it still appends to Effect and Args. The
    // four lists are read by the same index and must stay equally long.
    Add_Item("bread", "you ate it");
    std::vector<Args16> calls;
    Add_Item("pie", "tasty", recorder(calls, 20), {3});
    const ItemLists& items = global.Player.Item;
    EXPECT_EQ(items.Name, (std::vector<std::string>{"bread", "pie"}));
    EXPECT_EQ(items.Info, (std::vector<std::string>{"you ate it", "tasty"}));
    ASSERT_EQ(items.Effect.size(), 2u);
    ASSERT_EQ(items.Args.size(), 2u);
    EXPECT_TRUE(items.Args[0].empty());
    // The first item's effect is an empty function, so using it gives noone and does not throw.
    EXPECT_TRUE(Argument_Add(items.Effect[0], items.Args[0]).is_noone());
    EXPECT_EQ(Argument_Add(items.Effect[1], items.Args[1]), Arg(20));
    EXPECT_EQ(calls.at(0)[0], Arg(3));
}

// An enemy instance whose act lists are shared with a record.
struct Foe : engine::Instance, EnemyFields {
    // The act lists come from the EnemyFields base, which is how a reference to an instance can
    // lead to lists.
    static constexpr std::string_view kind_name = "test_ActFoe";
};

TEST_F(HelpersTest, AddActAppendsToARecordOrAnInstancesOwnLists) {
    EnemyRecord record;
    // One entry in each of the three lists, with empty replies for "Check", so that an act and its
    // replies share an index.
    record.act = NewList<std::string>({"Check"});
    record.act_menu_dialog = NewList<std::string>({""});
    record.act_enemy_dialog = NewList<std::string>({""});
    auto& foe = make<Foe>();
    foe.act = record.act;  // shared, as registration leaves them
    foe.act_menu_dialog = record.act_menu_dialog;

    Add_Act(record, "Talk", "You talk.", "...");
    // Appending through the instance reaches the record too, because act and act_menu_dialog are
    // the same lists. foe.act_enemy_dialog is null and is skipped, so the record ends with three
    // acts, three menu replies and two enemy replies.
    Add_Act(ref(foe), "Joke", "You joke.", "Ha.");  // its reply list is its own: none
    Add_Act(engine::Ref::none(), "x", "x", "x");
    EXPECT_EQ(*record.act, (std::vector<std::string>{"Check", "Talk", "Joke"}));
    EXPECT_EQ(*record.act_menu_dialog, (std::vector<std::string>{"", "You talk.", "You joke."}));
    EXPECT_EQ(*record.act_enemy_dialog, (std::vector<std::string>{"", "..."}));
    EXPECT_EQ(foe.act_enemy_dialog, nullptr);
}

TEST_F(HelpersTest, FrameWindowsRunTheRightFunctions) {
    std::string ran;
    // The returned function leaves its letter in ran, which shows which functions ran and in what
    // order, and also returns that letter as its result.
    auto mark = [&ran](const char* name) -> ArgFunc {
        return [&ran, name](const Args16&) {
            ran += name;
            return Arg(name);
        };
    };
    struct Case {
        double frame;
        const char* at_after;
        const char* before_at;
    };
    // "a" belongs to frame 80 itself and "b" to the open side of the window. "f" runs after
    // whichever of them ran, and not at all outside the window: AtAfter is silent at 79, BeforeAt
    // at 81.
    const Case cases[] = {{79, "", "bf"}, {80, "af", "af"}, {81, "bf", ""}};
    for (const Case& c : cases) {
        ran.clear();
        PreformFrameAtAfter(c.frame, 80, mark("a"), {}, mark("b"), {}, mark("f"), {});
        EXPECT_EQ(ran, c.at_after) << c.frame;
        ran.clear();
        PreformFrameBeforeAt(c.frame, 80, mark("b"), {}, mark("a"), {}, mark("f"), {});
        EXPECT_EQ(ran, c.before_at) << c.frame;
    }
    ran.clear();
    PreformFrameAtAfter(80, 80, mark("a"), {});  // the rest does nothing
    EXPECT_EQ(ran, "a");

    EXPECT_EQ(PreformFrameAt(5, 5, mark("x")), Arg("x"));
    // When the frame does not match, the function is not called and the result is noone.
    EXPECT_TRUE(PreformFrameAt(5, 6, mark("x")).is_noone());
    EXPECT_EQ(PreformCondition(true, mark("c")), Arg("c"));
    EXPECT_TRUE(PreformCondition(false, mark("c")).is_noone());
    ran.clear();
    // The range includes both ends while After and Before are strict: 9 gives B, then 10, 15 and
    // 20 give r each, and 21 gives A. No frame runs two of them.
    for (double frame : {9.0, 10.0, 15.0, 20.0, 21.0}) {
        PreformFrameRange(frame, 10, 20, mark("r"));
        PreformFrameAfter(frame, 20, mark("A"));
        PreformFrameBefore(frame, 10, mark("B"), {});
    }
    EXPECT_EQ(ran, "BrrrA");

    std::vector<Args16> calls;
    PreformFrameAt(1, 1, recorder(calls), {7});
    EXPECT_EQ(calls.at(0)[0], Arg(7));
    EXPECT_TRUE(calls.at(0)[1].is_noone());
}

TEST_F(HelpersTest, AOnceRecordRunsOnce) {
    int runs = 0;
    // The result mixes the run count with the first argument, so one number checks both: the first
    // run with 10 gives 10, the second run with 3 gives 6.
    const ArgFunc count = [&runs](const Args16& a) { return Arg(++runs * a[0].number()); };
    auto once = PreformOnceRegister(count, {10});
    // A record's ID is its own address, which is how r.ID can be passed to PreformOnceRuned below.
    EXPECT_EQ(once->ID, once.get());
    EXPECT_FALSE(PreformOnceRuned(once));
    EXPECT_EQ(PreformOnceRun(once), Arg(10));
    EXPECT_TRUE(PreformOnceRuned(once));
    EXPECT_TRUE(PreformOnceRun(once).is_noone());
    EXPECT_EQ(runs, 1);

    // Registers and runs in one call, and hands the result back under two names.
    const OnceRunRecord r = PreformORAR(count, {3});
    EXPECT_EQ(r.func_return, Arg(6));
    EXPECT_EQ(r.fr, Arg(6));
    EXPECT_TRUE(PreformOnceRuned(r.ID));
    // Records stay registered after they have run.
    EXPECT_EQ(global.Preform.OnceDatas.size(), 2u);

    // A record no longer registered does not run.
    auto stray = PreformOnceRegister(count);
    // The test's own pointer keeps the stray record alive, so what stops it from running is its
    // absence from this list.
    global.Preform.OnceDatas.clear();
    EXPECT_TRUE(PreformOnceRun(stray).is_noone());
    EXPECT_FALSE(PreformOnceRuned(stray));
    EXPECT_EQ(runs, 2);
}

}  // namespace
