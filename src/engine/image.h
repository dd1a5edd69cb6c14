// Image: a block of RGBA8 pixels, the storage of the frame, of off-screen
// surfaces, of sprite frames and of glyphs. Each pixel is packed like a Color
// with alpha in the top byte (red lowest). Reading and writing PNG files
// (libpng) lives here too: screenshots and golden images.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/color.h"

namespace engine {

using Pixel = std::uint32_t;

constexpr Pixel make_pixel(Color c, std::uint8_t alpha) { return (c & 0xFFFFFF) | Pixel(alpha) << 24; }
constexpr std::uint8_t pixel_alpha(Pixel p) { return std::uint8_t(p >> 24); }
constexpr Color pixel_color(Pixel p) { return p & 0xFFFFFF; }

struct Image {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;  // row by row from the top, width * height of them

    Image() = default;
    Image(int w, int h, Pixel fill = 0)
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0), pixels(std::size_t(width) * std::size_t(height), fill) {}

    bool empty() const { return pixels.empty(); }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Pixel& at(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    Pixel at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    void fill(Pixel p) { std::fill(pixels.begin(), pixels.end(), p); }

    friend bool operator==(const Image&, const Image&) = default;
};

// Writes the image as an 8-bit RGBA PNG, whole or not at all, by the rules
// of engine/whole_file.h. False, with the path and the reason in *error, on
// failure.
bool write_png(const std::filesystem::path& path, const Image& image, std::string* error = nullptr);

// Reads any PNG libpng understands into RGBA8; nothing on failure, with a
// reason in *error.
std::optional<Image> read_png(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
