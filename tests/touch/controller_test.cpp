// The touch controller: the mode cycle with its sounds, objects and file,
// the mode file read when the game starts (bad values give mode 1), the
// controller and its object in every room and through restarts, and a
// finger held on F2 through the restart it causes.
#include <ostream>
#include <string>
#include <vector>

#include "fixture.h"
#include "framework/System_Main.h"

namespace {

using halvir::global;
using test::TouchTest;

class Controller : public TouchTest {
protected:
    // The kind of the one touch object alive: "" for none, "several" for more.
    std::string mode_object() const {
        const int keys = count<halvir::obj_mobilekey>(), sticks = count<halvir::obj_mobilecontrols>(),
                  buttons = count<halvir::obj_mobilecontrols_button>();
        if (keys + sticks + buttons == 0) return "";
        if (keys + sticks + buttons > 1) return "several";
        return keys ? "obj_mobilekey" : sticks ? "obj_mobilecontrols" : "obj_mobilecontrols_button";
    }
};

TEST_F(Controller, FourBackspacesCycleTheModesWithTheirSoundsAndSaveEachOne) {
    start();
    EXPECT_EQ(global.ui_state, 1) << "no file: no touch controls";
    EXPECT_EQ(mode_object(), "");
    EXPECT_FALSE(file_exists("mobile_config.ini"));
    sounds();
    const struct {
        int mode;
        const char* sound;
        const char* object;
    } steps[] = {
        {2, "snd_save_sup", "obj_mobilekey"},
        {3, "snd_mercyadd_mobile", "obj_mobilecontrols"},
        {4, "snd_noise_mobile", "obj_mobilecontrols_button"},
        {1, "snd_item_equip_mobile", ""},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.mode);
        backspace();
        EXPECT_EQ(global.ui_state, s.mode);
        EXPECT_EQ(sounds(), std::vector<std::string>{s.sound});
        EXPECT_EQ(mode_object(), s.object);
        EXPECT_EQ(read_file("mobile_config.ini"), "[UI]\nstate=" + std::to_string(s.mode) + "\n");
    }
    EXPECT_EQ(eng.input.virtual_key_count(), 0) << "the last layout took its keys with it";
}

TEST_F(Controller, WithoutTheFixedZonesTheCycleGoesFromOneToThree) {
    start();
    global.add_mobilekey = 0;
    sounds();
    backspace();
    EXPECT_EQ(global.ui_state, 3);
    EXPECT_EQ(sounds(), std::vector<std::string>{"snd_save_sup"});
    backspace();
    EXPECT_EQ(global.ui_state, 4);
    EXPECT_EQ(sounds(), std::vector<std::string>{"snd_mercyadd_mobile"});
}

TEST_F(Controller, SavingKeepsWhatElseTheModeFileHolds) {
    start("; written by hand\n[UI]\nstate=2\nscale=3\n[Other]\nkeep=yes\n");
    backspace();
    const std::string text = read_file("mobile_config.ini");
    EXPECT_NE(text.find("state=3"), std::string::npos) << text;
    EXPECT_NE(text.find("scale=3"), std::string::npos) << text;
    EXPECT_NE(text.find("[Other]\nkeep=yes"), std::string::npos) << text;
}

struct ModeFile {
    const char* text;
    int mode;
    bool unreadable = false;  // set aside: never written over
    friend std::ostream& operator<<(std::ostream& out, const ModeFile& m) { return out << '"' << m.text << '"'; }
};

class ModeFileTest : public Controller, public ::testing::WithParamInterface<ModeFile> {};

