// Golden pictures of the whole window (the view and its side margins) on
// the title with each touch layout, with fingers on some controls, and with
// each editor open.
#include "fixture.h"
#include "support/golden.h"

namespace {

using namespace test;

class Screen : public TouchTest {
protected:
    // The title, its logo landed, in the mode.
    void title_in_mode(int mode) {
        start_in_mode(mode);
        frame(70);
    }
    void open_editor() {
        tap(-30, 30);
        frame(12);  // faded in
    }
};

TEST_F(Screen, FixedZones) {
    title_in_mode(2);
    touch(0, 40, 200);
    frame();
    expect_golden(eng.renderer.window_composite(), "fixed_zones");
}

TEST_F(Screen, StickLayoutWithFingersOnTheStickAndZ) {
    title_in_mode(3);
    touch(0, 100, 300);
    touch(1, 444, 378);
    frame();
    expect_golden(eng.renderer.window_composite(), "stick_layout");
}

TEST_F(Screen, ButtonLayoutWithAFingerOnLeft) {
    title_in_mode(4);
    touch(0, 20, 320);
    frame();
    expect_golden(eng.renderer.window_composite(), "button_layout");
}

TEST_F(Screen, StickLayoutEditor) {
    title_in_mode(3);
    open_editor();
    expect_golden(eng.renderer.window_composite(), "stick_editor");
}

TEST_F(Screen, ButtonLayoutEditor) {
    title_in_mode(4);
    open_editor();
    expect_golden(eng.renderer.window_composite(), "button_editor");
}

}  // namespace
