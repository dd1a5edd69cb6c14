// Scan conversion for the software renderer: which pixels a shape covers,
// handed out as runs along each row. A pixel is covered when its centre
// (x + 0.5, y + 0.5) lies inside the shape, and edges are half-open: a centre
// exactly on a left or top edge is in, on a right or bottom edge out. Two
// shapes that share an edge therefore never both cover a pixel on it (the two
// triangles of a quad do not blend their diagonal twice).
// Depends on geometry.h only. Does not touch pixels: callers get (row, first
// column, one past the last column), already clipped to the target.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/geometry.h"

namespace engine {

// An affine map of the plane: x' = a*x + b*y + tx, y' = c*x + d*y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    double det() const { return a * d - b * c; }
    // The inverse; a singular map gives the zero map (which draws nothing).
    Affine inverse() const {
        const double k = det();
        if (k == 0 || !std::isfinite(k)) return {0, 0, 0, 0, 0, 0};
        Affine r{d / k, -b / k, -c / k, a / k, 0, 0};
        r.tx = -(r.a * tx + r.b * ty);
        r.ty = -(r.c * tx + r.d * ty);
        return r;
    }
    // This map after `first`: p -> this(first(p)).
    Affine after(const Affine& first) const {
        return {a * first.a + b * first.c,        a * first.b + b * first.d,
                c * first.a + d * first.c,        c * first.b + d * first.d,
                a * first.tx + b * first.ty + tx, c * first.tx + d * first.ty + ty};
    }
};

// The affine map that takes three points to three others (from p[i] to
// q[i]); false when the p's are in a line.
inline bool map_three(const Vec2 (&p)[3], const Vec2 (&q)[3], Affine& out) {
    const double m00 = p[1].x - p[0].x, m01 = p[2].x - p[0].x;
    const double m10 = p[1].y - p[0].y, m11 = p[2].y - p[0].y;
    const double k = m00 * m11 - m01 * m10;
    if (k == 0 || !std::isfinite(k)) return false;
    const double i00 = m11 / k, i01 = -m01 / k, i10 = -m10 / k, i11 = m00 / k;
    const double t00 = q[1].x - q[0].x, t01 = q[2].x - q[0].x;
    const double t10 = q[1].y - q[0].y, t11 = q[2].y - q[0].y;
    out.a = t00 * i00 + t01 * i10;
    out.b = t00 * i01 + t01 * i11;
    out.c = t10 * i00 + t11 * i10;
    out.d = t10 * i01 + t11 * i11;
    out.tx = q[0].x - (out.a * p[0].x + out.b * p[0].y);
    out.ty = q[0].y - (out.c * p[0].x + out.d * p[0].y);
    return true;
}

// The first pixel index (row or column) whose centre is at or past v,
// clipped to 0..limit. NaN clips to 0. Runs twice per row and shape, so it
// rounds by hand and without a branch: plain x86-64 has no rounding
// instruction, and std::ceil would be a library call.
inline int first_centre_from(double v, int limit) {
    const double top = limit + 0.5;
    v = v > 0.5 ? v : 0.5;  // NaN too
    v = v < top ? v : top;
    const double t = v - 0.5;  // in [0, limit]: truncation is floor
    const int i = static_cast<int>(t);
    return i + (i < t);
}

// A run of covered pixels on row y, [x0, x1), and, for a picture, the texel
// its first pixel reads (32.32 fixed point).
struct Run {
    int y, x0, x1;
    std::int64_t tx = 0, ty = 0;
};

// An edge of a polygon from its upper end (x0, y0) down to y1, crossing
// the centres of rows [first, end) (found by Rasteriser::spans()). On row
// centre yc it lies at x0 + (yc - y0) * slope.
struct Edge {
    double x0, y0, y1, slope;
    int first = 0, end = 0;
};

// The runs of rows [y, y_end) between two edges that every such row meets,
// written from `out` on, as Rasteriser::spans() gives them (render_simd.h
// has one); returns one past the last written.
using TwoEdgeRuns = Run* (*)(const Edge& a, const Edge& b, int y, int y_end, int width, Run* out);

