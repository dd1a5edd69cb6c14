// The world: handler order within a frame, passes that see a snapshot,
// deferred destruction, ids, rooms, restart and the built-in motion.
#include "engine/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

using engine::Engine;
using engine::Instance;

// File-scope log shared by all Loggers and by room code, so it outlives each fixture; SetUp has to
// empty it or one test would read the entries of the one before.
std::vector<std::string> calls;

// Each handler appends "tag:event" to the log, so a test can compare a whole frame as one list.
// The tag is still "L" while on_create runs, because tests set it only after create has returned.
struct Logger : Instance {
    static constexpr std::string_view kind_name = "test_Logger";
    std::string tag = "L";
    void log(const char* what) { calls.push_back(tag + ":" + what); }
    void on_create() override { log("create"); }
    void on_destroy() override { log("destroy"); }
    void on_room_start() override { log("room_start"); }
    void on_begin_step() override { log("begin_step"); }
    void on_step() override { log("step"); }
    void on_end_step() override { log("end_step"); }
    void on_draw() override { log("draw"); }
    void on_draw_end() override { log("draw_end"); }
    void on_draw_gui() override { log("draw_gui"); }
    void on_draw_gui_end() override { log("draw_gui_end"); }
    // The alarm number is dropped, so tests that need to tell countdowns apart use Chain instead.
    void on_alarm(int) override { log("alarm"); }
    void on_user(int n) override { calls.push_back(tag + ":user" + std::to_string(n)); }
};

// Its step destroys the next instance of its kind and makes a new one.
struct Spawner : Instance {
    static constexpr std::string_view kind_name = "test_Spawner";
    int steps = 0;
    void on_user(int) override {
        ++steps;
        // The neighbour is found by id() + 1, which works only while the instances were created
        // one after another with consecutive ids. The destroy happens inside a pass nested in the
        // perform_user pass, so both must cope with an instance dying under them.
        world().each<Spawner>([&](Spawner& other) {
            if (other.id() == id() + 1) world().destroy(other);
        });
        // Created while the outer pass is still running; with steps left at 0, the newcomer can be
        // told from those that ran.
        world().create<Spawner>(0, 0, engine::no_layer);
    }
};

struct Persistent : Instance {
    static constexpr std::string_view kind_name = "test_Persistent";
    Persistent() { persistent = true; }
};

struct Plain : Instance {
    static constexpr std::string_view kind_name = "test_Plain";
    double power = 3;
    int hits = 0;
    void on_draw() override {}
    engine::Var var(std::string_view name) override {
        // Built once and shared by all instances: the table holds member pointers, and find
        // applies them to the object it is given. The kind's own names are tried first, so one of
        // them would hide a built-in field of the same name.
        static const engine::FieldTable<Plain> table{{"power", &Plain::power}, {"hits", &Plain::hits}};
        if (auto v = table.find(*this, name)) return v;
        return Instance::var(name);
    }
};

struct Probe : Instance {
    static constexpr std::string_view kind_name = "test_Probe";
    // The depth starts at 1, which no layer in these rooms has, so a match with the layer's depth
    // proves that on_create ran and saw the real value.
    double seen_x = 0, seen_depth = 1;
    void on_create() override { seen_x = x, seen_depth = depth; }
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        // start() enters this room, as the room tests check. Only this one has a "Top" layer; the
        // depth tests and the stale layer id test depend on that difference.
        first = eng.world.add_room({.name = "first", .layers = {{"Instances", 0}, {"Top", -100}}});
        second = eng.world.add_room({.name = "second", .layers = {{"Instances", 0}}});
    }
    engine::World& w() { return eng.world; }
    // Looked up by name on each call rather than stored, because a layer id stops being valid once
    // the room changes. Call it after start().
    engine::LayerId instances() { return w().layer_get_id("Instances"); }

    Engine eng;
    engine::RoomId first = 0, second = 0;
};

TEST_F(WorldTest, HandlersRunInFrameOrderForEveryInstance) {
    w().start();
    auto& a = w().create<Logger>(0, 0, instances());
    auto& b = w().create<Logger>(0, 0, instances());
    a.tag = "a";
    b.tag = "b";
    // A count of 1 runs out in the very next frame, which places the alarm between begin_step and
    // step. Only this instance has one set, so b logs none.
    a.alarm[0] = 1;
    // Drops what creation logged under the default tag, leaving just the one frame to compare.
    calls.clear();
    eng.run_frame();
    const std::vector<std::string> expected = {
        "a:begin_step", "b:begin_step", "a:alarm",    "a:step",         "b:step",
        "a:end_step",   "b:end_step",   "a:draw",     "b:draw",         "a:draw_end",
        "b:draw_end",   "a:draw_gui",   "b:draw_gui", "a:draw_gui_end", "b:draw_gui_end",
    };
    EXPECT_EQ(calls, expected);
}

