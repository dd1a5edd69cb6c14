// The rasteriser's runs are those of the covering rule itself: for every
// row, every edge's crossing at the row's centre (x0 + (yc - y0) * slope,
// from the edge's upper end) where y0 <= yc < y1, sorted, paired from the
// left, each pair the pixels whose centres lie between. The reference below
// does exactly that, row by row and edge by edge; the rasteriser must give
// the same runs, in the same order, for random shapes of every kind:
// rotated rectangles and parallelograms, free quads, triangles, rings and
// many-sided outlines, corners on pixel centres and edges, near-flat and
// near-degenerate shapes, and shapes far off the target. The runs collected
// at once give the same, through the row loop and through the four-rows-at-
// a-time bands of render_simd.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "engine/render_raster.h"
#include "engine/render_simd.h"

namespace {

using engine::Rasteriser;
using engine::Vec2;

struct Span {
    int y, x0, x1;
    bool operator==(const Span&) const = default;
};

using Outline = std::vector<Vec2>;

std::vector<Span> reference(const std::vector<Outline>& outlines, int width, int height) {
    struct Edge {
        double x0, y0, y1, slope;
    };
    std::vector<Edge> edges;
    double top = 0, bottom = 0;
    for (const Outline& o : outlines) {
        bool finite = true;
        for (Vec2 p : o) finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
        if (!finite) continue;
        for (std::size_t i = 0; i < o.size(); ++i) {
            Vec2 p = o[i], q = o[(i + 1) % o.size()];
            if (p.y == q.y) continue;
            if (q.y < p.y) std::swap(p, q);
            if (edges.empty() || p.y < top) top = p.y;
            if (edges.empty() || q.y > bottom) bottom = q.y;
            edges.push_back({p.x, p.y, q.y, (q.x - p.x) / (q.y - p.y)});
        }
    }
    std::vector<Span> runs;
    if (edges.empty()) return runs;
    const int y_end = engine::first_centre_from(bottom, height);
    for (int y = engine::first_centre_from(top, height); y < y_end; ++y) {
        const double yc = y + 0.5;
        std::vector<double> xs;
        for (const Edge& e : edges)
            if (e.y0 <= yc && yc < e.y1) xs.push_back(e.x0 + (yc - e.y0) * e.slope);
        if (xs.size() == 2) {
            const int x0 = engine::first_centre_from(std::min(xs[0], xs[1]), width);
            const int x1 = engine::first_centre_from(std::max(xs[0], xs[1]), width);
            if (x0 < x1) runs.push_back({y, x0, x1});
            continue;
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            const int x0 = engine::first_centre_from(xs[i], width);
            const int x1 = engine::first_centre_from(xs[i + 1], width);
            if (x0 < x1) runs.push_back({y, x0, x1});
        }
    }
    return runs;
}

std::vector<Span> rasterised(Rasteriser& r, const std::vector<Outline>& outlines, int width,
                             int height) {
    r.clear();
    for (const Outline& o : outlines) r.add_outline(o.data(), int(o.size()));
    std::vector<Span> runs;
    r.spans(width, height, [&](int y, int x0, int x1) { runs.push_back({y, x0, x1}); });
    return runs;
}

// The same through Rasteriser::runs, its bands of two edges found by `two`.
std::vector<Span> collected(Rasteriser& r, const std::vector<Outline>& outlines, int width,
                            int height, engine::TwoEdgeRuns two) {
    r.clear();
    for (const Outline& o : outlines) r.add_outline(o.data(), int(o.size()));
    std::vector<engine::Run> runs{{7, 1, 2}};  // appended to what is there
    r.runs(width, height, runs, two);
    std::vector<Span> spans;
    for (std::size_t i = 1; i < runs.size(); ++i)
        spans.push_back({runs[i].y, runs[i].x0, runs[i].x1});
    return spans;
}

// Random shapes of the kinds the renderer draws, and the awkward ones.
class Shapes {
  public:
    explicit Shapes(unsigned seed) : random_(seed) {}

    std::vector<Outline> next() {
        switch (pick(8)) {
            case 0:
                return {rotated_rectangle()};
            case 1:
                return {parallelogram()};
            case 2:
                return {free_quad()};
            case 3:
                return {{point(), point(), point()}};
            case 4:
                return ring();
            case 5:
                return {many_sided()};
            case 6:
                return {near_degenerate()};
            default:
                return {{point(), point(), point(), point()}, {point(), point(), point()}};
        }
    }

