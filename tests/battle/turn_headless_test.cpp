// A whole player's turn end to end through the headless runner with the
// real game: a wave made only for this test replaces the fight's and ends
// the enemy's turn; the player looks into the items' second page, backs
// out, chooses FIGHT and the enemy, strikes mid-sweep, and reads the
// enemy's speech, after which the next enemy turn begins (the game has no
// wave for it). Golden pictures of the menu with its buttons, the items'
// second page and the attack bar mid-sweep.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "battle/wave_control.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "framework/game_start.h"
#include "framework/global.h"
#include "framework/object.h"
#include "support/data_dir.h"
#include "support/golden.h"
#include "support/headless_run.h"
#include "waves/wave_1.h"

namespace {

namespace fs = std::filesystem;
using namespace halvir;

// Ends the enemy's turn in its 10th update.
struct ShortWave : engine::Instance {
    static constexpr std::string_view kind_name = "test_ShortWave";
    int timer = 0;
    void on_user(int n) override {
        if (n == 1 && ++timer == 10) EndWave();
    }
};

// The test's wave replaces the fight's once, in the battle's first frame.
void setup(engine::Engine& e) {
    game_start(e);
    auto replaced = std::make_shared<bool>(false);
    e.hooks.end_frame = [&e, replaced] {
        if (*replaced || e.world.room_name() != "room_battle") return;
        *replaced = true;
        e.world.destroy_kind(engine::kind_of<wave_1>());
        global.Waves.clear();
        NewWave(engine::kind_of<ShortWave>());
    };
}

// Frames of the runner.
constexpr int menu_shot = 120, items_shot = 160, sweep_shot = 215, strike = 240, frames = 700;

std::string script() {
    std::string s = "1 +Z\n2 -Z\n";
    const auto tap = [&s](int frame, const char* key) {
        s += std::to_string(frame) + " +" + key + "\n" + std::to_string(frame + 1) + " -" + key +
             "\n";
    };
    tap(130, "Right"), tap(134, "Right"), tap(138, "Z");     // ITEM
    tap(142, "Right"), tap(146, "Down"), tap(150, "Right");  // item 4, page 2
    tap(170, "X"), tap(174, "Left"), tap(178, "Left");       // back, to FIGHT
    tap(182, "Z"), tap(186, "Z");                            // the enemy, the bar
    tap(strike, "Z");
    for (int f = 330; f < 600; f += 20) tap(f, "X"), tap(f + 10, "Z");  // the speech's pages
    return s;
}

class TurnEndToEnd : public ::testing::Test {
  protected:
    ~TurnEndToEnd() override { global = Global{}; }

    void run() {
        const fs::path input = data.path() / "input.txt", trace = data.path() / "trace.json";
        std::ofstream(input) << script();
        std::vector<std::string> args{
            "--frames", std::to_string(frames), "--seed",  "5",
            "--input",  input.string(),         "--trace", trace.string()};
        for (const auto& [frame, name] : shots) {
            args.push_back("--screenshot");
            args.push_back(std::to_string(frame) + ":" + (data.path() / (name + ".png")).string());
        }
        std::string err;
        ASSERT_EQ(test::run_in_process(args, setup, err), 0) << err;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    static std::string field(const std::string& line, const std::string& name) {
        std::smatch m;
        const std::regex re("\"" + name + "\":(\"[^\"]*\"|\\[[^\\]]*\\]|\\{[^}]*\\}|[-0-9.]+)");
        return std::regex_search(line, m, re) ? m[1].str() : "";
    }
    engine::Image picture(const std::string& name) {
        std::string error;
        auto image = engine::read_png(data.path() / (name + ".png"), &error);
        EXPECT_TRUE(image) << error;
        return image.value_or(engine::Image{});
    }

    const std::vector<std::pair<int, std::string>> shots{{menu_shot, "turn_menu"},
                                                         {items_shot, "turn_items_page_2"},
                                                         {sweep_shot, "turn_attack_sweep"}};
    test::TempDataDir data;
    std::vector<std::string> lines;
};

TEST_F(TurnEndToEnd, AWholeTurnFromTheWavesEndToTheNextEnemyTurn) {
    run();
    ASSERT_EQ(lines.size(), std::size_t(frames));
    // The states the run passes through (the title's first), each with the
    // frame it begins in; the trace's lines are frames 0 on.
    std::vector<std::string> states;
    std::vector<int> begins;
    bool slash = false, slash_sound = false;
    for (std::size_t f = 0; f < lines.size(); ++f) {
        const std::string s = field(lines[f], "State.Now");
        if (states.empty() || s != states.back())
            states.push_back(s), begins.push_back(static_cast<int>(f));
        slash = slash || field(lines[f], "created").find("battle_Slice") != std::string::npos;
        slash_sound =
            slash_sound || field(lines[f], "sounds").find("snd_attack_slash") != std::string::npos;
    }
    EXPECT_EQ(states, (std::vector<std::string>{"0", "11", "0", "5", "0", "1", "10", "12", "11"}));
    EXPECT_TRUE(slash);
    EXPECT_TRUE(slash_sound);
    ASSERT_EQ(begins.size(), 9u);
    EXPECT_EQ(begins[7], strike + 79) << "the speech in the blow's 80th frame";
    EXPECT_EQ(field(lines.back(), "Wave.Count"), "2") << "the next enemy turn has begun";
    EXPECT_EQ(field(lines.back(), "Enemies"), "1") << "the enemy cannot be hurt";
}

TEST_F(TurnEndToEnd, ThePictures) {
    run();
    for (const auto& [frame, name] : shots) test::expect_golden(picture(name), name);
}

}  // namespace
