// Text through FreeType: strict UTF-8 decoding, fonts loaded lazily from the
// font table, a glyph cache per font, measurement and drawing through the
// renderer's textured quads. Depends on FreeType, the renderer and the asset
// log. Does not shape text (no kerning, ligatures or right-to-left): the
// game's strings are Chinese and plain Latin, one glyph per code point.
#include "engine/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include <algorithm>
#include <cmath>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

// ---- FreeType resources ----

namespace {

struct LibraryFree {
    void operator()(FT_Library l) const { FT_Done_FreeType(l); }
};
struct FaceFree {
    void operator()(FT_Face f) const { FT_Done_Face(f); }
};
using LibraryPtr = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryFree>;
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceFree>;

std::string ft_message(FT_Error error) {
    const char* text = FT_Error_String(error);  // null unless FreeType was built with its strings
    return text ? std::string(text) : "FreeType error " + std::to_string(error);
}

int whole_pixels(FT_Pos value_26_6) {
    return static_cast<int>(std::lround(double(value_26_6) / 64));
}

struct Glyph {
    Image image;   // white, coverage in alpha; empty for a glyph with no ink (a space)
    int left = 0;  // pen to the picture's left edge
    int top = 0;   // baseline up to the picture's top edge
    int advance = 0;
};

struct LoadedFont {
    Font source;  // what the face was made from: a changed table entry loads afresh
    FacePtr face;
    std::string error;  // empty when usable
    int line_height = 0, ascender = 0;
    std::unordered_map<char32_t, Glyph> glyphs;  // node-based: references survive inserts
};

bool same_source(const Font& a, const Font& b) {
    return a.file == b.file && a.pixel_size == b.pixel_size && a.face_index == b.face_index &&
           a.antialias == b.antialias;
}

// Coverage as alpha over white; one-bit fonts stay strictly 0 or 255.
Image picture_of(FT_Library library, const FT_Bitmap& bitmap, bool antialias) {
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    if (w <= 0 || h <= 0 || !bitmap.buffer) return {};
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        // Rare formats (2- and 4-bit grey, colour) become 8-bit grey first.
        FT_Bitmap grey;
        FT_Bitmap_Init(&grey);
        Image image;
        if (FT_Bitmap_Convert(library, &bitmap, &grey, 1) == 0 &&
            grey.pixel_mode == FT_PIXEL_MODE_GRAY)
            image = picture_of(library, grey, antialias);
        FT_Bitmap_Done(library, &grey);
        return image;
    }
    // A negative pitch means the rows run upwards from the buffer's last row.
    const unsigned char* top_row = bitmap.buffer;
    if (bitmap.pitch < 0) top_row -= std::ptrdiff_t(bitmap.pitch) * (h - 1);
    const int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 1;
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = top_row + std::ptrdiff_t(bitmap.pitch) * y;
        for (int x = 0; x < w; ++x) {
            int coverage = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                coverage = (row[x >> 3] >> (7 - (x & 7)) & 1) ? 255 : 0;
            } else {
                coverage = row[x] * 255 / levels;
                if (!antialias) coverage = coverage >= 128 ? 255 : 0;
            }
            image.at(x, y) =
                make_pixel(c_white, static_cast<std::uint8_t>(std::min(coverage, 255)));
        }
    }
    return image;
}

// A line break is "\n", "\r\n" or a lone "\r"; each counts once.
std::vector<std::u32string_view> split_lines(std::u32string_view text) {
    std::vector<std::u32string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'\n' && text[i] != U'\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Where an extent starts relative to the anchor: left/top at it, centred on
// it, or ending at it. Whole pixels keep one-bit glyphs on the pixel grid.
double align_start(HAlign a, double extent) {
    return a == HAlign::center ? -std::floor(extent / 2) : a == HAlign::right ? -extent : 0;
}
double align_start(VAlign a, double extent) {
    return a == VAlign::middle ? -std::floor(extent / 2) : a == VAlign::bottom ? -extent : 0;
}

}  // namespace

