// Shared by the text suites: a one-room world with the game's font table
// and small silent voices, and a driver that runs the text boxes' handlers
// as the main object does (typewriter, then glyph animation, in the step;
// drawing in the draw; the bubbles' clean-up at the end of the end step).
// Frames are counted from the box's creation: frame 1 is the first frame
// that runs its typewriter.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "assets/catalogue.h"
#include "engine/engine.h"
#include "framework/dialog.h"
#include "framework/event.h"
#include "framework/global.h"
#include "framework/text_box.h"
#include "framework/text_scripts.h"

namespace test {

struct TextDriver : engine::Instance {
    static constexpr std::string_view kind_name = "test_TextDriver";
    void on_step() override {
        halvir::perform_user<halvir::Text>(1);
        halvir::perform_user<halvir::Text>(2);
    }
    void on_end_step() override { halvir::Dialog_Update(); }
    void on_draw() override { halvir::perform_user<halvir::Text>(0); }
};

// Key codes the box reads.
inline constexpr int key_x = 88, key_shift = 16, key_z = 90, key_enter = 13;

class TextTest : public ::testing::Test {
protected:
    TextTest() {
        halvir::global = halvir::Global{};
        halvir::Text_Script_Clear();
        halvir::add_fonts(eng);
        // Silent stand-ins for the voices, at the game's names and numbers.
        eng.sounds.set(halvir::text_default_voice, voice("snd_text"));
        eng.sounds.add(voice("snd_dialog"));
        eng.sounds.add(voice("v_vorn"));
        eng.random.fix(2024);
        eng.world.add_room({.name = "test_room", .layers = {{"Instances", 0}}});
        eng.world.start();
        layer = eng.world.layer_get_id("Instances");
        eng.world.create<TextDriver>(0, 0, layer);
    }
    ~TextTest() override {
        halvir::global = halvir::Global{};
        halvir::Text_Script_Clear();
    }

    static engine::Sound voice(std::string name) {
        return engine::Sound{.name = std::move(name), .channels = 1, .samples = std::vector<float>(480, 0.0f)};
    }

    // A box at (x, y) with the markup; its id, since "{end}" may free it.
    engine::InstanceId box(std::string_view markup, double x = 100, double y = 100) {
        halvir::Text& t = eng.world.create<halvir::Text>(x, y, layer);
        t.text = engine::decode_utf8(markup);
        return t.id();
    }
    halvir::Text* find(engine::InstanceId id) { return eng.world.find_as<halvir::Text>(id); }
    halvir::Text& get(engine::InstanceId id) {
        halvir::Text* t = find(id);
        EXPECT_NE(t, nullptr) << "the box is gone";
        return *t;
    }

    // Runs one frame with the keys held down for it (pressed this frame).
    void frame(std::vector<int> keys = {}) {
        for (int k : keys) eng.input.physical_down(k);
        eng.run_frame();
        for (int k : keys) eng.input.physical_up(k);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // Runs the frames and writes down what each one printed and sounded:
    // "4[H]+" is frame 4 printing "H" with one voice blip. Keys pressed on
    // given frames go into the same frames.
    std::string typing(engine::InstanceId id, int count, const std::map<int, std::vector<int>>& keys = {}) {
        std::string out;
        eng.audio.take_started();
        std::size_t seen = find(id) ? find(id)->letters.size() : 0;
        for (int f = 1; f <= count; ++f) {
            const auto k = keys.find(f);
            frame(k == keys.end() ? std::vector<int>{} : k->second);
            std::string printed;
            if (halvir::Text* t = find(id)) {
                for (; seen < t->letters.size(); ++seen) printed += t->letters[seen].letter;
            }
            const auto sounds = eng.audio.take_started();
            if (printed.empty() && sounds.empty() && k == keys.end()) continue;
            if (!out.empty()) out += ' ';
            out += std::to_string(f) + "[" + printed + "]" + std::string(sounds.size(), '+');
        }
        return out;
    }

    // Every glyph's letter, shown or not, in printing order.
    static std::string letters(const halvir::Text& t) {
        std::string out;
        for (const halvir::Glyph& g : t.letters) out += g.letter;
        return out;
    }
    // The shown glyphs only.
    static std::string shown(const halvir::Text& t) {
        std::string out;
        for (const halvir::Glyph& g : t.letters)
            if (g.draw) out += g.letter;
        return out;
    }

    int font(std::string_view name) const { return eng.fonts.find(name); }

    engine::Engine eng;
    engine::LayerId layer = engine::no_layer;
};

}  // namespace test
