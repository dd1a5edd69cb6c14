// Textured drawing: sprite frames, surfaces, free images (glyphs) and the
// missing-asset placeholder, all through one core that maps a part of a
// picture onto a parallelogram, or onto two triangles when the four corners
// are free, sampling the nearest texel.
// Shortcuts, each giving the general path's pixels exactly (the fast-path
// test compares them): a draw that can change nothing returns at once (alpha
// 0 under normal or additive blending, everything write-protected or turned
// away by the alpha test, nothing near the target, a clear surface); whole-
// pixel draws at scale 1 blend the picture's rows straight in, limited to
// where a surface holds anything; a picture of one texel value fills like a
// flat shape, and as one stored value where a surface or the overlay is
// clear; unscaled, unturned draws at any position read texel rows as
// they are; the rest gather texels eight at a time (render_simd.h).
// Depends on the rasteriser, the blend loops and the asset log. Does not draw
// untextured shapes (render_shapes.cpp) or keep any state of its own.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/assets.h"
#include "engine/render.h"
#include "engine/render_blend.h"
#include "engine/render_simd.h"

namespace engine {

namespace {

// Texel coordinates in 32.32 fixed point (simd::to_fixed), so stepping
// along a run is one add. The limits keep a run of 16384 steps inside 64
// bits; a larger step would leave any picture at once anyway.
using simd::fixed_one;
using simd::to_fixed;
constexpr double start_limit = 268435456.0, step_limit = 16384.0;

// std::floor and std::ceil by hand, as first_centre_from rounds: plain
// x86-64 has no rounding instruction, and these run several times a draw.
// Beyond 2^52 every double is whole already; NaN comes back as it is. The
// sign of a zero may differ, which no caller sees.
double floor_of(double v) {
    if (!(std::abs(v) < 4503599627370496.0)) return v;
    const double t = double(static_cast<std::int64_t>(v));
    return t > v ? t - 1 : t;
}
double ceil_of(double v) {
    if (!(std::abs(v) < 4503599627370496.0)) return v;
    const double t = double(static_cast<std::int64_t>(v));
    return t < v ? t + 1 : t;
}

// Where texels may be read: the part's whole-pixel hull, and the picture.
struct Sampler {
    const Pixel* pixels;
    unsigned width, height;
    int left, top, right, bottom;  // the part: [left, right) x [top, bottom)
    bool inside_picture;           // the part lies wholly on the picture
};

Sampler sampler_for(const Image& picture, double left, double top, double width, double height) {
    auto whole = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    const int l = whole(floor_of(left)), t = whole(floor_of(top));
    const int r = std::max(l + 1, whole(ceil_of(left + width)));
    const int b = std::max(t + 1, whole(ceil_of(top + height)));
    return {picture.pixels.data(),
            unsigned(picture.width),
            unsigned(picture.height),
            l,
            t,
            r,
            b,
            l >= 0 && t >= 0 && r <= picture.width && b <= picture.height};
}

// Whether a run of n texels reads only inside the part, itself on the
// picture. When both ends of the run do, every texel between does too (the
// coordinates move in a straight line).
bool reads_inside(const Sampler& s, std::int64_t tx, std::int64_t dtx, std::int64_t ty,
                  std::int64_t dty, int n) {
    auto in_part = [&](std::int64_t x, std::int64_t y) {
        return x >> 32 >= s.left && x >> 32 < s.right && y >> 32 >= s.top && y >> 32 < s.bottom;
    };
    return s.inside_picture && in_part(tx, ty) && in_part(tx + dtx * (n - 1), ty + dty * (n - 1));
}

// One run of nearest texels. Clamping to the part keeps rounding at the
// shape's edge from reaching a neighbouring texel; outside the picture reads
// transparent black. The common run, wholly inside, needs neither.
void gather(Pixel* out, const Sampler& s, std::int64_t tx, std::int64_t dtx, std::int64_t ty,
            std::int64_t dty, int n) {
    if (reads_inside(s, tx, dtx, ty, dty, n)) {
        for (int i = 0; i < n; ++i, tx += dtx, ty += dty)
            out[i] = s.pixels[std::size_t(ty >> 32) * s.width + std::size_t(tx >> 32)];
        return;
    }
    for (int i = 0; i < n; ++i, tx += dtx, ty += dty) {
        const int ix = std::clamp(static_cast<int>(tx >> 32), s.left, s.right - 1);
        const int iy = std::clamp(static_cast<int>(ty >> 32), s.top, s.bottom - 1);
        out[i] = unsigned(ix) < s.width && unsigned(iy) < s.height
                     ? s.pixels[std::size_t(iy) * s.width + unsigned(ix)]
                     : 0;
    }
}

// n copies of p, for the short runs of thin shapes: four at a time, the
// last four overlapping the ones before, with no setup for alignment.
void fill_run(Pixel* at, int n, Pixel p) {
    if (n < 4) {
        for (int i = 0; i < n; ++i) at[i] = p;
        return;
    }
    const Pixel four[4] = {p, p, p, p};
    for (int i = 0; i + 4 < n; i += 4) std::memcpy(at + i, four, sizeof four);
    std::memcpy(at + n - 4, four, sizeof four);
}

// The one texel that every sample reads, when the part is small and all of
// one value (the one- and two-pixel sprites stretched into boxes and walls).
std::optional<Pixel> uniform_texel(const Sampler& s) {
    if (!s.inside_picture || s.right - s.left > 8 || s.bottom - s.top > 8) return std::nullopt;
    const Pixel first = s.pixels[std::size_t(s.top) * s.width + std::size_t(s.left)];
    for (int y = s.top; y < s.bottom; ++y)
        for (int x = s.left; x < s.right; ++x)
            if (s.pixels[std::size_t(y) * s.width + std::size_t(x)] != first) return std::nullopt;
    return first;
}

// Whether any corner is near enough the target to cover a pixel on it. An
// outline with a corner that is not a finite number covers nothing (the
// rasteriser drops it whole).
bool reaches(const std::array<Vec2, 4>& q, int width, int height) {
    for (const Vec2& p : q)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    auto all = [&q](auto outside) {
        return outside(q[0]) && outside(q[1]) && outside(q[2]) && outside(q[3]);
    };
    return !(all([](Vec2 p) { return p.x < -1; }) || all([](Vec2 p) { return p.y < -1; }) ||
             all([&](Vec2 p) { return p.x > width + 1; }) ||
             all([&](Vec2 p) { return p.y > height + 1; }));
}

bool is_parallelogram(const std::array<Vec2, 4>& q) {
    const double ex = q[0].x + q[2].x - q[1].x - q[3].x, ey = q[0].y + q[2].y - q[1].y - q[3].y;
    const double size = std::abs(q[1].x - q[0].x) + std::abs(q[1].y - q[0].y) +
                        std::abs(q[3].x - q[0].x) + std::abs(q[3].y - q[0].y);
    return std::abs(ex) + std::abs(ey) <= 1e-9 * (1 + size);
}

bool whole(double v) {
    return std::abs(v) < 1e9 && floor_of(v) == v;
}

// The picture lands on whole pixels, unscaled and unturned: rows can be
// blended straight from the picture.
bool is_blit(const std::array<Vec2, 4>& q, double left, double top, double width, double height,
             const Image& pic) {
    if (!whole(q[0].x) || !whole(q[0].y) || !whole(left) || !whole(top) || !whole(width) ||
        !whole(height))
        return false;
    if (left < 0 || top < 0 || left + width > pic.width || top + height > pic.height) return false;
    return q[1] == Vec2{q[0].x + width, q[0].y} && q[2] == Vec2{q[0].x + width, q[0].y + height} &&
           q[3] == Vec2{q[0].x, q[0].y + height};
}

// The picture part [l, l + w) x [t, t + h) on its own, transparent where it
// leaves the picture.
void cut(const Image& from, int l, int t, int w, int h, Image& to) {
    to.width = w;
    to.height = h;
    to.pixels.assign(std::size_t(w) * std::size_t(h), 0);
    const int x0 = std::max(0, l), x1 = std::min(from.width, l + w);
    for (int y = std::max(0, t); y < std::min(from.height, t + h); ++y)
        if (x0 < x1)
            std::copy(&from.pixels[std::size_t(y) * from.width + x0],
                      &from.pixels[std::size_t(y) * from.width + x1],
                      &to.pixels[std::size_t(y - t) * w + (x0 - l)]);
}

// The corners of a w by h picture placed as sprites and surfaces are: its
// point `origin` at `at`, scaled (negative mirrors), then turned
// counterclockwise about that point by the angle whose cosine and sine are
// `cs` (y grows downward, so +x turns up).
Quad placed(double w, double h, Vec2 origin, Vec2 at, double xscale, double yscale, Vec2 cs) {
    auto place = [&](double px, double py) {
        const double dx = (px - origin.x) * xscale, dy = (py - origin.y) * yscale;
        return Vec2{at.x + dx * cs.x + dy * cs.y, at.y - dx * cs.y + dy * cs.x};
    };
    return {{place(0, 0), place(w, 0), place(w, h), place(0, h)}};
}

// The sprite frame shown at `frame`: whole frames, wrapping both ways.
const Image& frame_picture(const Sprite& s, double frame) {
    const int count = s.frame_count > 0 ? s.frame_count : int(s.frames.size());
    double m = floor_of(std::isfinite(frame) ? frame : 0);
    // Most draws need no wrap; a whole frame number wraps as an integer.
    if (!(m >= 0 && m < count))
        m = std::abs(m) < 1e18 ? double(static_cast<long long>(m) % count)
                               : std::fmod(m, double(count));
    if (m < 0) m += count;
    const std::size_t k = std::size_t(m);
    return s.frames[k < s.frames.size() ? k : k % s.frames.size()];
}

// The missing-asset mark: magenta and black squares of 4 pixels.
const Image& placeholder_picture() {
    static const Image checker = [] {
        Image im(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                im.at(x, y) = make_pixel((x / 4 + y / 4) % 2 ? c_black : 0xFF00FF, 255);
        return im;
    }();
    return checker;
}

}  // namespace

void Renderer::draw_textured(const Image& picture, Part part, const Corners4& corners,
                             const Corners& colors, double alpha, bool shaded, const Ink* ink) {
    Image* target = target_image();
    if (!target || picture.empty() ||
        picture.pixels.size() != std::size_t(picture.width) * picture.height)
        return;
    if (!(part.width > 0 && part.height > 0) || !std::isfinite(part.left) ||
        !std::isfinite(part.top) || !std::isfinite(part.width) || !std::isfinite(part.height))
        return;

    const SpanBlend blend = span_blend();
    const std::uint32_t a = alpha_byte(alpha);
    const int tw = target->width, th = target->height;
    const bool shading = shaded && state_.shader;
    // Under most blends a clear texel changes nothing; a clear picture then
    // draws nothing at all.
    const bool clear_changes_nothing = draws_nothing(blend, 0) && !shading;
    if (fast_paths_ && (draws_nothing(blend, a) || !reaches(corners, tw, th) ||
                        (ink && ink->empty() && clear_changes_nothing)))
        return;
    // Where the frame's alpha is 0 this rule changes nothing: a blit then
    // keeps to where it may not be, as it stood before this draw.
    const std::optional<Ink> alpha_reach =
        fast_paths_ && target == frame_ && keeps_clear_alpha(blend) ? std::optional(frame_alpha_)
                                                                    : std::nullopt;
    // Where a surface (or the overlay) is clear, as it stood before this draw.
    const std::optional<Ink> inked_before =
        fast_paths_ && target_ink_ ? std::optional(*target_ink_) : std::nullopt;
    mark_drawn(std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x}),
               std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y}),
               std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x}),
               std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y}));

    const Image* source = &picture;
    if (shading || source == target) {
        // The pass sees only the drawn part; a picture drawn onto itself is
        // read from a copy.
        const int l = int(std::clamp(std::floor(part.left), -1e6, 1e6));
        const int t = int(std::clamp(std::floor(part.top), -1e6, 1e6));
        const int w = int(std::clamp(std::ceil(part.left + part.width) - l, 1.0, 16384.0));
        const int h = int(std::clamp(std::ceil(part.top + part.height) - t, 1.0, 16384.0));
        if (source == target || l != 0 || t != 0 || w != picture.width || h != picture.height) {
            cut(picture, l, t, w, h, cut_);
            source = &cut_;
            part.left -= l;
            part.top -= t;
        }
        if (shading) {
            shaded_.width = source->width;
            shaded_.height = source->height;
            shaded_.pixels.resize(source->pixels.size());  // the pass writes every pixel
            state_.shader(*source, shaded_);
            if (shaded_.pixels.size() != std::size_t(shaded_.width) * std::size_t(shaded_.height))
                return;
            source = &shaded_;
        }
    }

    const bool flat = all_same(colors);
    const Color tint = colors.c[0];
    Pixel* const base = target->pixels.data();
    Pixel* const row = row_.data();

    if (fast_paths_ && flat &&
        is_blit(corners, part.left, part.top, part.width, part.height, *source)) {
        const int x = int(corners[0].x), y = int(corners[0].y), w = int(part.width),
                  h = int(part.height);
        int x0 = std::max(0, x), x1 = std::min(tw, x + w);
        int y0 = std::max(0, y), y1 = std::min(th, y + h);
        if (ink && source == &picture && clear_changes_nothing) {
            // Only where the picture holds anything.
            const int dx = x - int(part.left), dy = y - int(part.top);
            x0 = std::max(x0, ink->x0 + dx);
            x1 = std::min(x1, ink->x1 + dx);
            y0 = std::max(y0, ink->y0 + dy);
            y1 = std::min(y1, ink->y1 + dy);
        }
        if (alpha_reach) {
            x0 = std::max(x0, alpha_reach->x0);
            x1 = std::min(x1, alpha_reach->x1);
            y0 = std::max(y0, alpha_reach->y0);
            y1 = std::min(y1, alpha_reach->y1);
        }
        const int n = x1 - x0;
        if (n <= 0) return;
        for (int ty = y0; ty < y1; ++ty) {
            const Pixel* src = &source->pixels[std::size_t(int(part.top) + ty - y) * source->width +
                                               std::size_t(int(part.left) + x0 - x)];
            blend_span(blend, base + std::size_t(ty) * tw + x0, src, n, tint, a);
        }
        return;
    }

    const Sampler sampler = sampler_for(*source, part.left, part.top, part.width, part.height);
    // A part of one texel value fills as a flat shape; common runs of other
    // pictures take the eight-pixel loop.
    const std::optional<Pixel> solid = fast_paths_ && flat ? uniform_texel(sampler) : std::nullopt;
    const Pixel solid_shaded = solid ? shade_pixel(*solid, tint, a) : 0;
    const bool solid_stores = solid && fill_stores(blend, solid_shaded);
    const bool vector =
        fast_paths_ && flat && !solid && simd::handles(blend) && simd::available();
    // One piece: what raster_ holds, with `uv` taking target pixels to the
    // quad's own parameters (0..1 across, 0..1 down).
    auto draw_piece = [&](const Affine& uv) {
        const Affine tex{uv.a * part.width,
                         uv.b * part.width,
                         uv.c * part.height,
                         uv.d * part.height,
                         part.left + uv.tx * part.width,
                         part.top + uv.ty * part.height};
        const std::int64_t dtx = to_fixed(tex.a, step_limit), dty = to_fixed(tex.c, step_limit);
        if (vector) {
            // Every run found first, then every run's first texel, then the
            // drawing: the rows' sums do not wait on one another that way.
            runs_.clear();
            raster_.runs(tw, th, runs_, simd::two_edge_runs);
            simd::first_texels(tex, start_limit, runs_.data(), runs_.size());
            const simd::Sampling lanes =
                simd::sampling(blend, sampler.pixels, sampler.width,
                               {sampler.left, sampler.top, sampler.right - 1, sampler.bottom - 1},
                               dtx, dty, tint, a);
            // Unturned and unscaled (at any position): a run reads a row's
            // texels one after another, with no gathering.
            const bool along_rows = dty == 0 && dtx == std::int64_t(fixed_one);
            if (!along_rows && sampler.inside_picture) {
                // Every run gathered, clamped to the part as gather() clamps.
                simd::blend_sampled_runs(lanes, base, tw, runs_.data(), runs_.size());
                return;
            }
            for (const Run& r : runs_) {
                Pixel* const dst = base + std::size_t(r.y) * tw + r.x0;
                const int n = r.x1 - r.x0;
                if (along_rows && reads_inside(sampler, r.tx, dtx, r.ty, dty, n)) {
                    blend_span(blend, dst,
                               sampler.pixels + std::size_t(r.ty >> 32) * sampler.width +
                                   std::size_t(r.tx >> 32),
                               n, tint, a);
                } else if (sampler.inside_picture) {
                    // Clamped to the part as gather() clamps.
                    simd::blend_sampled(lanes, dst, r.tx, r.ty, n, tw - r.x0);
                } else {
                    gather(row, sampler, r.tx, dtx, r.ty, dty, n);
                    blend_span(blend, dst, row, n, tint, a);
                }
            }
            return;
        }
        if (solid) {
            // Most store their pixel as it is (opaque under normal
            // blending): each run is then a plain fill, done here rather
            // than by a call per row. The runs are found first, four rows
            // at a time where the machine can: a bone's body is all short rows.
            runs_.clear();
            raster_.runs(tw, th, runs_, simd::available() ? simd::two_edge_runs : nullptr);
            // Outside the target's ink every pixel is transparent black, and
            // the blend of one pixel over it gives one value, stored as it is
            // (the fight's dim over the mostly clear overlay).
            Pixel on_clear = 0;
            blend_fill(blend, &on_clear, solid_shaded, 1);
            const Ink inked = inked_before.value_or(Ink{0, 0, tw, th});
            for (const Run& r : runs_) {
                Pixel* const at = base + std::size_t(r.y) * tw;
                if (solid_stores) {
                    fill_run(at + r.x0, r.x1 - r.x0, solid_shaded);
                    continue;
                }
                if (inked.empty() || r.y < inked.y0 || r.y >= inked.y1 || r.x1 <= inked.x0 ||
                    r.x0 >= inked.x1) {
                    fill_run(at + r.x0, r.x1 - r.x0, on_clear);
                    continue;
                }
                const int x0 = std::max(r.x0, inked.x0), x1 = std::min(r.x1, inked.x1);
                fill_run(at + r.x0, x0 - r.x0, on_clear);
                blend_fill(blend, at + x0, solid_shaded, x1 - x0);
                fill_run(at + x1, r.x1 - x1, on_clear);
            }
            return;
        }
        raster_.spans(tw, th, [&](int y, int x0, int x1) {
            Pixel* const dst = base + std::size_t(y) * tw + x0;
            const int n = x1 - x0;
            const Vec2 centre{x0 + 0.5, y + 0.5};
            const Vec2 t0 = tex.apply(centre);
            const std::int64_t tx = to_fixed(t0.x, start_limit), ty = to_fixed(t0.y, start_limit);
            gather(row, sampler, tx, dtx, ty, dty, n);
            if (flat) {
                blend_span(blend, dst, row, n, tint, a);
                return;
            }
            const Vec2 p = uv.apply(centre);
            for (int i = 0; i < n; ++i)
                row[i] =
                    shade_pixel(row[i], corner_color(colors, p.x + i * uv.a, p.y + i * uv.c), a);
            blend_span(blend, dst, row, n);
        });
    };

    Affine uv;
    const Vec2 tl = corners[0], tr = corners[1], br = corners[2], bl = corners[3];
    if (is_parallelogram(corners)) {
        raster_.clear();
        raster_.add_outline(corners.data(), 4);
        if (map_three({tl, tr, bl}, {{0, 0}, {1, 0}, {0, 1}}, uv)) draw_piece(uv);
        return;
    }
    // Free corners: two triangles split along the top-left to bottom-right
    // diagonal, each mapped on its own.
    const Vec2 upper[3] = {tl, tr, br}, lower[3] = {tl, br, bl};
    raster_.clear();
    raster_.add_outline(upper, 3);
    if (map_three(upper, {{0, 0}, {1, 0}, {1, 1}}, uv)) draw_piece(uv);
    raster_.clear();
    raster_.add_outline(lower, 3);
    if (map_three(lower, {{0, 0}, {1, 1}, {0, 1}}, uv)) draw_piece(uv);
}

