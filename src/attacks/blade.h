// The blades: bullet_blade (a blade of light, with its slash animation
// bullet_blade_slice) and the blade bar bullet_blade_1 with its warning.
// Nothing in the fight makes them. A blade is a tall bar whose x scale is
// its width as a multiple of the blade picture's; by type it grows, pulses
// and shrinks, flashes for one frame and leaves a fading shadow, or waits
// for its slash first. The main loop runs its update (1) in the step and its
// drawing (0) in the draw; the engine alone draws and animates a slash. The
// bar steps on its own (warning, blow, hold, close) and the main loop draws
// it (0) in the draw end. Made by Blade and MakeBlade. Depends on the bullet
// protocol, the camera's shakes, both animation engines and the sounds; the
// soul tests blades, slashes and bars as kinds.
#pragma once

#include <string_view>

#include "attacks/bullet_protocol.h"
#include "engine/instance.h"
#include "engine/types.h"
#include "framework/vector.h"

namespace halvir {

struct bullet_blade : engine::Instance, HurtFields {
    static constexpr std::string_view kind_name = "bullet_blade";
    double type =
        0;  // 0 grow, pulse, shrink; 1 flash; 2 slash; 3 slash then flash; 4 slash then grow
    double collision_type = 0;
    double width = 0;  // full width in pixels
    double warn_timer = 20;
    double space_timer = 0;
    double stay_timer = 10;
    double sin_timer = 0;
    double width_now = 0, width_sin = 0;
    double warn_xscale = 1, warn_alpha = 1;
    double shadow_xscale = 0;
    double shadow_xscale_speed = 0.05, shadow_alpha_speed = 0.05;
    double shadow_alpha = 1;
    engine::InstanceId slice = engine::noone;  // its slash (types 2 to 4)
    double slice_speed = 5;
    bool slice_warn_final = false;
    double color_r = 255, color_g = 255, color_b = 255;

    void on_create() override;
    void on_destroy() override;
    void on_user(int n) override;  // 1 update, 0 draw
    engine::Var var(std::string_view name) override;

  private:
    void Blade_Update();
    bool Blade_Grow(double k, bool with_warning);  // true: it has gone
    void Blade_Flash(double k, bool with_warning);
    bool Blade_Waits(bool with_warning);
    bool Blade_Slash_Over();
    void Blade_Draw();
    double slice_index_seen_ = -1;  // the slash's frame at the last look
};

// A blade's slash: the engine draws and animates it, at image_speed frames
// per update. It has no colour code.
struct bullet_blade_slice : engine::Instance {
    static constexpr std::string_view kind_name = "bullet_blade_slice";
    bool menu_hurt = false;
    bool canhurt = true;  // Blade sets it false; nothing reads it

    void on_create() override;
    void on_step() override;  // the part of the pace the slash sprite's own speed leaves out
};

struct bullet_blade_1 : engine::Instance, HurtFields, HasColor {
    static constexpr std::string_view kind_name = "bullet_blade_1";
    Vector3 target_transform;  // where it was made, and its angle
    double warn_timer = 0;
    double blade_timer = 0;  // kept from the maker; not read
    double stay_timer = 0;
    double width = 20;
    double beam_sin_timer = 0;
    double firep = 0;  // 0 opening, 1 holding, 2 closing
    bool shoot = false;
    double _end_timer = 0;

    void on_create() override;
    void on_step() override;
    void on_user(int n) override;  // 0 draw
    engine::Var var(std::string_view name) override;

  private:
    void Blade_Bar_Blow();
    void Blade_Bar_Draw();
    bool blown_ = false;  // its blow has come
};

}  // namespace halvir
