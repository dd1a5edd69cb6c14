// The backdrop and the hidden sprite holder. The backdrop's sprites are
// found by name each frame, so a missing one shows the placeholder instead
// of vanishing.
#include "framework/scenery.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/assets.h"
#include "engine/engine.h"
#include "framework/global.h"

namespace halvir {
namespace {

constexpr engine::Color backdrop_grey = 8421504;  // red, green and blue 128

// The pillars, drawn left then right, top row first; each pair mirrors
// about x = 320.
struct PillarPair {
    double left_x, right_x, y, scale;
};
constexpr std::array<PillarPair, 4> pillars{{
    {160, 500, 170, 0.675},
    {130, 530, 190, 0.75},
    {80, 560, 230, 0.875},
    {20, 620, 300, 1},
}};

void draw_named(engine::Engine& eng, std::string_view name, double x, double y, double scale, double alpha) {
    const int sprite = eng.sprites.find(name);
    if (sprite < 0) {
        engine::report_missing_asset("sprite", name);
        eng.renderer.draw_placeholder(x, y);
        return;
    }
    eng.renderer.draw_sprite(sprite, 0, x, y, scale, scale, 0, engine::c_white, alpha);
}

// The whole view in room coordinates, however the camera pans, zooms or turns.
void fill_view(engine::Renderer& renderer, engine::Color color) {
    using engine::Vec2;
    const Vec2 top_left = renderer.frame_to_room({0, 0});
    const Vec2 top_right = renderer.frame_to_room({engine::view_width, 0});
    const Vec2 bottom_left = renderer.frame_to_room({0, engine::view_height});
    const Vec2 centre = renderer.frame_to_room({engine::view_width / 2.0, engine::view_height / 2.0});
    const Vec2 across{top_right.x - top_left.x, top_right.y - top_left.y};
    const Vec2 down{bottom_left.x - top_left.x, bottom_left.y - top_left.y};
    const double angle = std::atan2(-across.y, across.x) * 180 / std::numbers::pi;
    renderer.draw_rectangle_rotated(centre.x, centre.y, std::hypot(across.x, across.y), std::hypot(down.x, down.y),
                                    angle, engine::Corners::all(color), 1);
}

}  // namespace

void Object64::on_create() {
    depth = world().layer_depth(global.Layer.Enemy_Bottom) + 1;
    bg_alpha_ = 1;
}

void Object64::on_draw() {
    engine::Engine& eng = world().engine();
    fill_view(eng.renderer, backdrop_grey);
    draw_named(eng, "spr_background_0", 320, 300, 1, bg_alpha_);
    for (const PillarPair& p : pillars) {
        draw_named(eng, "spr_background_1", p.left_x, p.y, p.scale, bg_alpha_);
        draw_named(eng, "spr_background_1", p.right_x, p.y, p.scale, bg_alpha_);
    }
}

engine::Var Object64::var(std::string_view name) {
    static const engine::FieldTable<Object64> fields{{"bg_alpha_", &Object64::bg_alpha_}};
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

void object_nil::on_create() { visible = false; }

void object_nil::on_user(int n) {
    if (n != 0) return;
    world().engine().renderer.draw_sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                                          engine::Color(image_blend), image_alpha);
}

}  // namespace halvir