// A kind that inherits its handlers from a kind between it and Instance
// runs them, in creation order among the kinds that define their own; the
// frame loop passes over kinds that leave a handler empty.
struct Inheritor : Logger {
    static constexpr std::string_view kind_name = "test_Inheritor";
};

TEST_F(WorldTest, InheritedHandlersRunAndPlainKindsArePassedOver) {
    using engine::OwnHandlers;
    const OwnHandlers plain = engine::own_handlers<Plain>();
    const OwnHandlers inherited = engine::own_handlers<Inheritor>();
    // Draw is left out of this check because Plain does override on_draw, though with an empty
    // body.
    EXPECT_FALSE(plain.begin_step || plain.step || plain.end_step || plain.draw_end ||
                 plain.draw_gui || plain.draw_gui_end);
    EXPECT_TRUE(inherited.begin_step && inherited.step && inherited.end_step &&
                inherited.draw_end && inherited.draw_gui && inherited.draw_gui_end);
    w().start();
    auto& a = w().create<Logger>(0, 0, instances());
    // Sits between the two logging instances in creation order; it must neither add an entry nor
    // disturb the order of its neighbours.
    w().create<Plain>(0, 0, instances());
    auto& b = w().create<Inheritor>(0, 0, instances());
    a.tag = "a";
    b.tag = "b";
    calls.clear();
    eng.run_frame();
    const std::vector<std::string> expected = {
        "a:begin_step", "b:begin_step", "a:step",         "b:step",         "a:end_step",
        "b:end_step",   "a:draw",       "b:draw",         "a:draw_end",     "b:draw_end",
        "a:draw_gui",   "b:draw_gui",   "a:draw_gui_end", "b:draw_gui_end",
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(WorldTest, DrawFollowsDepthThenCreationAndSkipsInvisible) {
    w().start();
    // Created first but expected last: depth -100 is drawn after depth 0, and so on top. Creation
    // order decides only between instances of equal depth.
    auto& front = w().create<Logger>(0, 0, w().layer_get_id("Top"));
    auto& back1 = w().create<Logger>(0, 0, instances());
    auto& hidden = w().create<Logger>(0, 0, instances());
    auto& back2 = w().create<Logger>(0, 0, instances());
    front.tag = "front", back1.tag = "back1", hidden.tag = "hidden", back2.tag = "back2";
    hidden.visible = false;
    EXPECT_EQ(front.depth, -100);
    calls.clear();
    eng.run_frame();
    std::vector<std::string> draws;
    for (const auto& c : calls) {
        // Matching the end of the entry keeps "front:draw" and rejects "front:draw_end" and
        // "front:draw_gui".
        if (c.ends_with(":draw")) draws.push_back(c);
    }
    EXPECT_EQ(draws, (std::vector<std::string>{"back1:draw", "back2:draw", "front:draw"}));
}

TEST_F(WorldTest, PassSkipsInstancesDestroyedDuringItAndNotThoseCreated) {
    w().start();
    for (int i = 0; i < 4; ++i) w().create<Spawner>(0, 0, instances());
    w().perform_user(engine::kind_of<Spawner>(), 0);
    // The first kills the second, the third kills the fourth; each that ran
    // made one new instance, which the pass did not visit.
    int ran = 0, fresh = 0;
    // The survivors of the first four have steps at 1 and the newcomers at 0. A newcomer wrongly
    // visited by the pass would have counted itself and shown up in ran.
    w().each<Spawner>([&](Spawner& s) { s.steps == 1 ? ++ran : ++fresh; });
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(fresh, 2);
    // Four at the start, less two destroyed, plus two created.
    EXPECT_EQ(w().count(engine::kind_of<Spawner>()), 4);
}

TEST_F(WorldTest, DestroyMarksDeadAtOnceAndFreesAfterTheFrame) {
    w().start();
    auto& a = w().create<Logger>(0, 0, instances());
    // Taken before the destroy so the lookup by id can be tested apart from the reference, which
    // stays readable only until the frame is over.
    const engine::InstanceId id = a.id();
    w().destroy(a);
    EXPECT_FALSE(a.exists());  // the object itself is still readable this frame
    EXPECT_EQ(w().find(id), nullptr);
    w().destroy(a);  // a second destroy runs no handler
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "L:destroy"), 1);
    // The reference must not be used after this call, since the frame's end frees the object; only
    // the count is checked from here on.
    eng.run_frame();
    EXPECT_EQ(w().count(), 0);
}

