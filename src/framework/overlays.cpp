/*
 * Neither overlay keeps time apart from its drawing: fader's alphas hold until something outside
 * on_draw_gui changes them, while obj_rgb lowers its own strength with each draw. Both offer those
 * values by name through var, which passes other names on to Instance.
 */
#include "framework/overlays.h"

#include "assets/shaders.h"
#include "engine/engine.h"
#include "framework/draw.h"
#include "framework/global.h"

namespace halvir {

void fader::on_create() {
    _alpha1 = 0;
    _alpha2 = 0;
    color = {255, 255, 255};
}

void fader::on_draw_gui() {
    engine::Renderer& renderer = engine::current().renderer;
    constexpr double right = engine::view_width - 1, bottom = engine::view_height - 1;
    renderer.draw_rectangle(0, 0, right, bottom, engine::Corners::all(engine::c_black), _alpha1);
    // Drawn second, so at _alpha2 = 1 white hides the black whatever _alpha1 is.
    renderer.draw_rectangle(0, 0, right, bottom, engine::Corners::all(engine::c_white), _alpha2);
}

engine::Var fader::var(std::string_view name) {
    static const engine::FieldTable<fader> fields{{"_alpha1", &fader::_alpha1},
                                                  {"_alpha2", &fader::_alpha2}};
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

void obj_rgb::on_create() {
    shake_v = 5;
}

void obj_rgb::on_draw() {
    engine::Renderer& renderer = engine::current().renderer;
    surface_ensure(global.surface_effect);
    // iTime carries the remaining strength, not a running clock.
    const ShaderUniforms uniforms{
        {"iResolution", {engine::view_width, engine::view_height, 0, 0}},
        {"iTime", {shake_v, 0, 0, 0}},
    };
    renderer.set_shader(shader_pass("shd_rgb", uniforms));
    renderer.draw_surface(global.surface_effect, 0, 0);
    // Without this, later draws would go through shd_rgb too.
    renderer.reset_shader();
    // Lowered after use, so the first draw gets the full 5; about 100 draws bring it to around 0.
    if (shake_v > 0) shake_v -= 0.05;
}

engine::Var obj_rgb::var(std::string_view name) {
    static const engine::FieldTable<obj_rgb> fields{{"shake_v", &obj_rgb::shake_v}};
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

}  // namespace halvir
