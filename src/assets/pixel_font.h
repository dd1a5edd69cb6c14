// Lettering for sprites that carry words (labels, buttons, titles): our own
// 5 by 7 capitals and digits, and the few 11 by 11 Chinese characters that
// the touch editor's labels use. Draws onto a Canvas; depends on
// pixel_canvas.h only. Not the game's text fonts, which come from packages.
#pragma once

#include <string_view>

#include "assets/pixel_canvas.h"

namespace halvir::art {

inline constexpr int glyph_width = 5, glyph_height = 7;
inline constexpr int cjk_size = 11;

// Latin capitals, digits, space and - . ! ? / : (lower case reads as upper).
// Each glyph is 5 by 7 pixels times scale, with one scaled pixel between
// glyphs; bold doubles every stroke one pixel to the right.
int text_width(std::string_view text, int scale = 1, bool bold = false);
void draw_text(Canvas& canvas, int x, int y, std::string_view text, Pixel p, int scale = 1,
               bool bold = false);

// UTF-8 Chinese from our small glyph set, 11 by 11 with one pixel between
// characters; a character outside the set is refused like bad art.
int cjk_width(std::string_view utf8);
void draw_cjk(Canvas& canvas, int x, int y, std::string_view utf8, Pixel p);

}  // namespace halvir::art