// Polygons: one or more closed outlines combined even-odd, so a ring is an
// outer and an inner outline. It keeps its buffers between shapes, so steady
// drawing allocates nothing.
class Rasteriser {
  public:
    void clear() {
        edges_.clear();
        top_ = bottom_ = left_ = right_ = 0;
    }

    // One closed outline; one with a non-finite point is dropped whole.
    void add_outline(const Vec2* points, int count) {
        for (int i = 0; i < count; ++i)
            if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return;
        for (int i = 0; i < count; ++i) {
            Vec2 p = points[i], q = points[i + 1 < count ? i + 1 : 0];
            if (p.y == q.y) continue;  // a flat edge crosses no row centre
            // Always from the upper end, so an edge shared by two shapes gives
            // both the same crossing to the last bit.
            if (q.y < p.y) std::swap(p, q);
            if (edges_.empty() || p.y < top_) top_ = p.y;
            if (edges_.empty() || q.y > bottom_) bottom_ = q.y;
            if (edges_.empty() || std::min(p.x, q.x) < left_) left_ = std::min(p.x, q.x);
            if (edges_.empty() || std::max(p.x, q.x) > right_) right_ = std::max(p.x, q.x);
            edges_.push_back({p.x, p.y, q.y, (q.x - p.x) / (q.y - p.y), 0, 0});
        }
    }

    bool empty() const { return edges_.empty(); }
    // What the outlines span: every covered pixel's centre lies within.
    double left() const { return left_; }
    double top() const { return top_; }
    double right() const { return right_; }
    double bottom() const { return bottom_; }

    // fn(y, x0, x1) for each run of covered pixels, x0 < x1, inside width x height.
    // Rows go in bands between the edges' ends: within a band every row
    // meets the same edges, so they are picked once, and a band of two
    // edges (every band of a convex shape) needs no sorting. Each row's
    // crossings are the same sums as when every edge is tried on every row.
    template <class Fn>
    void spans(int width, int height, Fn&& fn) {
        bands(height, [&](std::size_t n, int y, int y_end) {
            if (n == 2)
                two_edges(*active_[0], *active_[1], y, y_end, width, fn);
            else
                any_edges(n, y, y_end, width, fn);
        });
    }

    // The runs spans() gives, in its order, appended to `out`; `two` (when
    // not null) finds those of the bands of two edges.
    void runs(int width, int height, std::vector<Run>& out, TwoEdgeRuns two) {
        bands(height, [&](std::size_t n, int y, int y_end) {
            if (n == 2 && two) {
                const std::size_t at = out.size();
                out.resize(at + std::size_t(y_end - y));
                Run* end = two(*active_[0], *active_[1], y, y_end, width, out.data() + at);
                out.resize(std::size_t(end - out.data()));
                return;
            }
            auto add = [&](int row, int x0, int x1) { out.push_back({row, x0, x1, 0, 0}); };
            if (n == 2)
                two_edges(*active_[0], *active_[1], y, y_end, width, add);
            else
                any_edges(n, y, y_end, width, add);
        });
    }

  private:
    static double crossing(const Edge& e, double yc) { return e.x0 + (yc - e.y0) * e.slope; }

    // band(n, y, y_end) for each band of rows [y, y_end) that meets the same
    // n edges, left in active_ in the edges' order.
    template <class Band>
    void bands(int height, Band&& band) {
        if (edges_.empty()) return;
        crossings_.resize(edges_.size());
        active_.resize(edges_.size());
        // The rows whose centres an edge crosses: y0 <= y + 0.5 < y1.
        for (Edge& e : edges_) {
            e.first = first_centre_from(e.y0, height);
            e.end = first_centre_from(e.y1, height);
        }
        const int y_end = first_centre_from(bottom_, height);
        for (int y = first_centre_from(top_, height); y < y_end;) {
            int band_end = y_end;
            std::size_t n = 0;
            for (const Edge& e : edges_) {
                if (e.first > y) {
                    band_end = std::min(band_end, e.first);
                } else if (y < e.end) {
                    active_[n++] = &e;  // in the edges' order, as the crossings are kept
                    band_end = std::min(band_end, e.end);
                }
            }
            band(n, y, band_end);
            y = band_end;
        }
    }

