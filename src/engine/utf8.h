// UTF-8: the one strict decoding step that the text engine and the readers
// of outside files share, and the form in which outside text (a line of a
// file, a command-line word, a path) is echoed in an error message, so that
// no control byte or broken sequence reaches the terminal. Depends on
// nothing but the standard library; draws and measures nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// One decoding step at text[at]: the code point and how many bytes it took.
// An ill-formed part (a lead byte with the longest run of continuation
// bytes that could still have been valid) is U+FFFD, not valid, and its
// length stops at the first byte that broke it, so no good character is
// swallowed.
struct Utf8Step {
    char32_t code = 0;
    std::size_t length = 1;
    bool valid = false;
};
Utf8Step utf8_step(std::string_view text, std::size_t at);

// UTF-8 to code points; each malformed part becomes U+FFFD.
std::u32string decode_utf8(std::string_view text);
bool valid_utf8(std::string_view text);

// The text with control characters (C0, DEL, C1), invisible format
// characters (zero widths, bidirectional controls, the byte order mark),
// backslashes and the bytes of ill-formed parts written as \xNN, for error
// messages.
std::string escaped(std::string_view text);

// A bad word echoed in an error: quoted, escaped, and cut to its first 40
// characters with "..." after them when it is longer.
std::string quoted_token(std::string_view token);

}  // namespace engine
