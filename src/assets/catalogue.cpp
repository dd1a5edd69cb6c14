#include "assets/catalogue.h"

namespace halvir {

void load_assets(engine::Engine& engine) {
    add_sprites(engine);
    add_sounds(engine);
    add_fonts(engine);
}

}  // namespace halvir
