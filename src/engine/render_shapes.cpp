// Untextured shapes: rectangles (axis-aligned, turned, rounded; filled or a
// one-pixel outline inside the edge), lines with square ends, circles, and
// the corner-colour gradients across rectangles. Each shape becomes outlines
// in target pixels for the rasteriser; an outline shape is an outer and an
// inner outline filled even-odd, so it is one ring with no seams.
// Depends on the rasteriser and the blend loops. Does not sample pictures.
#include <algorithm>
#include <cmath>

#include "engine/render.h"
#include "engine/render_blend.h"

namespace engine {

namespace {

// Corners of the axis-aligned box [x0, x1) x [y0, y1) through t.
std::array<Vec2, 4> box(const Affine& t, double x0, double y0, double x1, double y1) {
    return {t.apply({x0, y0}), t.apply({x1, y0}), t.apply({x1, y1}), t.apply({x0, y1})};
}

// A rounded box's outline, corner arcs in order around it, through t. Each
// quarter gets more points as it grows on the target, at most 16.
int rounded_box(const Affine& t, double x0, double y0, double x1, double y1, double r, Vec2* out) {
    if (!(r > 0)) {
        const auto b = box(t, x0, y0, x1, y1);
        std::copy(b.begin(), b.end(), out);
        return 4;
    }
    const double scale = std::sqrt(std::abs(t.det()));
    const int steps = std::clamp(int(std::ceil(r * scale / 3)) + 1, 2, 16);
    // Arc centres and start angles (y-down: 180 is left, 270 up).
    const Vec2 centres[4] = {
        {x0 + r, y0 + r}, {x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}};
    int n = 0;
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= steps; ++i) {
            const Vec2 cs = cos_sin_degrees(180 + 90 * k + 90.0 * i / steps);
            out[n++] = t.apply({centres[k].x + r * cs.x, centres[k].y + r * cs.y});
        }
    }
    return n;
}

}  // namespace

void Renderer::fill_shape(const Corners& colors, double alpha, const Corners4& color_frame) {
    const SpanBlend blend = span_blend();
    const std::uint32_t a = alpha_byte(alpha);
    if (fast_paths_ && target_ == frame_ && frame_clear_pending_ && all_same(colors) &&
        covers_opaquely(blend, make_pixel(colors.c[0], std::uint8_t(a))))
        frame_clear_pending_ = false;  // the backdrop's fill: the clear would not show
    Image* target = target_image();
    if (!target || raster_.empty()) return;
    if (fast_paths_ && draws_nothing(blend, a)) return;
    const Ink alpha_reach = frame_alpha_;  // as it stood before this draw
    mark_drawn(raster_.left(), raster_.top(), raster_.right(), raster_.bottom());
    Pixel* const base = target->pixels.data();
    const int tw = target->width;
    if (all_same(colors)) {
        const Pixel p = make_pixel(colors.c[0], std::uint8_t(a));
        // Alpha 0 put over every row of where the frame's alpha may be
        // other than 0 leaves it 0 everywhere (the arena's first step).
        const bool zeroes_alpha = fast_paths_ && target == frame_ &&
                                  blend.kind == SpanBlend::Kind::replace && pixel_alpha(p) == 0 &&
                                  (blend.keep >> 24) == 0;
        int rows_zeroed = 0;
        raster_.spans(tw, target->height, [&](int y, int x0, int x1) {
            blend_fill(blend, base + std::size_t(y) * tw + x0, p, x1 - x0);
            rows_zeroed += zeroes_alpha && y >= alpha_reach.y0 && y < alpha_reach.y1 &&
                           x0 <= alpha_reach.x0 && x1 >= alpha_reach.x1;
        });
        if (zeroes_alpha && rows_zeroed == alpha_reach.y1 - alpha_reach.y0) frame_alpha_ = Ink{};
        return;
    }
    Affine uv;
    if (!map_three({color_frame[0], color_frame[1], color_frame[3]}, {{0, 0}, {1, 0}, {0, 1}}, uv))
        return;
    Pixel* const row = row_.data();
    raster_.spans(tw, target->height, [&](int y, int x0, int x1) {
        const Vec2 p = uv.apply({x0 + 0.5, y + 0.5});
        const int n = x1 - x0;
        for (int i = 0; i < n; ++i)
            row[i] =
                make_pixel(corner_color(colors, p.x + i * uv.a, p.y + i * uv.c), std::uint8_t(a));
        blend_span(blend, base + std::size_t(y) * tw + x0, row, n);
    });
}