struct Text::Impl {
    explicit Impl(const Fonts& table) : fonts(table) {
        FT_Library raw = nullptr;
        if (FT_Error e = FT_Init_FreeType(&raw)) {
            library_error = "FreeType could not start: " + ft_message(e);
        } else {
            library.reset(raw);
        }
    }

    const Fonts& fonts;
    LibraryPtr library;  // declared before the faces, so it outlives them
    std::string library_error;
    std::map<int, LoadedFont> loaded;

    // The font at a table index, loaded on first use; nullptr (with a reason
    // in error) when it cannot be used.
    LoadedFont* get(int index, std::string& error) {
        const Font* font = fonts.get(index);
        if (!font) {
            error = "font " + std::to_string(index) + " does not exist";
            return nullptr;
        }
        auto it = loaded.find(index);
        if (it == loaded.end() || !same_source(it->second.source, *font)) {
            it = loaded.insert_or_assign(index, load(*font)).first;
        }
        error = it->second.error;
        return error.empty() ? &it->second : nullptr;
    }

    // Like get, and a font that cannot be used is logged once.
    LoadedFont* use(int index) {
        std::string error;
        LoadedFont* font = get(index, error);
        if (!font) {
            const Font* entry = fonts.get(index);
            report_missing_asset("font",
                                 entry ? std::to_string(index) + " " + entry->name + ": " + error
                                       : std::to_string(index));
        }
        return font;
    }

    LoadedFont load(const Font& font) {
        LoadedFont out;
        out.source = font;
        const std::string file = font.file.string();
        const std::string install =
            font.package.empty() ? std::string() : ": install the Debian package " + font.package;
        std::error_code ec;
        if (!library) {
            out.error = library_error;
        } else if (file.empty()) {
            out.error = "font " + font.name + " names no file";
        } else if (!std::filesystem::is_regular_file(font.file, ec)) {
            out.error = "font file " + file + " is missing" + install;
        } else if (font.pixel_size < 1 || font.pixel_size > 1024) {
            out.error = "font " + font.name + " has pixel size " + std::to_string(font.pixel_size) +
                        ": it must be 1 to 1024";
        } else if (FT_Face raw = nullptr;
                   FT_Error e = FT_New_Face(library.get(), file.c_str(), font.face_index, &raw)) {
            out.error =
                "font file " + file + " (face " + std::to_string(font.face_index) +
                ") cannot be read: " + ft_message(e) +
                (font.package.empty() ? "" : "; reinstall the Debian package " + font.package);
        } else {
            out.face.reset(raw);
            if (FT_Error s = FT_Set_Pixel_Sizes(raw, 0, FT_UInt(font.pixel_size))) {
                out.error = "font file " + file + " has no " + std::to_string(font.pixel_size) +
                            " px size: " + ft_message(s);
            } else {
                out.line_height = whole_pixels(raw->size->metrics.height);
                out.ascender = whole_pixels(raw->size->metrics.ascender);
            }
        }
        return out;
    }

    const Glyph& glyph(LoadedFont& font, char32_t code) {
        auto it = font.glyphs.find(code);
        if (it != font.glyphs.end()) return it->second;
        return font.glyphs.emplace(code, rasterise(font, code)).first->second;
    }

    Glyph rasterise(LoadedFont& font, char32_t code) {
        FT_Face face = font.face.get();
        const bool aa = font.source.antialias;
        const FT_Int32 flags = aa ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
        // Index 0 is the font's own missing-glyph shape.
        FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
        if (FT_Load_Glyph(face, index, flags) != 0) {
            if (index == 0 || FT_Load_Glyph(face, 0, flags) != 0) return {};
        }
        FT_GlyphSlot slot = face->glyph;
        Glyph g;
        g.advance = whole_pixels(slot->advance.x);
        if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
            FT_Render_Glyph(slot, aa ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) {
            return g;  // advances, draws nothing
        }
        g.image = picture_of(library.get(), slot->bitmap, aa);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        return g;
    }

