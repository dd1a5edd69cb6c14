// System_Effect: the battle room's post-processing. Early in every draw end
// it copies the frame into its own surface; later it refreshes
// global.surface_effect with the finished frame (the copy the main loop's
// RGB split draws) and lays the switched-on effects over the frame:
// dispersion, blur, mangled tiles, wave rows and singe bands, each working
// on the result of the one before. global.Effect switches them; Effect_On,
// Effect_Off and Effect_Set drive them. Depends on the engine's renderer and
// random generator and on surface_reset (draw.h). Does not run the RGB split
// itself, and nothing in play switches an effect on.
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/instance.h"

namespace halvir {

// The effect object's settings and state, at their creation values.
struct EffectFields {
    using Pair = std::array<double, 2>;  // [x, y], or a range [low, high]

    double timer = 0;
    std::array<Pair, 3> rgb_offset{};  // dispersion offsets of the red, green and blue copies
    double blur_amplitude_x = 0, blur_amplitude_y = 0;  // falls back to 0 every frame
    double blur_speed = 1;
    // [source x, source y, width, height, target x, target y] each.
    std::vector<std::array<double, 6>> mangled_tiles;
    Pair mangled_number{7, 10};  // range of the random tile count
    Pair mangled_tiles_get{}, mangled_tiles_size{}, mangled_tiles_draw{};
    double wave_timer = 0;  // radians
    double wave_amplitude = 5;
    double wave_speed = 1;
    double wave_space = 0.25;  // radians per pixel row
    double singe_amplitude = 3;
    double singe_space = 1;  // rows per band
};

struct System_Effect : engine::Instance, EffectFields {
    static constexpr std::string_view kind_name = "System_Effect";

    int surface_effect = -1;  // this object's copy of the frame, taken early in the draw end

    void on_create() override;
    void on_destroy() override;
    // 3 frame copy, 0 effects, 2 blur fade (draw end); 1 timers (step).
    void on_user(int n) override;
    engine::Var var(std::string_view name) override;

  private:
    void Effect_Copy();
    void Effect_Draw();
    void Effect_Dispersion();
    void Effect_Blur();
    void Effect_Mangled();
    void Effect_Wave();
    void Effect_Singe();
};

// Kinds: 0 the master switch (Effect_Off only), 1 Wave, 2 Singe,
// 3 Dispersion, 4 Blur, 5 Mangled, 6 all five.
//
// The values fill the kind's fields in order, pairs flattened, on every
// System_Effect: kind 1 wave_timer, wave_amplitude, wave_speed, wave_space;
// 2 singe_amplitude, singe_space; 3 rgb_offset as red x, y, green x, y,
// blue x, y; 4 blur_amplitude_x, blur_amplitude_y, blur_speed; 5
// mangled_number, mangled_tiles_get, mangled_tiles_size, mangled_tiles_draw
// (two numbers each). Fields past the values given keep theirs; extra
// values and other kinds do nothing.
void Effect_Set(int kind, std::initializer_list<double> values);
// Any call but Effect_Off(0) lifts the master switch.
void Effect_On(int kind);
void Effect_Off(int kind);

}  // namespace halvir
