// Golden pictures of the whole window (the view and its side margins) on
// the title with each touch layout, with fingers on some controls, and with
// each editor open.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "support/golden.h"

namespace {

struct Picture {
    const char* name;  // of the golden picture
    int mode;
    std::vector<std::pair<double, double>> fingers;  // on devices 0, 1, ...
    bool editor = false;
    friend void PrintTo(const Picture& p, std::ostream* out) { *out << p.name; }
};

class Screen : public test::TouchTest, public ::testing::WithParamInterface<Picture> {};

TEST_P(Screen, ShowsTheLayout) {
    const Picture& p = GetParam();
    start_in_mode(p.mode);
    frame(70);  // the title's logo has landed
    if (p.editor) {
        tap(-30, 30);  // settings
        frame(12);     // faded in
    }
    for (size_t d = 0; d < p.fingers.size(); ++d) touch(int(d), p.fingers[d].first, p.fingers[d].second);
    frame();
    test::expect_golden(eng.renderer.window_composite(), p.name);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Screen,
                         ::testing::Values(Picture{"fixed_zones", 2, {{40, 200}}},
                                           Picture{"stick_layout", 3, {{100, 300}, {444, 378}}},
                                           Picture{"button_layout", 4, {{20, 320}}},
                                           Picture{"stick_editor", 3, {}, true},
                                           Picture{"button_editor", 4, {}, true}),
                         [](const ::testing::TestParamInfo<Picture>& info) { return std::string(info.param.name); });

}  // namespace
