// AVX2 runs: eight pixels per step, each channel widened to 16 bits so that
// every product of two 0..255 values fits, and divided by 255 with the same
// rounding as mul255. Texels are fetched with one gather per eight; a run's
// last few pixels are gathered under a mask and written back whole where
// the row goes on, else through masked loads and stores, so no loop falls
// back to a pixel at a time.
// Depends on render_simd.h. Only x86-64 builds with GCC or Clang have these;
// elsewhere available() is false.
#include "engine/render_simd.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define HALVIR_AVX2 __attribute__((target("avx2")))
#endif

namespace engine::simd {

namespace {

// The tint and alpha as four 16-bit lanes, one pixel's worth.
std::uint64_t shade_lanes(Color tint, std::uint32_t alpha) {
    const auto lane = [](std::uint64_t v, int k) { return (v & 0xFF) << (16 * k); };
    return lane(tint, 0) | lane(tint >> 8, 1) | lane(tint >> 16, 2) | lane(alpha, 3);
}

}  // namespace

#if defined(__x86_64__) && defined(__GNUC__)

namespace {

// round(x / 255) in each 16-bit lane, x at most 255 * 255: mul255's
// (t + (t >> 8)) >> 8 with t = x + 128, which equals t * 257 >> 16 over that
// whole range.
HALVIR_AVX2 inline __m256i div255(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// The rules these runs know: normal, additive, and the masked composite's
// factors (the source by the target's alpha, the target by the rest).
enum class Rule { normal, additive, by_target_alpha };

// What is the same for every step of a run: the shade and the rule.
template <Rule R>
struct Kernel {
    __m256i shade;  // red, green and blue tint and alpha, 16 bits each, per pixel
    __m256i floor;  // the alpha test's reference in every lane
    __m256i alpha_of = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6,
                                        7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    __m256i alpha_lane = _mm256_set1_epi64x(std::int64_t(0x00FF000000000000));
    bool tested;  // the alpha test turns pixels away (only the composite needs it here)
    bool shades;  // not white at full alpha: multiplying by 255 would change nothing

    HALVIR_AVX2 Kernel(std::uint64_t lanes, int alpha_floor)
        : shade(_mm256_set1_epi64x(std::int64_t(lanes))),
          floor(_mm256_set1_epi16(short(alpha_floor))),
          tested(R == Rule::by_target_alpha && alpha_floor >= 0),
          shades(lanes != 0x00FF00FF00FF00FFu) {}

    // Four pixels, widened: shaded source s, target d, blended. Shades
    // stands for `shades`, fixed so that the loops hold no test of it.
    template <bool Shades>
    HALVIR_AVX2 __m256i blend4(__m256i s, __m256i d) const {
        const __m256i full = _mm256_set1_epi16(255);
        if constexpr (Shades) s = div255(_mm256_mullo_epi16(s, shade));
        // Each pixel's alpha in all four of its lanes.
        const __m256i sa = _mm256_shuffle_epi8(s, alpha_of);
        if constexpr (R == Rule::by_target_alpha) {
            const __m256i da = _mm256_shuffle_epi8(d, alpha_of);
            const __m256i out = div255(_mm256_add_epi16(
                _mm256_mullo_epi16(s, da), _mm256_mullo_epi16(d, _mm256_sub_epi16(full, da))));
            return tested ? _mm256_blendv_epi8(d, out, _mm256_cmpgt_epi16(sa, floor)) : out;
        }
        // The source's alpha lane read as 255 makes the alpha rule of both
        // blends come out of the colour formula, as in the plain loops.
        const __m256i s1 = _mm256_or_si256(s, alpha_lane);
        const __m256i lit = _mm256_mullo_epi16(s1, sa);
        if constexpr (R == Rule::additive)
            return _mm256_min_epi16(_mm256_add_epi16(d, div255(lit)), full);
        return div255(_mm256_add_epi16(lit, _mm256_mullo_epi16(d, _mm256_sub_epi16(full, sa))));
    }

    // Eight source pixels onto eight target pixels.
    template <bool Shades>
    HALVIR_AVX2 __m256i blend8_as(__m256i s, __m256i d) const {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i lo =
            blend4<Shades>(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        const __m256i hi =
            blend4<Shades>(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
        return _mm256_packus_epi16(lo, hi);
    }
    HALVIR_AVX2 __m256i blend8(__m256i s, __m256i d) const {
        return shades ? blend8_as<true>(s, d) : blend8_as<false>(s, d);
    }
};

// True when every source alpha of the eight is 255.
HALVIR_AVX2 inline bool all_opaque(__m256i s) {
    const __m256i alphas = _mm256_set1_epi32(int(0xFF000000u));
    return _mm256_testc_si256(s, alphas);
}

// Four 64-bit lanes from memory aligned to 32 bytes.
HALVIR_AVX2 inline __m256i lanes(const std::int64_t* at) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(at));
}

// Lanes 0..7 on while lane < n.
HALVIR_AVX2 inline __m256i first_lanes(int n) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// True when every source alpha of the eight is 0: they change nothing.
HALVIR_AVX2 inline bool all_clear(__m256i s) {
    return _mm256_testz_si256(s, _mm256_set1_epi32(int(0xFF000000u)));
}

// The whole parts (high halves) of a's four and b's four coordinates:
// a's first two, b's first two, a's last two, b's last two.
HALVIR_AVX2 inline __m256i whole(__m256i a, __m256i b) {
    return _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

}  // namespace

bool available() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

namespace {

template <Rule R>
HALVIR_AVX2 void run(Pixel* dst, const Pixel* src, int n, Color tint, std::uint32_t alpha,
                     int alpha_floor) {
    const Kernel<R> k(shade_lanes(tint, alpha), alpha_floor);
    // Normal blending of an untinted, unfaded opaque pixel gives the pixel:
    // such blocks are copied without reading the target.
    const bool copies = R == Rule::normal && (tint & 0xFFFFFF) == 0xFFFFFF && alpha == 255;
    // Clear pixels change nothing, unless the composite draws them.
    const bool skips_clear = R != Rule::by_target_alpha || alpha_floor >= 0;
    // The composite's rule gives the target where its alpha is 0 and the
    // source where it is 255 (the box's outside and inside): blocks wholly
    // one or the other need no arithmetic.
    const bool by_target = R == Rule::by_target_alpha && !k.shades;
    const __m256i floor = _mm256_set1_epi32(alpha_floor);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (skips_clear && all_clear(s)) continue;
        auto* d = reinterpret_cast<__m256i*>(dst + i);
        if (by_target) {
            const __m256i old = _mm256_loadu_si256(d);
            if (all_clear(old)) continue;
            if (all_opaque(old)) {
                const __m256i drawn = _mm256_cmpgt_epi32(_mm256_srli_epi32(s, 24), floor);
                _mm256_storeu_si256(d, k.tested ? _mm256_blendv_epi8(old, s, drawn) : s);
                continue;
            }
        }
        _mm256_storeu_si256(d, copies && all_opaque(s) ? s : k.blend8(s, _mm256_loadu_si256(d)));
    }
    if (i == n) return;
    const __m256i on = first_lanes(n - i);
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), on);
    auto* d = reinterpret_cast<int*>(dst + i);
    _mm256_maskstore_epi32(d, on, k.blend8(s, _mm256_maskload_epi32(d, on)));
}

// What a piece's runs share: the shade, the steps and the part's bounds.
template <Rule R>
struct Lanes {
    Kernel<R> k;
    __m256i lane_x0, lane_x1, lane_y0, lane_y1, step_x, step_y, w;
    __m256i left, right, top, bottom;
    const int* base;
    std::int64_t dx, dy;  // one pixel's step
    int part_left, part_top, part_right, part_bottom;

