// The layout editor: opening and closing with the settings button, picking
// and dragging controls by their proxies, the value rows and their bounds,
// the reset box, the fades, and the layout file written on closing and read
// back after a restart.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"

namespace {

using namespace test;
using halvir::global;
using halvir::MobileLayout;
using halvir::obj_mobilecontrols;
using halvir::obj_mobilecontrols_button;

// The x is negative because the GUI margin set by the fixture gives touchable space to the left of
// zero.
constexpr double settings_x = -30, settings_y = 30;  // on the settings button

class Editor : public TouchTest {
protected:
    // Looks the live object up again on each call, so it gives the new one after a restart or a
    // change of mode. It needs mode 3 or 4: with neither object alive it would dereference null.
    MobileLayout& layout() {
        if (auto* s = first<obj_mobilecontrols>()) return *s;
        return *first<obj_mobilecontrols_button>();
    }
    // Starts the game, so a test calls it once and writes any layout file before it. The last call
    // empties the sound list, so that the opening sound doesn't show up in a later check.
    void open_editor(int mode) {
        start_in_mode(mode);
        frame();
        tap(settings_x, settings_y);
        ASSERT_EQ(layout().edit, 1);
        sounds();
    }
    // Moves device 0 to (x, y) in steps of at most 10 px a frame: the
    // proxies follow a dragged control a frame or two late, so a finger
    // much faster than that leaves its control and drops it.
    void move_to(double x, double y) {
        // The start is read once, before touch() changes it, so the steps stay even. From (444,
        // 378) to (300, 200) is about 229 px, which makes 23 steps. A move of no distance still
        // gets one step and one frame.
        const double from_x = eng.input.touch_x(0), from_y = eng.input.touch_y(0);
        const int steps = std::max(1, int(std::ceil(std::hypot(x - from_x, y - from_y) / 10)));
        for (int i = 1; i <= steps; ++i) {
            touch(0, from_x + (x - from_x) * i / steps, from_y + (y - from_y) * i / steps);
            frame();
        }
    }
    // The frame before the move lets the editor pick the control where the finger landed; the one
    // after the lift lets it drop the control.
    void drag(double from_x, double from_y, double to_x, double to_y) {
        touch(0, from_x, from_y);
        frame();
        move_to(to_x, to_y);
        lift(0);
        frame();
    }
};

TEST_F(Editor, AnEditingPassIsSavedOnClosingAndReadBackAfterARestart) {
    start_in_mode(3);
    frame();
    sounds();
    tap(settings_x, settings_y);
    EXPECT_EQ(layout().edit, 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"snd_spearappear_mobile"});

    // Touching the Z button picks it and presses no Z; it follows the finger.
    touch(0, 444, 378);
    frame();
    EXPECT_FALSE(held(key_z));
    EXPECT_EQ(layout().active_key, MobileLayout::proxy_z);
    move_to(300, 200);
    // The corner ends up 13.5 and 12.5 times the button size left of and above the finger: 300 -
    // 40.5 = 259.5 and 200 - 37.5 = 162.5. The same numbers come back in the file and after the
    // restart.
    EXPECT_DOUBLE_EQ(layout().zx, 300 - 13.5 * 3);
    EXPECT_DOUBLE_EQ(layout().zy, 200 - 12.5 * 3);
    lift(0);
    frame();
    EXPECT_EQ(layout().active_key, -1);
    // Picking, dragging and dropping give just these two sounds, in this order, however many
    // frames the drag takes.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"snd_noise_mobile", "snd_menu_confirm_mobile"}));

    tap(540, 80);  // the plus box of the button size
    EXPECT_DOUBLE_EQ(layout().button_scale, 3 + 0.1);
    // Closing takes two taps: the first moves edit from 1 to 2 and writes nothing, the second
    // moves it to 0 and writes the file.
    tap(settings_x, settings_y);
    EXPECT_EQ(layout().edit, 2);
    EXPECT_EQ(sounds(), std::vector<std::string>{"snd_coin_mobile"}) << "the second tap is silent";
    EXPECT_FALSE(file_exists("touchconfig.ini"));

