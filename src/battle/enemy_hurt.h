// Enemy_Hurt: the damage popup over the enemy after an attack, showing the
// enemy's health bar draining with the change of health jumping above it,
// or "MISS". NewEnemyHurt makes it and deals the damage; the popup, when
// its countdown has run out, hands the battle to the enemy's speech or to
// victory and removes itself. User handler 1 (step) moves the number, 0
// (draw) drains and draws the bar. Reads the chosen enemy's record.
#pragma once

#include <string_view>

#include "engine/instance.h"

namespace halvir {

struct Enemy_Hurt : engine::Instance {
    static constexpr std::string_view kind_name = "Enemy_Hurt";
    double type = 0;  // 0 hit, 1 miss
    double enemy_maxhp = 0;
    double enemy_hp = 0;         // before the damage, then toward the enemy's health
    double enemy_hp_change = 0;  // what the popup shows
    double hurt_hp_y = 0, hurt_hp_y_speed = -2;  // the number's jump
    void on_create() override;
    void on_draw() override {}  // drawn by user handler 0 only
    void on_user(int n) override;
    engine::Var var(std::string_view name) override {
        static const engine::FieldTable<Enemy_Hurt> fields{
            {"type", &Enemy_Hurt::type},
            {"enemy_maxhp", &Enemy_Hurt::enemy_maxhp},
            {"enemy_hp", &Enemy_Hurt::enemy_hp},
            {"enemy_hp_change", &Enemy_Hurt::enemy_hp_change},
            {"hurt_hp_y", &Enemy_Hurt::hurt_hp_y},
            {"hurt_hp_y_speed", &Enemy_Hurt::hurt_hp_y_speed}};
        if (auto v = fields.find(*this, name)) return v;
        return Instance::var(name);
    }
};

// The width of a health bar `full` pixels long: none for a maximum of 0 or
// less, and never below none nor past the whole bar.
double Health_Bar_Width(double hp, double maxhp, double full);

}  // namespace halvir
