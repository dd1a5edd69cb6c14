// The status bar's drawing and rules. Every place on the strip is worked
// out from global.UI.position each draw, so moving the strip moves it all.
#include "battle/System_UI.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "battle/System_State.h"
#include "battle/number_text.h"
#include "battle/player.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/draw.h"
#include "framework/global.h"
#include "framework/helpers.h"
#include "framework/input.h"

namespace halvir {

namespace {

// Karma drains one point per period; more karma drains faster.
struct DrainBand {
    double from;  // this much karma or more
    double period;
};
constexpr std::array<DrainBand, 5> drain_bands{{{40, 2}, {30, 4}, {20, 10}, {10, 30}, {0, 60}}};

// The bar stops growing past a 99-point bar; larger maximums scale into it.
constexpr double bar_scale = 1.25;
constexpr double bar_widest = 99 * bar_scale;
constexpr double slide_far = 20;

constexpr engine::Color gauge_top = 65280, gauge_bottom = 32768;  // green while it works
constexpr engine::Color gauge_off_top = 0xFFFFFF,
                        gauge_off_bottom = 8421504;  // grey while it does not

// One step of at most `step` toward target (the last step lands on it).
double approach(double value, double target, double step) {
    if (std::fabs(target - value) <= step + engine::epsilon) return target;
    return value < target ? value + step : value - step;
}

void fill(double x1, double y1, double x2, double y2, engine::Color c) {
    engine::current().renderer.draw_rectangle(x1, y1, x2, y2, engine::Corners::all(c), 1);
}

}  // namespace

double Karma_Drain_Period(double kr) {
    for (const DrainBand& band : drain_bands) {
        if (kr >= band.from) return band.period;
    }
    return drain_bands.back().period;
}

void System_UI::on_create() {
    visible = false;  // drawn by the main loop, first in the draw pass
    draw_hp_number_move = 0;
    draw_kr_move = 0;
    draw_kr_alpha = 0;
    hp_number_color = 0xFFFFFF;
    kr_timer = 0;
    shield = shield_full;
    can_shield = true;
    global.use_shield = false;
}

void System_UI::on_user(int n) {
    if (n == 0) {
        UI_Draw();
        Shield_Rule();
    }
    if (n == 1) Player_Clamp_And_Drain();
}

void System_UI::UI_Draw() {
    engine::Engine& eng = engine::current();
    engine::Renderer& r = eng.renderer;
    const PlayerRecord& p = global.Player;
    const UIRecord& ui = global.UI;
    const Vector2 P = ui.position;

    // 1. The command buttons, each lit while the menu has it chosen.
    const auto* state = eng.world.find_as<System_State>(global.System_State);
    struct Button {
        const char* sprite;
        Vector2 at;
        double System_State::*chosen;
    };
    const ButtonPositionRecord& b = global.Button_Position;
    const std::array<Button, 4> buttons{{
        {"spr_button_fight", b.Fight, &System_State::Button_Fight_Chosen},
        {"spr_button_act", b.Act, &System_State::Button_Act_Chosen},
        {"spr_button_item", b.Item, &System_State::Button_Item_Chosen},
        {"spr_button_mercy", b.Mercy, &System_State::Button_Mercy_Chosen},
    }};
    for (const Button& button : buttons) {
        const bool lit = state && state->*button.chosen == 1;
        r.draw_sprite(eng.sprites.find(button.sprite), lit ? 1 : 0, button.at.x, button.at.y);
    }

    // 2. Name and level.
    const int font_info = eng.fonts.find("font_info");
    eng.text.current_font = font_info;
    eng.text.halign = engine::HAlign::left;
    eng.text.valign = engine::VAlign::top;
    const double left = P.x - 285;
    draw_text_normal({left, P.y - 8}, p.Name);
    draw_text_normal({left + 90, P.y - 8}, "LV " + Number_Text(p.LV));
    const double L = left + 90 + eng.text.width(font_info, "LV 1") + 70;

    // 3. The health label and the number's colour.
    r.draw_sprite(eng.sprites.find("spr_hpname"), 0, L + 5, P.y + 2.5);
    hp_number_color = p.KR > 0 ? ui.kr_color : engine::c_white;

    // 4. The bar: the lost part, health, then karma just after it.
    const bool wide = p.MaxHP > 99;
    const double bar = wide ? bar_widest : p.MaxHP * bar_scale;
    const double hp_w = wide ? p.HP / p.MaxHP * bar_widest : p.HP * bar_scale;
    const double kr_w = wide ? p.KR / p.MaxHP * bar_widest : p.KR * bar_scale;
    const double bar_x = L + 25, top = P.y - 9, bottom = P.y + 11;
    fill(bar_x, top, bar_x + bar, bottom, ui.hp_bottom_color);
    if (p.HP > 0) fill(bar_x, top, bar_x + hp_w, bottom, ui.hp_color);
    if (p.KR > 0) fill(bar_x + hp_w + 1, top, bar_x + hp_w + kr_w, bottom, ui.kr_color);

    // 5. The number counts karma as health until it drains.
    const double N = bar_x + bar + 25;
    draw_text_normal({N + draw_hp_number_move, P.y - 8},
                     Number_Text(p.HP + p.KR) + " / " + Number_Text(p.MaxHP), hp_number_color);

    // 6. With karma on, the label drops into the bar's row and the number
    // moves aside for it.
    const bool karma = GetHurtMode() == 1;
    draw_hp_number_move = approach(draw_hp_number_move, karma ? slide_far : 0, 2);
    draw_kr_move = approach(draw_kr_move, karma ? slide_far : 0, 2);
    draw_kr_alpha = approach(draw_kr_alpha, karma ? 1 : 0, 0.1);
    r.draw_sprite(eng.sprites.find("spr_kr"), 0, N - 5, P.y + 2.5 - slide_far + draw_kr_move, 1, 1,
                  0, engine::c_white, draw_kr_alpha);

    // 7. The shield gauge: an emptied gauge held below 0 shows empty.
    const double gauge_x = L + 300;
    fill(gauge_x, top, gauge_x + shield_full, bottom, ui.hp_bottom_color);
    const double level = std::clamp(shield, 0.0, shield_full);
    if (level > 0) {
        const auto colors = can_shield ? engine::Corners::vertical(gauge_top, gauge_bottom)
                                       : engine::Corners::vertical(gauge_off_top, gauge_off_bottom);
        r.draw_rectangle(gauge_x, top, gauge_x + level, bottom, colors, 1);
    }
}

// 8. Decided here, after the end step, so the next frame's hurt check
// sees it. While the fight has the shield switched off it is down: a
// shield left up would block every bullet until it came back.
void System_UI::Shield_Rule() {
    if (shield < shield_full) shield += 1;
    if (!can_shield) {
        global.use_shield = false;
        return;
    }
    if (shield >= 0 && Input_GetKey('C')) {
        shield -= 2;
        global.use_shield = true;
    } else {
        global.use_shield = false;
    }
    if (shield < 0) global.use_shield = false;
}

// One running count for all karma: a new hit does not restart it, so the
// next point drains at the next multiple of the period.
void System_UI::Player_Clamp_And_Drain() {
    PlayerRecord& p = global.Player;
    p.MaxHP = std::max(p.MaxHP, 0.0);
    p.HP = std::clamp(p.HP, 0.0, p.MaxHP);
    kr_timer = p.KR <= 0 ? 0 : kr_timer + 1;
    if (p.KR > 0 && TimerSpace(kr_timer, Karma_Drain_Period(p.KR))) p.KR -= 1;
    p.KR = std::clamp(p.KR, 0.0, p.MaxHP - p.HP);
}

engine::Var System_UI::var(std::string_view name) {
    static const engine::FieldTable<System_UI> fields{
        {"draw_hp_number_move", &System_UI::draw_hp_number_move},
        {"draw_kr_move", &System_UI::draw_kr_move},
        {"draw_kr_alpha", &System_UI::draw_kr_alpha},
        {"kr_timer", &System_UI::kr_timer},
        {"shield", &System_UI::shield},
        {"can_shield", &System_UI::can_shield},
    };
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

}  // namespace halvir
