// UTF-8 decoding and the escaped echo of outside text. Strict: overlong
// forms, surrogates and code points past U+10FFFF are ill-formed.
#include "engine/utf8.h"

namespace engine {

namespace {

constexpr char32_t replacement = 0xFFFD;
constexpr std::size_t token_characters = 40;

bool continuation(unsigned char b, unsigned char low, unsigned char high) { return b >= low && b <= high; }

// Characters that steer a terminal or hide in it: C0, DEL and C1 controls,
// and the invisible format characters (zero widths, bidirectional marks and
// overrides, line and paragraph separators, the byte order mark).
bool hidden(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

void append_hex(std::string& out, unsigned char b) {
    constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[b >> 4];
    out += digits[b & 0xF];
}

}  // namespace

Utf8Step utf8_step(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(at);
    if (b < 0x80) return {b, 1, true};
    // Length and the allowed range of the second byte (it rules out
    // overlongs, surrogates and code points past U+10FFFF).
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t value = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2, value = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3, value = b & 0x0F;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4, value = b & 0x07;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    }
    std::size_t k = at + 1;
    int taken = 1;
    while (taken < length && k < text.size() &&
           continuation(byte(k), taken == 1 ? low : 0x80, taken == 1 ? high : 0xBF)) {
        value = value << 6 | (byte(k) & 0x3F);
        ++k, ++taken;
    }
    const bool valid = length > 0 && taken == length;
    return {valid ? value : replacement, k - at, valid};
}

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = utf8_step(text, i);
        out.push_back(step.code);
        i += step.length;
    }
    return out;
}

bool valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = utf8_step(text, i);
        if (!step.valid) return false;
        i += step.length;
    }
    return true;
}

namespace {

// The escaped form of at most max_characters characters of text; sets cut
// when some were left out.
std::string escape(std::string_view text, std::size_t max_characters, bool& cut) {
    std::string out;
    std::size_t characters = 0, i = 0;
    for (; i < text.size() && characters < max_characters; ++characters) {
        const Utf8Step step = utf8_step(text, i);
        const std::string_view bytes = text.substr(i, step.length);
        if (!step.valid || hidden(step.code) || step.code == U'\\') {
            for (char b : bytes) append_hex(out, static_cast<unsigned char>(b));
        } else {
            out += bytes;
        }
        i += step.length;
    }
    cut = i < text.size();
    return out;
}

}  // namespace

std::string escaped(std::string_view text) {
    bool cut = false;
    return escape(text, std::string_view::npos, cut);
}

std::string quoted_token(std::string_view token) {
    bool cut = false;
    std::string shown = escape(token, token_characters, cut);
    return "'" + shown + (cut ? "'..." : "'");
}

}  // namespace engine
