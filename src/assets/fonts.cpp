// The font table: every font the game names, by name and number, as a face
// and pixel size from a Debian font package. GNU Unifont is drawn only at
// multiples of 16 px, where its pixels stay square and crisp; WenQuanYi Zen
// Hei carries the Chinese texts, smoothed at the box's 24 px and from its
// own hand-made 16 px bitmaps in the speech bubble. Depends on the engine's
// font table. Does not open the files: the text engine does, on first use,
// and names the package to install when one is missing.
#include <string_view>

#include "assets/catalogue.h"
#include "engine/engine.h"

namespace halvir {

namespace {

struct FontFile {
    std::string_view path;
    std::string_view package;  // the Debian package that installs it
};
constexpr FontFile unifont{"/usr/share/fonts/opentype/unifont/unifont.otf", "fonts-unifont"};
constexpr FontFile zenhei{"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", "fonts-wqy-zenhei"};

// The faces inside the WenQuanYi collection.
constexpr int zenhei_proportional = 0;
constexpr int zenhei_mono = 1;   // fixed-width Latin
constexpr int zenhei_sharp = 2;  // with bitmaps at 12 to 16 px

struct FontEntry {
    std::string_view name;
    const FontFile& file;
    int pixel_size;
    int face;
    bool antialias;
};

// In index order: the game names font 3, and falls back to font 0.
constexpr FontEntry fonts[] = {
    // 0: debug read-outs, and the touch editor's values when it has no font of its own
    {"normal", unifont, 16, 0, false},
    // 1: the fleeing and victory narrations
    {"font_ch", zenhei, 24, zenhei_sharp, false},
    // 2: menus, item and act texts, most narrations, the overworld box
    {"font_ch2", zenhei, 24, zenhei_proportional, true},
    // 3: the default text font and every inserted "* "; fixed width like a typewriter
    {"font_main", zenhei, 24, zenhei_mono, true},
    // 4: Latin words set inside a Chinese line (EXP, Gold)
    {"font_eng", zenhei, 24, zenhei_mono, false},
    // 5: the enemy's speech in its bubble, dark on light
    {"font_vorn", zenhei, 16, zenhei_sharp, false},
    // 6: the enemy's replies to the player's acts, in the same bubble
    {"font_cn_vorn", zenhei, 18, zenhei_proportional, true},
    // 7: the status bar's name, level and health; the debug overlay
    {"font_info", unifont, 16, 0, false},
    // 8: the damage number over the enemy
    {"font_enemyhurt", unifont, 32, 0, false},
    // 9: the touch-layout editor's values
    {"font_qelvo", unifont, 32, 0, false},
};

}  // namespace

void add_fonts(engine::Engine& engine) {
    for (int i = 0; i < int(std::size(fonts)); ++i) {
        const FontEntry& f = fonts[i];
        engine.fonts.set(i, engine::Font{
                                .name = std::string(f.name),
                                .file = std::string(f.file.path),
                                .package = std::string(f.file.package),
                                .pixel_size = f.pixel_size,
                                .face_index = f.face,
                                .antialias = f.antialias,
                            });
    }
}

}  // namespace halvir
