// Drawing helpers shared by the object kinds: the bullets' common sprite
// draw with every value defaulting to the calling instance, the menus' plain
// and shadowed texts, and the refresh of the screen-effect frame copy.
// Depends on the engine's renderer, text and world, and on global for the
// copy's surface. Does not set blend modes, fonts or alignment: it draws
// with whatever state the caller left.
#pragma once

#include <optional>
#include <string_view>

#include "engine/color.h"
#include "engine/render.h"
#include "framework/rgb.h"
#include "framework/vector.h"

namespace halvir {

// Kinds that carry a drawn [r, g, b] colour (the bullets' `color`) derive
// from this as well as from engine::Instance; draw_bullet finds it there.
struct HasColor {
    RGB color{255, 255, 255};
};

// Draws the sprite; each value left out is the calling instance's: its
// frame, position, x and y scale, angle, `color` (image_blend for a kind
// without one) and alpha. With no calling instance the left-out values are
// those of a fresh instance. Values are positional: pass std::nullopt to
// keep the caller's value and still give a later one.
void draw_bullet(int sprite, std::optional<double> frame = std::nullopt,
                 std::optional<Vector2> position = std::nullopt, std::optional<Vector2> scale = std::nullopt,
                 std::optional<double> angle = std::nullopt, std::optional<RGB> color = std::nullopt,
                 std::optional<double> alpha = std::nullopt);

// The text in one colour at alpha 1, in the current font and alignment.
void draw_text_normal(Vector2 position, std::string_view text, engine::Color color = engine::c_white);

// The text one pixel right of and below the position in the shadow colour,
// then at the position in the text colour; alpha 1, current font and alignment.
void draw_text_shadow(Vector2 position, std::string_view text, engine::Color color = engine::c_white,
                      engine::Color shadow = engine::c_blue);

// Copies the frame as drawn so far into global.surface_effect at (0, 0),
// making the 640x480 surface first when there is none or it was lost.
void surface_reset();

// Makes `surface` a live surface of that size when there is none yet (-1)
// or the platform lost it; a live one is kept as it is.
void surface_ensure(int& surface, int width = engine::view_width, int height = engine::view_height);
// Frees `surface` (when there is one) and leaves it none (-1).
void surface_release(int& surface);

}  // namespace halvir
