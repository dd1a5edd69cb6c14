// Replays end to end: the real game fed as the window feeds it (many events
// between two frames, taps shorter than a frame, keys held over many
// frames, a lost focus releasing what was held, touches that move several
// times a frame on two devices at positions the window's scaling gives),
// recording what it was fed; the recording, replayed by the headless
// runner's --input with the seed it names, gives the same trace on every
// frame. And the runner's own --record: a recorded run replays to its
// trace and records the same file again; an unwritable path stops the run
// before its first frame with status 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input_script.h"
#include "framework/game_start.h"
#include "framework/global.h"
#include "support/data_dir.h"
#include "support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using engine::InputEvent;
using Type = InputEvent::Type;

constexpr int frames = 700;
constexpr std::uint64_t seed = 4242;

std::vector<std::string> lines_of(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string text_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the window does between frames: each entry runs before its frame.
using Feeding =
    std::multimap<std::uint64_t, std::function<void(engine::InputFeed&, std::uint64_t)>>;

auto press(int key) {
    return [key](engine::InputFeed& f, std::uint64_t at) { f.apply({at, Type::press, key}); };
}
auto release(int key) {
    return [key](engine::InputFeed& f, std::uint64_t at) { f.apply({at, Type::release, key}); };
}
auto touch(int device, double x, double y) {
    return [=](engine::InputFeed& f, std::uint64_t at) {
        f.apply({at, Type::touch, 0, device, x, y});
    };
}
auto untouch(int device) {
    return [device](engine::InputFeed& f, std::uint64_t at) {
        f.apply({at, Type::untouch, 0, device});
    };
}
auto lose_focus() {
    return [](engine::InputFeed& f, std::uint64_t at) { f.release_all(at); };
}

Feeding window_like_play() {
    using engine::vk::backspace, engine::vk::down, engine::vk::left, engine::vk::right,
        engine::vk::up;
    Feeding play;
    auto at = [&play](std::uint64_t frame, auto... steps) { (play.emplace(frame, steps), ...); };
    at(3, press('Z'));
    at(6, release('Z'));                           // the fight starts
    at(40, press(left), press(up));                // held keys, two at once
    at(70, release(up), press(up), release(up));   // up again, a tap within one gap
    at(90, press('X'), release('X'), press('X'));  // a tap, then held
    at(95, release('X'), release(left));
    at(120, press(right), press(down));
    at(150, lose_focus());                                          // both released unheard
    at(160, press(backspace), release(backspace));                  // the fixed touch zones
    at(170, touch(0, -60.333333333333336, 300.5));                  // a finger in the left margin
    at(171, touch(0, -61.25, 301), touch(0, -70.0000000001, 240));  // moves twice in one gap
    at(200, touch(1, 700.1, 100.9), untouch(1));                    // a tap shorter than a frame
    at(230, touch(1, 1e-7, 479.99999999999994), untouch(0));
    at(260, untouch(1));
    at(300, press('Z'), release('Z'), press(left));
    at(420, release(left), press(right));
    at(699, release(right));
    at(700, press('Z'));  // after the last frame: never fed to a frame that ran
    return play;
}

class Replay : public ::testing::Test {
  protected:
    ~Replay() override { halvir::global = halvir::Global{}; }

    // The game as the window runs it with HALVIR_RECORD set, timed as the
    // headless runner times it; its trace, and the recording it writes.
    std::vector<std::string> live(const Feeding& play, std::string& recording) {
        std::vector<std::string> trace;
        {
            test::TempDataDir settings;  // each run starts with no settings files
            engine::Engine eng;
            eng.random.fix(seed);
            eng.renderer.set_gui_margin(engine::default_gui_margin);
            halvir::game_start(eng);
            std::uint64_t frame = 0;
            eng.hooks.end_frame = [&, earlier = std::move(eng.hooks.end_frame)] {
                if (earlier) earlier();
                eng.audio.advance_frame();
                trace.push_back(eng.trace.frame_json(frame, eng.world.room_name()));
            };
            eng.world.start();
            engine::InputFeed feed(eng.input);
            feed.record();
            for (; frame < frames; ++frame) {
                auto [from, to] = play.equal_range(frame);
                for (auto it = from; it != to; ++it) it->second(feed, frame);
                eng.run_frame();
            }
            for (auto [from, to] = play.equal_range(frame); from != to; ++from)
                from->second(feed, frame);
            eng.hooks.end_frame = nullptr;
            recording = engine::recorded_input_script(feed.recorded(), frames, seed);
        }
        halvir::global = halvir::Global{};
        return trace;
    }

    // The real runner in this process; its trace.
    std::vector<std::string> headless(std::vector<std::string> args) {
        const fs::path trace = dir / "trace.json";
        args.insert(args.end(), {"--trace", trace.string()});
        test::TempDataDir settings;
        std::string err;
        EXPECT_EQ(test::run_in_process(args, halvir::game_start, err), 0) << err;
        EXPECT_EQ(err, "");
        halvir::global = halvir::Global{};
        return lines_of(trace);
    }

    test::TempDataDir data;
    const fs::path& dir = data.path();
};

TEST_F(Replay, AWindowLikeRunReplaysFrameForFrame) {
    std::string recording;
    const std::vector<std::string> played = live(window_like_play(), recording);
    ASSERT_EQ(played.size(), size_t(frames));
    std::string idle_recording;
    const std::vector<std::string> idle = live({}, idle_recording);
    ASSERT_NE(played, idle) << "the input should change the run";
    EXPECT_EQ(idle_recording,
              "# Halvir input, recorded: 700 frames, seed 4242\n"
              "# replay: halvir-headless --frames 700 --seed 4242 --input THIS_FILE\n");

    // Every event the run was fed, in order, in the fewest words that read
    // back exactly; the lost focus as a release of each key it held.
    const std::string events = recording.substr(idle_recording.size());
    EXPECT_NE(events.find("90 +X\n90 -X\n90 +X\n"), std::string::npos) << events;
    EXPECT_NE(events.find("150 -Right\n150 -Down\n"), std::string::npos) << events;
    EXPECT_NE(events.find("171 touch 0 -61.25 301\n171 touch 0 -70.0000000001 240\n"),
              std::string::npos)
        << events;
    EXPECT_NE(events.find("230 touch 1 1e-07 479.99999999999994\n"), std::string::npos) << events;
    EXPECT_EQ(events.find("700 "), std::string::npos) << "no frame 700 ran";

    std::ofstream(dir / "recorded.txt") << recording;
    const std::vector<std::string> replayed =
        headless({"--frames", std::to_string(frames), "--seed", std::to_string(seed), "--input",
                  (dir / "recorded.txt").string()});
    ASSERT_EQ(replayed.size(), played.size());
    for (size_t f = 0; f < played.size(); ++f) ASSERT_EQ(replayed[f], played[f]) << "frame " << f;
}

// With no --seed the recording names the seed the run took; replaying it
// gives the same trace and, recorded again, the same file.
TEST_F(Replay, TheRunnersRecordingReplaysAndRecordsItselfAgain) {
    const fs::path script = dir / "script.txt", first = dir / "first.txt",
                   second = dir / "second.txt";
    std::ofstream(script) << "# a player\n250 +Left\n3 +Z\n4 -Z\n250 +Up\n260 -Left\n260 -Up\n"
                             "300 touch 2 10.5 20.25\n301 touch 2 11 21\n302 untouch 2\n900 +Z\n";
    const auto original =
        headless({"--frames", "400", "--input", script.string(), "--record", first.string()});
    const std::string recorded = text_of(first);
    const std::smatch header = [&] {
        std::smatch m;
        std::regex_search(recorded, m,
                          std::regex("^# Halvir input, recorded: 400 frames, seed ([0-9]+)\n"));
        return m;
    }();
    ASSERT_FALSE(header.empty()) << recorded;
    EXPECT_EQ(recorded.substr(recorded.find('\n', header.length()) + 1),
              "3 +Z\n4 -Z\n250 +Left\n250 +Up\n260 -Left\n260 -Up\n"
              "300 touch 2 10.5 20.25\n301 touch 2 11 21\n302 untouch 2\n");

    const auto replayed = headless({"--frames", "400", "--seed", header[1].str(), "--input",
                                    first.string(), "--record", second.string()});
    EXPECT_EQ(replayed, original);
    EXPECT_EQ(text_of(second), recorded);
}

TEST_F(Replay, AnUnwritableRecordingStopsBeforeTheRun) {
    const fs::path script = dir / "script.txt", trace = dir / "trace.json";
    std::ofstream(script) << "0 +Z\n";
    fs::create_directories(dir / "folder");
    const struct {
        std::string record, message;
    } cases[] = {
        {(dir / "no" / "rec.txt").string(), "--record: cannot write " +
                                                (dir / "no" / "rec.txt").string() +
                                                " (No such file or directory)"},
        {(dir / "folder").string(),
         "--record: cannot write " + (dir / "folder").string() + " (Is a directory)"},
        {script.string(), "--record " + script.string() + ": names the input file"},
        {trace.string(),
         "--record " + trace.string() + ": names the same file as --trace " + trace.string()},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(test::run_in_process({"--frames", "3", "--input", script.string(), "--trace",
                                        trace.string(), "--record", c.record},
                                       halvir::game_start, err),
                  2)
            << c.message;
        halvir::global = halvir::Global{};
        EXPECT_EQ(err, "halvir-headless: " + c.message + "\n");
        EXPECT_FALSE(fs::exists(trace)) << c.message;
        EXPECT_EQ(text_of(script), "0 +Z\n");
    }
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

}  // namespace
