// The lone glyph: the box's glyph rules on an instance of its own.
#include "framework/text_letter.h"

#include "engine/engine.h"
#include "engine/numbers.h"

namespace halvir {

void Text_Letter::on_create() {
    letter_x = x;
    letter_y = y;
    image_alpha = 0;
}

void Text_Letter::on_user(int n) {
    if (n == 0) {
        draw_glyph(*this);
    } else if (n == 1) {
        animate_glyph(*this, true, world().engine().random);
        if (engine::fle(image_alpha, 0)) world().destroy(*this);
    }
}

}  // namespace halvir
