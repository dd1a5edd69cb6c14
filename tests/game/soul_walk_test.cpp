// End to end through the real headless runner: after confirm on the title,
// the arrow keys walk the soul to each wall of the battle box in turn, it
// ends every walk resting against that wall, and on no frame does it stand
// outside the box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/census.h"
#include "support/data_dir.h"

namespace {

namespace fs = std::filesystem;

// The soul's heart reaches 7.5 px to either side of its centre and 7 px up
// and down.
constexpr double half_width = 7.5, half_height = 7;

struct Frame {
    std::string room;
    std::map<std::string, double> v;  // the numeric fields read below
    bool has(const std::string& k) const { return v.count(k) != 0; }
};

// The fight attacks from its 455th frame; the soul is kept alive so that
// the walks go on to their ends whatever touches it.
std::vector<Frame> run_game(const fs::path& dir, int frames, const std::string& script) {
    const fs::path input = dir / "input.txt", trace = dir / "trace.json";
    std::ofstream(input) << script;
    std::string err;
    EXPECT_EQ(test::run_in_process({"--seed", "7", "--frames", std::to_string(frames), "--input",
                                    input.string(), "--trace", trace.string()},
                                   test::setup_undying_game, err),
              0)
        << err;
    halvir::global = halvir::Global{};
    std::vector<Frame> out;
    std::ifstream in(trace);
    const std::regex room_field(R"re("room":"([^"]*)")re");
    for (std::string line; std::getline(in, line);) {
        Frame f;
        std::smatch m;
        if (std::regex_search(line, m, room_field)) f.room = m[1].str();
        for (const char* key :
             {"soul.x", "soul.y", "arena.x", "arena.y", "Arena_Width", "Arena_Height"}) {
            const std::regex field(
                "\"" + std::regex_replace(std::string(key), std::regex(R"(\.)"), R"(\.)") +
                R"re(":(-?[0-9.eE+-]+))re");
            if (std::regex_search(line, m, field)) f.v[key] = std::stod(m[1].str());
        }
        out.push_back(f);
    }
    return out;
}

class SoulWalk : public ::testing::Test {
  protected:
    test::TempDataDir data;
    const fs::path& dir = data.path();
};

TEST_F(SoulWalk, TheArrowsWalkTheSoulToEachWallOfTheBoxAndItStaysInside) {
    // Each walk is long enough to cross the widest box at 2 px a frame.
    struct Walk {
        const char* key;
        int from, to;  // held from frame `from`, let go at `to`
    };
    const Walk walks[] = {
        {"Left", 10, 310}, {"Up", 310, 390}, {"Right", 390, 690}, {"Down", 690, 770}};
    std::string script = "1 +Z\n2 -Z\n";
    for (const Walk& w : walks) {
        script += std::to_string(w.from) + " +" + w.key + "\n" + std::to_string(w.to) + " -" +
                  w.key + "\n";
    }
    const auto frames = run_game(dir, 775, script);
    ASSERT_EQ(frames.size(), 775u);

    struct Box {
        double left, top, right, bottom;
    };
    auto box_of = [](const Frame& f) {
        const double x = f.v.at("arena.x"), y = f.v.at("arena.y");
        const double w = f.v.at("Arena_Width") / 2, h = f.v.at("Arena_Height") / 2;
        return Box{x - w, y - h, x + w, y + h};
    };
    int checked = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        if (f.room != "room_battle" || !f.has("soul.x") || !f.has("Arena_Width")) continue;
        // A box still smaller than the heart cannot hold it.
        if (f.v.at("Arena_Width") < 2 * half_width || f.v.at("Arena_Height") < 2 * half_height)
            continue;
        const Box b = box_of(f);
        const double x = f.v.at("soul.x"), y = f.v.at("soul.y");
        SCOPED_TRACE(testing::Message() << "frame " << i << ": soul at " << x << ", " << y);
        EXPECT_GE(x - half_width, b.left - 1e-9);
        EXPECT_LE(x + half_width, b.right + 1e-9);
        EXPECT_GE(y - half_height, b.top - 1e-9);
        EXPECT_LE(y + half_height, b.bottom + 1e-9);
        ++checked;
    }
    EXPECT_GT(checked, 700);

    // At the end of each walk the soul rests against that wall.
    for (const Walk& w : walks) {
        const Frame& f = frames[static_cast<size_t>(w.to) - 1];
        SCOPED_TRACE(w.key);
        ASSERT_TRUE(f.has("soul.x"));
        const Box b = box_of(f);
        const double x = f.v.at("soul.x"), y = f.v.at("soul.y");
        const std::string key = w.key;
        const double gap = key == "Left"    ? x - half_width - b.left
                           : key == "Right" ? b.right - (x + half_width)
                           : key == "Up"    ? y - half_height - b.top
                                            : b.bottom - (y + half_height);
        EXPECT_NEAR(gap, 0, 0.001);
    }
}

}  // namespace
