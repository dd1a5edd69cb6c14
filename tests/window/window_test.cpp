// The real game in a real window: starts `halvir` on a virtual display with
// SDL's dummy audio driver, lets it present a few frames, and checks that it
// exits cleanly and that the window showed the title at the window's size.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/image.h"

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
        dir = fs::temp_directory_path() / ("halvir-window-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }

    // The game under a 1280x720 virtual screen; the leak checker stays out of
    // the child, whose display and audio libraries keep memory until exit.
    Exit run_game(const std::string& environment) {
        std::string command = "timeout 120 xvfb-run -a -s '-screen 0 1280x720x24' env SDL_AUDIODRIVER=dummy "
                              "ASAN_OPTIONS=detect_leaks=0 HALVIR_DATA_DIR='" + dir.string() + "' " +
                              environment + " '" HALVIR_GAME_BIN "'";
        return run_shell(command);
    }

    fs::path dir;
};

TEST_F(Window, PresentsFramesAndExitsCleanly) {
    const fs::path shot = dir / "window.png";
    const Exit e = run_game("HALVIR_EXIT_AFTER_FRAMES=20 HALVIR_WINDOW_SHOT='" + shot.string() + "'");
    ASSERT_EQ(e.status, 0) << e.output;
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

TEST_F(Window, BadFrameCountIsRefused) {
    const Exit e = run_game("HALVIR_EXIT_AFTER_FRAMES=soon");
    EXPECT_EQ(e.status, 2) << e.output;
    EXPECT_NE(e.output.find("HALVIR_EXIT_AFTER_FRAMES: 'soon' is not a whole number of frames"), std::string::npos)
        << e.output;
}

}  // namespace
