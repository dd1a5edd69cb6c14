// Placeholder bodies: the renderer is being written.
#include "engine/render.h"

namespace engine {

ShaderPass rgb_split(Vec2, Vec2, Vec2) { return {}; }
Renderer::Renderer(const Sprites& sprites) : sprites_(sprites) { surfaces_[frame_surface] = Image(view_width, view_height); }
void Renderer::begin_frame() {}
void Renderer::begin_gui() {}
Image Renderer::composite() const { return surfaces_.at(frame_surface); }
Image Renderer::window_composite() const { return surfaces_.at(frame_surface); }
const Image& Renderer::frame() const { return surfaces_.at(frame_surface); }
void Renderer::set_gui_margin(int pixels) { gui_margin_ = pixels; }
int Renderer::surface_create(int, int) { return next_surface_++; }
void Renderer::surface_free(int) {}
bool Renderer::surface_exists(int) const { return false; }
void Renderer::lose_surface(int) {}
void Renderer::lose_all_surfaces() {}
int Renderer::surface_width(int) const { return 0; }
int Renderer::surface_height(int) const { return 0; }
const Image* Renderer::surface_image(int) const { return nullptr; }
bool Renderer::set_target(int) { return false; }
void Renderer::reset_target() {}
int Renderer::target() const { return frame_surface; }
void Renderer::clear(Color, double) {}
void Renderer::copy_frame(int) {}
void Renderer::set_blend(BlendMode) {}
void Renderer::set_blend_factors(BlendFactor, BlendFactor) {}
void Renderer::set_blend_enabled(bool) {}
void Renderer::set_color_write(bool, bool, bool, bool) {}
void Renderer::set_alpha_test(bool, double) {}
void Renderer::set_shader(ShaderPass) {}
void Renderer::reset_shader() {}
int Renderer::camera_create(View) { return next_camera_++; }
void Renderer::camera_free(int) {}
void Renderer::camera_free_all() {}
bool Renderer::camera_exists(int) const { return false; }
void Renderer::camera_set(int, View) {}
std::optional<View> Renderer::camera_get(int) const { return std::nullopt; }
void Renderer::set_view_camera(int id) { view_camera_ = id; }
Vec2 Renderer::room_to_frame(Vec2 p) const { return p; }
Vec2 Renderer::frame_to_room(Vec2 p) const { return p; }
void Renderer::draw_sprite(int, double, double, double, double, double, double, Color, double) {}
void Renderer::draw_sprite_corners(int, double, const Quad&, double) {}
void Renderer::draw_surface(int, double, double, double, double, double, Color, double) {}
void Renderer::draw_surface_part(int, double, double, double, double, double, double, Color, double) {}
void Renderer::draw_image(const Image&, double, double, double, double, const Quad&, const Corners&, double) {}
void Renderer::draw_rectangle(double, double, double, double, const Corners&, double, bool) {}
void Renderer::draw_rectangle_rotated(double, double, double, double, double, const Corners&, double, bool) {}
void Renderer::draw_round_rectangle(double, double, double, double, double, Color, double, bool) {}
void Renderer::draw_line(double, double, double, double, double, Color, double) {}
void Renderer::draw_circle(double, double, double, Color, double, bool) {}
void Renderer::draw_placeholder(double, double) {}

}  // namespace engine
