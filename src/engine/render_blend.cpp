// Blending loops. Each rule (normal, additive, custom factors, no blending)
// is a branch-free function of one source and one target pixel; the alpha
// test and the write mask are selects after it. One loop runs a rule over a
// run with no branch inside, so the compiler turns it into vector code.
// Normal and additive work two channels at a time in one 32-bit word.
// Unless the blend asks for the general loops only, runs that render_simd.h
// handles go there, and a few flat fills take shortcuts of the same result.
// Depends on render_blend.h and render_simd.h. Does not know shapes or pictures.
#include "engine/render_blend.h"

#include <algorithm>
#include <array>

#include "engine/render_simd.h"

namespace engine {

namespace {

constexpr Pixel low_lanes = 0x00FF00FF;  // red and blue (or green and alpha after >> 8)

// Two 16-bit lanes holding 0..510 each, each capped at 255.
inline std::uint32_t cap255_lanes(std::uint32_t x) {
    const std::uint32_t over = (x >> 8) & 0x00010001;
    return (x | over * 0xFF) & low_lanes;
}

// Normal blending: rgb = src * sa + dst * (1 - sa), a = sa + da * (1 - sa).
// With the source's alpha byte read as 255 the alpha lane computes
// sa * 255 + da * (255 - sa), which is the alpha rule, so one formula serves
// all four channels. Exact at sa 0 and 255 too.
inline Pixel over(Pixel s, Pixel d) {
    const std::uint32_t sa = s >> 24, ia = 255 - sa;
    const Pixel s1 = s | 0xFF000000u;
    const std::uint32_t rb = (s1 & low_lanes) * sa + (d & low_lanes) * ia;
    const std::uint32_t ga = (s1 >> 8 & low_lanes) * sa + (d >> 8 & low_lanes) * ia;
    return div255_lanes(rb) | div255_lanes(ga) << 8;
}

// Additive: rgb = dst + src * sa, a = da + sa, each capped. The alpha lane
// reads the source's alpha byte as 255 again, so it adds sa.
inline Pixel add(Pixel s, Pixel d) {
    const std::uint32_t sa = s >> 24;
    const Pixel s1 = s | 0xFF000000u;
    const std::uint32_t rb = (d & low_lanes) + div255_lanes((s1 & low_lanes) * sa);
    const std::uint32_t ga = (d >> 8 & low_lanes) + div255_lanes((s1 >> 8 & low_lanes) * sa);
    return cap255_lanes(rb) | cap255_lanes(ga) << 8;
}

// A blend factor as k + ks * sa + kd * da, so choosing one costs no branch.
struct Factor {
    int k, ks, kd;
};

// In BlendFactor's order.
constexpr std::array<Factor, 6> factor_table = {{
    {0, 0, 0},     // zero
    {255, 0, 0},   // one
    {0, 1, 0},     // src_alpha
    {255, -1, 0},  // inv_src_alpha
    {0, 0, 1},     // dest_alpha
    {255, 0, -1},  // inv_dest_alpha
}};

Factor factor_of(BlendFactor f) {
    const auto i = static_cast<std::size_t>(f);
    return i < factor_table.size() ? factor_table[i] : factor_table[0];
}

// Custom factors on all four channels: out = src * Fs + dst * Fd, capped.
// Capping the sum at 255 * 255 first keeps the rounded division exact.
inline Pixel by_factors(Pixel s, Pixel d, Factor fs, Factor fd) {
    const std::uint32_t sa = s >> 24, da = d >> 24;
    const std::uint32_t a = std::uint32_t(fs.k + fs.ks * int(sa) + fs.kd * int(da));
    const std::uint32_t b = std::uint32_t(fd.k + fd.ks * int(sa) + fd.kd * int(da));
    Pixel out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t t =
            std::min<std::uint32_t>((s >> shift & 0xFF) * a + (d >> shift & 0xFF) * b, 65025) + 128;
        out |= ((t + (t >> 8)) >> 8) << shift;
    }
    return out;
}

// A rule over a run: `source(i)` is the i-th source pixel before the tint
// and alpha. Shaded: the tint and alpha apply. Tested: the alpha test or the
// write mask is on, as selects rather than branches. The run goes in blocks
// of eight, the width of the vector code; with the alpha test on, a block
// with nothing to draw is passed over whole (the masked composite's mask is
// mostly clear).
template <bool Shaded, bool Tested, class Source, class Rule>
HALVIR_INLINE void run_blocks(const SpanBlend& b, Pixel* dst, int n, Color tint,
                              std::uint32_t alpha, Source source, Rule rule) {
    constexpr int block = 8;
    const Pixel keep = b.keep;
    const int floor = b.alpha_floor;
    auto one = [&](Pixel s, Pixel d) {
        if constexpr (Shaded) s = shade_pixel(s, tint, alpha);
        if constexpr (Tested) {
            const Pixel out = (rule(s, d) & ~keep) | (d & keep);
            return int(s >> 24) > floor ? out : d;
        } else {
            return rule(s, d);
        }
    };
    int i = 0;
    for (; i + block <= n; i += block) {
        if (Tested && floor >= 0) {
            Pixel any = 0;  // raw alphas: the tint and alpha only lower them
            for (int k = 0; k < block; ++k) any |= source(i + k);
            if (int(any >> 24) <= floor) continue;
        }
        for (int k = 0; k < block; ++k) dst[i + k] = one(source(i + k), dst[i + k]);
    }
    for (; i < n; ++i) dst[i] = one(source(i), dst[i]);
}

// `skips_clear`: the rule leaves the target alone where the source is clear,
// so an alpha test at 0 changes nothing and costs nothing.
template <class Source, class Rule>
HALVIR_INLINE void run(const SpanBlend& b, Pixel* dst, int n, Color tint, std::uint32_t alpha,
                       Source source, Rule rule, bool skips_clear) {
    const bool shaded = (tint & 0xFFFFFF) != 0xFFFFFF || alpha != 255;
    const bool tested = b.keep != 0 || b.alpha_floor > (skips_clear ? 0 : -1);
    if (shaded) {
        if (tested)
            run_blocks<true, true>(b, dst, n, tint, alpha, source, rule);
        else
            run_blocks<true, false>(b, dst, n, tint, alpha, source, rule);
    } else {
        if (tested)
            run_blocks<false, true>(b, dst, n, tint, alpha, source, rule);
        else
            run_blocks<false, false>(b, dst, n, tint, alpha, source, rule);
    }
}

template <class Source>
HALVIR_INLINE void run_kind(const SpanBlend& b, Pixel* dst, int n, Color tint, std::uint32_t alpha,
                            Source source) {
    // The rules as lambdas, so each loop inlines its own.
    const auto normal = [](Pixel s, Pixel d) { return over(s, d); };
    const auto additive = [](Pixel s, Pixel d) { return add(s, d); };
    const auto replace = [](Pixel s, Pixel) { return s; };
    const Factor fs = factor_of(b.src), fd = factor_of(b.dest);
    const auto factors = [fs, fd](Pixel s, Pixel d) { return by_factors(s, d, fs, fd); };
    switch (b.kind) {
        case SpanBlend::Kind::normal:
            return run(b, dst, n, tint, alpha, source, normal, true);
        case SpanBlend::Kind::additive:
            return run(b, dst, n, tint, alpha, source, additive, true);
        case SpanBlend::Kind::replace:
            return run(b, dst, n, tint, alpha, source, replace, false);
        case SpanBlend::Kind::factors:
            return run(b, dst, n, tint, alpha, source, factors, false);
    }
}

}  // namespace

