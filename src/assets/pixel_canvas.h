// The paint box of our sprite art: an RGBA picture with the few primitives
// the art files use (pixels, rectangles, discs, lines, filled polygons,
// stamped ASCII art, outlines, mirroring, integer upscaling), and the step
// that turns finished frames into an engine sprite. Depends on the engine's
// image and sprite-art types only; knows no sprite of the game.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/sprite_art.h"

namespace halvir::art {

using engine::Pixel;

constexpr Pixel rgb(int r, int g, int b, int a = 255) {
    return engine::make_pixel(engine::make_color(r, g, b), engine::channel(a));
}
inline constexpr Pixel none = 0;
inline constexpr Pixel white = rgb(255, 255, 255);
inline constexpr Pixel black = rgb(0, 0, 0);

// The same colour at another opacity (0..255).
constexpr Pixel with_alpha(Pixel p, int a) {
    return engine::make_pixel(engine::pixel_color(p), engine::channel(a));
}
// A colour mixed from a toward b by t (0..1), alpha included.
Pixel mix(Pixel a, Pixel b, double t);

struct Point {
    double x, y;
};

class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const engine::Image& image() const { return image_; }

    // Pixels outside the canvas are ignored on writing and clear on reading.
    void set(int x, int y, Pixel p);
    Pixel get(int x, int y) const;
    void fill(Pixel p) { image_.fill(p); }

    void rect(int x, int y, int w, int h, Pixel p);                      // filled
    void frame(int x, int y, int w, int h, Pixel p, int thickness = 1);  // outline only
    // Every pixel whose centre lies within the circle or ellipse.
    void disc(double cx, double cy, double r, Pixel p);
    void ellipse(double cx, double cy, double rx, double ry, Pixel p);
    void ring(double cx, double cy, double inner, double outer, Pixel p);
    void line(int x0, int y0, int x1, int y1, Pixel p);
    // Every pixel whose centre lies inside the polygon (even-odd rule).
    void polygon(const std::vector<Point>& corners, Pixel p);
    // ASCII art rows read through the palette, top-left at (x, y); '.' and ' '
    // leave the canvas alone. Mirrored art is read right to left.
    void stamp(const engine::ArtFrame& rows, const engine::Palette& palette, int x, int y,
               bool mirrored = false);
    // Another canvas laid over this one at (x, y), transparent pixels skipped.
    void paste(const Canvas& other, int x, int y);
    // Paints p on every clear pixel that touches ink on one of its four sides.
    void outline(Pixel p);

    Canvas mirrored() const;          // left for right
    Canvas flipped() const;           // top for bottom
    Canvas scaled(int factor) const;  // each pixel becomes factor by factor

  private:
    engine::Image image_;
};

// The frames (all of one size) as an engine sprite with the info's name,
// origin, speed and mask rule.
engine::Sprite make_sprite(const engine::SpriteInfo& info, const std::vector<Canvas>& frames);

}  // namespace halvir::art
