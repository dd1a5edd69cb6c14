#include "assets/catalogue.h"

#include "assets/music_phase1.h"
#include "assets/music_wc_vorn.h"

namespace halvir {

void load_assets(engine::Engine& engine) {
    add_sprites(engine);
    add_sounds(engine);
    add_music(engine);  // after the sounds, which take their numbered places first
    add_wc_vorn(engine);
    add_fonts(engine);
}

}  // namespace halvir