    HALVIR_AVX2 explicit Lanes(const Sampling& p)
        : k(p.shade, p.alpha_floor),
          lane_x0(lanes(p.lane_x)),
          lane_x1(lanes(p.lane_x + 4)),
          lane_y0(lanes(p.lane_y)),
          lane_y1(lanes(p.lane_y + 4)),
          step_x(_mm256_set1_epi64x(p.step_x)),
          step_y(_mm256_set1_epi64x(p.step_y)),
          // Column and row (each below 16384) side by side in 16-bit halves,
          // so one multiply-add gives row * width + column.
          w(_mm256_set1_epi32(int(1 | p.width << 16))),
          left(_mm256_set1_epi32(p.left)),
          right(_mm256_set1_epi32(p.right)),
          top(_mm256_set1_epi32(p.top)),
          bottom(_mm256_set1_epi32(p.bottom)),
          base(reinterpret_cast<const int*>(p.pixels)),
          dx(p.lane_x[1]),
          dy(p.lane_y[1]),
          part_left(p.left),
          part_top(p.top),
          part_right(p.right),
          part_bottom(p.bottom) {}

    // Whether the n texels from (tx, ty) on all lie in the part, so that
    // none needs clamping: both ends do, and the texels between lie on the
    // line joining them.
    HALVIR_AVX2 bool inside(std::int64_t tx, std::int64_t ty, int n) const {
        auto in = [&](std::int64_t x, std::int64_t y) {
            return x >> 32 >= part_left && x >> 32 <= part_right && y >> 32 >= part_top &&
                   y >> 32 <= part_bottom;
        };
        return in(tx, ty) && in(tx + dx * (n - 1), ty + dy * (n - 1));
    }