TEST_F(WorldTest, CreateRunsInsideCreationWithPositionAndDepthSet) {
    w().start();
    auto& p = w().create<Probe>(12, 5, w().layer_get_id("Top"));
    EXPECT_EQ(p.seen_x, 12);
    EXPECT_EQ(p.seen_depth, -100);
    p.x = 40;
    // Runs on_create again on the same object without resetting its position, so seen_x picks up
    // the moved x of 40 and not the 12 it was created with.
    w().rerun_create(p);
    EXPECT_EQ(p.seen_x, 40);
}

TEST_F(WorldTest, IdsAreNeverReusedAcrossRestarts) {
    w().start();
    const engine::InstanceId a = w().create<Logger>(0, 0, instances()).id();
    w().game_restart();
    // The restart is only requested above; running a frame is what carries it out.
    eng.run_frame();
    const engine::InstanceId b = w().create<Logger>(0, 0, instances()).id();
    // Greater, not just different: numbering goes on through a restart, so an id kept from before
    // can't come to mean a newer instance.
    EXPECT_GT(b, a);
    EXPECT_FALSE(w().exists(a));
}

TEST_F(WorldTest, RoomChangeKeepsPersistentAndRestartDestroysEverything) {
    w().start();
    auto& keeper = w().create<Persistent>(0, 0, instances());
    w().create<Logger>(0, 0, instances());
    w().room_goto(second);
    EXPECT_EQ(w().room(), first);  // only after the frame
    eng.run_frame();
    EXPECT_EQ(w().room(), second);
    EXPECT_TRUE(keeper.exists());
    EXPECT_EQ(w().count(engine::kind_of<Logger>()), 0);
    bool stopped = false;
    // The engine reaches sound through this hook, so a flag is enough to show that the restart
    // asked for silence.
    eng.hooks.stop_all_sounds = [&] { stopped = true; };
    w().game_restart();
    eng.run_frame();
    EXPECT_EQ(w().room(), first);
    // Unlike the room change above, a restart spares no persistent instance.
    EXPECT_EQ(w().count(), 0);
    EXPECT_TRUE(stopped);
}

TEST_F(WorldTest, RoomChangeWinsOverRestartInTheSameFrame) {
    w().start();
    auto& keeper = w().create<Persistent>(0, 0, instances());
    // Both requests wait for the end of the frame. The room change must also cancel the restart,
    // not just go first, or the restart would take effect one frame later; the second run_frame
    // below checks for that.
    w().game_restart();
    w().room_goto(second);
    eng.run_frame();
    EXPECT_EQ(w().room(), second);
    EXPECT_FALSE(w().restart_pending());
    EXPECT_TRUE(keeper.exists());  // no restart happened
    eng.run_frame();
    EXPECT_EQ(w().room(), second);
}

TEST_F(WorldTest, RoomEntryCreatesPlacedThenRunsCodeThenRoomStart) {
    w().add_room({.name = "placed",
                  .layers = {{"Instances", 0}},
                  .instances = {{engine::kind_of<Logger>(), 10, 20, "Instances"}},
                  .creation_code = [] { calls.push_back("code"); }});
    w().start();
    w().room_goto(w().find_room("placed"));
    eng.run_frame();
    // Cuts away whatever was logged before the placed Logger was created. With no such entry, find
    // gives end(), the list becomes empty and the comparison fails cleanly.
    calls.erase(calls.begin(), std::find(calls.begin(), calls.end(), "L:create"));
    EXPECT_EQ(calls, (std::vector<std::string>{"L:create", "code", "L:room_start"}));
    auto* logger = w().first(engine::kind_of<Logger>());
    // An ASSERT, because the lines after it read through the pointer.
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->x, 10);
    EXPECT_EQ(logger->layer, w().layer_get_id("Instances"));
}

TEST_F(WorldTest, LayerIdsOfAnEarlierRoomNameNoLayer) {
    w().start();
    const engine::LayerId old = w().layer_get_id("Top");
    EXPECT_NE(old, engine::no_layer);
    w().room_goto(second);
    eng.run_frame();
    EXPECT_FALSE(w().layer_exists(old));
    EXPECT_EQ(w().layer_get_id("Top"), engine::no_layer);
    // Compares the old "Top" id with a layer of the new room: numbering must not begin again in
    // each room, or a stale id could name an unrelated layer.
    EXPECT_EQ(w().layer_get_id("Instances") == old, false);
}

TEST_F(WorldTest, AlarmFiresAfterItsCountOfFrames) {
    w().start();
    auto& a = w().create<Logger>(0, 0, instances());
    a.alarm[3] = 3;
    std::vector<int> fired_on;
    // Runs two frames past the firing, so an alarm that repeated would be caught.
    for (int f = 1; f <= 5; ++f) {
        calls.clear();
        eng.run_frame();
        if (std::count(calls.begin(), calls.end(), "L:alarm")) fired_on.push_back(f);
    }
    EXPECT_EQ(fired_on, std::vector<int>{3});
    // A spent countdown rests at -1, which is how it differs from one about to fire.
    EXPECT_EQ(a.alarm[3], -1);
}