    int line_width(LoadedFont& font, std::u32string_view line) {
        int w = 0;
        for (char32_t c : line) w += glyph(font, c).advance;
        return w;
    }
};

Text::Text(const Fonts& fonts) : impl_(std::make_unique<Impl>(fonts)) {}
Text::~Text() = default;

std::string Text::check(int font) {
    std::string error;
    impl_->get(font, error);
    return error;
}

bool Text::has_glyph(int font, char32_t code) {
    std::string error;
    LoadedFont* f = impl_->get(font, error);
    return f && FT_Get_Char_Index(f->face.get(), FT_ULong(code)) != 0;
}

double Text::width(int font, std::string_view text) {
    LoadedFont* f = impl_->use(font);
    if (!f) return 0;
    const std::u32string codes = decode_utf8(text);  // the lines are views into it
    int widest = 0;
    for (auto line : split_lines(codes)) widest = std::max(widest, impl_->line_width(*f, line));
    return widest;
}

double Text::height(int font, std::string_view text) {
    LoadedFont* f = impl_->use(font);
    if (!f) return 0;
    const std::u32string codes = decode_utf8(text);
    return double(split_lines(codes).size()) * f->line_height;
}

double Text::line_height(int font) {
    LoadedFont* f = impl_->use(font);
    return f ? f->line_height : 0;
}

void Text::draw(Renderer& renderer, int font, double x, double y, std::string_view text,
                const TextStyle& style) {
    LoadedFont* f = impl_->use(font);
    if (!f) {
        renderer.draw_placeholder(x, y);
        return;
    }
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(style.xscale) ||
        !std::isfinite(style.yscale) || !std::isfinite(style.angle))
        return;

    const std::u32string codes = decode_utf8(text);
    const auto lines = split_lines(codes);
    std::vector<int> widths;
    widths.reserve(lines.size());
    for (auto line : lines) widths.push_back(impl_->line_width(*f, line));
    const double box_w = *std::max_element(widths.begin(), widths.end());
    const double box_h = double(lines.size()) * f->line_height;
    const double left = align_start(style.halign, box_w);
    const double top = align_start(style.valign, box_h);

    // A point of the unscaled box, relative to (x, y), to drawing coordinates:
    // scaled, then turned counterclockwise on a y-down screen.
    const Vec2 turn = cos_sin_degrees(style.angle);
    auto place = [&](double px, double py) {
        const double sx = px * style.xscale, sy = py * style.yscale;
        return Vec2{x + sx * turn.x + sy * turn.y, y - sx * turn.y + sy * turn.x};
    };
    // The four corner colours spread bilinearly over the whole box.
    auto shade = [&](double px, double py) {
        return corner_color(style.colors, box_w > 0 ? (px - left) / box_w : 0,
                            box_h > 0 ? (py - top) / box_h : 0);
    };

    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each line sits in the box by the same horizontal alignment.
        double pen = left - align_start(style.halign, box_w - widths[i]);
        const double baseline = top + double(i) * f->line_height + f->ascender;
        for (char32_t code : lines[i]) {
            const Glyph& g = impl_->glyph(*f, code);
            if (!g.image.empty()) {
                const double gx = pen + g.left, gy = baseline - g.top;
                const double gw = g.image.width, gh = g.image.height;
                const Quad quad{{place(gx, gy), place(gx + gw, gy), place(gx + gw, gy + gh),
                                 place(gx, gy + gh)}};
                const Corners colors{{shade(gx, gy), shade(gx + gw, gy), shade(gx + gw, gy + gh),
                                      shade(gx, gy + gh)}};
                renderer.draw_image(g.image, 0, 0, gw, gh, quad, colors, style.alpha);
            }
            pen += g.advance;
        }
    }
}

}  // namespace engine
