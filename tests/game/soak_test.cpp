// The soak, through the real runner in this process: random keyboard input
// over the whole fight (dying off, so every attack plays) ends with no
// report; and many restarts (F2 at a random frame within the fight's first
// 3,000, then confirm on the title) leave the live instances, the animation
// records, the game's lists and the memory where they were. Measured on the
// battle room's first frame after each restart, by a hook of this test.
// Sizes come from the environment, so tools/soak.sh runs the long form:
// HALVIR_SOAK_SEEDS (random runs, default 1), HALVIR_SOAK_FIRST_SEED
// (default 1), HALVIR_SOAK_RESTARTS (default 30, 12 in the slower sanitizer
// build; flat from the 10th on).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "framework/global.h"
#include "support/census.h"
#include "support/data_dir.h"
#include "support/headless_run.h"
#include "waves/wave_1.h"

namespace {

using halvir::global;

int env_int(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// The fight's timeline ends on frame 12,057; the battle is entered on frame 1.
constexpr int fight_frames = 12100;

// Presses and releases of the keys a player uses in the fight, about one
// change every eight frames, from the seed.
std::string random_input(int seed, int frames) {
    const char* keys[] = {"Left", "Right", "Up", "Down", "Z", "X", "C", "H", "Shift", "Enter"};
    std::mt19937 random(static_cast<unsigned>(seed));
    std::map<std::string, bool> held;
    std::ostringstream out;
    out << "1 +Z\n2 -Z\n";
    for (int f = 3; f < frames; ++f) {
        if (random() % 8 != 0) continue;
        const std::string key = keys[random() % std::size(keys)];
        out << f << (held[key] ? " -" : " +") << key << '\n';
        held[key] = !held[key];
    }
    return out.str();
}

long resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What may pile up across restarts, on the battle room's first frame. The
// lists of running waves and of made text boxes keep the ids of dead ones
// (stale ids stay dead): they grow by a few ids a restart, and are counted
// apart.
struct Sample {
    std::map<std::string, int> instances;  // live, by kind
    std::map<std::string, std::size_t> records;
    std::size_t stale_ids = 0;
    long memory_kib = 0;
};

Sample sample(engine::Engine& e) {
    Sample s;
    e.world.each([&](engine::Instance& i) {
        const engine::KindInfo* info = engine::kinds().info(i.kind());
        ++s.instances[info ? info->name : std::to_string(i.kind())];
    });
    s.records = {
        {"additive animations", global.TweenData_maplist.size()},
        {"tweens", global._zul_anim_list ? global._zul_anim_list->size() : 0},
        {"spawners", global.ASM_SOLM.size()},
        {"spawn processes", global.ASM_PLM.size()},
        {"arenas", global.Arenas.size()},
        {"enemies", global.Enemy.size()},
        {"items", global.Player.Item.Name.size()},
        {"dialogs", global.DialogMap_List.size()},
        {"soul lines", global.Soul.Line ? global.Soul.Line->size() : 0},
    };
    s.stale_ids = global.Waves.size() + global.Text_List.size();
    s.memory_kib = resident_kib();
    return s;
}

int total(const std::map<std::string, int>& counts) {
    int n = 0;
    for (const auto& [kind, k] : counts) n += k;
    return n;
}

TEST(Soak, RandomInputOverTheWholeFightEndsWithNoReport) {
    const int first = env_int("HALVIR_SOAK_FIRST_SEED", 1);
    const int seeds = env_int("HALVIR_SOAK_SEEDS", 1);
    for (int seed = first; seed < first + seeds; ++seed) {
        test::TempDataDir data;
        const auto input = data.path() / "input.txt";
        std::ofstream(input) << random_input(seed, fight_frames);
        double last_timer = 0;
        const auto setup = [&](engine::Engine& e) {
            test::setup_undying_game(e);
            e.hooks.end_frame = [&e, &last_timer, undying = e.hooks.end_frame] {
                undying();
                if (const auto* w = e.world.first(engine::kind_of<halvir::wave_1>()))
                    last_timer = static_cast<const halvir::wave_1*>(w)->timer;
            };
        };
        std::string err;
        const int status =
            test::run_in_process({"--frames", std::to_string(fight_frames + 2), "--seed",
                                  std::to_string(seed), "--input", input.string()},
                                 setup, err);
        halvir::global = halvir::Global{};
        EXPECT_EQ(status, 0) << "seed " << seed << ": " << err;
        EXPECT_EQ(err, "") << "seed " << seed;
        EXPECT_GE(last_timer, 12057) << "seed " << seed << ": the fight did not play to its end";
    }
}

TEST(Soak, RestartsLeaveInstancesRecordsAndMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__)
    const int restarts = env_int("HALVIR_SOAK_RESTARTS", 12);
#else
    const int restarts = env_int("HALVIR_SOAK_RESTARTS", 30);
#endif
    constexpr int flat_from = 10;
    ASSERT_GT(restarts, flat_from);
    // F2 on a random frame of the fight (1 to 3,000), confirm on the title
    // two frames after the restart.
    std::mt19937 random(static_cast<unsigned>(env_int("HALVIR_SOAK_FIRST_SEED", 1)));
    std::ostringstream script;
    script << "1 +Z\n2 -Z\n";
    int t = 2;
    for (int r = 0; r < restarts; ++r) {
        t += 1 + static_cast<int>(random() % 3000);
        script << t << " +F2\n" << t + 1 << " -F2\n" << t + 3 << " +Z\n" << t + 4 << " -Z\n";
        t += 4;
    }
    test::TempDataDir data;
    const auto input = data.path() / "input.txt";
    std::ofstream(input) << script.str();

    std::vector<Sample> samples;
    int battles = 0;
    const auto setup = [&](engine::Engine& e) {
        halvir::game_start(e);
        e.hooks.end_frame = [&e, &samples, &battles, last = std::string()]() mutable {
            const std::string room(e.world.room_name());
            if (room == "room_battle" && last != room) {
                ++battles;
                if (battles > 1) samples.push_back(sample(e));
            }
            last = room;
        };
    };
    std::string err;
    const int status = test::run_in_process(
        {"--frames", std::to_string(t + 10), "--seed", "5", "--input", input.string()}, setup, err);
    halvir::global = halvir::Global{};
    ASSERT_EQ(status, 0) << err;
    ASSERT_EQ(samples.size(), std::size_t(restarts)) << "each restart led back into the battle";

    const Sample& base = samples[flat_from - 1];
    long most = base.memory_kib;
    for (int r = flat_from; r <= restarts; ++r) {
        const Sample& s = samples[std::size_t(r - 1)];
        EXPECT_EQ(s.instances, base.instances) << "restart " << r;
        EXPECT_EQ(s.records, base.records) << "restart " << r;
        most = std::max(most, s.memory_kib);
    }
    std::cout << "restarts " << flat_from << " to " << restarts << ": " << total(base.instances)
              << " live instances, " << base.records.at("additive animations")
              << " additive animations, " << base.records.at("tweens")
              << " tweens; resident memory " << base.memory_kib << " KiB at the " << flat_from
              << "th, at most " << most << " KiB; ids in the wave and text box lists "
              << base.stale_ids << " at the " << flat_from << "th, " << samples.back().stale_ids
              << " at the last\n";
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed memory back for a while, so only a plain
    // build measures it. A few pages may come and go with the allocator.
    EXPECT_LE(most - base.memory_kib, 4096)
        << "resident memory grew from the " << flat_from << "th restart";
#endif
}

}  // namespace
