// The renderer's pixel maths: how a drawn run of pixels lands on the target
// (normal, additive, custom factors or no blending; the colour-write mask;
// the alpha test), the tint and alpha that colour drawn pixels, and the
// corner-colour gradient. All on whole 0..255 values, each product rounded
// to the nearest.
// Depends on image.h's pixel packing and render.h's blend enums. Does not
// know shapes, pictures or the renderer's state.
#pragma once

#include <cstdint>

#include "engine/image.h"
#include "engine/render.h"

namespace engine {

// round(a * b / 255) for a and b in 0..255.
constexpr std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// An alpha (0..1, clamped) as a whole 0..255 value.
inline std::uint32_t alpha_byte(double alpha) {
    return channel(clamp_alpha(alpha) * 255);
}

inline bool all_same(const Corners& c) {
    return c.c[0] == c.c[1] && c.c[0] == c.c[2] && c.c[0] == c.c[3];
}

// Two 16-bit lanes holding 0..65025 each, each divided by 255 and rounded
// as mul255 does. Red and blue (or green and alpha) share a word this way.
inline std::uint32_t div255_lanes(std::uint32_t x) {
    x += 0x00800080;
    x += (x >> 8) & 0x00FF00FF;
    return (x >> 8) & 0x00FF00FF;
}

// One pixel times a tint (channel by channel) and an alpha (0..255).
inline Pixel shade_pixel(Pixel p, Color tint, std::uint32_t alpha) {
    const std::uint32_t r = (p & 0xFF) * (tint & 0xFF), b = (p >> 16 & 0xFF) * (tint >> 16 & 0xFF);
    const std::uint32_t g = (p >> 8 & 0xFF) * (tint >> 8 & 0xFF), a = (p >> 24) * alpha;
    return div255_lanes(r | b << 16) | div255_lanes(g | a << 16) << 8;
}

// The blending state boiled down for the inner loops.
struct SpanBlend {
    enum class Kind { normal, additive, factors, replace };
    Kind kind = Kind::normal;
    BlendFactor src = BlendFactor::src_alpha, dest = BlendFactor::inv_src_alpha;
    Pixel keep = 0;        // the target's bits that the colour-write mask protects
    int alpha_floor = -1;  // alpha test: source alpha at or below this is not drawn; -1 draws all
    bool general = false;  // only the general loops, no fast path (tests compare the two)
};

// True when no source pixel whose alpha (after tint and alpha) is at most
// `alpha` can change the target: every channel is write-protected, the alpha
// test turns it away, or the rule leaves the target alone where the source
// is clear (normal and additive blending). Alpha-only writes and custom
// factors still write at alpha 0.
inline bool draws_nothing(const SpanBlend& b, std::uint32_t alpha) {
    if (b.keep == 0xFFFFFFFFu || int(alpha) <= b.alpha_floor) return true;
    return alpha == 0 && (b.kind == SpanBlend::Kind::normal || b.kind == SpanBlend::Kind::additive);
}

// True when blend_fill with p writes p itself to every pixel: every channel
// written, the alpha test passing p, and blending off or p opaque under
// normal blending.
inline bool fill_stores(const SpanBlend& b, Pixel p) {
    const int sa = int(p >> 24);
    return b.keep == 0 && sa > b.alpha_floor &&
           (b.kind == SpanBlend::Kind::replace || (b.kind == SpanBlend::Kind::normal && sa == 255));
}

// True when the rule leaves a target pixel whose alpha is 0 as it is: the
// source's factor is then 0 and the target's 1 (the masked composite's
// destination-alpha factors among them), whatever the write mask and the
// alpha test.
inline bool keeps_clear_alpha(const SpanBlend& b) {
    return b.kind == SpanBlend::Kind::factors &&
           (b.src == BlendFactor::zero || b.src == BlendFactor::dest_alpha) &&
           (b.dest == BlendFactor::one || b.dest == BlendFactor::inv_dest_alpha);
}

// Blends a run of source pixels into `dst`, each source pixel first
// multiplied by `tint` (channel by channel) and `alpha` (0..255). Source
// pixels are plain (not premultiplied) colour with alpha. `dst` and `src`
// may not overlap.
void blend_span(const SpanBlend& blend, Pixel* dst, const Pixel* src, int n, Color tint = c_white,
                std::uint32_t alpha = 255);
// The same with one source pixel, already final, for the whole run (flat shapes).
void blend_fill(const SpanBlend& blend, Pixel* dst, Pixel src, int n);

// Whole-surface passes: n pixels set to p, and n pixels copied made opaque.
void fill_pixels(Pixel* dst, std::size_t n, Pixel p);
void copy_opaque(Pixel* dst, const Pixel* src, std::size_t n);

// The hottest loops are also compiled for AVX2 and picked when the program
// loads, on machines that have it: the build targets plain x86-64, whose
// vector units are half as wide and cannot multiply 32-bit lanes.
// What such a loop calls must be inlined into each copy, or the copies
// would call the plain x86-64 code pixel by pixel.
#if defined(__x86_64__) && defined(__GNUC__)
#define HALVIR_HOT_LOOP __attribute__((target_clones("avx2", "default")))
#define HALVIR_INLINE inline __attribute__((always_inline))
#else
#define HALVIR_HOT_LOOP
#define HALVIR_INLINE inline
#endif

}  // namespace engine
