// The real game in a real window: starts `halvir` on a virtual display with
// SDL's dummy audio driver, lets it present a few frames, and checks that it
// exits cleanly and that the window showed the title at the window's size;
// with no display named it stops with a clear error; and the window and the
// headless runner keep their settings in one data folder; HALVIR_RECORD
// writes a recording the runner replays.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/image.h"
#include "support/data_dir.h"

namespace fs = std::filesystem;

namespace {

struct Exit {
    int status = -1;
    std::string output;
};

Exit run_shell(const std::string& command) {
    Exit e;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return e;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) e.output.append(buffer, n);
    int raw = pclose(pipe);
    e.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return e;
}

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        if (run_shell("command -v xvfb-run").status != 0) GTEST_SKIP() << "xvfb-run is missing: install the Debian package xvfb";
        home = dir / "home";
        fs::create_directories(home);
    }

    // The game under a 1280x720 virtual screen, with a home of its own so
    // that nothing it writes lands in the user's, and the test's data
    // folder unless `unset` (variables taken out of its environment) names
    // HALVIR_DATA_DIR. The leak checker stays out of the child, whose
    // display and audio libraries keep memory until exit.
    Exit run_game(const std::string& environment, const std::string& unset = "") {
        const bool own_data = unset.find("HALVIR_DATA_DIR") == std::string::npos;
        std::string command = "timeout 120 xvfb-run -a -s '-screen 0 1280x720x24' env " + unset +
                              " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 HOME=" + test::sh_quote(home.string()) +
                              " " + (own_data ? data.env_prefix() : "") + environment + " '" HALVIR_GAME_BIN "'";
        return run_shell(command);
    }

    test::TempDataDir data;
    const fs::path& dir = data.path();
    fs::path home;
};

TEST_F(Window, PresentsFramesAndExitsCleanly) {
    const fs::path shot = dir / "window.png";
    const Exit e = run_game("HALVIR_EXIT_AFTER_FRAMES=20 HALVIR_WINDOW_SHOT='" + shot.string() + "'");
    ASSERT_EQ(e.status, 0) << e.output;
    EXPECT_TRUE(fs::is_regular_file(dir / "Option.data")) << "the settings go to HALVIR_DATA_DIR";
    EXPECT_FALSE(fs::exists(home / ".local" / "share")) << "and nothing to the home folder";
    std::string error;
    auto picture = engine::read_png(shot, &error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 1280);
    EXPECT_EQ(picture->height, 720);
    bool drawn = false;
    for (engine::Pixel p : picture->pixels) {
        ASSERT_EQ(engine::pixel_alpha(p), 255);
        drawn = drawn || engine::pixel_color(p) != engine::c_black;
    }
    EXPECT_TRUE(drawn) << "the title's logo should show";
}

// Where no window can open the game says so, rather than running unseen on
// one of SDL's drivers that show nothing; those serve only when asked for.
TEST_F(Window, NoDisplayIsAClearError) {
    const std::string no_display = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
    const struct {
        const char* what;
        std::string unset, environment;
    } cases[] = {
        {"no display named", no_display, ""},
        {"a display that is not there", no_display, "DISPLAY=:97"},
        {"a driver asked for that cannot open", no_display, "SDL_VIDEODRIVER=nosuchdriver"},
    };
    for (const auto& c : cases) {
        const Exit e = run_game(c.environment + " HALVIR_EXIT_AFTER_FRAMES=20", c.unset);
        EXPECT_EQ(e.status, 1) << c.what << "\n" << e.output;
        EXPECT_NE(e.output.find("halvir: cannot open a window: no display\n"), std::string::npos) << c.what << "\n" << e.output;
    }
    const Exit asked = run_game("SDL_VIDEODRIVER=offscreen HALVIR_EXIT_AFTER_FRAMES=3", no_display);
    EXPECT_EQ(asked.status, 0) << asked.output;
}

// With no HALVIR_DATA_DIR both programs keep their settings in one folder
// of the home.
TEST_F(Window, TheWindowAndTheRunnerShareOneDataFolder) {
    const fs::path folder = home / ".local" / "share" / "Halvir";
    const Exit window = run_game("HALVIR_EXIT_AFTER_FRAMES=3", "-u HALVIR_DATA_DIR -u XDG_DATA_HOME");
    ASSERT_EQ(window.status, 0) << window.output;
    ASSERT_TRUE(fs::is_regular_file(folder / "Option.data"));
    fs::remove_all(home / ".local");
    const Exit runner = run_shell("env -u HALVIR_DATA_DIR -u XDG_DATA_HOME HOME=" + test::sh_quote(home.string()) +
                                  " '" HALVIR_HEADLESS_BIN "' --frames 3");
    ASSERT_EQ(runner.status, 0) << runner.output;
    EXPECT_TRUE(fs::is_regular_file(folder / "Option.data"));
    EXPECT_EQ(std::distance(fs::directory_iterator(home / ".local" / "share"), fs::directory_iterator()), 1);
}

// HALVIR_RECORD: the run's input, headed by the frames and the seed that
// replay it; a path that cannot be written stops the game before its
// window opens.
TEST_F(Window, RecordsItsRunForTheRunnerToReplay) {
    const fs::path record = dir / "run.txt";
    const Exit e =
        run_game("HALVIR_EXIT_AFTER_FRAMES=12 HALVIR_RECORD=" + test::sh_quote(record.string()));
    ASSERT_EQ(e.status, 0) << e.output;
    std::ifstream in(record);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first.rfind("# Halvir input, recorded: 12 frames, seed ", 0), 0u) << first;
    EXPECT_EQ(second.rfind("# replay: halvir-headless --frames 12 --seed ", 0), 0u) << second;
    const std::string seed = first.substr(first.rfind(' ') + 1);
    const Exit replay =
        run_shell(data.env_prefix() + "'" HALVIR_HEADLESS_BIN "' --frames 12 --seed " + seed +
                  " --input " + test::sh_quote(record.string()));
    EXPECT_EQ(replay.status, 0) << replay.output;

    const fs::path missing = dir / "no" / "run.txt";
    const Exit bad =
        run_game("HALVIR_EXIT_AFTER_FRAMES=12 HALVIR_RECORD=" + test::sh_quote(missing.string()));
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_NE(bad.output.find("halvir: HALVIR_RECORD: cannot write " + missing.string() +
                              " (No such file"),
              std::string::npos)
        << bad.output;
    const Exit empty = run_game("HALVIR_EXIT_AFTER_FRAMES=12 HALVIR_RECORD=");
    EXPECT_EQ(empty.status, 2) << empty.output;
    EXPECT_NE(empty.output.find("halvir: HALVIR_RECORD: names no file"), std::string::npos)
        << empty.output;
}

TEST_F(Window, BadFrameCountIsRefused) {
    const Exit e = run_game("HALVIR_EXIT_AFTER_FRAMES=soon");
    EXPECT_EQ(e.status, 2) << e.output;
    EXPECT_NE(e.output.find("HALVIR_EXIT_AFTER_FRAMES: 'soon' is not a whole number of frames"), std::string::npos)
        << e.output;
}

}  // namespace