    tap(settings_x, settings_y);
    EXPECT_EQ(layout().edit, 0);
    EXPECT_EQ(sounds(), std::vector<std::string>{"snd_egg_mobile"});
    // The whole text is compared, so the order of the keys and the number format count too. Only
    // zx, zy and button_scale were changed by this test.
    EXPECT_EQ(read_file("touchconfig.ini"),
              "[CONFIG]\nzx=259.5\nzy=162.5\nxx=488\nxy=294\ncx=573\ncy=253\nf2x=5\nf2y=5\nhx=556\nhy=5\n"
              "analog_posx=-42\nanalog_posy=232.5\nbutton_scale=3.1\nanalog_scale=3.5\njoystick_type=0\n"
              "controls_opacity=0.5\n");
    touch(0, 270, 175);  // the Z button's new place presses Z again
    frame();
    EXPECT_TRUE(held(key_z));
    lift(0);
    frame();

    // The restart makes a new layout object, so the values checked below can only have come
    // through the file.
    press_key(key_f2);
    ASSERT_EQ(room(), "room_Init");
    EXPECT_DOUBLE_EQ(layout().zx, 259.5);
    EXPECT_DOUBLE_EQ(layout().zy, 162.5);
    EXPECT_DOUBLE_EQ(layout().button_scale, 3 + 0.1);
    EXPECT_EQ(layout().edit, 0);
}

