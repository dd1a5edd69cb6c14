// Our renderer beside SDL2's own software renderer on the same scene, in one
// process: clear, then N copies of a 32x32 disc sprite (opaque, a darker
// 2-pixel rim, clear outside), each at a fixed pseudo-random position, base
// angle, alpha 0.50-0.99 and tint (red and green 128-255, blue 255); frame f
// turns copy i to its base angle + f degrees. SDL2 draws onto a 640x480
// ARGB8888 surface through SDL_RenderCopyEx with colour and alpha modulation
// and BLEND. Before timing, one frame of each must light as many pixels to
// within 0.1% of the frame (lit_gap_pct); edge_differ_pct tells how many
// pixels one lights and the other does not, all of them on the discs' edges.
// Reported per frame: sdl_us, ours_us, and ratio = sdl_us / ours_us.
// Goal: ratio at least 8 at N = 300 (median, one core, Release); N = 100,
// 1,000 and 3,000 for the scaling (the cost of one sprite).
// The only file outside the platform layer that includes SDL: this is a
// measuring tool, not part of the game.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render.h"

namespace {

constexpr int width = 640, height = 480, side = 32;

struct Copy {
    int x, y;
    double angle;
    std::uint8_t alpha, red, green;
};

// The same numbers every run.
std::vector<Copy> placements(int n) {
    std::uint32_t seed = 2024;
    auto next = [&](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int(seed >> 8) % range;
    };
    std::vector<Copy> copies;
    for (int i = 0; i < n; ++i) {
        const int x = next(width), y = next(height), angle = next(360);
        const int alpha = 128 + next(125);  // 0.50 to 0.99 of 255
        const int red = 128 + next(128), green = 128 + next(128);
        copies.push_back(
            {x, y, double(angle), std::uint8_t(alpha), std::uint8_t(red), std::uint8_t(green)});
    }
    return copies;
}

// The disc as (red, green, blue, alpha) per pixel, row by row.
struct Rgba {
    std::uint8_t r, g, b, a;
};
std::vector<Rgba> disc() {
    std::vector<Rgba> px(side * side, Rgba{0, 0, 0, 0});
    const double r = side / 2.0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double dx = x + 0.5 - r, dy = y + 0.5 - r, d2 = dx * dx + dy * dy;
            if (d2 < r * r)
                px[std::size_t(y * side + x)] =
                    d2 < (r - 2) * (r - 2) ? Rgba{255, 255, 255, 255} : Rgba{120, 120, 120, 255};
        }
    return px;
}

class SdlScene {
  public:
    explicit SdlScene(int n) : copies_(placements(n)) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) return;
        SDL_Surface* pic =
            SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
        const std::vector<Rgba> px = disc();
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const Rgba p = px[std::size_t(y * side + x)];
                static_cast<std::uint32_t*>(pic->pixels)[y * pic->pitch / 4 + x] =
                    std::uint32_t(p.a) << 24 | std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 |
                    p.b;
            }
        texture_ = SDL_CreateTextureFromSurface(renderer_, pic);
        SDL_FreeSurface(pic);
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    ~SdlScene() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return texture_ != nullptr; }

    void frame(int f) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const Copy& c : copies_) {
            SDL_SetTextureColorMod(texture_, c.red, c.green, 255);
            SDL_SetTextureAlphaMod(texture_, c.alpha);
            const SDL_Rect dst{c.x - side / 2, c.y - side / 2, side, side};
            // SDL turns clockwise; ours counterclockwise.
            SDL_RenderCopyEx(renderer_, texture_, nullptr, &dst, -(c.angle + f), nullptr,
                             SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer_);
    }

    bool lit(int x, int y) const {
        const auto* row =
            static_cast<const std::uint32_t*>(surface_->pixels) + y * surface_->pitch / 4;
        return (row[x] & 0xFFFFFF) != 0;
    }

  private:
    std::vector<Copy> copies_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

class OurScene {
  public:
    explicit OurScene(int n) : copies_(placements(n)) {
        engine::Image pic(side, side);
        const std::vector<Rgba> px = disc();
        for (std::size_t i = 0; i < px.size(); ++i)
            pic.pixels[i] = engine::Pixel(px[i].r) | engine::Pixel(px[i].g) << 8 |
                            engine::Pixel(px[i].b) << 16 | engine::Pixel(px[i].a) << 24;
        sprites_.add({.name = "disc",
                      .width = side,
                      .height = side,
                      .xorigin = side / 2.0,
                      .yorigin = side / 2.0,
                      .frame_count = 1,
                      .frames = {pic}});
    }

    void frame(int f) {
        r_.begin_frame();
        for (const Copy& c : copies_)
            r_.draw_sprite(0, 0, c.x, c.y, 1, 1, c.angle + f,
                           engine::make_color(c.red, c.green, 255), c.alpha / 255.0);
    }

    bool lit(int x, int y) const { return (r_.frame().at(x, y) & 0xFFFFFF) != 0; }

  private:
    std::vector<Copy> copies_;
    engine::Sprites sprites_;
    engine::Renderer r_{sprites_};
};

double seconds_since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void BM_RenderCompare(benchmark::State& state) {
    const int n = int(state.range(0));
    SdlScene sdl(n);
    OurScene ours(n);
    if (!sdl.ok()) {
        state.SkipWithError(("SDL2's software renderer: " + std::string(SDL_GetError())).c_str());
        return;
    }
    // The same picture, near enough: the two samplers turn the disc's edge
    // pixels differently, so what must agree is how many pixels are lit.
    sdl.frame(7);
    ours.frame(7);
    int sdl_lit = 0, our_lit = 0, differ = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            sdl_lit += sdl.lit(x, y);
            our_lit += ours.lit(x, y);
            differ += sdl.lit(x, y) != ours.lit(x, y);
        }
    state.counters["lit_gap_pct"] = 100.0 * std::abs(sdl_lit - our_lit) / (width * height);
    state.counters["edge_differ_pct"] = 100.0 * differ / (width * height);
    if (std::abs(sdl_lit - our_lit) * 1000 > width * height) {
        state.SkipWithError("the two pictures light different numbers of pixels");
        return;
    }
    double sdl_time = 0, our_time = 0;
    int f = 0;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        sdl.frame(f);
        sdl_time += seconds_since(t);
        t = std::chrono::steady_clock::now();
        ours.frame(f);
        our_time += seconds_since(t);
        f = (f + 1) % 360;
    }
    const double frames = double(state.iterations());
    state.counters["sdl_us"] = sdl_time / frames * 1e6;
    state.counters["ours_us"] = our_time / frames * 1e6;
    state.counters["ratio"] = sdl_time / our_time;
    state.counters["ours_ns_per_sprite"] = our_time / frames / n * 1e9;
}
BENCHMARK(BM_RenderCompare)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
