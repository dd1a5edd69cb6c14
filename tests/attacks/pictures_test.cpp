// Golden pictures of the real game through the headless runner: a wave made
// only for this test, in place of the fight's, warns of a bone wall on the
// bottom of the box, then pushes it in while a beam cannon beside the box
// fires across it above the soul; another warns of a blade and a blade bar
// beside spears closing in on the soul and a bone thorn, then holds them
// at full width. The pictures are cut to the band of the box, where only
// these attacks, the box and the soul show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "attacks/makers.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "framework/game_start.h"
#include "framework/global.h"
#include "framework/object.h"
#include "waves/wave_1.h"
#include "support/data_dir.h"
#include "support/golden.h"
#include "support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using namespace halvir;

// The test's wave, made at the end of the battle room's first frame.
struct WallAndCannonWave : engine::Instance {
    static constexpr std::string_view kind_name = "test_WallAndCannonWave";
    int timer = 0;
    void on_user(int n) override {
        if (n != 1) return;
        ++timer;
        if (timer == 1) MakeBoneWall(0, 50, 40, 10, 60);
        // Left of the box, firing right across its upper half.
        if (timer == 20) CreateGB({60, 150, 0}, std::make_shared<Vector3>(170, 280, 90), 30, 10, {1.5, 1.5});
    }
};

// The other test's wave: spears on three bearings (one of the swinging kind,
// held on the far side of its bearing with no speed), a bone thorn that turns into its aim and
// stays, a blade beside the box and a blue blade bar across its left side.
struct SpearsAndBladesWave : engine::Instance {
    static constexpr std::string_view kind_name = "test_SpearsAndBladesWave";
    int timer = 0;
    void on_user(int n) override {
        if (n != 1) return;
        ++timer;
        if (timer != 1) return;
        MakeSpear(0, 130, 90, 1);
        MakeSpear(0, 110, 45, 1);
        MakeSpear(1, 80, 90, 0);  // the far side of 90: the soul's left
        MakeBoneThorn({470, 300, 45, 0});
        MakeBlade({262, 320, 0}, 30, 10, 200, 16, 1);
        // The blade stands where its maker stands.
        x = 410;
        y = 320;
        Blade(0, 0, {0, 0, 24, 0}, 0, 12, 0, 200);
    }
};

template <class Wave>
void setup_with(engine::Engine& e) {
    game_start(e);
    e.hooks.end_frame = [&e] {
        if (e.world.room_name() != "room_battle" || e.world.count(engine::kind_of<Wave>()) > 0)
            return;
        // The fight's own wave goes first: only this test's attacks show.
        e.world.destroy_kind(engine::kind_of<wave_1>());
        global.Waves.clear();
        NewWave(engine::kind_of<Wave>());
    };
}

void setup(engine::Engine& e) {
    setup_with<WallAndCannonWave>(e);
}

// The band of the box: the full width, rows 246 to 399, below the enemy's
// feet and above the status bar.
engine::Image band(const engine::Image& shot) {
    constexpr int top = 246, rows = 154;
    engine::Image cut;
    cut.width = shot.width;
    cut.height = rows;
    cut.pixels.assign(shot.pixels.begin() + std::ptrdiff_t(top * shot.width),
                      shot.pixels.begin() + std::ptrdiff_t((top + rows) * shot.width));
    return cut;
}

TEST(AttackPictures, AWarnedWallThenACannonFiringAcrossThePushedWall) {
    test::TempDataDir data;
    const fs::path input = data.path() / "input.txt";
    const fs::path warned = data.path() / "warned.png", firing = data.path() / "firing.png";
    std::ofstream(input) << "1 +Z\n2 -Z\n";
    // The cannon's shake has died down by the firing frame.
    constexpr int warned_frame = 40, firing_frame = 99;
    std::string err;
    ASSERT_EQ(test::run_in_process({"--frames", std::to_string(firing_frame + 1), "--seed", "5", "--input",
                                    input.string(), "--screenshot",
                                    std::to_string(warned_frame) + ":" + warned.string(), "--screenshot",
                                    std::to_string(firing_frame) + ":" + firing.string()},
                                   setup, err),
              0)
        << err;
    global = Global{};
    for (const auto& [path, name] : {std::pair{warned, "wall_warned"}, {firing, "cannon_firing"}}) {
        SCOPED_TRACE(name);
        std::string error;
        const auto shot = engine::read_png(path, &error);
        ASSERT_TRUE(shot) << error;
        test::expect_golden(band(*shot), name);
    }
}

TEST(AttackPictures, BladesWarnedBesideSpearsAndAThornThenHeldAtFullWidth) {
    test::TempDataDir data;
    const fs::path input = data.path() / "input.txt";
    const fs::path warned = data.path() / "warned.png", held = data.path() / "held.png";
    std::ofstream(input) << "1 +Z\n2 -Z\n";
    // The bar's heavy shake has died down by the held frame.
    constexpr int warned_frame = 12, held_frame = 70;
    std::string err;
    ASSERT_EQ(
        test::run_in_process(
            {"--frames", std::to_string(held_frame + 1), "--seed", "5", "--input", input.string(),
             "--screenshot", std::to_string(warned_frame) + ":" + warned.string(), "--screenshot",
             std::to_string(held_frame) + ":" + held.string()},
            setup_with<SpearsAndBladesWave>, err),
        0)
        << err;
    global = Global{};
    for (const auto& [path, name] : {std::pair{warned, "blades_warned"}, {held, "blades_held"}}) {
        SCOPED_TRACE(name);
        std::string error;
        const auto shot = engine::read_png(path, &error);
        ASSERT_TRUE(shot) << error;
        test::expect_golden(band(*shot), name);
    }
}

}  // namespace
