// Shared by the player's-turn suites: the real battle room in-process, with
// no fight wave (the turn table for Phase 0 makes none), ended into the
// player's turn by a wave made only for the tests that calls EndWave in its
// first update; helpers to press keys with a free frame after each, to let
// the menu box widen, to finish a narration, to shape the enemy list, the
// chosen enemy's acts and the inventory, and to collect the menus' sounds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/System_State.h"
#include "battle/arena.h"
#include "battle/player.h"
#include "battle/wave_control.h"
#include "engine/engine.h"
#include "framework/global.h"
#include "framework/helpers.h"
#include "framework/list.h"
#include "framework/object.h"
#include "framework/text_box.h"
#include "framework/text_markup.h"
#include "game/fixture.h"

namespace test {

// Ends the enemy's turn in its first update.
struct TurnEndingWave : engine::Instance {
    static constexpr std::string_view kind_name = "test_TurnEndingWave";
    void on_user(int n) override {
        if (n == 1) halvir::EndWave();
    }
};

namespace vk {
inline constexpr int left = 37, up = 38, right = 39, down = 40;
inline constexpr int z = 'Z', x = 'X';
}  // namespace vk

class TurnTest : public GameTest {
  protected:
    TurnTest() {
        halvir::global.Wave.Phase = 0;  // no fight wave
        enter_battle();
        frame();
    }

    halvir::System_State& state() {
        return *eng.world.find_as<halvir::System_State>(halvir::global.System_State);
    }
    double now() const { return halvir::global.State.Now; }
    double field(std::string_view name) { return state().var(name).get(); }

    // The enemy's turn ends in the next frame; the box has not widened yet.
    void end_turn() {
        auto& wave = eng.world.create<TurnEndingWave>(0, 0, halvir::global.Layer.Top);
        halvir::global.Waves.push_back(wave.id());
        frame();
    }
    // ... and the menu box is ready, its narration open.
    void to_menu() {
        end_turn();
        for (int i = 0; i < 60 && !box_ready(); ++i) frame();
        frame();
        ASSERT_TRUE(box_ready());
    }
    bool box_ready() {
        const auto* a = eng.world.find_as<halvir::battle_Arena>(halvir::global.MainArena);
        return a && a->Arena_Width == 565 && a->Arena_Height == 130;
    }

    // The keys go down together for one frame, then a free frame follows,
    // so the next press is a new one.
    void press(std::initializer_list<int> keys) {
        for (int k : keys) eng.input.physical_down(k);
        frame();
        for (int k : keys) eng.input.physical_up(k);
        frame();
    }
    void press(int key) { press({key}); }

    // Skips the narration's typing and waits until it is finished.
    void finish_narration() {
        press(vk::x);
        for (int i = 0; i < 200 && !state().Narration_Finished(); ++i) frame();
        ASSERT_TRUE(state().Narration_Finished());
    }
    std::string narration() {
        const auto* box = eng.world.find_as<halvir::Text>(state().ins_encounter_text);
        return box ? halvir::encode_utf8(box->text) : "";
    }

    // The enemy list: the battle's enemy first, then more records.
    std::shared_ptr<halvir::EnemyRecord> add_enemy(const std::string& name, bool canspare = false) {
        auto e = std::make_shared<halvir::EnemyRecord>();
        e->name = name;
        e->canspare = canspare;
        e->act = halvir::NewList<std::string>({"Check"});
        e->act_menu_dialog = halvir::NewList<std::string>({"{font:font_ch2}" + name});
        halvir::global.Enemy.push_back(e);
        return e;
    }
    void set_acts(int n) {
        if (halvir::global.Enemy.empty()) return;
        auto& e = *halvir::global.Enemy.front();
        e.act = halvir::NewList<std::string>();
        e.act_menu_dialog = halvir::NewList<std::string>();
        for (int i = 0; i < n; ++i) {
            e.act->push_back("A" + std::to_string(i));
            e.act_menu_dialog->push_back("{font:font_ch2}act " + std::to_string(i));
        }
    }
    void set_items(int n) {
        halvir::Delete_Item();
        for (int i = 0; i < n; ++i)
            halvir::Add_Item("item" + std::to_string(i), "{font:font_ch2}ate " + std::to_string(i));
    }

    // The menus' own sounds started since the last call, the typing's
    // voice left out.
    std::vector<std::string> menu_sounds() {
        std::vector<std::string> out = eng.audio.take_started();
        std::erase_if(out,
                      [](const std::string& s) { return s == "snd_text" || s == "snd_dialog"; });
        return out;
    }

    halvir::Text* narration_box() {
        return eng.world.find_as<halvir::Text>(state().ins_encounter_text);
    }
};

}  // namespace test