// Its countdown 0 sets countdown 1 going; each firing is kept by its frame.
struct Chain : Instance {
    static constexpr std::string_view kind_name = "test_Chain";
    // Written by the test's own loop, which uses it as its counter, so the handler can note the
    // frame it ran in.
    int frame = 0;
    std::vector<std::pair<int, int>> fired;  // (countdown, frame)
    void on_alarm(int n) override {
        fired.emplace_back(n, frame);
        // Set while the frame's countdowns are being worked through; the same frame must not take
        // one off this new count.
        if (n == 0) alarm[1] = 3;
    }
};

TEST_F(WorldTest, ACountdownSetByAnotherRunsOutAfterItsFullCount) {
    w().start();
    auto& c = w().create<Chain>(0, 0, instances());
    c.alarm[0] = 2;
    // Countdown 0 fires in frame 2 and sets countdown 1 to 3, which then drops in frames 3, 4 and
    // 5. Had frame 2 counted too, it would fire in frame 4.
    for (c.frame = 1; c.frame <= 6; ++c.frame) eng.run_frame();
    EXPECT_EQ(c.fired, (std::vector<std::pair<int, int>>{{0, 2}, {1, 5}}))
        << "set in frame 2, out 3 later";

    // Both running out in one frame: the one countdown 0 sets again waits for its new count.
    c.fired.clear();
    c.alarm[0] = 1;
    // Due in frame 1 as well, but countdown 0 is handled first and overwrites this 1 with 3, so it
    // fires in frame 4 only.
    c.alarm[1] = 1;
    for (c.frame = 1; c.frame <= 5; ++c.frame) eng.run_frame();
    EXPECT_EQ(c.fired, (std::vector<std::pair<int, int>>{{0, 1}, {1, 4}}));
}

TEST_F(WorldTest, MotionAppliesAfterStepAndAnimationWraps) {
    eng.sprites.set(0, {.name = "four", .frame_count = 4});
    w().start();
    auto& p = w().create<Plain>(100, 100, instances());
    // Speed and direction form a polar velocity with y growing downward, so 2 at 90 degrees takes
    // y from 100 to 98. The cosine of 90 degrees may not be exactly zero, hence the tolerance on
    // x.
    p.speed = 2;
    p.direction = 90;  // up the screen
    p.sprite_index = 0;
    p.image_speed = 1.5;
    eng.run_frame();
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 98, 1e-9);
    EXPECT_EQ(p.yprevious, 100);
    eng.run_frame();
    eng.run_frame();
    EXPECT_DOUBLE_EQ(p.image_index, 0.5);  // 4.5 wrapped
    // Replaces the horizontal part alone: velocity (0, -2) becomes (3, -2), so the vertical speed
    // must survive although it is stored as speed and direction.
    p.set_hspeed(3);
    EXPECT_NEAR(p.hspeed(), 3, 1e-9);
    EXPECT_NEAR(p.vspeed(), -2, 1e-9);
}

TEST_F(WorldTest, VariablesByNameReachKindAndBuiltInFields) {
    w().start();
    auto& p = w().create<Plain>(7, 0, instances());
    EXPECT_EQ(p.var("power").get(), 3);
    p.var("x").set(9.5);
    // Setting goes through a double; an int field cuts off the fraction, so 2.9 is stored as 2,
    // and a bool field turns 0 into false.
    p.var("hits").set(2.9);
    p.var("visible").set(0);
    EXPECT_EQ(p.x, 9.5);
    EXPECT_EQ(p.hits, 2);
    EXPECT_FALSE(p.visible);
    EXPECT_FALSE(p.var("nothing").exists());
    p.var("nothing").set(1);  // harmless

    double timer = 4;
    // The registry keeps a pointer to the local, so a set by name shows in timer itself; the
    // variable has to live as long as its entry is used.
    eng.globals.add("Global_Timer", engine::Var(&timer));
    eng.globals.find("Global_Timer").set(5);
    EXPECT_EQ(timer, 5);
    EXPECT_FALSE(eng.globals.find("missing").exists());
}

TEST_F(WorldTest, UnknownKindCreatesNothing) {
    w().start();
    // Creation by kind number returns a pointer, where the typed form returns a reference, so an
    // unregistered number can be reported as null.
    EXPECT_EQ(w().create(9999, 0, 0, instances()), nullptr);
    EXPECT_EQ(w().create(-1, 0, 0, instances()), nullptr);
    EXPECT_EQ(w().count(), 0);
}

}  // namespace
