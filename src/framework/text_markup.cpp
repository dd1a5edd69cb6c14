// The tag table as data: each row is the tag's opening text and the shape
// of what follows it. Rows are tried in order and the first that reads
// decides; a row that fails to read lets the next one try.
#include "framework/text_markup.h"

#include <algorithm>

namespace halvir {
namespace {

// Selects the branch of read_form that reads what follows the head. number, word and name share
// one branch, and color_corner reads its digit and then continues as color_all.
enum class Shape {
    exact,       // the head is the whole tag
    number,      // one argument up to the first "}", read as a number
    word,        // one argument up to the first "}", not empty
    name,        // one argument up to the first "}", may be empty
    shake,       // [A,S]}
    r_shake,     // [A,S,T,N]}
    color_all,   // [R,G,B]}
    color_corner,  // K[R,G,B]}
};

// One row of the table. The head runs up to where the argument starts, and for an exact tag it
// includes the closing "}".
struct TagForm {
    std::u32string_view head;
    TagName name;
    Shape shape;
};

// "{color:" is the one head that begins another row's head, "{color:all[". The digit that
// color_corner demands keeps the two apart, so their order changes nothing. A new row whose head
// begins another's needs the same care.
constexpr TagForm forms[] = {
    {U"{*}", TagName::star, Shape::exact},
    {U"{wait:", TagName::wait, Shape::number},
    {U"{heal:", TagName::heal, Shape::number},
    {U"{hurt:", TagName::hurt, Shape::number},
    {U"{body:", TagName::body, Shape::number},
    {U"{head:", TagName::head, Shape::number},
    {U"{font:", TagName::font, Shape::name},
    {U"{voice:", TagName::voice, Shape::name},
    {U"{srm:f}", TagName::srm_f, Shape::exact},
    {U"{srm:i}", TagName::srm_i, Shape::exact},
    {U"{effect:shake[", TagName::shake, Shape::shake},
    {U"{effect:r_shake[", TagName::r_shake, Shape::r_shake},
    {U"{color:all[", TagName::color_all, Shape::color_all},
    {U"{color:", TagName::color_corner, Shape::color_corner},
    {U"{novoice}", TagName::novoice, Shape::exact},
    {U"{canvoice}", TagName::canvoice, Shape::exact},
    {U"{skip}", TagName::skip, Shape::exact},
    {U"{noskip}", TagName::noskip, Shape::exact},
    {U"{canskip}", TagName::canskip, Shape::exact},
    {U"{end}", TagName::end, Shape::exact},
    {U"{noshadow}", TagName::noshadow, Shape::exact},
    {U"{canshadow}", TagName::canshadow, Shape::exact},
    {U"{easeIn:true}", TagName::easeIn_true, Shape::exact},
    {U"{easeIn:false}", TagName::easeIn_false, Shape::exact},
    {U"{easeInMode:", TagName::easeInMode, Shape::word},
    {U"{easeOut:true}", TagName::easeOut_true, Shape::exact},
    {U"{easeOut:false}", TagName::easeOut_false, Shape::exact},
    {U"{easeOutMode:", TagName::easeOutMode, Shape::word},
    {U"{pn:", TagName::pn, Shape::number},
    {U"{space_timer:", TagName::space_timer, Shape::number},
    {U"{script:", TagName::script, Shape::name},
    {U"{page:new}", TagName::page_new, Shape::exact},
};

constexpr auto npos = std::u32string_view::npos;

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The values of a list between start and end, split at its first count - 1
// commas (the last value keeps any further ones). False without enough
// commas.
bool read_list(std::u32string_view list, int count, std::array<double, 4>& values) {
    // Start of the piece being read; it moves past each comma found.
    std::size_t from = 0;
    for (int i = 0; i < count - 1; ++i) {
        const std::size_t comma = list.find(U',', from);
        if (comma == npos) return false;
        // An empty piece reads as 0, so "[,5]" gives 0 and 5.
        values[std::size_t(i)] = read_number(list.substr(from, comma - from));
        from = comma + 1;
    }
    // read_number skips commas, so the surplus ones join the digits around them: "1,2,3" read with
    // count 2 gives 1 and 23.
    values[std::size_t(count - 1)] = read_number(list.substr(from));
    return true;
}

// Tries one row at text[open], which read_tag has checked to be a "{". Every refusal returns
// nothing, so a half-filled tag never leaves this function.
std::optional<Tag> read_form(const TagForm& form, std::u32string_view text, std::size_t open) {
    // substr shortens its result at the end of the text, so a head cut off there compares unequal
    // instead of reading past it.
    if (text.substr(open, form.head.size()) != form.head) return std::nullopt;
    std::size_t start = open + form.head.size();
    Tag tag;
    tag.name = form.name;
    switch (form.shape) {
        case Shape::exact:
            // The head's last character is the "}" itself: "{*}" opened at 4 gives start 7 and
            // close 6.
            tag.close = start - 1;
            return tag;
        case Shape::number:
        case Shape::word:
        case Shape::name: {
            const std::size_t close = text.find(U'}', start);
            if (close == npos) return std::nullopt;  // unclosed
            const std::u32string_view argument = text.substr(start, close - start);
            // A "{" before the "}" means this tag was never closed. In "{wait:3{skip}" the
            // argument would be "3{skip", so the row refuses and the later "{skip}" can still be
            // read from its own brace.
            if (argument.find(U'{') != npos) return std::nullopt;
            if (form.shape == Shape::word && argument.empty()) return std::nullopt;
            // An argument without digits is accepted here and gives 0, as in "{wait:}".
            if (form.shape == Shape::number) tag.values[0] = read_number(argument);
            else tag.word = std::u32string(argument);
            tag.close = close;
            return tag;
        }
        case Shape::shake:
        case Shape::r_shake: {
            // Looks for the two characters together, so a "]" followed by something else stays
            // inside the list.
            const std::size_t end = text.find(U"]}", start);
            if (end == npos) return std::nullopt;
            if (!read_list(text.substr(start, end - start), form.shape == Shape::shake ? 2 : 4, tag.values))
                return std::nullopt;
            // end is the index of the "]", so the "}" is one further.
            tag.close = end + 1;
            return tag;
        }
        case Shape::color_corner:
            // One digit, then the list.
            if (start + 1 >= text.size() || !is_digit(text[start]) || text[start + 1] != U'[') return std::nullopt;
            // Any digit from 0 to 9 is accepted and stored as its value.
            tag.corner = int(text[start] - U'0');
            // Steps over the digit and the "[", which leaves start where color_all expects it. In
            // "{color:2[255,0,0]}" opened at 0, start goes from 7 to 9, the "]" is at 16 and close
            // becomes 17.
            start += 2;
            [[fallthrough]];
        case Shape::color_all: {
            // The first "]" decides: unless a "}" follows it directly, the tag is refused without
            // searching further.
            const std::size_t end = text.find(U']', start);
            if (end == npos || end + 1 >= text.size() || text[end + 1] != U'}') return std::nullopt;
            const std::u32string_view list = text.substr(start, end - start);
            if (std::count(list.begin(), list.end(), U',') != 2) return std::nullopt;
            // The result can be ignored, because the count above has already ensured the two
            // commas that read_list needs.
            read_list(list, 3, tag.values);
            tag.close = end + 1;
            return tag;
        }
    }
    return std::nullopt;
}

}  // namespace

// Surrogates and values above 0x10FFFF have no valid UTF-8 form and become U+FFFD. The branches
// then give one to four bytes; U+20AC, for example, becomes E2 82 AC.
std::string encode_utf8(char32_t c) {
    std::string out;
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

// Each element is encoded alone, so a surrogate pair is not joined but gives two U+FFFD.
std::string encode_utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) out += encode_utf8(c);
    return out;
}

// Signs, points and letters are skipped rather than ending the number: "-1.5" reads as 15.
double read_number(std::u32string_view argument) {
    constexpr double limit = 1e15;
    double n = 0;
    for (char32_t c : argument) {
        if (!is_digit(c)) continue;
        // Capping at each digit keeps n at the limit once reached, and whole numbers up to 10^15
        // are exact in a double.
        n = std::min(n * 10 + double(c - U'0'), limit);
    }
    return n;
}

std::optional<Tag> read_tag(std::u32string_view text, std::size_t open) {
    // The bounds test comes first, since both text[open] and the substr in read_form need open
    // inside the text.
    if (open >= text.size() || text[open] != U'{') return std::nullopt;
    for (const TagForm& form : forms) {
        if (auto tag = read_form(form, text, open)) return tag;
    }
    return std::nullopt;
}

}  // namespace halvir