TEST_F(Editor, ClosingKeepsWhatElseTheLayoutFileHolds) {
    // One line for each case: a good value other than the default, a value that is no usable
    // number, a key the layout doesn't know and a section of someone else's. The downx looked for
    // below isn't in here, so closing has to add it.
    write_file("touchconfig_button.ini", "; mine\n[CONFIG]\nupx=10\nzx=nan\nextra=7\n[Mine]\nkeep=1\n");
    open_editor(4);
    EXPECT_DOUBLE_EQ(layout().zx, 404) << "the bad value gave the default";
    tap(settings_x, settings_y);
    tap(settings_x, settings_y);
    const std::string text = read_file("touchconfig_button.ini");
    for (const char* line : {"upx=10\n", "zx=404\n", "extra=7\n", "[Mine]\nkeep=1\n", "downx=59\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    }
}

TEST_F(Editor, ALayoutFileThatCannotBeReadIsNeverWrittenOver) {
    // The last line spoils the whole file: even the well-formed zx=100 above it is not taken, and
    // zx stays at 404.
    const std::string unreadable = "[CONFIG]\nzx=100\nnot a line of an INI file\n";
    write_file("touchconfig.ini", unreadable);
    open_editor(3);
    EXPECT_DOUBLE_EQ(layout().zx, 404);
    tap(540, 80);
    tap(settings_x, settings_y);
    tap(settings_x, settings_y);
    EXPECT_EQ(layout().edit, 0);
    EXPECT_EQ(read_file("touchconfig.ini"), unreadable);
    EXPECT_DOUBLE_EQ(layout().button_scale, 3.1) << "the layout goes on with its changes";
}

TEST_F(Editor, WhileOpenTheControlsPressNoGameKey) {
    open_editor(3);
    for (const auto& [x, y] : {std::pair{444.0, 378.0}, {40.0, 85.0}, {60.0, 330.0}, {-150.0, 330.0}}) {
        SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
        touch(0, x, y);
        frame();
        // held_keys() asks only about the nine keys of the fixture's list, so the stick's key is
        // checked separately.
        EXPECT_TRUE(held_keys().empty());
        EXPECT_FALSE(held(obj_mobilecontrols::key_stick));
        lift(0);
        frame();
    }
    const auto& s = *first<obj_mobilecontrols>();
    // Reckoned from the present corner and not from a fixed number, since a touch on the base can
    // move the base itself.
    EXPECT_DOUBLE_EQ(s.analog_center_x, s.analog_posx + 9 * s.analog_scale) << "the knob rests";
}

TEST_F(Editor, TheDimmerAndTheLabelsFadeInAndOutInTenSteps) {
    start_in_mode(3);
    frame();
    // The tap is spelled out because tap() runs two frames, and the first step of the fade has to
    // be seen after one.
    touch(0, settings_x, settings_y);
    frame();
    lift(0);
    MobileLayout& l = layout();
    EXPECT_DOUBLE_EQ(l.black_fade, 0.04);
    // With the opening frame this makes ten steps of 0.04, or 0.4. The five frames further down
    // show that the fade stops there.
    frame(9);
    EXPECT_DOUBLE_EQ(l.black_fade, 0.4);
    EXPECT_DOUBLE_EQ(l.text_black_fade, 0.9);
    frame(5);
    EXPECT_DOUBLE_EQ(l.black_fade, 0.4);
    tap(settings_x, settings_y);
    touch(0, settings_x, settings_y);
    frame();
    lift(0);
    EXPECT_EQ(l.edit, 0);
    // The closing frame and these nine make ten, enough to bring 0.4 down to 0 at 0.04 a frame.
    frame(9);
    EXPECT_DOUBLE_EQ(l.black_fade, 0);
    EXPECT_DOUBLE_EQ(l.text_black_fade, 0);
}

TEST_F(Editor, ValueRowsStepWithinTheirBounds) {
    constexpr double minus = 455, plus = 546;  // inside the boxes, any row
    using F = halvir::MobileLayoutFields;
    // Sizes step by 0.1, the look by 1 and the opacity by 0.05. From 3, 25 taps on minus reach 1
    // after 20 and the last 5 are refused; from 0.5, the opacity reaches 0.1 after 8 of 10.
    const struct {
        int mode;
        double row_y;
        // A pointer to member, so that one loop can set and read whichever field the row changes.
        double F::*value;
        double from;
        double box_x;
        int taps;
        double to;
        int refused;  // taps answered with snd_hurt_mobile, the last ones
    } cases[] = {
        {3, 75, &F::button_scale, 3, minus, 25, 1, 5},      // sizes stop at 1
        {3, 75, &F::button_scale, 1, minus, 1, 1, 1},
        {3, 121, &F::analog_scale, 3.5, plus, 3, 3.8, 0},
        {3, 121, &F::analog_scale, 9.8, plus, 4, 10, 2},   // and at 10
        {3, 167, &F::joystick_type, 0, minus, 1, 0, 1},
        {3, 167, &F::joystick_type, 0, plus, 2, 1, 1},
        {3, 167, &F::joystick_type, 1, minus, 2, 0, 1},
        {3, 213, &F::controls_opacity, 0.5, minus, 10, 0.1, 2},  // the ninth and tenth refused
        {3, 213, &F::controls_opacity, 0.5, plus, 12, 1, 2},
        {4, 167, &F::controls_opacity, 0.5, minus, 1, 0.45, 0},  // no row for the look: opacity is third
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " row " << c.row_y << " from " << c.from);
        while (global.ui_state != c.mode) backspace();
        tap(settings_x, settings_y);
        // Fetched anew for each case: the backspace that ends a case also ends this object, and
        // the reference with it.
        MobileLayout& l = layout();
        // Set directly, so a case can begin close to a bound without tapping its way there.
        l.*c.value = c.from;
        sounds();
        std::vector<std::string> heard;
        for (int i = 0; i < c.taps; ++i) {
            tap(c.box_x, c.row_y + 9);
            for (const std::string& s : sounds()) heard.push_back(s);
        }
        // Repeated steps of 0.1 or 0.05 gather rounding errors, so an exact comparison could fail.
        EXPECT_NEAR(l.*c.value, c.to, 1e-9);
        // Accepted taps come first and refused ones last, one sound each: 25 taps with 5 refused
        // give 20 of the box's sound, then 5 of snd_hurt_mobile.
        std::vector<std::string> expected(std::size_t(c.taps - c.refused),
                                          c.box_x == minus ? "snd_equip_mobile" : "snd_coin_mobile");
        expected.insert(expected.end(), std::size_t(c.refused), "snd_hurt_mobile");
        EXPECT_EQ(heard, expected);
        backspace();  // leaves the mode: the edits are lost
    }
    EXPECT_FALSE(file_exists("touchconfig.ini"));
    EXPECT_FALSE(file_exists("touchconfig_button.ini"));
}

TEST_F(Editor, TheResetBoxRestoresEveryDefaultAtOnce) {
    for (int mode : {3, 4}) {
        SCOPED_TRACE(mode);
        if (mode == 3) {
            open_editor(3);
        } else {
            // The game is already running in mode 3 with its editor open; one backspace goes on to
            // mode 4, whose new layout starts with its editor closed.
            backspace();
            tap(settings_x, settings_y);
        }
        MobileLayout& l = layout();
        l.zx = l.hy = l.f2x = 1;
        l.button_scale = l.analog_scale = 7;
        l.joystick_type = 1;
        l.controls_opacity = 0.2;
        // One of these two is null, depending on the mode; the checks below branch on stick.
        auto* stick = first<obj_mobilecontrols>();
        auto* buttons = first<obj_mobilecontrols_button>();
        if (stick) stick->analog_posx = stick->analog_posy = 1;
        if (buttons) buttons->upx = buttons->righty = buttons->downx = 1;
        sounds();
        tap(320, 424);
        EXPECT_EQ(sounds(), std::vector<std::string>{"snd_noise_mobile"});
        // A freshly made set of fields holds the defaults, so the shared values needn't be
        // repeated here. Those that belong to one layout alone are written out below.
        const halvir::MobileLayoutFields defaults;
        EXPECT_EQ(l.zx, defaults.zx);
        EXPECT_EQ(l.hy, defaults.hy);
        EXPECT_EQ(l.f2x, defaults.f2x);
        EXPECT_EQ(l.button_scale, defaults.button_scale);
        EXPECT_EQ(l.analog_scale, defaults.analog_scale);
        EXPECT_EQ(l.joystick_type, 0);
        EXPECT_EQ(l.controls_opacity, defaults.controls_opacity);
        if (stick) {
            EXPECT_EQ(stick->analog_posx, -42);
            EXPECT_EQ(stick->analog_posy, 232.5);
        } else {
            EXPECT_EQ(buttons->upx, 59);
            EXPECT_EQ(buttons->righty, 275);
            EXPECT_EQ(buttons->downx, 59);
        }
        EXPECT_EQ(l.edit, 1) << "the editor stays open; nothing is written";
    }
    EXPECT_FALSE(file_exists("touchconfig.ini"));
    EXPECT_FALSE(file_exists("touchconfig_button.ini"));
}

// A control picked in the editor and moved to (200, 200): where its corner goes.
struct Grip {
    const char* name;
    int mode;
    double pick_x, pick_y;  // on the control
    // A function and not a pointer to member, because some corners are fields of the derived
    // layouts and not of MobileLayout.
    std::pair<double, double> (*corner)(MobileLayout&);
    double x, y;
    // Makes a failing case print its name instead of the raw bytes of the struct.
    friend void PrintTo(const Grip& g, std::ostream* out) { *out << g.name; }
};

class GripTest : public Editor, public ::testing::WithParamInterface<Grip> {};

TEST_P(GripTest, PutsTheFingerAtItsPlaceOnTheControl) {
    const Grip& g = GetParam();
    open_editor(g.mode);
    // Where on the control the finger lands doesn't affect the result. Left, picked at (18, 315),
    // ends with its corner at 200 - 47.25 = 152.75 and 200 - 43.75 = 156.25.
    drag(g.pick_x, g.pick_y, 200, 200);
    const auto [x, y] = g.corner(layout());
    EXPECT_DOUBLE_EQ(x, g.x);
    EXPECT_DOUBLE_EQ(y, g.y);
}

// The cast is unchecked, so this belongs only with mode 3 cases, and up and left only with mode 4.
std::pair<double, double> base(MobileLayout& l) {
    const auto& s = static_cast<obj_mobilecontrols&>(l);
    return {s.analog_posx, s.analog_posy};
}
std::pair<double, double> up(MobileLayout& l) {
    const auto& b = static_cast<obj_mobilecontrols_button&>(l);
    return {b.upx, b.upy};
}
std::pair<double, double> left(MobileLayout& l) {
    const auto& b = static_cast<obj_mobilecontrols_button&>(l);
    return {b.leftx, b.lefty};
}
// f2 and h read fields both layouts share, so they work in either mode.
std::pair<double, double> f2(MobileLayout& l) { return {l.f2x, l.f2y}; }
std::pair<double, double> h(MobileLayout& l) { return {l.hx, l.hy}; }

// The base is held by its centre; buttons 13.5 and 12.5 times their size in.
INSTANTIATE_TEST_SUITE_P(Controls, GripTest,
                         ::testing::Values(Grip{"StickBase", 3, 60, 330, base, 200 - 29.5 * 3.5, 200 - 29.5 * 3.5},
                                           Grip{"F2", 3, 40, 40, f2, 200 - 13.5 * 3, 200 - 12.5 * 3},
                                           Grip{"H", 4, 596, 45, h, 200 - 13.5 * 3, 200 - 12.5 * 3},
                                           Grip{"Up", 4, 99, 234, up, 200 - 13.5 * 3.5, 200 - 12.5 * 3.5},
                                           Grip{"Left", 4, 18, 315, left, 200 - 13.5 * 3.5, 200 - 12.5 * 3.5}),
                         [](const ::testing::TestParamInfo<Grip>& info) { return std::string(info.param.name); });

}  // namespace