    // One run; inlined into each loop over runs, whose own copy of the
    // lanes the stores to dst cannot reach, so they stay in registers.
    // Clamps: some texel of the run may lie outside the part.
    template <bool Shades, bool Clamps = true>
    HALVIR_AVX2 inline __attribute__((always_inline)) void run(Pixel* dst, std::int64_t tx,
                                                               std::int64_t ty, int n,
                                                               int room) const;
};

template <Rule R>
template <bool Shades, bool Clamps>
HALVIR_AVX2 inline __attribute__((always_inline)) void Lanes<R>::run(Pixel* dst, std::int64_t tx,
                                                                     std::int64_t ty, int n,
                                                                     int room) const {
    // 64-bit coordinates, pixels 0, 1, 4, 5 in one register and 2, 3, 6, 7
    // in the other: the whole parts of both then come out as 0..7 in order.
    const __m256i x = _mm256_set1_epi64x(tx), y = _mm256_set1_epi64x(ty);
    __m256i x0 = _mm256_add_epi64(x, lane_x0), x1 = _mm256_add_epi64(x, lane_x1);
    __m256i y0 = _mm256_add_epi64(y, lane_y0), y1 = _mm256_add_epi64(y, lane_y1);
    for (int i = 0; i < n; i += 8) {
        __m256i column = whole(x0, x1), row = whole(y0, y1);
        if constexpr (Clamps) {
            column = _mm256_min_epi32(_mm256_max_epi32(column, left), right);
            row = _mm256_min_epi32(_mm256_max_epi32(row, top), bottom);
        }
        const __m256i at = _mm256_or_si256(column, _mm256_slli_epi32(row, 16));
        const __m256i index = _mm256_madd_epi16(at, w);
        x0 = _mm256_add_epi64(x0, step_x);
        x1 = _mm256_add_epi64(x1, step_x);
        y0 = _mm256_add_epi64(y0, step_y);
        y1 = _mm256_add_epi64(y1, step_y);
        if (i + 8 <= n) {
            const __m256i s = _mm256_i32gather_epi32(base, index, 4);
            auto* d = reinterpret_cast<__m256i*>(dst + i);
            _mm256_storeu_si256(d, k.template blend8_as<Shades>(s, _mm256_loadu_si256(d)));
        } else {
            const __m256i on = first_lanes(n - i);
            const __m256i s =
                _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, index, on, 4);
            if (i + 8 <= room) {
                auto* d = reinterpret_cast<__m256i*>(dst + i);
                const __m256i old = _mm256_loadu_si256(d);
                _mm256_storeu_si256(
                    d, _mm256_blendv_epi8(old, k.template blend8_as<Shades>(s, old), on));
            } else {
                auto* d = reinterpret_cast<int*>(dst + i);
                _mm256_maskstore_epi32(
                    d, on, k.template blend8_as<Shades>(s, _mm256_maskload_epi32(d, on)));
            }
        }
    }
}

