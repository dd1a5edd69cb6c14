// The death road end to end, through the headless runner with the real
// game: a wave made only for this test parks a white bullet on the soul,
// which loses health every frame until it dies. The next frame is the
// death room; the heart cracks, bursts, the title comes and its line types
// out; Z before the line is complete does nothing, Z after it fades to
// black and restarts to the title, and the battle that confirm starts there
// begins with the records of a fresh start. And the death room entered
// with no death before it, and a shard's drift.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "attacks/makers.h"
#include "battle/death.h"
#include "engine/engine.h"
#include "framework/game_start.h"
#include "framework/global.h"
#include "framework/object.h"
#include "game/fixture.h"
#include "support/data_dir.h"
#include "support/headless_run.h"
#include "waves/wave_1.h"

namespace {

namespace fs = std::filesystem;
using namespace halvir;

constexpr int pellet = 55;

// Parks one white bullet on the soul's place in its 10th frame, and keeps
// it there (no speed, no lifetime).
struct ParkedBulletWave : engine::Instance {
    static constexpr std::string_view kind_name = "test_ParkedBulletWave";
    int timer = 0;
    void on_user(int n) override {
        if (n == 1 && ++timer == 10)
            CreateBullet(pellet, {320, 320, 0}, {}, 0, false, engine::infinity);
    }
};

// When the player presses Z, in frames counted from the death room's
// first: while the line is typing, and after it.
constexpr int early_z = 330, late_z = 440;

// The test's wave is the only one: the fight's own would move the soul
// and the box away from the bullet. The player presses Z, for one frame
// each, at early_z and late_z in the death room and in the first frame of
// the title that the fade leads back to. (The death room's frames depend
// on when the soul dies, which an input file cannot know beforehand.)
void setup(engine::Engine& e) {
    game_start(e);
    auto death_frames = std::make_shared<int>(0);
    auto again = std::make_shared<bool>(false);
    e.hooks.end_frame = [&e, death_frames, again] {
        e.input.physical_up('Z');
        const std::string_view room = e.world.room_name();
        if (room == "room_battle") {
            e.world.destroy_kind(engine::kind_of<wave_1>());
            if (e.world.count(engine::kind_of<ParkedBulletWave>()) == 0)
                NewWave(engine::kind_of<ParkedBulletWave>());
        } else if (room == "room_death") {
            ++*death_frames;
            if (*death_frames == early_z || *death_frames == late_z) e.input.physical_down('Z');
        } else if (room == "room_Init" && *death_frames > 0 && !*again) {
            *again = true;
            e.input.physical_down('Z');
        }
    };
}

class DeathEndToEnd : public test::HeadlessRun {
  protected:
    ~DeathEndToEnd() override { global = Global{}; }

