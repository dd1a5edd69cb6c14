// The keys that act in every state of the battle, polled once a frame in
// the state machine's draw: H heals to full at most four times a battle; F
// toggles the debug mode (no death, a readout, four game speeds on T, Y, U
// and I); Tab shows the turn count, and with O or P moves the fight's clock
// back or on by 100 frames (the music seek stays inside the track).
#include <string>

#include "battle/System_State.h"
#include "battle/number_text.h"
#include "battle/player.h"
#include "engine/engine.h"
#include "framework/draw.h"
#include "framework/global.h"
#include "framework/input.h"
#include "waves/wave_1.h"

namespace halvir {

namespace {

constexpr int vk_tab = 9;
constexpr double clock_jump = 100;
constexpr engine::Color purple = 8388736, grey = 8421504;

struct SpeedKey {
    char key;
    double fps;
};
constexpr SpeedKey speed_keys[] = {{'T', 60}, {'Y', 30}, {'U', 15}, {'I', 180}};

void readout(double y, const std::string& label, double value) {
    draw_text_normal({50, y}, label + " " + Number_Text(value));
}

}  // namespace

void System_State::Developer_Keys() {
    engine::Engine& eng = engine::current();
    eng.text.current_font = eng.fonts.find("font_info");
    eng.text.halign = engine::HAlign::left;
    eng.text.valign = engine::VAlign::top;

    if (Input_GetKey_VK(vk_tab)) {
        readout(60, "Waves :", global.Wave.Count);
        if (auto* wave = static_cast<wave_1*>(eng.world.first(engine::kind_of<wave_1>()))) {
            const bool back = Input_GetKey_Pressed('O');
            const double jump = back ? -clock_jump : Input_GetKey_Pressed('P') ? clock_jump : 0;
            wave->timer += jump;
            wave->audio_timer += jump;
        }
    }
    if (Input_GetKey_Pressed('H') && heal_time > 0) {
        Player_Heal(8000);
        heal_time -= 1;
    }
    if (Input_GetKey_Pressed('F')) global.debug = !global.debug;
    if (!global.debug) {
        global.Player.CanDeath = true;
        return;
    }
    global.Player.CanDeath = false;
    draw_text_normal({50, 80}, "DEBUG MODE");
    const engine::Instance* soul = eng.world.find(global.battle_soul);
    readout(100, "Soul_x :", soul ? soul->x : 0);
    readout(120, "Soul_y :", soul ? soul->y : 0);
    readout(140, "FPS :", eng.clock.measured_fps);
    const std::string count = "InstanceCount : " + std::to_string(eng.world.count());
    engine::TextStyle style;
    style.colors = engine::Corners::vertical(purple, grey);
    eng.text.draw(eng.renderer, eng.text.current_font, 20, 0, count, style);
    PlayerRecord& p = global.Player;
    if (p.HP == 0 && p.KR <= 0) p.HP = p.MaxHP;
    for (const SpeedKey& s : speed_keys) {
        if (Input_GetKey_Pressed(s.key)) eng.clock.set_target(s.fps);
    }
}

}  // namespace halvir