template <Rule R>
HALVIR_AVX2 void sampled(const Sampling& p, Pixel* dst, std::int64_t tx, std::int64_t ty, int n,
                         int room) {
    const Lanes<R> lanes(p);
    if (lanes.k.shades)
        lanes.template run<true>(dst, tx, ty, n, room);
    else
        lanes.template run<false>(dst, tx, ty, n, room);
}

// The lanes come by value: the stores to the target cannot reach this
// copy, so they stay in registers from run to run.
template <Rule R, bool Shades>
HALVIR_AVX2 void gathered_runs(const Lanes<R> lanes, Pixel* target, int width, const Run* runs,
                               std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        const Run& r = runs[k];
        Pixel* const dst = target + std::size_t(r.y) * std::size_t(width) + r.x0;
        const int n = r.x1 - r.x0;
        if (lanes.inside(r.tx, r.ty, n))
            lanes.template run<Shades, false>(dst, r.tx, r.ty, n, width - r.x0);
        else
            lanes.template run<Shades, true>(dst, r.tx, r.ty, n, width - r.x0);
    }
}

template <Rule R>
HALVIR_AVX2 void sampled_runs(const Sampling& p, Pixel* target, int width, const Run* runs,
                              std::size_t count) {
    const Lanes<R> lanes(p);
    if (lanes.k.shades)
        gathered_runs<R, true>(lanes, target, width, runs, count);
    else
        gathered_runs<R, false>(lanes, target, width, runs, count);
}

}  // namespace

Rule rule_of(SpanBlend::Kind kind) {
    if (kind == SpanBlend::Kind::additive) return Rule::additive;
    return kind == SpanBlend::Kind::factors ? Rule::by_target_alpha : Rule::normal;
}

void blend_run(const SpanBlend& b, Pixel* dst, const Pixel* src, int n, Color tint,
               std::uint32_t alpha) {
    switch (rule_of(b.kind)) {
        case Rule::normal:
            return run<Rule::normal>(dst, src, n, tint, alpha, b.alpha_floor);
        case Rule::additive:
            return run<Rule::additive>(dst, src, n, tint, alpha, b.alpha_floor);
        case Rule::by_target_alpha:
            return run<Rule::by_target_alpha>(dst, src, n, tint, alpha, b.alpha_floor);
    }
}

void blend_sampled(const Sampling& s, Pixel* dst, std::int64_t tx, std::int64_t ty, int n,
                   int room) {
    switch (rule_of(s.kind)) {
        case Rule::normal:
            return sampled<Rule::normal>(s, dst, tx, ty, n, room);
        case Rule::additive:
            return sampled<Rule::additive>(s, dst, tx, ty, n, room);
        case Rule::by_target_alpha:
            return sampled<Rule::by_target_alpha>(s, dst, tx, ty, n, room);
    }
}

void blend_sampled_runs(const Sampling& s, Pixel* target, int width, const Run* runs,
                        std::size_t count) {
    switch (rule_of(s.kind)) {
        case Rule::normal:
            return sampled_runs<Rule::normal>(s, target, width, runs, count);
        case Rule::additive:
            return sampled_runs<Rule::additive>(s, target, width, runs, count);
        case Rule::by_target_alpha:
            return sampled_runs<Rule::by_target_alpha>(s, target, width, runs, count);
    }
}

