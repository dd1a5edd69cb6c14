// The typewriter: one frame of the box (skip key, waits, the automatic page
// turn, print ticks, random picks, the finished flags, the confirm key and
// self-destruction), the print step with its escapes and tags, and the
// printing of a glyph. Positions in `text` are 1-based, as the read
// position counts them.
#include "framework/text_box.h"

#include <algorithm>
#include <utility>

#include "battle/enemy.h"
#include "battle/player.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/dialog.h"
#include "framework/helpers.h"
#include "framework/input.h"
#include "framework/sound.h"
#include "framework/text_letter.h"
#include "framework/text_markup.h"
#include "framework/text_scripts.h"

namespace halvir {
namespace {

// The box's keys, read from the keyboard itself.
constexpr int key_x = 88, key_shift = 16, key_z = 90, key_enter = 13;

bool skip_pressed() { return Input_GetKey_Pressed_VK(key_x) || Input_GetKey_Pressed_VK(key_shift); }
bool confirm_pressed() { return Input_GetKey_Pressed_VK(key_z) || Input_GetKey_Pressed_VK(key_enter); }

constexpr std::u32string_view page_next = U"{page:next}";

}  // namespace

void Text::on_create() {
    static_cast<TextFields&>(*this) = TextFields{};
    text_x = x;
    text_y = y;
    tick_printed_space_ = false;
    world().engine().random.seed_afresh();
}

void Text::on_user(int n) {
    switch (n) {
        case 0:
            for (const Glyph& g : letters)
                if (g.draw) draw_glyph(g);
            break;
        case 1: typewriter_frame(); break;
        case 2: {
            engine::Random& random = world().engine().random;
            for (Glyph& g : letters)
                if (g.draw) animate_glyph(g, g.final_end, random);
            break;
        }
        default: break;
    }
}

char32_t Text::char_at(std::int64_t position) const {
    if (position < 1 || position > length()) return 0;
    return text[std::size_t(position - 1)];
}

std::int64_t Text::chars_after() const { return std::max<std::int64_t>(length() - printer_count, 0); }

void Text::typewriter_frame() {
    if (canskip && !skip && skip_pressed()) skip = true;
    random_shake_timer_ += 1;
    if (skip) {
        printer_number = double(chars_after()) + 1;
        wait_timer = 0;
    }
    if (wait_timer > 0) {
        wait_timer -= 1;
        timer = 0;
    } else {
        timer += 1;
        // The automatic page turn: only when it is the very next text.
        if (std::u32string_view(text).substr(std::size_t(std::min(printer_count, length()))).starts_with(page_next)) {
            page_new = false;
            printer_count += std::int64_t(page_next.size());
            hide_letters();
        }
        // A tick of no steps would print nothing and only blip: none comes.
        if (TimerSpace(timer, space_timer) && printer_count < length() && !page_new && printer_number > 0) {
            print_tick();
            if (!exists()) return;  // an {end} or a script took the box
        }
    }
    random_picks();
    if (printer_count >= length()) final = true;
    // Hidden glyphs no longer ease in, so only shown ones can hold the box;
    // a box with no glyph has nothing to wait for.
    final_anim = std::none_of(letters.begin(), letters.end(), [](const Glyph& g) { return g.draw && g.ease_In; });
    if (candestroy && final_anim && confirm_pressed()) {
        final_end = true;
        if (final) {
            hide_letters();
        } else if (page_new) {
            page_new = false;
            skip = false;
            printer_number = printer_number_old;
            hide_letters();
        }
    }
    const bool faded = std::all_of(letters.begin(), letters.end(),
                                   [](const Glyph& g) { return engine::fle(g.image_alpha, 0); });
    if (final_end && final && faded) world().destroy(*this);
}

void Text::print_tick() {
    tick_printed_space_ = false;
    // The count is read again before each step: a tag may change it. Steps
    // past the end of the text would print nothing, so the tick ends there.
    for (double step = 0; step < printer_number && printer_count < length(); ++step) {
        const bool goes_on = print_step();
        if (!exists()) return;
        if (!goes_on) break;
    }
    if (cansound && !tick_printed_space_) PlaySound(text_voice, 0, false);
}

bool Text::print_step() {
    ++printer_count;
    printer_count_real += 1;
    // "@@": the second "@" and any further ones are dropped.
    while (char_at(printer_count) == U'@' && char_at(printer_count - 1) == U'@') ++printer_count;
    // Tags in a row cost no time.
    while (char_at(printer_count) == U'{') {
        if (char_at(printer_count - 1) == U'@' || page_new) break;
        const TagResult result = apply_tag();
        if (result == TagResult::gone) return false;
        if (result == TagResult::refused) break;  // its "{" prints as text
        if (result == TagResult::dropped) break;  // the next character is read without tags
    }
    if (page_new) return false;
    const char32_t escape = char_at(printer_count + 1);
    if (char_at(printer_count) == U'@' && (escape == U'n' || escape == U'r')) {
        line_break();
        ++printer_count;  // onto the "n" or "r"
        if (escape == U'r') {
            text_font = text_default_font;
            text.insert(std::size_t(printer_count), U"* ");
            printer_count_real = 2;
        }
        return true;
    }
    if (wait_timer > 0) {
        // The first step after the wait reads this character again.
        --printer_count;
        return false;
    }
    if (printer_count <= length()) print_glyph(char_at(printer_count), true);
    return true;
}

Text::TagResult Text::apply_tag() {
    const std::optional<Tag> tag = read_tag(text, std::size_t(printer_count - 1));
    if (!tag) return TagResult::refused;
    engine::Engine& eng = world().engine();
    const auto& v = tag->values;
    const std::int64_t after = std::int64_t(tag->close) + 2;  // the character after its "}"
    switch (tag->name) {
        case TagName::star:
            // "* " goes into the text after the tag and prints at once in font 3.
            text.insert(tag->close + 1, U"* ");
            printer_count = after - 1;
            text_font = text_default_font;
            for (int i = 0; i < 2; ++i) {
                ++printer_count;
                printer_count_real += 1;
                print_glyph(char_at(printer_count), false);
            }
            text_font = text_font_old;
            ++printer_count;
            return TagResult::applied;
        case TagName::wait:
            if (!skip) wait_timer = v[0];
            break;
        case TagName::heal: Player_Heal(v[0], true); break;
        case TagName::hurt: Player_Hurt(v[0], 0.7, 0, true); break;
        case TagName::body:
            world().each<enemy_0>([&](enemy_0& e) { e.body_index = v[0]; });
            break;
        case TagName::head:
            world().each<enemy_0>([&](enemy_0& e) { e.head_index = v[0]; });
            break;
        case TagName::font:
        case TagName::voice: {
            // Only fonts name a font, and only sounds a voice.
            const std::string name = encode_utf8(tag->word);
            const int found = name.empty() ? -1
                              : tag->name == TagName::font ? eng.fonts.find(name)
                                                           : eng.sounds.find(name);
            printer_count = after;
            if (found < 0) return TagResult::dropped;
            if (tag->name == TagName::font) text_font = text_font_old = found;
            else text_voice = found;
            return TagResult::applied;
        }
        case TagName::srm_f: shake_random_mode = "float"; break;
        case TagName::srm_i: shake_random_mode = "int"; break;
        case TagName::shake:
            shake_amplitude = v[0];
            shake_space_timer = v[1];
            break;
        case TagName::r_shake:
            random_shake_amplitude = v[0];
            random_shake_space_timer = v[1];
            random_shake_timer = v[2];
            random_shake_number = v[3];
            break;
        case TagName::color_all: text_color.fill({v[0], v[1], v[2]}); break;
        case TagName::color_corner:
            // A corner other than 1 to 4 names none.
            if (tag->corner >= 1 && tag->corner <= 4) text_color[std::size_t(tag->corner - 1)] = {v[0], v[1], v[2]};
            break;
        case TagName::novoice: cansound = false; break;
        case TagName::canvoice: cansound = true; break;
        case TagName::skip:
            skip = true;
            printer_number = double(chars_after()) + 1;
            wait_timer = 0;
            break;
        case TagName::noskip: canskip = false; break;
        case TagName::canskip: canskip = true; break;
        case TagName::end:
            printer_count = after;
            Destroy_Object(engine::Ref::kind(engine::kind_of<Text>()));
            Destroy_Object(engine::Ref::kind(engine::kind_of<Text_Letter>()));
            Destroy_Object(engine::Ref::kind(engine::kind_of<Enemy_Dialog>()));
            return TagResult::gone;
        case TagName::noshadow: shadow = false; break;
        case TagName::canshadow: shadow = true; break;
        case TagName::easeIn_true: ease_In = true; break;
        case TagName::easeIn_false: ease_In = false; break;
        case TagName::easeInMode: ease_In_Mode = encode_utf8(tag->word); break;
        case TagName::easeOut_true: ease_Out = true; break;
        case TagName::easeOut_false: ease_Out = false; break;
        case TagName::easeOutMode: ease_Out_Mode = encode_utf8(tag->word); break;
        case TagName::pn: printer_number = printer_number_old = v[0]; break;
        case TagName::space_timer:
            timer = 0;
            space_timer = v[0];
            break;
        case TagName::script: {
            const TextScript* found = Text_Script_Find(encode_utf8(tag->word));
            if (!found) return TagResult::refused;
            const TextScript script = *found;  // the script may change the registry
            printer_count = after;
            script();
            return exists() ? TagResult::applied : TagResult::gone;
        }
        case TagName::page_new:
            page_new = true;
            x = text_x;
            y = text_y;
            printer_count_real = 0;
            printer_count = after - 1;  // stays on the "}"
            return TagResult::applied;
    }
    printer_count = after;
    return TagResult::applied;
}

void Text::print_glyph(char32_t c, bool counts_as_space) {
    engine::Text& fonts = world().engine().text;
    Glyph g;
    g.letter = encode_utf8(c);
    const double width = fonts.width(text_font, g.letter);
    const double height = fonts.height(text_font, g.letter);
    // Characters are centred on the pen line.
    g.letter_x = x;
    g.letter_y = y - height / 2;
    g.letter_alpha = image_alpha;
    g.x = g.letter_x;
    g.y = g.letter_y;
    if (ease_In) {
        glyph_mode_offset(ease_In_Mode, 10, g.x, g.y);
        g.image_alpha = 0;
    } else {
        g.image_alpha = image_alpha;
    }
    g.font = text_font;
    g.color_0 = rgb_pack(text_color[0]);
    g.color_1 = rgb_pack(text_color[1]);
    g.color_2 = rgb_pack(text_color[2]);
    g.color_3 = rgb_pack(text_color[3]);
    g.shake_amplitude = shake_amplitude;
    g.shake_space_timer = shake_space_timer;
    g.shake_random_mode = shake_random_mode;
    g.shadow = shadow;
    g.ease_In = ease_In;
    g.ease_Out = ease_Out;
    g.ease_In_Mode = ease_In_Mode;
    g.ease_Out_Mode = ease_Out_Mode;
    g.image_xscale = image_xscale;
    g.image_yscale = image_yscale;
    g.image_angle = image_angle;
    letters.push_back(std::move(g));
    x += width + space_x;
    if (printer_count_real >= printer_number_max) {
        x = text_x;
        y += height + space_y;
        printer_count_real = 0;
    }
    if (counts_as_space && c == U' ') tick_printed_space_ = true;
}

void Text::line_break() {
    x = text_x;
    y += world().engine().text.height(text_font, "@") + space_y;
    printer_count_real = 0;
}

void Text::hide_letters() {
    for (Glyph& g : letters) {
        if (g.ease_Out) {
            g.final_end = true;  // fades out
        } else {
            g.draw = false;
            g.image_alpha = 0;
        }
    }
}

void Text::random_picks() {
    if (letters.empty() || !TimerSpace(random_shake_timer_, random_shake_space_timer)) return;
    engine::Random& random = world().engine().random;
    const auto last = static_cast<std::int64_t>(letters.size()) - 1;
    // At most one pick a glyph a frame: a huge count from the markup would
    // otherwise hold the frame for ever, and more picks than glyphs show
    // nothing more.
    const double picks = std::min(random_shake_number, double(letters.size()));
    for (double pick = 0; pick < picks; ++pick) {
        Glyph& g = letters[std::size_t(random.whole(0, last))];
        g.random_shake_amplitude = random_shake_amplitude;
        g.random_shake_timer = random_shake_timer;
        g.random_timer = 0;
    }
}

engine::Var Text::var(std::string_view name) {
    static const engine::FieldTable<Text> fields{
        {"text_x", &Text::text_x},
        {"text_y", &Text::text_y},
        {"text_font", &Text::text_font},
        {"text_font_old", &Text::text_font_old},
        {"text_voice", &Text::text_voice},
        {"printer_count_real", &Text::printer_count_real},
        {"timer", &Text::timer},
        {"printer_number", &Text::printer_number},
        {"printer_number_old", &Text::printer_number_old},
        {"printer_number_max", &Text::printer_number_max},
        {"space_timer", &Text::space_timer},
        {"space_x", &Text::space_x},
        {"space_y", &Text::space_y},
        {"wait_timer", &Text::wait_timer},
        {"cansound", &Text::cansound},
        {"canskip", &Text::canskip},
        {"skip", &Text::skip},
        {"candestroy", &Text::candestroy},
        {"final", &Text::final},
        {"final_anim", &Text::final_anim},
        {"final_end", &Text::final_end},
        {"page_new", &Text::page_new},
        {"shake_amplitude", &Text::shake_amplitude},
        {"shake_space_timer", &Text::shake_space_timer},
        {"random_shake_amplitude", &Text::random_shake_amplitude},
        {"random_shake_space_timer", &Text::random_shake_space_timer},
        {"random_shake_timer", &Text::random_shake_timer},
        {"random_shake_number", &Text::random_shake_number},
        {"random_shake_timer_", &Text::random_shake_timer_},
        {"shadow", &Text::shadow},
        {"ease_In", &Text::ease_In},
        {"ease_Out", &Text::ease_Out},
    };
    if (auto found = fields.find(*this, name)) return found;
    return Instance::var(name);
}

}  // namespace halvir
