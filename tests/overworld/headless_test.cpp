// The map room through the real headless runner, fed by input scripts: a
// walk from the start around the walls into the zone ends in the battle,
// and the room with the chest's box open looks as it should (a golden
// picture). The runner plays the real game; the set-up only asks for the
// map room before the first frame, since nothing in the game goes there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless.h"
#include "engine/image.h"
#include "framework/game_start.h"
#include "framework/global.h"
#include "support/data_dir.h"
#include "support/headless_run.h"
#include "support/golden.h"

namespace {

namespace fs = std::filesystem;

class MapHeadless : public ::testing::Test {
  protected:
    ~MapHeadless() override { halvir::global = halvir::Global{}; }

    test::TempDataDir data;
    const fs::path& dir = data.path();

    // Runs the game from the map room with the script and the extra
    // arguments; the runner's exit status.
    int run(int frames, const std::string& script, std::vector<std::string> extra) {
        const fs::path input = dir / "input.txt";
        std::ofstream(input) << script;
        std::vector<std::string> args = {"--seed", "7", "--frames", std::to_string(frames), "--input",
                                         input.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string err;
        const int status = test::run_in_process(args, [](engine::Engine& e) {
            halvir::game_start(e);
            e.world.room_goto(e.world.find_room("room_map"));
        }, err);
        EXPECT_EQ(err, "");
        return status;
    }
};

// The room of every frame, and where the body stood.
struct Seen {
    std::string room;
    double x = 0, y = 0;
};
std::vector<Seen> read_trace(const fs::path& trace) {
    std::vector<Seen> out;
    std::ifstream in(trace);
    const std::regex room(R"re("room":"([^"]*)")re"), x(R"re("ow\.x":(-?[0-9.]+))re"),
        y(R"re("ow\.y":(-?[0-9.]+))re");
    for (std::string line; std::getline(in, line);) {
        Seen s;
        std::smatch m;
        if (std::regex_search(line, m, room)) s.room = m[1].str();
        if (std::regex_search(line, m, x)) s.x = std::stod(m[1].str());
        if (std::regex_search(line, m, y)) s.y = std::stod(m[1].str());
        out.push_back(s);
    }
    return out;
}

TEST_F(MapHeadless, AWalkAroundTheWallsIntoTheZoneEndsInTheBattle) {
    // Up to the door, east through the hall, down the far passage, west
    // past the corridor's pillars, and up into the zone.
    const std::string script =
        "25 +Up\n57 -Up\n"
        "57 +Right\n369 -Right\n"
        "369 +Down\n485 -Down\n"
        "485 +Left\n685 -Left\n"
        "685 +Down\n725 -Down\n"
        "725 +Left\n915 -Left\n"
        "915 +Up\n935 -Up\n";
    const fs::path trace = dir / "trace.json";
    ASSERT_EQ(run(990, script, {"--trace", trace.string()}), 0);
    const auto seen = read_trace(trace);
    ASSERT_EQ(seen.size(), 990u);

    // The last step up brings the body wholly inside the zone; the next
    // finds it there and is the fade's first. From then on the body stands
    // still; the 21st step asks for the battle, which the frame after shows.
    int last_move = -1;
    for (int f = 916; f < 935; ++f)
        if (seen[f].y < seen[f - 1].y && seen[f + 1].y == seen[f].y) last_move = f;
    ASSERT_GT(last_move, 0);
    EXPECT_EQ(seen[last_move].x, 125);
    EXPECT_EQ(seen[last_move].y, 655);
    EXPECT_EQ(seen[last_move + 21].room, "room_map");
    EXPECT_EQ(seen[last_move + 21].y, 655);
    EXPECT_EQ(seen[last_move + 22].room, "room_battle");
}

TEST_F(MapHeadless, TheRoomWithTheChestsBoxOpen) {
    // To the chest's niche, the box opened at the bottom, its line typed out.
    const std::string script =
        "30 +Left\n30 +Up\n92 -Up\n120 -Left\n"
        "130 +Z\n131 -Z\n";
    const fs::path shot = dir / "shot.png";
    ASSERT_EQ(run(200, script, {"--screenshot", "199:" + shot.string()}), 0);
    std::string error;
    const auto picture = engine::read_png(shot, &error);
    ASSERT_TRUE(picture) << error;
    test::expect_golden(*picture, "chest_box_open");
}

}  // namespace