  private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    double uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random_);
    }
    // A coordinate: anywhere near the target, on a pixel centre or edge, or far off.
    double coordinate(double extent) {
        switch (pick(6)) {
            case 0:
                return pick(int(extent)) + 0.5;
            case 1:
                return pick(int(extent));
            case 2:
                return pick(int(extent)) + 0.5 + (pick(2) ? 1 : -1) * std::ldexp(1.0, -pick(50));
            case 3:
                return uniform(-3 * extent, 4 * extent);
            default:
                return uniform(-20, extent + 20);
        }
    }
    Vec2 point() { return {coordinate(width), coordinate(height)}; }
    Vec2 turned(Vec2 centre, double dx, double dy, double c, double s) {
        return {centre.x + dx * c + dy * s, centre.y - dx * s + dy * c};
    }
    Outline rotated_rectangle() {
        const Vec2 at = point();
        const double w = uniform(0.01, 250), h = pick(3) == 0 ? 2 : uniform(0.01, 250);
        const double angle = pick(4) == 0 ? 90.0 * pick(4) : uniform(0, 360);
        const double c = std::cos(angle * std::numbers::pi / 180),
                     s = std::sin(angle * std::numbers::pi / 180);
        return {turned(at, -w / 2, -h / 2, c, s), turned(at, w / 2, -h / 2, c, s),
                turned(at, w / 2, h / 2, c, s), turned(at, -w / 2, h / 2, c, s)};
    }
    Outline parallelogram() {
        const Vec2 a = point();
        const Vec2 u{uniform(-200, 200), uniform(-200, 200)},
            v{uniform(-200, 200), uniform(-200, 200)};
        return {
            a, {a.x + u.x, a.y + u.y}, {a.x + u.x + v.x, a.y + u.y + v.y}, {a.x + v.x, a.y + v.y}};
    }
    Outline free_quad() { return {point(), point(), point(), point()}; }
    std::vector<Outline> ring() {
        const Vec2 c = point();
        const double outer = uniform(2, 120), inner = outer * uniform(0.1, 0.9);
        Outline out, in;
        const int sides = 3 + pick(30);
        for (int i = 0; i < sides; ++i) {
            const double t = 2 * std::numbers::pi * i / sides;
            out.push_back({c.x + outer * std::cos(t), c.y + outer * std::sin(t)});
            in.push_back({c.x + inner * std::cos(t), c.y + inner * std::sin(t)});
        }
        return {out, in};
    }
    Outline many_sided() {
        Outline o;
        const int sides = 3 + pick(12);
        for (int i = 0; i < sides; ++i) o.push_back(point());
        return o;
    }
    // Flat, nearly flat, collinear, repeated and tiny shapes.
    Outline near_degenerate() {
        const Vec2 a = point();
        const double tiny = std::ldexp(1.0, -pick(60));
        switch (pick(5)) {
            case 0:  // three in a line, nearly
                return {a, {a.x + 10, a.y + 10}, {a.x + 20, a.y + 20 + tiny}, {a.x + 5, a.y + 5}};
            case 1:  // a sliver
                return {a,
                        {a.x + uniform(-300, 300), a.y + uniform(-300, 300)},
                        {a.x + tiny, a.y + tiny}};
            case 2:  // a corner repeated
                return {a, a, point(), point()};
            case 3:  // nearly flat across the row centre
                return {{a.x, std::floor(a.y) + 0.5},
                        {a.x + 100, std::floor(a.y) + 0.5 + tiny},
                        {a.x + 50, std::floor(a.y) + 0.5 - tiny}};
            default:  // every corner within a pixel
                return {a, {a.x + tiny, a.y}, {a.x + tiny, a.y + tiny}, {a.x, a.y + tiny}};
        }
    }

    static constexpr double width = 640, height = 480;
    std::mt19937 random_;
};

TEST(Rasteriser, RunsAreThoseOfTheCoveringRuleRowByRow) {
    Rasteriser r;
    Shapes shapes(20240611);
    const int sizes[][2] = {{640, 480}, {64, 48}, {1, 1}, {1000, 700}};
    for (int i = 0; i < 50000; ++i) {
        const std::vector<Outline> shape = shapes.next();
        const int* size = sizes[i % 4];
        const std::vector<Span> want = reference(shape, size[0], size[1]);
        const std::vector<Span> got = rasterised(r, shape, size[0], size[1]);
        ASSERT_EQ(got, want) << "shape " << i;
        ASSERT_EQ(collected(r, shape, size[0], size[1], nullptr), want) << "shape " << i;
        if (engine::simd::available()) {
            ASSERT_EQ(collected(r, shape, size[0], size[1], engine::simd::two_edge_runs), want)
                << "shape " << i << ", four rows at a time";
        }
    }
}

TEST(Rasteriser, AnOutlineWithAPointNotANumberIsDropped) {
    Rasteriser r;
    const double nan = std::nan("");
    const std::vector<Outline> shape = {{{10, 10}, {50, nan}, {20, 60}},
                                        {{100, 100}, {140, 100}, {140, 140}, {100, 140}}};
    EXPECT_EQ(rasterised(r, shape, 640, 480), reference(shape, 640, 480));
    EXPECT_EQ(rasterised(r, shape, 640, 480).size(), 40u);
}

}  // namespace
