// End to end through the real headless runner: confirm on the title enters
// the battle room in the next frame, also when it is only tapped, and F2
// there returns to the title.
#include <string>
#include <vector>

#include "support/headless_run.h"

namespace {

class Headless : public test::HeadlessRun {
protected:
    // The room of every frame.
    std::vector<std::string> rooms(int frames, const std::string& script) {
        std::vector<std::string> out;
        for (const std::string& line : run(frames, script)) out.push_back(field(line, "room"));
        return out;
    }
};

TEST_F(Headless, ConfirmEntersTheBattleAndF2ReturnsToTheTitle) {
    const auto seen = rooms(10, "1 +Z\n2 -Z\n5 +F2\n6 -F2\n");
    const std::vector<std::string> expected = {
        "room_Init",   "room_Init",   "room_battle", "room_battle", "room_battle",
        "room_battle", "room_Init",   "room_Init",   "room_Init",   "room_Init",
    };
    EXPECT_EQ(seen, expected);
}

// A press and a release in one frame are a tap: it counts as a press, in
// upper or lower case and by either name of Enter.
TEST_F(Headless, ATapConfirmsOnTheTitle) {
    for (const char* script : {"1 +Z\n1 -Z\n", "1 +z\n1 -z\n", "1 +Return\n1 -RETURN\n"}) {
        const auto seen = rooms(4, script);
        EXPECT_EQ(seen, (std::vector<std::string>{"room_Init", "room_Init", "room_battle", "room_battle"})) << script;
    }
}

}  // namespace
