// Golden pictures for the test suites: a picture compared pixel by pixel
// with golden/<name>.png in the suite's own folder. HALVIR_UPDATE_GOLDEN=1
// writes the picture instead, after a change that is meant to show.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/image.h"

namespace test {

// "rgba(r, g, b, a)", for failure messages.
inline std::string show(engine::Pixel p) {
    char text[40];
    std::snprintf(text, sizeof text, "rgba(%u, %u, %u, %u)", p & 0xFFu, p >> 8 & 0xFFu, p >> 16 & 0xFFu,
                  p >> 24 & 0xFFu);
    return text;
}

inline void expect_golden(const engine::Image& got, std::string_view name) {
    const std::filesystem::path path =
        std::filesystem::path(HALVIR_TEST_DIR) / "golden" / (std::string(name) + ".png");
    const char* update = std::getenv("HALVIR_UPDATE_GOLDEN");
    std::string error;
    if (update && std::string_view(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(engine::write_png(path, got, &error)) << error;
        return;
    }
    const auto want = engine::read_png(path, &error);
    ASSERT_TRUE(want) << error;
    ASSERT_EQ(want->width, got.width) << name;
    ASSERT_EQ(want->height, got.height) << name;
    int wrong = 0;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x)
            if (got.at(x, y) != want->at(x, y) && wrong++ == 0)
                ADD_FAILURE() << name << ": first difference at (" << x << ", " << y << "): "
                              << show(got.at(x, y)) << " instead of " << show(want->at(x, y));
    EXPECT_EQ(wrong, 0) << "pixels differing from " << path;
}

}  // namespace test
