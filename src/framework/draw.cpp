// The drawing helpers. draw_bullet takes its defaults from World::self() and
// finds the caller's `color` through the HasColor mixin.
#include "framework/draw.h"

#include "engine/engine.h"
#include "framework/global.h"

namespace halvir {
namespace {

void draw_text_in(engine::Engine& eng, Vector2 at, std::string_view text, engine::Color color) {
    engine::TextStyle style;
    style.halign = eng.text.halign;
    style.valign = eng.text.valign;
    style.colors = engine::Corners::all(color);
    style.alpha = 1;
    eng.text.draw(eng.renderer, eng.text.current_font, at.x, at.y, text, style);
}

}  // namespace

void draw_bullet(int sprite, std::optional<double> frame, std::optional<Vector2> position,
                 std::optional<Vector2> scale, std::optional<double> angle, std::optional<RGB> color,
                 std::optional<double> alpha) {
    engine::Engine& eng = engine::current();
    static const engine::Instance fresh;  // the values a caller would start with
    const engine::Instance* self = eng.world.self();
    const engine::Instance& caller = self ? *self : fresh;
    engine::Color blend = engine::Color(caller.image_blend);
    if (color) {
        blend = rgb_pack(*color);
    } else if (const auto* own = dynamic_cast<const HasColor*>(&caller)) {
        blend = rgb_pack(own->color);
    }
    const Vector2 at = position.value_or(Vector2{caller.x, caller.y});
    const Vector2 size = scale.value_or(Vector2{caller.image_xscale, caller.image_yscale});
    eng.renderer.draw_sprite(sprite, frame.value_or(caller.image_index), at.x, at.y, size.x, size.y,
                             angle.value_or(caller.image_angle), blend, alpha.value_or(caller.image_alpha));
}

void draw_text_normal(Vector2 position, std::string_view text, engine::Color color) {
    draw_text_in(engine::current(), position, text, color);
}

void draw_text_shadow(Vector2 position, std::string_view text, engine::Color color, engine::Color shadow) {
    engine::Engine& eng = engine::current();
    draw_text_in(eng, {position.x + 1, position.y + 1}, text, shadow);
    draw_text_in(eng, position, text, color);
}

void surface_reset() {
    // The callers make the surface again when it is lost; should one forget,
    // copying into nothing would silently drop the effect.
    surface_ensure(global.surface_effect);
    engine::current().renderer.copy_frame(global.surface_effect);
}

void surface_ensure(int& surface, int width, int height) {
    engine::Renderer& renderer = engine::current().renderer;
    // The frame (surface 0) is never one of the game's own surfaces.
    if (surface > engine::Renderer::frame_surface && renderer.surface_exists(surface)) return;
    surface_release(surface);
    surface = renderer.surface_create(width, height);
}

void surface_release(int& surface) {
    if (surface > engine::Renderer::frame_surface) engine::current().renderer.surface_free(surface);
    surface = -1;
}

}  // namespace halvir
