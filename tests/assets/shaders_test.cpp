// The shaders by name: the RGB split moves each colour channel by its own
// offset and nothing else; a name that is no shader gives no pass.
#include <gtest/gtest.h>

#include "assets/shaders.h"

namespace {

// A small picture where every pixel differs in every channel.
engine::Image picture() {
    engine::Image image(7, 5);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.at(x, y) = engine::Pixel(20 * x + 3 * y + 1) |
                             engine::Pixel(11 * y + 5 * x + 2) << 8 |
                             engine::Pixel(7 * x + 13 * y + 3) << 16 | 0xFFu << 24;
    return image;
}

engine::Image run(const engine::ShaderPass& pass, const engine::Image& source) {
    engine::Image out(source.width, source.height);
    pass(source, out);
    return out;
}

// A split that would move nothing is no pass: the picture is drawn as it is.
TEST(Shaders, SplitWithZeroOffsetsIsNoPass) {
    const halvir::ShaderUniforms zero{{"r_transform", {0, 0, 1, 1}},
                                      {"g_transform", {0.4, -0.4, 1, 1}},
                                      {"b_transform", {0, 0, 1, 1}}};
    for (const auto& uniforms : {zero, halvir::ShaderUniforms{}})
        EXPECT_FALSE(halvir::shader_pass("shd_RGB_Separation", uniforms));
    EXPECT_TRUE(halvir::shader_pass("shd_RGB_Separation", {{"b_transform", {0, 0.5, 1, 1}}}));
}

TEST(Shaders, RedOffsetMovesOnlyRed) {
    const engine::Image source = picture();
    const auto pass = halvir::shader_pass("shd_RGB_Separation", {{"r_transform", {2, 1, 1, 1}}});
    const engine::Image out = run(pass, source);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            const engine::Pixel got = out.at(x, y), was = source.at(x, y);
            EXPECT_EQ(got & 0xFFFF00u, was & 0xFFFF00u) << x << "," << y;  // green and blue stay
            const engine::Pixel red =
                source.contains(x - 2, y - 1) ? source.at(x - 2, y - 1) & 0xFF : 0;
            EXPECT_EQ(got & 0xFF, red) << x << "," << y;
        }
}

TEST(Shaders, WobbleAtRestChangesNothing) {
    const engine::Image source = picture();
    EXPECT_FALSE(halvir::shader_pass(
        "shd_rgb", {{"iResolution", {640, 480, 1, 1}}, {"iTime", {0, 0, 1, 1}}}));
    const auto shaking = halvir::shader_pass("shd_rgb", {{"iTime", {5, 0, 1, 1}}});
    EXPECT_NE(run(shaking, source), source);
}

TEST(Shaders, UnknownNameGivesNoPass) {
    for (std::string_view name : {"", "shd_rgb_separation", "spr_logo", "shd_RGB_Separation "})
        EXPECT_FALSE(halvir::shader_pass(name, {})) << name;
}

}  // namespace
