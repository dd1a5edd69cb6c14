// Sprite pictures made in code at start-up: frames of ASCII art rows read
// through a palette, or pixels computed by a function, each turned into an
// engine::Sprite with its origin, animation speed and collision mask.
// Depends on the sprite table's types only. Does not register sprites (the
// asset code adds them to the table) and reads no files.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/image.h"
#include "engine/sprites.h"

namespace engine {

// The collision mask: the bounding box of every frame's ink (the default), a
// rectangle given outright, or none at all.
struct InkBounds {};
struct NoMask {};
using MaskRule = std::variant<InkBounds, CollisionRect, NoMask>;

// What both kinds of sprite share.
struct SpriteInfo {
    std::string name;
    double xorigin = 0, yorigin = 0;
    double speed = 1;
    MaskRule mask;
};

// One frame of art: rows from the top, all the same length.
using ArtFrame = std::vector<std::string_view>;
// Art characters to pixels; '.' and ' ' are always transparent.
using Palette = std::map<char, Pixel>;

constexpr Pixel opaque(Color c) {
    return make_pixel(c, 255);
}

// Frames of art read through the palette. Ragged rows, frames of different
// sizes, no frames or a character missing from the palette are mistakes in
// our own data: std::invalid_argument naming the sprite.
Sprite sprite_from_art(const SpriteInfo& info, const std::vector<ArtFrame>& frames,
                       const Palette& palette);

// A width by height sprite of frame_count frames, each pixel paint(x, y, frame).
// A size or frame count below 1 is refused like bad art.
using PaintFunction = std::function<Pixel(int x, int y, int frame)>;
Sprite sprite_from_paint(const SpriteInfo& info, int width, int height, int frame_count,
                         const PaintFunction& paint);

}  // namespace engine