bool Renderer::covers_opaquely(const SpanBlend& blend, Pixel p) {
    if (!fill_stores(blend, p) || !target_) return false;
    const int w = target_->width, h = target_->height;
    runs_.clear();
    raster_.runs(w, h, runs_, nullptr);
    if (runs_.size() != std::size_t(h)) return false;
    for (int y = 0; y < h; ++y) {
        const Run& r = runs_[std::size_t(y)];
        if (r.y != y || r.x0 != 0 || r.x1 != w) return false;
    }
    return true;
}

void Renderer::draw_rectangle(double x1, double y1, double x2, double y2, const Corners& colors,
                              double alpha, bool outline) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    // x2 and y2 name the last pixels covered: the edges lie one further.
    const double right = x2 + 1, bottom = y2 + 1;
    const Affine t = current_transform();
    const auto outer = box(t, x1, y1, right, bottom);
    raster_.clear();
    raster_.add_outline(outer.data(), 4);
    if (outline && right - x1 > 2 && bottom - y1 > 2) {
        const auto inner = box(t, x1 + 1, y1 + 1, right - 1, bottom - 1);
        raster_.add_outline(inner.data(), 4);
    }
    fill_shape(colors, alpha, outer);
}

void Renderer::draw_rectangle_rotated(double cx, double cy, double width, double height,
                                      double angle, const Corners& colors, double alpha,
                                      bool outline) {
    const Affine t = current_transform();
    const Vec2 cs = cos_sin_degrees(angle);
    auto at = [&](double dx, double dy) {
        return t.apply({cx + dx * cs.x + dy * cs.y, cy - dx * cs.y + dy * cs.x});
    };
    const double hw = std::abs(width) / 2, hh = std::abs(height) / 2;
    const Corners4 outer{at(-hw, -hh), at(hw, -hh), at(hw, hh), at(-hw, hh)};
    raster_.clear();
    raster_.add_outline(outer.data(), 4);
    if (outline && hw > 1 && hh > 1) {
        const Vec2 inner[4] = {at(1 - hw, 1 - hh), at(hw - 1, 1 - hh), at(hw - 1, hh - 1),
                               at(1 - hw, hh - 1)};
        raster_.add_outline(inner, 4);
    }
    fill_shape(colors, alpha, outer);
}

void Renderer::draw_round_rectangle(double x1, double y1, double x2, double y2, double radius,
                                    Color color, double alpha, bool outline) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const double right = x2 + 1, bottom = y2 + 1;
    const double r =
        std::clamp(std::isfinite(radius) ? radius : 0, 0.0, std::min(right - x1, bottom - y1) / 2);
    const Affine t = current_transform();
    Vec2 points[4 * 17];
    raster_.clear();
    raster_.add_outline(points, rounded_box(t, x1, y1, right, bottom, r, points));
    if (outline && right - x1 > 2 && bottom - y1 > 2)
        raster_.add_outline(points,
                            rounded_box(t, x1 + 1, y1 + 1, right - 1, bottom - 1, r - 1, points));
    fill_shape(Corners::all(color), alpha, box(t, x1, y1, right, bottom));
}

void Renderer::draw_line(double x1, double y1, double x2, double y2, double width, Color color,
                         double alpha) {
    // Points name pixels, so the line runs between pixel centres: a 1-pixel
    // line along a row or column covers that row or column and no half of
    // its neighbours.
    const Vec2 p{x1 + 0.5, y1 + 0.5}, q{x2 + 0.5, y2 + 0.5};
    const double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
    if (!(length > 0) || !std::isfinite(length)) return;  // no direction, no area
    const double half = (width >= 1 ? width : 1) / 2;
    const Vec2 side{-dy / length * half, dx / length * half};
    const Affine t = current_transform();
    const Corners4 corners{
        t.apply({p.x + side.x, p.y + side.y}), t.apply({q.x + side.x, q.y + side.y}),
        t.apply({q.x - side.x, q.y - side.y}), t.apply({p.x - side.x, p.y - side.y})};
    raster_.clear();
    raster_.add_outline(corners.data(), 4);
    fill_shape(Corners::all(color), alpha, corners);
}

void Renderer::draw_circle(double x, double y, double radius, Color color, double alpha,
                           bool outline) {
    Image* target = target_image();
    if (!target) return;
    const SpanBlend blend = span_blend();
    const Pixel p = make_pixel(color, std::uint8_t(alpha_byte(alpha)));
    if (fast_paths_ && draws_nothing(blend, pixel_alpha(p))) return;
    mark_drawn(-1e9, -1e9, 1e9, 1e9);  // a circle may stretch anywhere under the mapping
    Pixel* const base = target->pixels.data();
    const int tw = target->width;
    circle_spans(current_transform(), {x, y}, radius, outline ? radius - 1 : 0, tw, target->height,
                 [&](int row, int x0, int x1) {
                     blend_fill(blend, base + std::size_t(row) * tw + x0, p, x1 - x0);
                 });
}

}  // namespace engine
