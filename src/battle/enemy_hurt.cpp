// The damage popup's step and drawing.
#include "battle/enemy_hurt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/number_text.h"
#include "battle/state.h"
#include "engine/engine.h"
#include "framework/draw.h"
#include "framework/global.h"
#include "framework/sound.h"

namespace halvir {

namespace {

// Two handlers share the popup's state: handler 1 moves the number and waits for alarm 0, while
// handler 0 moves enemy_hp toward the chosen enemy's health and paints it. The ending reads
// enemy_hp as last drawn, so the down sound depends on the drain having reached 0 when the alarm
// runs out.
constexpr int snd_enemy_down = 28;
constexpr engine::Color red = 255, green = 65280;
constexpr double bar_half = 50, bar_frames = 30;

}  // namespace

// The negated test also turns away a NaN maximum. 25 of 50 over 100 pixels gives 50, and 60 of 50
// is cut to 100.
double Health_Bar_Width(double hp, double maxhp, double full) {
    if (!(maxhp > 0)) return 0;
    return std::clamp(hp / maxhp * full, 0.0, full);
}

void Enemy_Hurt::on_create() {
    visible = false;
    hurt_hp_y = 0;
    hurt_hp_y_speed = -2;
}

void Enemy_Hurt::on_user(int n) {
    engine::Engine& eng = engine::current();
    if (n == 1) {
        if (type == 0) {
            hurt_hp_y += hurt_hp_y_speed;
            hurt_hp_y_speed += 0.1;
            // Up is negative: the speed climbs from -2 to 0 in 20 steps, lifting the number about
            // 21 pixels, and this line stops it at 0 once it has fallen back.
            hurt_hp_y = std::min(hurt_hp_y, 0.0);
        }
        if (alarm[0] > 0) return;
        if (enemy_hp <= 0) PlaySound(snd_enemy_down);
        SetState(global.Enemy.empty() ? 15 : 12);
        eng.world.destroy(id());
        return;
    }
    if (n != 0) return;
    // The bar drains (or fills) to the enemy's health in 30 frames.
    if (const auto& enemy = global.enemy_select) {
        // A change of 60 moves the bar 2 a frame; min and max below stop it exactly on the
        // record's health.
        const double step = std::fabs(enemy_hp_change) / bar_frames;
        enemy_hp = enemy_hp < enemy->hp ? std::min(enemy_hp + step, enemy->hp)
                                        : std::max(enemy_hp - step, enemy->hp);
    }
    engine::Renderer& r = eng.renderer;
    const int font = eng.fonts.find("font_enemyhurt");
    eng.text.current_font = font;
    eng.text.halign = engine::HAlign::left;
    eng.text.valign = engine::VAlign::top;
    if (type == 0) {
        r.draw_rectangle(x - bar_half, y - 10, x + bar_half, y + 10, engine::Corners::all(red), 1);
        if (enemy_hp > 0) {
            const double w = Health_Bar_Width(enemy_hp, enemy_maxhp, 2 * bar_half);
            r.draw_rectangle(x - bar_half, y - 10, x - bar_half + w, y + 10,
                             engine::Corners::all(green), 1);
        }
        const std::string number = Number_Text(std::fabs(enemy_hp_change));
        const double w = eng.text.width(font, number), h = eng.text.height(font, number);
        // The number carries no sign, so the colour tells a loss (red) from a gain (green).
        draw_text_normal({x - w / 2, y - h - 20 + hurt_hp_y}, number,
                         enemy_hp_change >= 0 ? red : green);
    } else if (type == 1) {
        const double w = eng.text.width(font, "MISS");
        draw_text_normal({x - w / 2, y}, "MISS", engine::c_white);
    }
}

}  // namespace halvir