namespace {

// first_centre_from on four values: the same clamps (max and min pick as
// its tests do, NaN going to the low end), then the truncation stepped up
// where it truncated, which on those values is the ceiling.
HALVIR_AVX2 inline __m128i first_centres_from(__m256d v, __m256d top) {
    const __m256d half = _mm256_set1_pd(0.5);
    v = _mm256_min_pd(_mm256_max_pd(v, half), top);
    return _mm256_cvttpd_epi32(_mm256_ceil_pd(_mm256_sub_pd(v, half)));
}

}  // namespace

HALVIR_AVX2 Run* two_edge_runs(const Edge& a, const Edge& b, int y, int y_end, int width,
                               Run* out) {
    const __m256d ax = _mm256_set1_pd(a.x0), ay = _mm256_set1_pd(a.y0),
                  as = _mm256_set1_pd(a.slope);
    const __m256d bx = _mm256_set1_pd(b.x0), by = _mm256_set1_pd(b.y0),
                  bs = _mm256_set1_pd(b.slope);
    const __m256d top = _mm256_set1_pd(width + 0.5);
    alignas(16) int x0[4], x1[4];
    for (; y < y_end; y += 4) {
        const __m256d yc = _mm256_add_pd(_mm256_cvtepi32_pd(_mm_setr_epi32(y, y + 1, y + 2, y + 3)),
                                         _mm256_set1_pd(0.5));
        // The crossings as in Rasteriser::crossing, then std::min and std::max
        // (xb < xa ? xb : xa and xa < xb ? xb : xa, as min_pd and max_pd pick).
        const __m256d xa = _mm256_add_pd(ax, _mm256_mul_pd(_mm256_sub_pd(yc, ay), as));
        const __m256d xb = _mm256_add_pd(bx, _mm256_mul_pd(_mm256_sub_pd(yc, by), bs));
        const __m256d lo = _mm256_min_pd(xb, xa), hi = _mm256_max_pd(xb, xa);
        _mm_store_si128(reinterpret_cast<__m128i*>(x0), first_centres_from(lo, top));
        _mm_store_si128(reinterpret_cast<__m128i*>(x1), first_centres_from(hi, top));
        const int rows = std::min(4, y_end - y);
        for (int k = 0; k < rows; ++k) {
            if (x0[k] < x1[k]) *out++ = {y + k, x0[k], x1[k], 0, 0};
        }
    }
    return out;
}

namespace {

// Whole doubles below 2^61 in size as 64-bit integers: the high half is the
// floor of v / 2^32, the low half what is left (below 2^32, moved down by
// 2^31 to convert as a signed value). Every step is exact.
HALVIR_AVX2 inline void to_int64(__m256d v, std::int64_t* out) {
    const __m256d high = _mm256_floor_pd(_mm256_mul_pd(v, _mm256_set1_pd(1.0 / 4294967296.0)));
    const __m256d low =
        _mm256_sub_pd(_mm256_sub_pd(v, _mm256_mul_pd(high, _mm256_set1_pd(4294967296.0))),
                      _mm256_set1_pd(2147483648.0));
    const __m128i h = _mm256_cvttpd_epi32(high);
    const __m128i l = _mm_xor_si128(_mm256_cvttpd_epi32(low), _mm_set1_epi32(int(0x80000000u)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi32(l, h));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2), _mm_unpackhi_epi32(l, h));
}

