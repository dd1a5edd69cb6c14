// The renderer's "shaders": C++ passes over the picture a textured draw is
// about to blend. The RGB split takes each colour channel from the source
// moved by its own offset, for the screen-shake colour fringes. Offsets are
// rounded to whole pixels (nearest, halves away from zero), so the pass only
// moves texels and never blurs them. Depends on image.h. Does not draw.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render.h"
#include "engine/render_blend.h"

namespace engine {

namespace {

int whole_offset(double v) {
    return std::isfinite(v) ? int(std::lround(std::clamp(v, -1e6, 1e6))) : 0;
}

// Red from r, green from g, blue from b; the alpha of the most opaque one.
inline Pixel split_pixel(Pixel r, Pixel g, Pixel b) {
    const Pixel a = std::max(std::max(r >> 24, g >> 24), b >> 24);
    return (r & 0xFF) | (g & 0xFF00) | (b & 0xFF0000) | a << 24;
}

// Columns [lo, hi) of a row whose three samples all lie on the picture.
HALVIR_HOT_LOOP
void split_middle(Pixel* dst, const Pixel* r, const Pixel* g, const Pixel* b, int lo, int hi) {
    for (int x = lo; x < hi; ++x) dst[x] = split_pixel(r[x], g[x], b[x]);
}

}  // namespace

ShaderPass rgb_split(Vec2 red, Vec2 green, Vec2 blue) {
    const std::array<int, 3> dx{whole_offset(red.x), whole_offset(green.x), whole_offset(blue.x)};
    const std::array<int, 3> dy{whole_offset(red.y), whole_offset(green.y), whole_offset(blue.y)};
    // Offsets that all round to 0 would give the source back pixel for
    // pixel: no pass, so the picture is drawn as it is (the battle's split
    // rests at 0 most of the fight, and this saves two passes over the frame).
    if (dx == std::array{0, 0, 0} && dy == std::array{0, 0, 0}) return {};
    return [dx, dy](const Image& source, Image& out) {
        const int w = source.width, h = source.height;
        if (out.width != w || out.height != h || out.pixels.size() != source.pixels.size())
            out = Image(w, h);
        if (source.pixels.size() != std::size_t(w) * std::size_t(h)) return;
        for (int y = 0; y < h; ++y) {
            // Each channel's source row, nullptr when it lies off the picture.
            std::array<const Pixel*, 3> rows{};
            for (std::size_t c = 0; c < 3; ++c) {
                const int sy = y - dy[c];
                rows[c] = sy >= 0 && sy < h ? &source.pixels[std::size_t(sy) * w] : nullptr;
            }
            auto sample = [&](std::size_t c, int x) -> Pixel {
                const int sx = x - dx[c];
                return rows[c] && sx >= 0 && sx < w ? rows[c][sx] : 0;
            };
            // Columns where all three samples are on the picture need no checks.
            int lo = 0, hi = 0;
            if (rows[0] && rows[1] && rows[2]) {
                lo = std::clamp(std::max({dx[0], dx[1], dx[2], 0}), 0, w);
                hi = std::clamp(std::min({w + dx[0], w + dx[1], w + dx[2], w}), lo, w);
            }
            Pixel* dst = &out.pixels[std::size_t(y) * w];
            for (int x = 0; x < lo; ++x)
                dst[x] = split_pixel(sample(0, x), sample(1, x), sample(2, x));
            // Each row seen from its offset; only indices within the row are read.
            if (lo < hi)
                split_middle(dst + lo, rows[0] + (lo - dx[0]), rows[1] + (lo - dx[1]),
                             rows[2] + (lo - dx[2]), 0, hi - lo);
            for (int x = hi; x < w; ++x)
                dst[x] = split_pixel(sample(0, x), sample(1, x), sample(2, x));
        }
    };
}

}  // namespace engine
