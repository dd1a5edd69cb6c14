// Text_Letter: one glyph as an object of its own, with the glyph's fields
// as instance fields (x, y and the image values are the instance's). Its
// user handler 1 animates it by the glyph rules, but its fade-out begins as
// soon as its easing in is over, and it destroys itself once its alpha is 0
// or below; user handler 0 always draws it. Nothing in the game makes one
// and the main loop does not drive it; the "{end}" tag destroys them all.
// Depends on the glyph rules (text_glyph.h).
#pragma once

#include <string_view>

#include "engine/instance.h"
#include "framework/text_glyph.h"

namespace halvir {

struct Text_Letter : engine::Instance, GlyphFields {
    static constexpr std::string_view kind_name = "Text_Letter";

    // Unlike a box's glyph: shadowed, and easing in.
    Text_Letter() {
        shadow = true;
        ease_In = true;
    }

    // Rest position at the creation position; alpha 0, as it eases in.
    void on_create() override;
    void on_draw() override {}  // drawn by user handler 0 only
    void on_user(int n) override;
};

}  // namespace halvir
