// Two overlays over the frame that nothing in play makes: fader, a
// full-screen black and then white cover in the screen-space pass (the
// unplayed test wave fades in with it), and obj_rgb, which draws the frame
// copy global.surface_effect back through the drifting colour shader
// shd_rgb while its strength wears off. Depend on the engine's renderer and
// the shader table. Neither is driven by the main loop.
#pragma once

#include <string_view>

#include "engine/instance.h"
#include "framework/rgb.h"

namespace halvir {

struct fader : engine::Instance {
    static constexpr std::string_view kind_name = "fader";

    double _alpha1 = 0;        // the black cover
    double _alpha2 = 0;        // the white cover, over the black one
    RGB color{255, 255, 255};  // not used

    void on_create() override;
    void on_draw_gui() override;
    engine::Var var(std::string_view name) override;
};

struct obj_rgb : engine::Instance {
    static constexpr std::string_view kind_name = "obj_rgb";

    double shake_v = 5;  // the shader's strength; falls by 0.05 a frame

    void on_create() override;
    void on_draw() override;
    engine::Var var(std::string_view name) override;
};

}  // namespace halvir
