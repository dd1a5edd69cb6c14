// Fuzzes the text box's markup: the input's first byte picks when the skip
// and confirm keys are pressed, the rest is the box's text, read as UTF-8.
// A real box types it out in a one-room world with the game's fonts and
// sounds, as the main object drives it (typewriter, glyph animation, and
// drawing every 50th frame), until it closes or 150 frames have passed.
// Two scripts are registered for "{script:NAME}": one that does nothing and
// one that removes every box. Built once per process; each input leaves the
// world empty again. Depends on the engine and the game's text box only.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "assets/catalogue.h"
#include "engine/engine.h"
#include "framework/event.h"
#include "framework/global.h"
#include "framework/helpers.h"
#include "framework/text_box.h"
#include "framework/text_scripts.h"

namespace {

// Drawing is the slow part (the frame's pixels): only some frames draw.
bool draw_this_frame = false;

// Runs the boxes' handlers in the order the main object does.
struct TextDriver : engine::Instance {
    static constexpr std::string_view kind_name = "fuzz_TextDriver";
    void on_step() override {
        halvir::perform_user<halvir::Text>(1);
        halvir::perform_user<halvir::Text>(2);
    }
    void on_draw() override {
        if (draw_this_frame) halvir::perform_user<halvir::Text>(0);
    }
};

constexpr int key_x = 88, key_shift = 16, key_z = 90, key_enter = 13;
constexpr int most_frames = 150, draw_every = 50;

struct World {
    World() {
        halvir::load_assets(eng);
        eng.random.fix(1);
        eng.world.add_room({.name = "fuzz_room", .layers = {{"Instances", 0}}});
        eng.world.start();
        layer = eng.world.layer_get_id("Instances");
        eng.world.create<TextDriver>(0, 0, layer);
        halvir::Text_Script_Register("nothing", [] {});
        halvir::Text_Script_Register("close", [] {
            halvir::Destroy_Object(engine::Ref::kind(engine::kind_of<halvir::Text>()));
        });
    }
    engine::Engine eng;
    engine::LayerId layer = engine::no_layer;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World& w = *new World;  // lives for the whole process
    if (size == 0) return 0;
    // Bits 0-2: skip every 2^k frames (7: never); bits 3-5: confirm every
    // 2^k frames (7: never); bit 6: Shift and Enter instead of X and Z.
    const int skip_every = data[0] & 7, confirm_every = (data[0] >> 3) & 7;
    const bool other_keys = data[0] & 64;
    const int skip_key = other_keys ? key_shift : key_x,
              confirm_key = other_keys ? key_enter : key_z;
    const std::string_view markup(reinterpret_cast<const char*>(data + 1), size - 1);

    halvir::Text& box = w.eng.world.create<halvir::Text>(100, 100, w.layer);
    const engine::InstanceId id = box.id();
    box.text = engine::decode_utf8(markup);
    for (int frame = 1; frame <= most_frames && w.eng.world.find(id); ++frame) {
        const bool skip = skip_every < 7 && frame % (1 << skip_every) == 0;
        const bool confirm = confirm_every < 7 && frame % (1 << confirm_every) == 0;
        if (skip) w.eng.input.physical_down(skip_key);
        if (confirm) w.eng.input.physical_down(confirm_key);
        draw_this_frame = frame % draw_every == 0;
        w.eng.run_frame();
        w.eng.input.physical_up(skip_key);
        w.eng.input.physical_up(confirm_key);
    }
    halvir::Destroy_Object(engine::Ref::kind(engine::kind_of<halvir::Text>()));
    w.eng.run_frame();  // frees what was destroyed
    halvir::global = halvir::Global{};
    return 0;
}
