// Glyphs: the record a text box keeps for each printed character, and the
// per-frame animation (easing in, fading out, shakes and random jitter) and
// drawing (shadow, four corner colours) shared by the box's glyphs and the
// one-glyph object Text_Letter. Written once over any record that has the
// glyph's fields, since Text_Letter keeps x, y and the image values as its
// instance's own. Depends on the engine's text, renderer and random
// numbers. Does not decide when a fade begins: the caller says.
#pragma once

#include <string>

#include "engine/color.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/text.h"
#include "framework/helpers.h"

namespace halvir {

// Font 3, the default text font and the font of every inserted "* ".
inline constexpr int text_default_font = 3;

// What a glyph carries besides its place and its image values: the same
// fields for a glyph in a box and for Text_Letter, whose place and image
// values are its instance's own.
struct GlyphFields {
    std::string letter;                 // one character, UTF-8
    double letter_x = 0, letter_y = 0;  // rest position
    double letter_alpha = 1;            // alpha to ease in to
    int font = text_default_font;
    engine::Color color_0 = engine::c_white;  // top-left
    engine::Color color_1 = engine::c_white;  // top-right
    engine::Color color_2 = engine::c_white;  // bottom-right
    engine::Color color_3 = engine::c_white;  // bottom-left
    double timer = 0;         // frames animated
    double random_timer = 0;  // frames of the current random jitter
    double shake_amplitude = 0;
    double shake_space_timer = 1;
    std::string shake_random_mode = "float";
    double random_shake_amplitude = 0;
    double random_shake_timer = 1;
    bool shadow = false;
    bool ease_In = false;
    bool ease_Out = false;
    std::string ease_In_Mode = "Down";
    std::string ease_Out_Mode = "Up";
    bool final_end = false;  // its fade-out has begun
};

// A printed character of a box.
struct Glyph : GlyphFields {
    double x = 0, y = 0;  // where it is drawn now
    bool draw = true;     // false once its page is turned or the box closes
    double image_alpha = 1;
    double image_xscale = 1, image_yscale = 1, image_angle = 0;
};

// A shake offset: uniform from -amplitude to amplitude, a real number, or a
// whole one (both ends included) in "int" mode.
double glyph_shake_offset(engine::Random& random, double amplitude, const std::string& mode);

// One fifth of the way toward the target, snapping once closer than 0.1.
double glyph_ease_toward(double value, double target);

// Moves (x, y) one pixel toward the side a mode word names ("Up", "Down",
// "Left", "Right"; any other word: no move), by `step` pixels.
void glyph_mode_offset(const std::string& mode, double step, double& x, double& y);

// One frame of animation. `fading`: an ease-out glyph fades from now on.
template <class G>
void animate_glyph(G& g, bool fading, engine::Random& random) {
    g.timer += 1;
    if (g.ease_In) {
        g.x = glyph_ease_toward(g.x, g.letter_x);
        g.y = glyph_ease_toward(g.y, g.letter_y);
        g.image_alpha = glyph_ease_toward(g.image_alpha, g.letter_alpha);
        if (g.x == g.letter_x && g.y == g.letter_y && g.image_alpha == g.letter_alpha) g.ease_In = false;
    } else if (g.ease_Out) {
        if (!fading) return;
        glyph_mode_offset(g.ease_Out_Mode, 1, g.x, g.y);
        g.image_alpha -= 0.1;
    } else {
        if (TimerSpace(g.timer, g.shake_space_timer)) {
            g.x = g.letter_x + glyph_shake_offset(random, g.shake_amplitude, g.shake_random_mode);
            g.y = g.letter_y + glyph_shake_offset(random, g.shake_amplitude, g.shake_random_mode);
        }
        // The random jitter keeps the regular shake's period.
        if (g.random_timer < g.random_shake_timer) {
            g.random_timer += 1;
            if (TimerSpace(g.random_timer, g.shake_space_timer)) {
                g.x = g.letter_x + glyph_shake_offset(random, g.random_shake_amplitude, g.shake_random_mode);
                g.y = g.letter_y + glyph_shake_offset(random, g.random_shake_amplitude, g.shake_random_mode);
            }
        }
    }
}

// Draws the glyph by its top-left corner: first a pure blue shadow one
// pixel right and down when it has one, then the letter in its corners.
// A faded glyph is still drawn, invisibly.
template <class G>
void draw_glyph(const G& g) {
    engine::Engine& eng = engine::current();
    eng.text.current_font = g.font;
    engine::TextStyle style;
    style.xscale = g.image_xscale;
    style.yscale = g.image_yscale;
    style.angle = g.image_angle;
    style.alpha = g.image_alpha;
    if (g.shadow) {
        style.colors = engine::Corners::all(engine::c_blue);
        eng.text.draw(eng.renderer, g.font, g.x + 1, g.y + 1, g.letter, style);
    }
    style.colors = engine::Corners{{g.color_0, g.color_1, g.color_2, g.color_3}};
    eng.text.draw(eng.renderer, g.font, g.x, g.y, g.letter, style);
}

}  // namespace halvir
