// Sprites from art and paint functions: size and origin carried over, the
// palette mapping (transparent '.' and ' '), the mask from ink across all
// frames or as given, and mistakes in the art refused with the sprite's name.
#include "engine/sprite_art.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::ArtFrame;
using engine::CollisionRect;
using engine::Palette;
using engine::Pixel;
using engine::SpriteInfo;

const Pixel red = engine::opaque(engine::c_red);
const Pixel half_white = engine::make_pixel(engine::c_white, 128);
const Palette palette{{'r', red}, {'w', half_white}};

// Two 5x3 frames whose ink together spans columns 1..4 and rows 0..2.
// clang-format off
const std::vector<ArtFrame> two_frames{
    {".r...",
     ".....",
     "....."},
    {"     ",
     "..w.w",
     "...r."},
};
// clang-format on

void expect_mask(const std::optional<CollisionRect>& mask, CollisionRect want) {
    ASSERT_TRUE(mask.has_value());
    EXPECT_EQ(mask->left, want.left);
    EXPECT_EQ(mask->top, want.top);
    EXPECT_EQ(mask->right, want.right);
    EXPECT_EQ(mask->bottom, want.bottom);
}

TEST(SpriteArt, ArtBecomesFramesThroughThePalette) {
    auto s = engine::sprite_from_art(
        {.name = "spr_test", .xorigin = 2, .yorigin = 1.5, .speed = 0.25}, two_frames, palette);
    EXPECT_EQ(s.name, "spr_test");
    EXPECT_EQ(s.width, 5);
    EXPECT_EQ(s.height, 3);
    EXPECT_EQ(s.xorigin, 2);
    EXPECT_EQ(s.yorigin, 1.5);
    EXPECT_EQ(s.speed, 0.25);
    ASSERT_EQ(s.frames.size(), 2u);
    EXPECT_EQ(s.frame_count, 2);
    EXPECT_EQ(s.frames[0].at(1, 0), red);
    EXPECT_EQ(s.frames[1].at(2, 1), half_white);
    EXPECT_EQ(s.frames[1].at(3, 2), red);
    // '.' and ' ' leave fully transparent pixels.
    EXPECT_EQ(s.frames[0].at(0, 0), 0u);
    EXPECT_EQ(s.frames[1].at(0, 0), 0u);
}

TEST(SpriteArt, MaskIsTheInkOfEveryFrameUnlessGiven) {
    // Pixel edges: from the first inked column/row to one past the last.
    expect_mask(engine::sprite_from_art({.name = "ink"}, two_frames, palette).mask, {1, 0, 5, 3});
    expect_mask(engine::sprite_from_art({.name = "given", .mask = CollisionRect{0, 0, 2, 2}},
                                        two_frames, palette)
                    .mask,
                {0, 0, 2, 2});
    EXPECT_FALSE(
        engine::sprite_from_art({.name = "ghost", .mask = engine::NoMask{}}, two_frames, palette)
            .mask.has_value());
    // Nothing drawn: nothing to collide with.
    EXPECT_FALSE(
        engine::sprite_from_art({.name = "blank"}, {{"..", ".."}}, palette).mask.has_value());
}

TEST(SpriteArt, MistakesInTheArtAreRefusedByName) {
    const std::vector<std::vector<ArtFrame>> bad{
        {{"rr", "rr"}, {"rrr", "rrr"}},  // frames of different widths
        {{"rr", "rr"}, {"rr"}},          // frames of different heights
        {{"rr", "r"}},                   // a ragged row
        {{"rx"}},                        // a character the palette lacks
        {},                              // no frames
    };
    for (const auto& frames : bad) {
        try {
            engine::sprite_from_art({.name = "spr_broken"}, frames, palette);
            ADD_FAILURE() << "accepted " << frames.size() << " frames";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("spr_broken"), std::string::npos) << e.what();
        }
    }
}

TEST(SpriteArt, PaintFillsEachFrameAndFindsItsInk) {
    // A dot that walks right one pixel per frame on a 4x2 sprite.
    auto s =
        engine::sprite_from_paint({.name = "walker", .xorigin = 2, .yorigin = 1}, 4, 2, 3,
                                  [](int x, int y, int f) { return x == f && y == 1 ? red : 0u; });
    EXPECT_EQ(s.width, 4);
    EXPECT_EQ(s.height, 2);
    EXPECT_EQ(s.xorigin, 2);
    ASSERT_EQ(s.frames.size(), 3u);
    EXPECT_EQ(s.frame_count, 3);
    EXPECT_EQ(s.frames[2].at(2, 1), red);
    EXPECT_EQ(s.frames[2].at(1, 1), 0u);
    expect_mask(s.mask, {0, 1, 3, 2});
    EXPECT_THROW(
        engine::sprite_from_paint({.name = "flat"}, 4, 0, 1, [](int, int, int) { return red; }),
        std::invalid_argument);
}

}  // namespace
