// Text: the text box that types out one marked-up string, a character per
// print tick, with a voice blip per tick, inline tags in braces and "@"
// escapes; X or Shift skips to the end of the page, Z or Enter turns a page
// or closes the box. Each printed character becomes a glyph in `letters`.
// The main loop runs user handler 1 (the typewriter, here) and 2 (glyph
// animation) in the step and 0 (drawing) in the draw; the box has no engine
// step or draw of its own. Depends on the engine, the game's input and
// sound helpers, the player's heal and hurt rules and the enemy figure.
// Does not place itself: the constructors in dialog.h do.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.h"
#include "framework/rgb.h"
#include "framework/text_glyph.h"

namespace halvir {

// Sound 10, the default text voice.
inline constexpr int text_default_voice = 10;

// The box's own fields with their creation values; the creation handler
// puts them all back, as a second run of it would.
struct TextFields {
    std::u32string text = U"Hello World!";  // the markup, as code points
    double text_x = 0, text_y = 0;          // left margin and first line of the pen
    int text_font = text_default_font;      // font of the glyphs printed next
    int text_font_old = text_default_font;  // the font "{*}" returns to
    int text_voice = text_default_voice;
    std::int64_t printer_count = 0;  // read position: 1-based position of the last character consumed
    double printer_count_real = 0;   // column counter for wrapping
    std::vector<Glyph> letters;      // in printing order; hidden ones stay
    double timer = 0;                // frames toward the next print tick
    double printer_number = 1;       // print steps per tick
    double printer_number_old = 1;   // restored at a page turn
    double printer_number_max = std::numeric_limits<double>::infinity();  // wrap column
    double space_timer = 4;          // frames per print tick
    double space_x = 1, space_y = 1;
    double wait_timer = 0;
    // Corners 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left.
    std::array<RGB, 4> text_color{{{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}}};
    bool cansound = true;
    bool canskip = true;
    bool skip = false;
    bool candestroy = true;  // the confirm key may turn pages and close the box
    bool final = false;      // the whole text has been read
    bool final_anim = false; // no glyph is still easing in
    bool final_end = false;  // the box has been asked to close
    bool page_new = false;   // a page break waits for the confirm key
    double shake_amplitude = 0;
    double shake_space_timer = 1;
    std::string shake_random_mode = "float";
    double random_shake_amplitude = 0;
    double random_shake_space_timer = 1;
    double random_shake_timer = 1;
    double random_shake_number = 1;
    double random_shake_timer_ = 0;  // frames counted for the random picks
    bool shadow = false;
    bool ease_In = false;
    std::string ease_In_Mode = "Down";
    bool ease_Out = false;
    std::string ease_Out_Mode = "Up";
};

struct Text : engine::Instance, TextFields {
    static constexpr std::string_view kind_name = "Text";

    // The overworld chest's arrow object; the box itself ignores it.
    engine::InstanceId text_bullet = engine::noone;

    // Creation values; the pen and margins at the creation position; the
    // random generator seeded afresh.
    void on_create() override;
    void on_draw() override {}  // drawn by user handler 0 only
    // 0 draws the shown glyphs, 1 is the typewriter frame, 2 animates.
    void on_user(int n) override;
    engine::Var var(std::string_view name) override;

private:
    enum class TagResult { applied, refused, dropped, gone };

    void typewriter_frame();
    void print_tick();
    bool print_step();  // false: the tick ends
    TagResult apply_tag();
    void print_glyph(char32_t c, bool counts_as_space);
    void line_break();
    void hide_letters();
    void random_picks();
    char32_t char_at(std::int64_t position) const;  // 1-based; 0 outside the text
    std::int64_t length() const { return static_cast<std::int64_t>(text.size()); }
    std::int64_t chars_after() const;

    bool tick_printed_space_ = false;
};

}  // namespace halvir
