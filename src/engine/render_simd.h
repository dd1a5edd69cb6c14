// The renderer's hand-vectorised runs: eight pixels at a time with AVX2,
// for the draws that fill most frames (sprites tinted, faded and blended
// normally or additively, and the battle box's masked composite). Each
// gives, bit for bit, what the plain loops of render_blend.cpp give: the
// same shade, the same blend rule, the same rounding. The build targets
// plain x86-64, so these are compiled for AVX2 on their own and used only
// when the machine has it (available()); every caller keeps its plain path
// for the others.
// Depends on render_blend.h. Does not know shapes or the renderer's state.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/render_blend.h"

namespace engine::simd {

// A texel coordinate in 32.32 fixed point: v clamped to +-limit, then
// floored by hand, as first_centre_from does (it runs once per row).
inline constexpr double fixed_one = 4294967296.0;
inline std::int64_t to_fixed(double v, double limit) {
    const double x = std::clamp(v, -limit, limit) * fixed_one;
    const auto t = static_cast<std::int64_t>(x);
    return double(t) > x ? t - 1 : t;
}

// True when this machine runs AVX2: the runs below may be called.
bool available();

// The blends these runs do, every channel written: normal or additive with
// no alpha test above 0 (clear pixels change nothing under both rules), and
// the factors of the masked composite (the source times the target's alpha,
// the target times the rest) with any alpha test.
inline bool handles(const SpanBlend& b) {
    if (b.keep != 0) return false;
    if (b.kind == SpanBlend::Kind::factors)
        return b.src == BlendFactor::dest_alpha && b.dest == BlendFactor::inv_dest_alpha;
    return (b.kind == SpanBlend::Kind::normal || b.kind == SpanBlend::Kind::additive) &&
           b.alpha_floor <= 0;
}

// blend_span over a run of n source pixels.
void blend_run(const SpanBlend& b, Pixel* dst, const Pixel* src, int n, Color tint,
               std::uint32_t alpha);

// Texels read along the rows of one textured piece: on a row's run, texel
// i is at column (tx + i * dx) >> 32, row (ty + i * dy) >> 32 (32.32 fixed
// point), clamped to the part [left, right] x [top, bottom] (inclusive), which
// lies on the picture. Made once per piece, so that a run costs only its pixels.
struct Sampling {
    const Pixel* pixels;
    unsigned width;
    int left, top, right, bottom;
    SpanBlend::Kind kind;  // with handles() true
    int alpha_floor;
    std::uint64_t shade;  // the tint's channels and the alpha, 16 bits each
    // k * dx and k * dy for the lanes' k, in the order the run loads them.
    alignas(32) std::int64_t lane_x[8];
    alignas(32) std::int64_t lane_y[8];
    std::int64_t step_x, step_y;  // 8 * dx, 8 * dy
};
struct Part {
    int left, top, right, bottom;  // inclusive
};
Sampling sampling(const SpanBlend& b, const Pixel* pixels, unsigned width, Part part,
                  std::int64_t dx, std::int64_t dy, Color tint, std::uint32_t alpha);

// blend_span over the n texels of a run starting at (tx, ty). `room` pixels
// from dst on belong to the target's row (n or more): the run's last few may
// then be read and written back whole, which is quicker than masked stores.
void blend_sampled(const Sampling& s, Pixel* dst, std::int64_t tx, std::int64_t ty, int n,
                   int room);
// blend_sampled over each of a piece's runs on a target `width` pixels wide
// from `target`: one call, so that short runs (the caps of bones) pay for
// their pixels only.
void blend_sampled_runs(const Sampling& s, Pixel* target, int width, const Run* runs,
                        std::size_t count);

// Each run's first texel (Run::tx, Run::ty): the centre of its first pixel
// through `tex`, each coordinate clamped to +-`limit` and floored in 32.32
// fixed point, four runs at a time. The same sums and roundings as the
// plain loop of render_images.cpp, which takes a run with a coordinate that
// is not a number.
void first_texels(const Affine& tex, double limit, Run* runs, std::size_t count);

// Rasteriser::runs' bands of two edges (a TwoEdgeRuns), four rows at a
// time: the same crossings, roundings and clipping as its row loop.
Run* two_edge_runs(const Edge& a, const Edge& b, int y, int y_end, int width, Run* out);

}  // namespace engine::simd
