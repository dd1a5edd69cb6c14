// Golden pictures of the real battle through the headless runner: the enemy
// standing, the enemy mid-slam with the soul flung down, and the green
// shield raised with a spear just blocked. A wave made only for the test
// replaces the battle's own, so that the pictures show just these.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "attacks/makers.h"
#include "battle/enemy.h"
#include "battle/soul_modes.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "framework/game_start.h"
#include "framework/global.h"
#include "framework/object.h"
#include "support/data_dir.h"
#include "support/golden.h"
#include "support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using namespace halvir;

// What the test's wave does on its n-th frame.
std::function<void(int)> script;

struct SceneWave : engine::Instance {
    static constexpr std::string_view kind_name = "test_SceneWave";
    int timer = 0;
    void on_user(int n) override {
        if (n == 1 && script) script(++timer);
    }
};

void setup(engine::Engine& e) {
    game_start(e);
    e.hooks.end_frame = [&e] {
        if (e.world.room_name() != "room_battle" || e.world.count(engine::kind_of<SceneWave>()) > 0) return;
        for (engine::InstanceId w : global.Waves) e.world.destroy(w);
        global.Waves.clear();
        NewWave(engine::kind_of<SceneWave>());
    };
}

class EnemyScreen : public ::testing::Test {
  protected:
    ~EnemyScreen() override {
        global = Global{};
        script = nullptr;
    }
    // The battle entered on frame 1, the picture of `frame`.
    engine::Image shot(int frame) {
        const fs::path input = data.path() / "input.txt", picture = data.path() / "shot.png";
        std::ofstream(input) << "1 +Z\n2 -Z\n";
        std::string err;
        EXPECT_EQ(test::run_in_process({"--frames", std::to_string(frame + 1), "--seed", "5", "--input",
                                        input.string(), "--screenshot",
                                        std::to_string(frame) + ":" + picture.string()},
                                       setup, err),
                  0)
            << err;
        std::string error;
        auto image = engine::read_png(picture, &error);
        EXPECT_TRUE(image) << error;
        return image.value_or(engine::Image{});
    }
    test::TempDataDir data;
};

TEST_F(EnemyScreen, Standing) {
    test::expect_golden(shot(40), "enemy_standing");
}

TEST_F(EnemyScreen, MidSlam) {
    // Thrown on the wave's 7th frame; the body swings at the 4th step.
    script = [](int t) {
        if (t == 5) Slam(0);
    };
    test::expect_golden(shot(12), "enemy_mid_slam");
}

TEST_F(EnemyScreen, ShieldUpWithASpearBlocked) {
    script = [](int t) {
        if (t == 2) SetSoulMode(7, 0);
        if (t == 20) {
            // The spear's own update comes later: it stands above the soul,
            // with the picture that gives it a shape.
            bullet_spear* s = MakeSpear(0, 20, 180, 0);
            s->sprite_index = engine::current().sprites.find("spr_bullet_spear");
            s->y = engine::current().world.find(global.battle_soul)->y - 20;
        }
    };
    test::expect_golden(shot(24), "shield_spear_blocked");
}

}  // namespace