void Renderer::draw_sprite(int sprite, double frame, double x, double y, double xscale,
                           double yscale, double angle, Color tint, double alpha) {
    if (sprite < 0) return;  // no sprite: the instance shows nothing, like a controller
    const Sprite* s = sprites_.get(sprite);
    if (!s || s->frames.empty()) {
        draw_sprite_missing(sprite, {x, y});
        return;
    }
    const Image& pic = frame_picture(*s, frame);
    const double w = pic.width, h = pic.height;
    const Quad q = placed(w, h, {s->xorigin, s->yorigin}, {x, y}, xscale, yscale, turn(angle));
    draw_textured(pic, {0, 0, w, h}, to_target(current_transform(), q), Corners::all(tint), alpha,
                  true);
}

Vec2 Renderer::turn(double angle) {
    if (!(angle == turn_.angle)) turn_ = {angle, cos_sin_degrees(angle)};
    return turn_.cs;
}

void Renderer::draw_sprite_corners(int sprite, double frame, const Quad& corners, double alpha) {
    if (sprite < 0) return;
    const Sprite* s = sprites_.get(sprite);
    if (!s || s->frames.empty()) {
        const auto& c = corners.corner;
        draw_sprite_missing(sprite, {(c[0].x + c[1].x + c[2].x + c[3].x) / 4,
                                     (c[0].y + c[1].y + c[2].y + c[3].y) / 4});
        return;
    }
    const Image& pic = frame_picture(*s, frame);
    draw_textured(pic, {0, 0, double(pic.width), double(pic.height)},
                  to_target(current_transform(), corners), Corners::all(c_white), alpha, true);
}

