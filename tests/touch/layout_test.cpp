// The editable layouts at play: the stick's bands and knob, the button
// layout's arrows, one virtual key per control whatever the switches, and
// the layout files read with bad values falling back to their defaults.
#include <ostream>
#include <set>
#include <string>

#include "fixture.h"

namespace {

using namespace test;
using halvir::global;
using halvir::obj_mobilecontrols;
using halvir::obj_mobilecontrols_button;

class Layout : public TouchTest {
protected:
    obj_mobilecontrols& stick() { return *first<obj_mobilecontrols>(); }
    obj_mobilecontrols_button& buttons() { return *first<obj_mobilecontrols_button>(); }
    // The keys a single touch at (x, y) holds, the touch lifted after.
    std::set<int> keys_at(double x, double y) {
        touch(0, x, y);
        frame();
        std::set<int> keys = held_keys();
        lift(0);
        frame();
        return keys;
    }
};

TEST_F(Layout, TheStickPressesTheBandsUnderTheTouch) {
    start_in_mode(3);
    frame();
    // Defaults: the zone spans (-199.5, 75) to (322, 596.5); the dead middle
    // x 26.8625 to 95.6375 and y 301.3625 to 370.1375.
    const struct {
        double x, y;
        std::set<int> keys;
    } cases[] = {
        {40, 85, {key_f2, key_up}},  // the F2 button lies over the up band
        {60, 330, {}},               // the dead middle
        {26.8625, 330, {key_left}},  // its edges belong to the bands
        {95.6375, 330, {key_right}},
        {60, 301.3625, {key_up}},
        {60, 370.1375, {key_down}},
        {-199.5, 75, {key_up, key_left}},  // the zone's corners
        {322, 75, {key_up, key_right}},
        {-199.5, 596.5, {key_down, key_left}},
        {322, 596.5, {key_down, key_right}},
        {60, 100, {key_up}},
        {-150, 330, {key_left}},
        {-199.6, 330, {}},  // just outside the zone
        {150, 74.9, {}},
        {444, 378, {key_z}},
        {528, 334, {key_x}},
        {613, 293, {key_c}},
        {596, 45, {key_h}},
        {-30, 30, {}},  // the settings button presses no game key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(keys_at(c.x, c.y), c.keys);
    }
    EXPECT_EQ(held_keys(), std::set<int>{});
}

TEST_F(Layout, TheKnobFollowsDeviceZeroWithinTheBase) {
    start_in_mode(3);
    frame();
    obj_mobilecontrols& s = stick();
    EXPECT_DOUBLE_EQ(s.analog_center_x, -10.5);
    EXPECT_DOUBLE_EQ(s.analog_center_y, 264);
    touch(0, 60, 330);
    frame();
    EXPECT_TRUE(held(obj_mobilecontrols::key_stick));
    EXPECT_DOUBLE_EQ(s.analog_center_x, 60 - 21 * 3.5);
    EXPECT_DOUBLE_EQ(s.analog_center_y, 330 - 21 * 3.5);
    // Device 0 on the Z button, device 1 on the stick: the knob follows
    // device 0 on the axis where it lies within the base (y), not on x.
    lift(0);
    frame();
    EXPECT_DOUBLE_EQ(s.analog_center_x, -10.5) << "at rest again";
    touch(0, 444, 378);
    touch(1, 60, 330);
    frame();
    EXPECT_DOUBLE_EQ(s.analog_center_x, -10.5);
    EXPECT_DOUBLE_EQ(s.analog_center_y, 378 - 21 * 3.5);
}

TEST_F(Layout, TheButtonLayoutHasAnArrowButtonForEachDirection) {
    start_in_mode(4);
    frame();
    // 94.5 by 101.5 each at the default analog_scale.
    const struct {
        double x, y;
        std::set<int> keys;
    } cases[] = {
        {59 + 47, 194 + 50, {key_up}},
        {-22 + 47, 275 + 50, {key_left}},
        {140 + 47, 275 + 50, {key_right}},
        {59 + 47, 356 + 50, {key_down}},
        {59 + 94.5, 356 + 101.5, {key_down}},  // bounds included
        {59 + 47, 275 + 50, {}},               // between the four
        {444, 378, {key_z}},
        {40, 40, {key_f2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(keys_at(c.x, c.y), c.keys);
    }
}

// Virtual keys held by each layout, editor closed and open, by the switches.
TEST_F(Layout, EachControlHoldsOneVirtualKeyWhateverTheSwitches) {
    const struct {
        int mode;
        int heal, f2, keyboard;
        int closed, open;
    } cases[] = {
        {3, 1, 1, 0, 17, 7},  // proxies Z X C H F2 base settings; keys Z X C H F2, four bands, the zone
        {4, 1, 1, 0, 19, 10}, // proxies Z X C H F2, four arrows, settings; keys Z X C H F2, four arrows
        {3, 0, 1, 0, 15, 6},
        {4, 0, 0, 0, 15, 8},
        {3, 1, 1, 1, 18, 8},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " heal " << c.heal << " f2 " << c.f2);
        while (global.ui_state != 1) backspace();
        global.mobile_heal = c.heal;
        global.mobile_f2 = c.f2;
        global.Android_System_Keyboard = c.keyboard;
        while (global.ui_state != c.mode) backspace();
        EXPECT_EQ(eng.input.virtual_key_count(), c.closed);
        tap(-30, 30);  // settings: the editor opens
        EXPECT_EQ(eng.input.virtual_key_count(), c.open);
        touch(0, 444, 378);  // drag Z about for a while
        for (int i = 0; i < 5; ++i) {
            touch(0, 444 + 10 * i, 378);
            frame();
            EXPECT_EQ(eng.input.virtual_key_count(), c.open);
        }
        lift(0);
        frame();
        tap(-30, 30);
        tap(-30, 30);  // closed
        EXPECT_EQ(eng.input.virtual_key_count(), c.closed);
        global.mobile_heal = global.mobile_f2 = 1;
        global.Android_System_Keyboard = 0;
    }
}

TEST_F(Layout, TheKeyboardButtonOpensTheDevicesKeyboardWhenSwitchedOn) {
    int shown = 0;
    eng.hooks.show_keyboard = [&] { ++shown; };
    start_in_mode(3);
    frame();
    tap(662, 15);
    EXPECT_EQ(shown, 0) << "switched off: no button";
    global.Android_System_Keyboard = 1;
    first<obj_mobilecontrols>()->scr_add_keys();
    tap(662, 15);
    EXPECT_EQ(shown, 1);
}

struct LayoutFile {
    const char* name;
    const char* text;
    double zx, button_scale, controls_opacity, joystick_type;
    friend void PrintTo(const LayoutFile& f, std::ostream* out) { *out << f.name; }
};

class LayoutFileTest : public Layout, public ::testing::WithParamInterface<LayoutFile> {};

TEST_P(LayoutFileTest, ReadsEachValueOrItsDefault) {
    const LayoutFile& f = GetParam();
    write_file("touchconfig.ini", f.text);
    start_in_mode(3);
    const obj_mobilecontrols& s = stick();
    EXPECT_DOUBLE_EQ(s.zx, f.zx);
    EXPECT_DOUBLE_EQ(s.button_scale, f.button_scale);
    EXPECT_DOUBLE_EQ(s.controls_opacity, f.controls_opacity);
    EXPECT_DOUBLE_EQ(s.joystick_type, f.joystick_type);
    EXPECT_DOUBLE_EQ(s.zy, 338) << "a key the file lacks keeps its default";
}

INSTANTIATE_TEST_SUITE_P(
    Files, LayoutFileTest,
    ::testing::Values(
        LayoutFile{"Empty", "", 404, 3, 0.5, 0},
        LayoutFile{"Good", "[CONFIG]\nzx=123.25\nbutton_scale=1.5\ncontrols_opacity=1\njoystick_type=1\n", 123.25, 1.5,
                   1, 1},
        LayoutFile{"Unreadable", "[CONFIG]\nzx=abc\nbutton_scale=3x\ncontrols_opacity=\njoystick_type=one\n", 404, 3,
                   0.5, 0},
        LayoutFile{"NotFinite", "[CONFIG]\nzx=nan\nbutton_scale=inf\ncontrols_opacity=-inf\njoystick_type=nan\n", 404,
                   3, 0.5, 0},
        LayoutFile{"OutOfRange", "[CONFIG]\nzx=1e300\nbutton_scale=0\ncontrols_opacity=1.5\njoystick_type=2\n", 404, 3,
                   0.5, 0},
        LayoutFile{"Negative", "[CONFIG]\nzx=-250\nbutton_scale=-3\ncontrols_opacity=-0.5\njoystick_type=-1\n", -250, 3,
                   0.5, 0},
        LayoutFile{"NotWhole", "[CONFIG]\njoystick_type=0.5\n", 404, 3, 0.5, 0},
        // Steps of 0.05 and 0.1 leave these just beyond the bounds.
        LayoutFile{"WithinTolerance",
                   "[CONFIG]\nbutton_scale=0.9999999999999978\ncontrols_opacity=0.09999999999999998\n", 404,
                   0.9999999999999978, 0.09999999999999998, 0},
        LayoutFile{"Garbage", "\x01\x02[[[\n=\nzx\n[CONFIG\nzx=5\n", 404, 3, 0.5, 0},
        LayoutFile{"WrongSection", "[UI]\nzx=5\n", 404, 3, 0.5, 0}),
    [](const ::testing::TestParamInfo<LayoutFile>& info) { return std::string(info.param.name); });

}  // namespace
