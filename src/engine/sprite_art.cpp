// Sprite pictures from art rows or paint functions, and the ink-bounds mask.
// Depends on sprite_art.h. Throws only for mistakes in our own sprite data,
// which runs once at start-up.
#include "engine/sprite_art.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

namespace {

[[noreturn]] void refuse(const SpriteInfo& info, const std::string& why) {
    throw std::invalid_argument("sprite " + info.name + ": " + why);
}

// The smallest rectangle, in pixel edges, holding every frame's non-transparent
// pixels; none when nothing is drawn.
std::optional<CollisionRect> ink_bounds(const std::vector<Image>& frames) {
    // left and top take the first inked pixel through the any flag; right and bottom start at -1,
    // so std::max takes it without a test.
    int left = 0, top = 0, right = -1, bottom = -1;
    bool any = false;
    for (const Image& f : frames) {
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) {
                // Even the faintest pixel counts as ink; only alpha 0 is skipped.
                if (pixel_alpha(f.at(x, y)) == 0) continue;
                left = any ? std::min(left, x) : x;
                top = any ? std::min(top, y) : y;
                right = std::max(right, x);
                bottom = std::max(bottom, y);
                any = true;
            }
        }
    }
    if (!any) return std::nullopt;
    // The + 1 turns the last inked column and row into their far edges. Ink at (3, 5) and (1, 7)
    // gives left 1, top 5, right 4, bottom 8, so a single pixel still has a width and height of 1.
    return CollisionRect{double(left), double(top), double(right + 1), double(bottom + 1)};
}

Sprite finish(const SpriteInfo& info, int width, int height, std::vector<Image> frames) {
    Sprite s;
    s.name = info.name;
    s.width = width;
    s.height = height;
    s.xorigin = info.xorigin;
    s.yorigin = info.yorigin;
    s.speed = info.speed;
    if (std::holds_alternative<InkBounds>(info.mask)) s.mask = ink_bounds(frames);
    if (const auto* rect = std::get_if<CollisionRect>(&info.mask)) s.mask = *rect;
    // The mask and the count both read frames, so they have to come before the move on the next
    // line.
    s.frame_count = static_cast<int>(frames.size());
    s.frames = std::move(frames);
    return s;
}

}  // namespace

Sprite sprite_from_art(const SpriteInfo& info, const std::vector<ArtFrame>& frames,
                       const Palette& palette) {
    // The order matters: each test makes the next index valid. Frame 0 then sets the size that the
    // other frames must match.
    if (frames.empty() || frames[0].empty() || frames[0][0].empty()) refuse(info, "has no pixels");
    const int width = static_cast<int>(frames[0][0].size());
    const int height = static_cast<int>(frames[0].size());
    std::vector<Image> images;
    images.reserve(frames.size());
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const ArtFrame& rows = frames[f];
        const std::string where = "frame " + std::to_string(f);
        // The row count is checked before rows[y] is read, and each row's length before row[x], so
        // the loops stay in range.
        if (static_cast<int>(rows.size()) != height)
            refuse(info, where + " has " + std::to_string(rows.size()) + " rows, frame 0 has " +
                             std::to_string(height));
        Image image(width, height);
        for (int y = 0; y < height; ++y) {
            const std::string_view row = rows[std::size_t(y)];
            if (static_cast<int>(row.size()) != width)
                refuse(info, where + " row " + std::to_string(y) + " is " +
                                 std::to_string(row.size()) + " wide, not " +
                                 std::to_string(width));
            for (int x = 0; x < width; ++x) {
                const char ch = row[std::size_t(x)];
                // Skipped before the palette lookup, so a palette entry for either character has
                // no effect.
                if (ch == '.' || ch == ' ') continue;
                auto it = palette.find(ch);
                if (it == palette.end())
                    refuse(info, where + " row " + std::to_string(y) + " uses '" +
                                     std::string(1, ch) + "', which the palette lacks");
                image.at(x, y) = it->second;
            }
        }
        images.push_back(std::move(image));
    }
    return finish(info, width, height, std::move(images));
}

Sprite sprite_from_paint(const SpriteInfo& info, int width, int height, int frame_count,
                         const PaintFunction& paint) {
    // Comes before the reserve below, where a negative frame_count cast to std::size_t would
    // become a huge number.
    if (width < 1 || height < 1 || frame_count < 1)
        refuse(info, "needs a size and frame count of 1 or more, not " + std::to_string(width) +
                         "x" + std::to_string(height) + " with " + std::to_string(frame_count) +
                         " frames");
    // An empty function would otherwise throw std::bad_function_call at the first pixel, without
    // naming the sprite.
    if (!paint) refuse(info, "has no paint function");
    std::vector<Image> images;
    images.reserve(std::size_t(frame_count));
    // paint runs frame by frame, row by row, left to right. A 2x1 sprite with 2 frames calls
    // (0,0,0), (1,0,0), (0,0,1), (1,0,1).
    for (int f = 0; f < frame_count; ++f) {
        Image image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) image.at(x, y) = paint(x, y, f);
        images.push_back(std::move(image));
    }
    return finish(info, width, height, std::move(images));
}

}  // namespace engine