void Renderer::draw_sprite_missing(int sprite, Vec2 at) {
    report_missing_asset("sprite", sprite);
    draw_placeholder(at.x, at.y);
}

void Renderer::draw_surface(int id, double x, double y, double xscale, double yscale, double angle,
                            Color tint, double alpha) {
    const Image* pic = surface_picture(id);
    if (!pic) return;
    const double w = pic->width, h = pic->height;
    const Quad q = placed(w, h, {0, 0}, {x, y}, xscale, yscale, turn(angle));
    draw_textured(*pic, {0, 0, w, h}, to_target(current_transform(), q), Corners::all(tint), alpha,
                  true, ink_of(id));
}

void Renderer::draw_surface_part(int id, double left, double top, double width, double height,
                                 double x, double y, Color tint, double alpha) {
    const Image* pic = surface_picture(id);
    if (!pic) return;
    const Quad q{
        {Vec2{x, y}, Vec2{x + width, y}, Vec2{x + width, y + height}, Vec2{x, y + height}}};
    draw_textured(*pic, {left, top, width, height}, to_target(current_transform(), q),
                  Corners::all(tint), alpha, true, ink_of(id));
}

void Renderer::draw_image(const Image& image, double left, double top, double width, double height,
                          const Quad& corners, const Corners& colors, double alpha) {
    draw_textured(image, {left, top, width, height}, to_target(current_transform(), corners),
                  colors, alpha, true);
}

void Renderer::draw_placeholder(double x, double y) {
    const Quad q{{Vec2{x - 8, y - 8}, Vec2{x + 8, y - 8}, Vec2{x + 8, y + 8}, Vec2{x - 8, y + 8}}};
    // The mark stays itself: no shader.
    draw_textured(placeholder_picture(), {0, 0, 16, 16}, to_target(current_transform(), q),
                  Corners::all(c_white), 1, false);
}

}  // namespace engine
