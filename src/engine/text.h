// Text: fonts by name and index, rasterised with FreeType into a glyph cache,
// measured and drawn through the renderer with alignment, scale, angle, four
// corner colours and alpha. Strings come in as UTF-8 and become code points;
// "\n" breaks a line. Depends on the renderer and FreeType. Does not pick
// fonts: the asset code fills the font table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets.h"
#include "engine/image.h"
#include "engine/render.h"
#include "engine/utf8.h"  // decode_utf8, which the text users call

namespace engine {

// A font asset: a file from a Debian font package at a pixel size.
struct Font {
    std::string name;
    std::filesystem::path file;  // an absolute path under /usr/share/fonts
    std::string package;         // the Debian package that installs it, for the error message
    int pixel_size = 16;
    int face_index = 0;          // the face inside a collection (.ttc)
    bool antialias = false;      // false: one-bit glyphs, for the crisp pixel look
};

using Fonts = AssetTable<Font>;

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

struct TextStyle {
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
    double xscale = 1, yscale = 1;
    double angle = 0;  // degrees counterclockwise about (x, y)
    Corners colors;    // over the whole text's box
    double alpha = 1;
};

class Text {
public:
    explicit Text(const Fonts& fonts);
    ~Text();
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    // Empty when the font can be used; otherwise a message naming the file
    // and the package to install ("... install the Debian package fonts-x").
    std::string check(int font);

    // The font can be used and has a glyph of its own for the code point
    // (not the missing-glyph shape).
    bool has_glyph(int font, char32_t code);

    // Unscaled size in pixels: the widest line's advance, and the number of
    // lines times the font's line height. A missing font measures 0 (logged once).
    double width(int font, std::string_view text);
    double height(int font, std::string_view text);
    double line_height(int font);

    // Draws the text with its box placed at (x, y) by the alignment. A missing
    // font draws the placeholder at (x, y). Code points the font lacks are
    // drawn as the font's missing-glyph shape.
    void draw(Renderer& renderer, int font, double x, double y, std::string_view text, const TextStyle& style);

    // The drawing state that game code keeps between calls.
    int current_font = -1;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
