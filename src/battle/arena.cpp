#include "battle/arena.h"

namespace halvir {

void battle_Arena::on_create() {
    // Run again by the battle room's second creation pass: that run is what
    // unfreezes the main arena that NewArena made.
    Target = ArenaTarget{};
    Color = engine::c_white;
    Alpha = 1;
    Move_Type = 0;
    Scale_Type = 0;
    CanSetArena = true;
    Arena_Width = 0;
    Arena_Height = 0;
    Arena_Black_Color = engine::c_black;
    destroy_time = std::numeric_limits<double>::infinity();
}

engine::Var battle_Arena::var(std::string_view name) {
    static const engine::FieldTable<battle_Arena> fields{
        {"Alpha", &battle_Arena::Alpha},           {"Move_Type", &battle_Arena::Move_Type},
        {"Scale_Type", &battle_Arena::Scale_Type}, {"CanSetArena", &battle_Arena::CanSetArena},
        {"Arena_Width", &battle_Arena::Arena_Width}, {"Arena_Height", &battle_Arena::Arena_Height},
        {"destroy_time", &battle_Arena::destroy_time}};
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

}  // namespace halvir
