// Shared by the suites of the waves that nothing plays: the real game in
// the headless runner, in this process, with the fight's wave (and its
// music) replaced in the battle's first frame by the wave under test, made
// through NewWave, and dying switched off (set again every frame, as the
// battle's set-up renews the player record); after that a watcher of the test's own runs at the end
// of every frame and may hold keys down for the frames that follow.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "framework/game_start.h"
#include "framework/global.h"
#include "framework/object.h"
#include "framework/sound.h"
#include "support/data_dir.h"
#include "support/headless_run.h"
#include "waves/wave_1.h"

namespace test {

class WaveSwapRun : public ::testing::Test {
  protected:
    ~WaveSwapRun() override { halvir::global = halvir::Global{}; }

    // Runs `frames` frames from the title (confirmed in frame 1) with `wave`
    // made in the battle's first frame; `watch` then sees the end of every
    // frame, the first with the wave just made.
    void run(int frames, engine::KindId wave, std::function<void(engine::Engine&)> watch,
             const std::string& script = "") {
        const std::filesystem::path input = data.path() / "input.txt";
        std::ofstream(input) << "1 +Z\n2 -Z\n" << script;
        auto setup = [wave, watch](engine::Engine& e) {
            halvir::game_start(e);
            auto swapped = std::make_shared<bool>(false);
            e.hooks.end_frame = [&e, wave, watch, swapped] {
                halvir::global.Player.CanDeath = false;
                if (!*swapped) {
                    if (e.world.room_name() != "room_battle") return;
                    *swapped = true;
                    e.world.destroy_kind(engine::kind_of<halvir::wave_1>());
                    halvir::StopSound(e.sounds.find("phase1"));
                    halvir::global.Waves.clear();
                    halvir::NewWave(wave);
                    halvir::global.Wave.Timer = 0;  // as at the start of a turn
                }
                watch(e);
            };
        };
        std::string err;
        ASSERT_EQ(run_in_process({"--frames", std::to_string(frames), "--seed", "9", "--input",
                                  input.string()},
                                 setup, err),
                  0)
            << err;
    }

    // Holds the key down for the next frame and lets it go in the one after.
    struct Tapper {
        int held = 0;
        void tap(engine::Engine& e, int key) {
            e.input.physical_down(key);
            held = key;
        }
        // Call at the head of every watch: lets go of last frame's key.
        // True when the key was let go this frame, so none is newly down.
        bool release(engine::Engine& e) {
            if (!held) return false;
            e.input.physical_up(held);
            held = 0;
            return true;
        }
    };

    TempDataDir data;
};

}  // namespace test
