// The paint box's primitives. Depends on pixel_canvas.h. A mistake in our own
// art data (a character the palette lacks, frames of different sizes) throws
// std::invalid_argument at start-up, as the engine's art readers do.
#include "assets/pixel_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace halvir::art {

Pixel mix(Pixel a, Pixel b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    Pixel out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double ca = double(a >> shift & 255), cb = double(b >> shift & 255);
        out |= Pixel(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

Canvas::Canvas(int width, int height) : image_(width, height) {}

// The shapes that work out single pixels lean on this bounds test for their clipping. It replaces
// the old pixel outright and never blends, whatever the alpha of p.
void Canvas::set(int x, int y, Pixel p) {
    if (image_.contains(x, y)) image_.at(x, y) = p;
}

Pixel Canvas::get(int x, int y) const {
    return image_.contains(x, y) ? image_.at(x, y) : none;
}

void Canvas::rect(int x, int y, int w, int h, Pixel p) {
    // Clipping first lets the loop write without testing each pixel: x = -3 with w = 5 leaves
    // columns 0 and 1. A zero or negative size leaves an empty range and paints nothing.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width()), y1 = std::min(y + h, height());
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) image_.at(xx, yy) = p;
}

void Canvas::frame(int x, int y, int w, int h, Pixel p, int thickness) {
    rect(x, y, w, thickness, p);
    rect(x, y + h - thickness, w, thickness, p);
    rect(x, y, thickness, h, p);
    rect(x + w - thickness, y, thickness, h, p);
}

void Canvas::disc(double cx, double cy, double r, Pixel p) {
    ellipse(cx, cy, r, r, p);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, Pixel p) {
    if (rx <= 0 || ry <= 0) return;
    const int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
    const int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // The + 0.5 measures from the pixel's centre. A disc of radius 2 at (2, 2) covers 4 by
            // 4 pixels without the corners: a corner has dx and dy of 0.75 in size, whose squares
            // add up to 1.125.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) set(x, y, p);
        }
}

void Canvas::ring(double cx, double cy, double inner, double outer, Pixel p) {
    const int y0 = int(std::floor(cy - outer)), y1 = int(std::ceil(cy + outer));
    const int x0 = int(std::floor(cx - outer)), x1 = int(std::ceil(cx + outer));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d >= inner && d <= outer) set(x, y, p);
        }
}

void Canvas::line(int x0, int y0, int x1, int y1, Pixel p) {
    // Bresenham's method: dy is kept negative so that err holds both axes' error in one integer.
    // From (0, 0) to (3, 1) it paints (0, 0), (1, 0), (2, 1) and (3, 1).
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        set(x0, y0, p);
        if (x0 == x1 && y0 == y1) return;
        // Taken once, before err changes, so both tests judge the same error and one step may move
        // diagonally.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::polygon(const std::vector<Point>& corners, Pixel p) {
    if (corners.size() < 3) return;
    double top = corners[0].y, bottom = corners[0].y;
    for (const Point& c : corners) top = std::min(top, c.y), bottom = std::max(bottom, c.y);
    const int y0 = std::max(0, int(std::floor(top))), y1 = std::min(height() - 1, int(bottom));
    std::vector<double> crossings;
    for (int y = y0; y <= y1; ++y) {
        const double yc = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Point a = corners[i], b = corners[(i + 1) % corners.size()];
            // An edge counts only if its ends fall on different sides of the row's centre line,
            // with a corner exactly on the line always put on the same side. Level edges drop out
            // here, before the division below could meet a zero height.
            if ((a.y <= yc) == (b.y <= yc)) continue;
            crossings.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Crossings at 1.2 and 3.7 paint pixels 1 to 3, whose centres 1.5, 2.5 and 3.5 lie
            // between them.
            const int xa = int(std::ceil(crossings[i] - 0.5));
            const int xb = int(std::floor(crossings[i + 1] - 0.5));
            for (int x = xa; x <= xb; ++x) set(x, y, p);
        }
    }
}

void Canvas::stamp(const engine::ArtFrame& rows, const engine::Palette& palette, int x, int y,
                   bool mirrored) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string_view row = rows[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            const char ch = mirrored ? row[row.size() - 1 - c] : row[c];
            if (ch == '.' || ch == ' ') continue;
            // Looked up before set clips, so an unknown character throws even where it would fall
            // off the canvas.
            const auto it = palette.find(ch);
            if (it == palette.end())
                throw std::invalid_argument(std::string("sprite art uses '") + ch +
                                            "', which its palette lacks");
            set(x + int(c), y + int(r), it->second);
        }
    }
}

void Canvas::paste(const Canvas& other, int x, int y) {
    for (int yy = 0; yy < other.height(); ++yy)
        for (int xx = 0; xx < other.width(); ++xx) {
            const Pixel p = other.image_.at(xx, yy);
            if (engine::pixel_alpha(p) != 0) set(x + xx, y + yy, p);
        }
}

void Canvas::outline(Pixel p) {
    // Ink is judged on a copy, or each painted pixel would count as ink for the next and the
    // outline would run on to the right and downward.
    const engine::Image before = image_;
    auto ink = [&](int x, int y) {
        return before.contains(x, y) && engine::pixel_alpha(before.at(x, y)) != 0;
    };
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (!ink(x, y) && (ink(x - 1, y) || ink(x + 1, y) || ink(x, y - 1) || ink(x, y + 1)))
                image_.at(x, y) = p;
}

Canvas Canvas::mirrored() const {
    Canvas out(width(), height());
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) out.image_.at(width() - 1 - x, y) = image_.at(x, y);
    return out;
}

Canvas Canvas::flipped() const {
    Canvas out(width(), height());
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) out.image_.at(x, height() - 1 - y) = image_.at(x, y);
    return out;
}

Canvas Canvas::scaled(int factor) const {
    // A factor of 0 or less becomes 1, which gives a plain copy and keeps the divisions below
    // defined.
    factor = std::max(factor, 1);
    Canvas out(width() * factor, height() * factor);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.image_.at(x, y) = image_.at(x / factor, y / factor);
    return out;
}

engine::Sprite make_sprite(const engine::SpriteInfo& info, const std::vector<Canvas>& frames) {
    if (frames.empty()) throw std::invalid_argument("sprite " + info.name + " has no frames");
    const int w = frames[0].width(), h = frames[0].height();
    // The first frame's size serves for all of them, so an odd one must be caught before the
    // reader below indexes it.
    for (const Canvas& f : frames)
        if (f.width() != w || f.height() != h)
            throw std::invalid_argument("sprite " + info.name + " has frames of different sizes");
    return engine::sprite_from_paint(info, w, h, int(frames.size()), [&](int x, int y, int f) {
        return frames[std::size_t(f)].image().at(x, y);
    });
}

}  // namespace halvir::art