// One coordinate of four pixel centres (px, py): Affine::apply's sums with
// k, l and m, std::clamp's picks, then the floor in 32.32 fixed point.
HALVIR_AVX2 inline __m256d fixed_coordinate(double k, double l, double m, __m256d px, __m256d py,
                                            __m256d limit) {
    const __m256d v = _mm256_add_pd(
        _mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(k), px), _mm256_mul_pd(_mm256_set1_pd(l), py)),
        _mm256_set1_pd(m));
    const __m256d low = _mm256_sub_pd(_mm256_setzero_pd(), limit);
    const __m256d clamped = _mm256_min_pd(limit, _mm256_max_pd(low, v));
    return _mm256_floor_pd(_mm256_mul_pd(clamped, _mm256_set1_pd(fixed_one)));
}

// Four runs' first texels; false (nothing written) when a coordinate is
// not a number.
HALVIR_AVX2 inline bool four_first_texels(const Affine& tex, __m256d limit, Run* r) {
    const __m256d half = _mm256_set1_pd(0.5);
    const __m256d px =
        _mm256_add_pd(_mm256_cvtepi32_pd(_mm_setr_epi32(r[0].x0, r[1].x0, r[2].x0, r[3].x0)), half);
    const __m256d py =
        _mm256_add_pd(_mm256_cvtepi32_pd(_mm_setr_epi32(r[0].y, r[1].y, r[2].y, r[3].y)), half);
    const __m256d x = fixed_coordinate(tex.a, tex.b, tex.tx, px, py, limit);
    const __m256d y = fixed_coordinate(tex.c, tex.d, tex.ty, px, py, limit);
    if (_mm256_movemask_pd(_mm256_cmp_pd(x, y, _CMP_UNORD_Q)) != 0) return false;
    alignas(16) std::int64_t tx[4], ty[4];
    to_int64(x, tx);
    to_int64(y, ty);
    for (int k = 0; k < 4; ++k) {
        r[k].tx = tx[k];
        r[k].ty = ty[k];
    }
    return true;
}

// The plain loop's first texel of one run.
void one_first_texel(const Affine& tex, double limit, Run& r) {
    const Vec2 t0 = tex.apply({r.x0 + 0.5, r.y + 0.5});
    r.tx = to_fixed(t0.x, limit);
    r.ty = to_fixed(t0.y, limit);
}

}  // namespace

HALVIR_AVX2 void first_texels(const Affine& tex, double limit, Run* runs, std::size_t count) {
    const __m256d lim = _mm256_set1_pd(limit);
    std::size_t k = 0;
    for (; k + 4 <= count; k += 4)
        if (!four_first_texels(tex, lim, runs + k))
            for (std::size_t j = k; j < k + 4; ++j) one_first_texel(tex, limit, runs[j]);
    for (; k < count; ++k) one_first_texel(tex, limit, runs[k]);
}

#else

void first_texels(const Affine&, double, Run*, std::size_t) {}

bool available() {
    return false;
}
Run* two_edge_runs(const Edge&, const Edge&, int, int, int, Run* out) {
    return out;
}
void blend_run(const SpanBlend&, Pixel*, const Pixel*, int, Color, std::uint32_t) {}
void blend_sampled(const Sampling&, Pixel*, std::int64_t, std::int64_t, int, int) {}
void blend_sampled_runs(const Sampling&, Pixel*, int, const Run*, std::size_t) {}

#endif

Sampling sampling(const SpanBlend& b, const Pixel* pixels, unsigned width, Part part,
                  std::int64_t dx, std::int64_t dy, Color tint, std::uint32_t alpha) {
    Sampling s{pixels,
               width,
               part.left,
               part.top,
               part.right,
               part.bottom,
               b.kind,
               b.alpha_floor,
               shade_lanes(tint, alpha),
               {},
               {},
               8 * dx,
               8 * dy};
    constexpr int order[8] = {0, 1, 4, 5, 2, 3, 6, 7};
    for (int i = 0; i < 8; ++i) {
        s.lane_x[i] = order[i] * dx;
        s.lane_y[i] = order[i] * dy;
    }
    return s;
}

}  // namespace engine::simd