    std::vector<std::string> run_game(int frames, const std::string& script) {
        const fs::path input = dir / "input.txt", trace = dir / "trace.json";
        std::ofstream(input) << script;
        std::string err;
        EXPECT_EQ(test::run_in_process({"--frames", std::to_string(frames), "--seed", "5",
                                        "--input", input.string(), "--trace", trace.string()},
                                       setup, err),
                  0)
            << err;
        std::vector<std::string> lines;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static double number(const std::string& line, const std::string& name) {
        const std::string key = "\"" + name + "\":";
        const auto at = line.find(key);
        return at == std::string::npos ? -1 : std::stod(line.substr(at + key.size()));
    }
    static bool started(const std::string& line, const std::string& sound) {
        return field(line, "sounds").find("\"" + sound + "\"") != std::string::npos;
    }
    static int first(const std::vector<std::string>& lines, std::size_t from, auto pred) {
        for (std::size_t f = from; f < lines.size(); ++f)
            if (pred(lines[f])) return static_cast<int>(f);
        return -1;
    }
    // What a battle begins with: the records and what stands in the room.
    static std::string records(const std::string& line) {
        std::string out;
        for (const char* name :
             {"State.Now", "Wave.Phase", "Wave.Count", "Wave.Timer", "Player.MaxHP", "Player.HP",
              "Player.KR", "Items", "Enemies", "Soul.Mode", "soul.x", "soul.y"})
            out += std::string(name) + "=" + std::to_string(number(line, name)) + " ";
        return out + field(line, "room") + " " + field(line, "instances");
    }
};

TEST_F(DeathEndToEnd, TheSoulDiesTheHeartBreaksAndConfirmRestartsToAFreshBattle) {
    // A fresh run into the battle, and the whole road: into the battle,
    // death, the death screen, the title and the battle again.
    const std::string script = "1 +Z\n2 -Z\n";
    const auto fresh = run_game(34, script);
    const int frames = 780;
    const auto lines = run_game(frames, script);
    ASSERT_EQ(lines.size(), std::size_t(frames));
    const int death =
        first(lines, 0, [](const std::string& l) { return field(l, "room") == "room_death"; });
    ASSERT_GT(death, 0) << "the soul never died";
    const std::size_t d = static_cast<std::size_t>(death);

    // Health falls while the bullet sits on the soul, and the last battle
    // frame has the hurt sound; the restart's resets show in it already.
    const int hit =
        first(lines, 0, [](const std::string& l) { return number(l, "Player.HP") < 99; });
    ASSERT_GT(hit, 0);
    EXPECT_EQ(field(lines[d - 1], "room"), "room_battle");
    EXPECT_TRUE(started(lines[d - 1], "snd_hurt"));
    EXPECT_EQ(number(lines[d - 1], "Player.HP"), 99);
    EXPECT_EQ(field(lines[d], "room"), "room_death");

    // A countdown of n set in a frame runs out n frames later: the heart's
    // 60, set before the room's first frame, cracks it in the room's 60th
    // frame, its 90 bursts it in the 150th, and the shards' 60 bring the
    // titles in the 210th.
    auto first_sound = [&](const char* sound) {
        return first(lines, d, [&](const std::string& l) { return started(l, sound); }) - death;
    };
    EXPECT_EQ(first_sound("snd_heart_crack"), 60 - 1);
    EXPECT_EQ(first_sound("snd_heart_burst"), 150 - 1);
    const int titles = first(lines, d, [](const std::string& l) {
        return field(l, "created").find("death_title") != std::string::npos;
    });
    EXPECT_EQ(titles - death, 210 - 1);
    const int shards = static_cast<int>(number(lines[d + 200], "soul_hard"));
    EXPECT_GE(shards, 3);
    EXPECT_LE(shards, 5);

    // The early Z does nothing: the room stands until well after the late
    // one; the fade takes 100 frames and the title room comes after them.
    const int back =
        first(lines, d, [](const std::string& l) { return field(l, "room") == "room_Init"; });
    ASSERT_EQ(back, death + late_z + 100);

    // Z on the title again: the battle begins as the fresh run's did.
    ASSERT_GE(lines.size(), static_cast<std::size_t>(back + 2 + 32));
    for (int k = 0; k < 32; ++k) {
        const std::size_t again = static_cast<std::size_t>(back + 2 + k),
                          first_time = static_cast<std::size_t>(2 + k);
        EXPECT_EQ(records(lines[again]), records(fresh[first_time]))
            << "frame " << k << " of the battle";
    }
}

using DeathRoom = test::GameTest;

TEST_F(DeathRoom, WithNoDeathBeforeTheHeartStandsAtTheCentre) {
    for (bool died : {false, true}) {
        if (died) global.soul_died_pos = Vector2{100, 400};
        eng.world.room_goto(eng.world.find_room("room_death"));
        frame();
        ASSERT_EQ(room(), "room_death");
        const engine::Instance* heart = eng.world.first(engine::kind_of<soul_broken>());
        ASSERT_NE(heart, nullptr);
        EXPECT_EQ(heart->x, died ? 100 : 320);
        EXPECT_EQ(heart->y, died ? 400 : 240);
    }
}

TEST_F(DeathRoom, AShardsDriftSlowsToOnePixelAndStays) {
    eng.world.room_goto(eng.world.find_room("room_death"));
    frame();
    for (double start : {2.5, -1.75, 1.05}) {
        auto& shard = eng.world.create<soul_hard>(320, 240, global.Layer.Instances);
        shard.xspeed = start;
        std::vector<double> moves;
        for (int f = 0; f < 20; ++f) {
            const double before = shard.x;
            eng.world.run(shard, engine::Handler::user, 1);
            moves.push_back(std::fabs(shard.x - before));
        }
        EXPECT_NEAR(moves[0], std::fabs(start), 1e-9);
        if (start == 2.5) {
            EXPECT_NEAR(moves[1], 2.4, 1e-9);
        }
        for (double m : moves) EXPECT_GE(m, 1 - 1e-9) << "from " << start;
        EXPECT_EQ(moves.back(), 1) << "from " << start;
    }
}

}  // namespace