HALVIR_HOT_LOOP
void blend_span(const SpanBlend& b, Pixel* dst, const Pixel* src, int n, Color tint,
                std::uint32_t alpha) {
    if (b.general) return run_kind(b, dst, n, tint, alpha, [src](int i) { return src[i]; });
    if (simd::handles(b) && simd::available()) return simd::blend_run(b, dst, src, n, tint, alpha);
    if (b.kind == SpanBlend::Kind::normal && b.keep == 0 && b.alpha_floor < 255 &&
        (tint & 0xFFFFFF) == 0xFFFFFF && alpha == 255) {
        // An opaque run (a frame copy, a solid picture) is a copy.
        Pixel all = 0xFFFFFFFFu;
        for (int i = 0; i < n; ++i) all &= src[i];
        if (all >> 24 == 255) {
            std::copy(src, src + n, dst);
            return;
        }
    }
    run_kind(b, dst, n, tint, alpha, [src](int i) { return src[i]; });
}

HALVIR_HOT_LOOP
void blend_fill(const SpanBlend& b, Pixel* dst, Pixel s, int n) {
    const int sa = int(s >> 24);
    if (!b.general) {
        if (sa <= b.alpha_floor) return;
        if (b.kind == SpanBlend::Kind::normal && b.keep == 0) {
            // The two ends of normal blending need no arithmetic.
            if (sa == 0) return;
            if (sa == 255) {
                std::fill(dst, dst + n, s);
                return;
            }
        }
        if (b.kind == SpanBlend::Kind::replace) {
            // The write mask alone (the arena's alpha-only fills): a select.
            const Pixel put = s & ~b.keep;
            for (int i = 0; i < n; ++i) dst[i] = (dst[i] & b.keep) | put;
            return;
        }
    }
    run_kind(b, dst, n, c_white, 255, [s](int) { return s; });
}

HALVIR_HOT_LOOP
void fill_pixels(Pixel* dst, std::size_t n, Pixel p) {
    for (std::size_t i = 0; i < n; ++i) dst[i] = p;
}

HALVIR_HOT_LOOP
void copy_opaque(Pixel* dst, const Pixel* src, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) dst[i] = src[i] | 0xFF000000u;
}

Color corner_color(const Corners& c, double u, double v) {
    u = std::clamp(u, 0.0, 1.0);
    v = std::clamp(v, 0.0, 1.0);
    auto mix = [&](int shift) {
        auto at = [&](int corner) { return double(c.c[std::size_t(corner)] >> shift & 0xFF); };
        const double top = at(0) + (at(1) - at(0)) * u, bottom = at(3) + (at(2) - at(3)) * u;
        return top + (bottom - top) * v;
    };
    return make_color(mix(0), mix(8), mix(16));
}

}  // namespace engine
