// Reading the text box's markup: which tag of the table begins at a "{",
// where it ends and what its arguments are, and the number argument rule
// (the decimal digits of the argument, in order; anything else ignored).
// Pure functions over code points, so positions count characters. Depends
// on nothing of the game. Does not apply tags: the box does (text_box.cpp),
// and it also decides what a tag naming no font, sound or script does.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace halvir {

// Code points to UTF-8, for measuring, drawing and asset names.
std::string encode_utf8(char32_t c);
std::string encode_utf8(std::u32string_view text);

// The digits of the argument read as one whole number; 0 when it has none.
// Longer digit runs stop growing at 10^15, which keeps every count finite.
double read_number(std::u32string_view argument);

// The tags, in the order they are tried.
enum class TagName {
    star,          // {*}
    wait,          // {wait:N}
    heal,          // {heal:N}
    hurt,          // {hurt:N}
    body,          // {body:N}
    head,          // {head:N}
    font,          // {font:NAME}
    voice,         // {voice:NAME}
    srm_f,         // {srm:f}
    srm_i,         // {srm:i}
    shake,         // {effect:shake[A,S]}
    r_shake,       // {effect:r_shake[A,S,T,N]}
    color_all,     // {color:all[R,G,B]}
    color_corner,  // {color:K[R,G,B]}
    novoice,
    canvoice,
    skip,
    noskip,
    canskip,
    end,
    noshadow,
    canshadow,
    easeIn_true,
    easeIn_false,
    easeInMode,    // {easeInMode:M}
    easeOut_true,
    easeOut_false,
    easeOutMode,   // {easeOutMode:M}
    pn,            // {pn:N}
    space_timer,   // {space_timer:N}
    script,        // {script:NAME}
    page_new,      // {page:new}
};

struct Tag {
    TagName name = TagName::star;
    std::size_t close = 0;            // index of the tag's closing "}"
    std::u32string word;              // NAME or M; may be empty for NAME
    std::array<double, 4> values{};   // N; A, S (T, N); R, G, B
    int corner = 0;                   // K of {color:K[...]}, the digit as written
};

// The first tag of the table that begins at text[open] (a "{"), or nothing:
// no tag of that name, a one-argument tag meeting a "{" or the end of the
// text before its "}", an empty mode word, a shake list without its commas
// or without "]}", a colour list without exactly two commas or without "}"
// right after its "]". The caller prints the "{" of a refused tag as text.
std::optional<Tag> read_tag(std::u32string_view text, std::size_t open);

}  // namespace halvir