TEST_P(ModeFileTest, GivesTheModeItHoldsOrModeOne) {
    start(GetParam().text);
    EXPECT_EQ(global.ui_state, GetParam().mode);
    const char* objects[] = {"", "", "obj_mobilekey", "obj_mobilecontrols", "obj_mobilecontrols_button"};
    EXPECT_EQ(mode_object(), objects[GetParam().mode]);
    // Backspace moves on from there and writes the file whole, unless it
    // could not be read.
    backspace();
    EXPECT_EQ(global.ui_state, GetParam().mode % 4 + 1);
    if (GetParam().unreadable) {
        EXPECT_EQ(read_file("mobile_config.ini"), GetParam().text);
    } else {
        EXPECT_NE(read_file("mobile_config.ini").find("state=" + std::to_string(global.ui_state) + "\n"),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ModeFileTest,
                         ::testing::Values(ModeFile{"[UI]\nstate=3\n", 3}, ModeFile{"[UI]\nstate = 4 \n", 4},
                                           ModeFile{"[UI]\nstate=2.0\n", 2}, ModeFile{"[UI]\nstate=1\n", 1},
                                           ModeFile{" ", 1}, ModeFile{"[UI]\n", 1}, ModeFile{"[UI]\nstate=\n", 1},
                                           ModeFile{"[UI]\nstate=abc\n", 1}, ModeFile{"[UI]\nstate=nan\n", 1},
                                           ModeFile{"[UI]\nstate=inf\n", 1}, ModeFile{"[UI]\nstate=7\n", 1},
                                           ModeFile{"[UI]\nstate=0\n", 1}, ModeFile{"[UI]\nstate=2.5\n", 1},
                                           ModeFile{"[Other]\nstate=3\n", 1},
                                           ModeFile{"[[[ state=3\n=\n", 1, true}));

TEST_F(Controller, LivesInEveryRoomWithOneObjectAndOneSetOfKeys) {
    start_in_mode(3);
    frame();
    const int keys = eng.input.virtual_key_count();
    EXPECT_EQ(keys, 17) << "seven proxies and ten game keys";
    for (const char* room_name : {"room_battle", "room_death", "room_map", "room_battle"}) {
        SCOPED_TRACE(room_name);
        eng.world.room_goto(eng.world.find_room(room_name));
        frame(2);
        ASSERT_EQ(room(), room_name);
        EXPECT_EQ(count<halvir::qv_cont_mobile>(), 1);
        EXPECT_EQ(mode_object(), "obj_mobilecontrols");
        EXPECT_EQ(eng.input.virtual_key_count(), keys) << "the battle room's second creation pass adds none";
    }
}

TEST_F(Controller, ARestartMakesTheControllerAgainInTheModeThePlayerLeft) {
    start();
    backspace();
    backspace();
    ASSERT_EQ(global.ui_state, 3);
    // The file is read once a run: what it says now does not change the mode.
    write_file("mobile_config.ini", "[UI]\nstate=1\n");
    const engine::InstanceId controller = first<halvir::qv_cont_mobile>()->id();
    press_key(test::key_f2);
    EXPECT_FALSE(eng.world.exists(controller)) << "the restart destroys it";
    EXPECT_EQ(count<halvir::qv_cont_mobile>(), 1);
    EXPECT_EQ(mode_object(), "obj_mobilecontrols");
    EXPECT_EQ(eng.input.virtual_key_count(), 17);
}

// A finger held on F2 in each mode: one restart, the key still held after
// it, and no second restart however long the finger stays.
TEST_F(Controller, AFingerHeldOnF2RestartsTheGameOnce) {
    const struct {
        int mode;
        double x, y;  // on F2: the top left zone, or the layouts' F2 button
    } cases[] = {{2, 40, 20}, {3, 40, 40}, {4, 40, 40}};
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        while (global.ui_state != c.mode) backspace();
        press_key('Z');
        ASSERT_EQ(room(), "room_battle");
        eng.world.take_created_counts();
        touch(0, c.x, c.y);
        frame(60);
        EXPECT_EQ(room(), "room_Init");
        EXPECT_EQ(eng.world.take_created_counts()[engine::kind_of<halvir::System_Main>()], 1);
        EXPECT_TRUE(held(test::key_f2));
        lift(0);
        frame(2);
        EXPECT_FALSE(held(test::key_f2));
        EXPECT_EQ(global.ui_state, c.mode);
    }
}

}  // namespace