    // Rows [y, y_end) meeting edges a and b only: one run each.
    template <class Fn>
    static void two_edges(const Edge& a, const Edge& b, int y, int y_end, int width, Fn& fn) {
        for (; y < y_end; ++y) {
            const double yc = y + 0.5;
            const double xa = crossing(a, yc), xb = crossing(b, yc);
            const int x0 = first_centre_from(std::min(xa, xb), width);
            const int x1 = first_centre_from(std::max(xa, xb), width);
            if (x0 < x1) fn(y, x0, x1);
        }
    }

    // Rows [y, y_end) meeting the n edges in active_: runs between the
    // crossings taken in pairs from the left (even-odd).
    template <class Fn>
    void any_edges(std::size_t n, int y, int y_end, int width, Fn& fn) {
        double* xs = crossings_.data();
        for (; y < y_end; ++y) {
            const double yc = y + 0.5;
            for (std::size_t i = 0; i < n; ++i) xs[i] = crossing(*active_[i], yc);
            std::sort(xs, xs + n);
            for (std::size_t i = 0; i + 1 < n; i += 2) {
                const int x0 = first_centre_from(xs[i], width);
                const int x1 = first_centre_from(xs[i + 1], width);
                if (x0 < x1) fn(y, x0, x1);
            }
        }
    }

    std::vector<Edge> edges_;
    std::vector<double> crossings_;
    std::vector<const Edge*> active_;
    double top_ = 0, bottom_ = 0, left_ = 0, right_ = 0;
};

// The pixels of a circle (or, if inner > 0, of the ring between inner and
// radius) given in drawing coordinates, seen through `to_target`: any affine
// map, so a circle under a stretched camera becomes an ellipse. Solved per
// row, no polygon: the curve is exact at every size.
template <class Fn>
void circle_spans(const Affine& to_target, Vec2 centre, double radius, double inner, int width,
                  int height, Fn&& fn) {
    if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(centre.x) ||
        !std::isfinite(centre.y))
        return;
    const Affine back = to_target.inverse();
    if (back.det() == 0) return;
    // Rows the shape can reach, from the image's vertical half-extent.
    const Vec2 mid = to_target.apply(centre);
    const double reach = radius * std::hypot(to_target.c, to_target.d);
    const int y_end = std::min(height, first_centre_from(mid.y + reach, height) + 1);
    // Along a row, the drawing point is x * (back.a, back.c) + k: a quadratic in x.
    const double ax = back.a, ay = back.c, aa = ax * ax + ay * ay;
    auto solve = [&](double kx, double ky, double r, double& lo, double& hi) {
        const double bb = ax * kx + ay * ky, cc = kx * kx + ky * ky - r * r;
        const double disc = bb * bb - aa * cc;
        if (!(disc > 0)) return false;
        const double root = std::sqrt(disc);
        lo = (-bb - root) / aa;
        hi = (-bb + root) / aa;
        return true;
    };
    for (int y = std::max(0, first_centre_from(mid.y - reach, height) - 1); y < y_end; ++y) {
        const double yc = y + 0.5;
        const double kx = back.b * yc + back.tx - centre.x, ky = back.d * yc + back.ty - centre.y;
        double lo, hi;
        if (!solve(kx, ky, radius, lo, hi)) continue;
        const int o0 = first_centre_from(lo, width), o1 = first_centre_from(hi, width);
        double ilo, ihi;
        if (inner > 0 && solve(kx, ky, inner, ilo, ihi)) {
            const int i0 = first_centre_from(ilo, width), i1 = first_centre_from(ihi, width);
            if (i0 < i1) {
                if (o0 < std::min(o1, i0)) fn(y, o0, std::min(o1, i0));
                if (std::max(o0, i1) < o1) fn(y, std::max(o0, i1), o1);
                continue;
            }
        }
        if (o0 < o1) fn(y, o0, o1);
    }
}

}  // namespace engine
