/*
 * Converts between in-memory images and PNG files through libpng. Writing unpacks pixels to RGBA
 * bytes, encodes them into a string and only then hands that to the whole-file writer; reading
 * decodes into a byte buffer and packs it into pixels. In both directions a libpng error jumps
 * back into encode or decode, which frees the libpng structs and returns false. The public
 * functions then turn the kept message into the caller's error text.
 */
#include "engine/image.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <string_view>
#include <system_error>

#include "engine/whole_file.h"

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void set_error(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// libpng reports errors by longjmp; these callbacks keep its messages.
void on_png_error(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text) *text = message;
    // libpng requires that an error handler never returns; this lands in the setjmp of encode or
    // decode, which then returns nonzero.
    png_longjmp(png, 1);
}
void on_png_warning(png_structp, png_const_charp) {}

// The encoded bytes collect in memory; the file is written whole after.
void on_png_write(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    try {
        out->append(reinterpret_cast<const char*>(data), size);
    } catch (...) {
        png_error(png, "out of memory");
    }
}
// Nothing is buffered outside the string, but a null callback would make libpng flush the string
// pointer as if it were a stdio file.
void on_png_flush(png_structp) {}

// Every local that outlives setjmp is set up before it, so the longjmp back
// leaves nothing half-built.
bool encode(std::string& out, const Image& image, const std::vector<png_bytep>& rows, std::string& message) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, on_png_error, on_png_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, on_png_write, on_png_flush);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The buffers belong to the caller because they are resized after setjmp: a longjmp skips no
// destructor of theirs, and they are freed when read_png returns.
bool decode(std::FILE* file, Image& image, std::vector<std::uint8_t>& bytes, std::vector<png_bytep>& rows,
            std::string& message) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, on_png_error, on_png_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    // Checked before anything is allocated: at the limit the buffer is 16384 * 16384 * 4 bytes, 1
    // GiB, and both sides fit an int.
    if (width == 0 || height == 0 || width > 16384 || height > 16384) png_error(png, "image size out of range");
    // Whatever the file holds becomes 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Only pixels still without alpha get the opaque 0xFF; an alpha channel, or transparency
    // expanded above, is kept.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Rows are spaced exactly width * 4 bytes apart, 2560 for a width of 640, so a longer row
    // would overrun the next one and finally the buffer.
    if (png_get_rowbytes(png, info) != width * 4) png_error(png, "unexpected pixel layout");
    bytes.assign(std::size_t(width) * height * 4, 0);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = bytes.data() + std::size_t(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    // Assigned only once the whole file has been read, so a failed decode leaves the caller's
    // image unchanged.
    image = Image(int(width), int(height));
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const std::uint8_t* p = bytes.data() + i * 4;
        // Shifts make the result independent of the machine's byte order: bytes 11 22 33 44 (hex)
        // become 0x44332211, with red lowest.
        image.pixels[i] = Pixel(p[0]) | Pixel(p[1]) << 8 | Pixel(p[2]) << 16 | Pixel(p[3]) << 24;
    }
    return true;
}

}  // namespace

bool write_png(const std::filesystem::path& path, const Image& image, std::string* error) {
    if (image.empty()) {
        set_error(error, "the image is empty");
        return false;
    }
    std::vector<std::uint8_t> bytes(image.pixels.size() * 4);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        Pixel p = image.pixels[i];
        bytes[i * 4 + 0] = std::uint8_t(p);
        bytes[i * 4 + 1] = std::uint8_t(p >> 8);
        bytes[i * 4 + 2] = std::uint8_t(p >> 16);
        bytes[i * 4 + 3] = std::uint8_t(p >> 24);
    }
    std::vector<png_bytep> rows(std::size_t(image.height));
    for (int y = 0; y < image.height; ++y) rows[std::size_t(y)] = bytes.data() + std::size_t(y) * image.width * 4;

    std::string encoded, message;
    if (!encode(encoded, image, rows, message)) {
        set_error(error, "cannot encode " + path.string() + ": " + message);
        return false;
    }
    // The target is first touched here, so a failed encode leaves an existing file as it was.
    if (std::string failure = write_whole_file(path, encoded); !failure.empty()) {
        set_error(error, std::move(failure));
        return false;
    }
    return true;
}

std::optional<Image> read_png(const std::filesystem::path& path, std::string* error) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        set_error(error, "cannot open " + path.string());
        return std::nullopt;
    }
    Image image;
    std::vector<std::uint8_t> bytes;
    std::vector<png_bytep> rows;
    std::string message;
    if (!decode(file.get(), image, bytes, rows, message)) {
        // The message stays empty when libpng failed without calling the error handler, so the
        // colon is added only when text follows.
        set_error(error, path.string() + " is not a readable PNG" + (message.empty() ? "" : ": " + message));
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
