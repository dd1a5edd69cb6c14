// Enemy_Hurt: the damage popup over the enemy after an attack, showing the
// change of health or "MISS". NewEnemyHurt makes it.
#pragma once

#include <string_view>

#include "engine/instance.h"

namespace halvir {

struct Enemy_Hurt : engine::Instance {
    static constexpr std::string_view kind_name = "Enemy_Hurt";
    double type = 0;  // 0 hit, 1 miss
    double enemy_maxhp = 0;
    double enemy_hp = 0;         // before the damage
    double enemy_hp_change = 0;  // what the popup shows
    engine::Var var(std::string_view name) override {
        static const engine::FieldTable<Enemy_Hurt> fields{
            {"type", &Enemy_Hurt::type}, {"enemy_maxhp", &Enemy_Hurt::enemy_maxhp},
            {"enemy_hp", &Enemy_Hurt::enemy_hp}, {"enemy_hp_change", &Enemy_Hurt::enemy_hp_change}};
        if (auto v = fields.find(*this, name)) return v;
        return Instance::var(name);
    }
};

}  // namespace halvir
