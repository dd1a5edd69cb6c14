// End to end through the real headless runner: confirm on the title enters
// the battle room in the next frame, and F2 there returns to the title.
#include <string>
#include <vector>

#include "support/headless_run.h"

namespace {

using Headless = test::HeadlessRun;

TEST_F(Headless, ConfirmEntersTheBattleAndF2ReturnsToTheTitle) {
    std::vector<std::string> seen;
    for (const std::string& line : run(10, "1 +Z\n2 -Z\n5 +F2\n6 -F2\n")) seen.push_back(field(line, "room"));
    const std::vector<std::string> expected = {
        "room_Init",   "room_Init",   "room_battle", "room_battle", "room_battle",
        "room_battle", "room_Init",   "room_Init",   "room_Init",   "room_Init",
    };
    EXPECT_EQ(seen, expected);
}

}  // namespace
