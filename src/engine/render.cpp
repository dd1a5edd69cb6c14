// The software renderer's frame, surfaces, drawing state and view cameras,
// and the pictures that the window and the screenshots take from it.
//
// How a draw works: the shape becomes outlines in target pixels (drawing
// coordinates through current_transform()); render_raster.h finds the run of
// covered pixels on each row; the run's pixels are made (a flat colour,
// corner colours, or picture texels tinted and faded: render_shapes.cpp and
// render_images.cpp) and blended into the target by render_blend.cpp. The
// "shader" runs on a textured draw's picture before all that.
//
// The GUI overlay holds what normal blending leaves on transparent black:
// colour already multiplied by its alpha. It is composited that way
// (overlay + frame * (1 - overlay alpha)), so a GUI draw looks the same as
// the same draw made straight onto the frame.
//
// Depends on the sprite table and geometry. Does not know SDL, fonts or files.
#include "engine/render.h"

#include <algorithm>
#include <cmath>

#include "engine/render_blend.h"

namespace engine {

namespace {

constexpr Pixel opaque = 0xFF000000u;
constexpr int max_surface_side = 16384;  // what a PNG round trip and the fixed-point sampler handle
constexpr int max_gui_margin = 4096;     // keeps the overlay narrower than a row of scratch

// The overlay pixel o (premultiplied) over the opaque frame pixel f.
inline Pixel overlay_over(Pixel o, Pixel f) {
    if (o == 0) return f | opaque;
    const std::uint32_t keep = 255 - (o >> 24);
    Pixel out = opaque;
    for (int shift = 0; shift < 24; shift += 8)
        out |= std::min<std::uint32_t>(255, (o >> shift & 0xFF) + mul255(f >> shift & 0xFF, keep))
               << shift;
    return out;
}

// Room to frame for a view: frame = scale(640 / width, 480 / height) *
// turn(-angle) * (p - view centre) + (320, 240). The view's rectangle is
// turned counterclockwise in the room, so the room shows turned clockwise.
Affine view_mapping(const View& v) {
    if (!(v.width > 0 && v.height > 0) || !std::isfinite(v.x) || !std::isfinite(v.y) ||
        !std::isfinite(v.width) || !std::isfinite(v.height))
        return {};
    const double sx = view_width / v.width, sy = view_height / v.height;
    const Vec2 cs = cos_sin_degrees(std::isfinite(v.angle) ? v.angle : 0);
    const double cx = v.x + v.width / 2, cy = v.y + v.height / 2;
    Affine m{sx * cs.x, -sx * cs.y, sy * cs.y, sy * cs.x, 0, 0};
    m.tx = view_width / 2.0 - (m.a * cx + m.b * cy);
    m.ty = view_height / 2.0 - (m.c * cx + m.d * cy);
    return m;
}

}  // namespace

Renderer::Renderer(const Sprites& sprites)
    : sprites_(sprites),
      gui_(view_width, view_height),
      row_(std::size_t(max_surface_side)),
      // Made now at the frame's size, the size a whole-frame shader pass
      // writes, so that the first such pass allocates nothing mid-game.
      shaded_(view_width, view_height) {
    surfaces_[frame_surface] = Image(view_width, view_height, opaque);
    frame_ = &surfaces_.at(frame_surface);
    frame_alpha_ = Ink{0, 0, view_width, view_height};
    retarget();
}

// ---- frame lifecycle ----

void Renderer::begin_frame() {
    in_gui_ = false;
    targets_.clear();
    retarget();
    state_ = State{};
    auto camera = cameras_.find(view_camera_);
    view_transform_ = camera == cameras_.end() ? Affine{} : view_mapping(camera->second);
    frame_clear_pending_ = true;
    frame_alpha_ = Ink{0, 0, frame_->width, frame_->height};
}

void Renderer::settle_frame() const {
    if (!frame_clear_pending_) return;
    frame_clear_pending_ = false;
    fill_pixels(frame_->pixels.data(), frame_->pixels.size(), opaque);
}

void Renderer::begin_gui() {
    in_gui_ = true;
    targets_.clear();
    retarget();
    state_ = State{};
    // Only what the last GUI phases drew: the rest is still clear.
    if (fast_paths_)
        clear_inked(gui_, gui_ink_);
    else
        fill_pixels(gui_.pixels.data(), gui_.pixels.size(), 0);
    gui_ink_ = Ink{};
}

Image Renderer::composite() const {
    const Image& f = frame();
    Image out(view_width, view_height);
    for (int y = 0; y < view_height; ++y) {
        const Pixel* o = &gui_.pixels[std::size_t(y) * gui_.width + gui_margin_];
        const Pixel* fr = &f.pixels[std::size_t(y) * view_width];
        Pixel* dst = &out.pixels[std::size_t(y) * view_width];
        for (int x = 0; x < view_width; ++x) dst[x] = overlay_over(o[x], fr[x]);
    }
    return out;
}

Image Renderer::window_composite() const {
    const Image& f = frame();
    Image out(gui_.width, gui_.height, opaque);
    for (int y = 0; y < view_height; ++y) {
        Pixel* dst = &out.pixels[std::size_t(y) * out.width];
        const Pixel* fr = &f.pixels[std::size_t(y) * view_width];
        for (int x = 0; x < view_width; ++x) dst[gui_margin_ + x] = fr[x] | opaque;
        const Pixel* o = &gui_.pixels[std::size_t(y) * gui_.width];
        for (int x = 0; x < out.width; ++x) dst[x] = overlay_over(o[x], dst[x]);
    }
    return out;
}

const Image& Renderer::frame() const {
    settle_frame();
    return *frame_;
}

void Renderer::set_gui_margin(int pixels) {
    pixels = std::clamp(pixels, 0, max_gui_margin);
    if (pixels == gui_margin_) return;
    gui_margin_ = pixels;
    gui_ = Image(view_width + 2 * pixels, view_height);
    gui_ink_ = Ink{};
    retarget();
}

// ---- surfaces ----

int Renderer::surface_create(int width, int height) {
    const int id = next_surface_++;
    surfaces_[id] =
        Image(std::clamp(width, 1, max_surface_side), std::clamp(height, 1, max_surface_side));
    ink_[id] = Ink{};
    return id;
}

void Renderer::surface_free(int id) {
    if (id == frame_surface) return;
    surfaces_.erase(id);
    ink_.erase(id);
    retarget();
}

bool Renderer::surface_exists(int id) const {
    return surfaces_.count(id) != 0;
}

void Renderer::lose_surface(int id) {
    surface_free(id);
}

void Renderer::lose_all_surfaces() {
    std::erase_if(surfaces_, [](const auto& entry) { return entry.first != frame_surface; });
    ink_.clear();
    retarget();
}

int Renderer::surface_width(int id) const {
    const Image* s = surface_image(id);
    return s ? s->width : 0;
}

int Renderer::surface_height(int id) const {
    const Image* s = surface_image(id);
    return s ? s->height : 0;
}

const Image* Renderer::surface_image(int id) const {
    if (id == frame_surface) settle_frame();
    auto it = surfaces_.find(id);
    return it == surfaces_.end() ? nullptr : &it->second;
}

const Image* Renderer::surface_picture(int id) {
    if (id != frame_surface) return surface_image(id);
    const Image& f = frame();
    opaque_frame_.width = f.width;
    opaque_frame_.height = f.height;
    opaque_frame_.pixels.resize(f.pixels.size());
    copy_opaque(opaque_frame_.pixels.data(), f.pixels.data(), f.pixels.size());
    return &opaque_frame_;
}

bool Renderer::set_target(int id) {
    if (!surface_exists(id)) return false;
    targets_.push_back(id);
    retarget();
    return true;
}

void Renderer::reset_target() {
    if (!targets_.empty()) targets_.pop_back();
    retarget();
}

int Renderer::target() const {
    return targets_.empty() ? frame_surface : targets_.back();
}

void Renderer::retarget() {
    target_ink_ = nullptr;
    if (targets_.empty()) {
        target_ = in_gui_ ? &gui_ : frame_;
        if (in_gui_) target_ink_ = &gui_ink_;
        return;
    }
    auto it = surfaces_.find(targets_.back());
    target_ = it == surfaces_.end() ? nullptr : &it->second;
    if (auto ink = ink_.find(targets_.back()); target_ && ink != ink_.end())
        target_ink_ = &ink->second;
}

Affine Renderer::current_transform() const {
    if (!targets_.empty()) return {};
    if (in_gui_) return {1, 0, 0, 1, double(gui_margin_), 0};
    return view_transform_;
}

Renderer::Corners4 Renderer::to_target(const Affine& t, const Quad& q) {
    return {t.apply(q.corner[0]), t.apply(q.corner[1]), t.apply(q.corner[2]), t.apply(q.corner[3])};
}

const Renderer::Ink* Renderer::ink_of(int surface) const {
    auto it = ink_.find(surface);
    return it == ink_.end() ? nullptr : &it->second;
}

void Renderer::mark_drawn(double x0, double y0, double x1, double y1) {
    const Image* t = target_;
    Ink* const marked = t == frame_ ? (state_.write[3] ? &frame_alpha_ : nullptr) : target_ink_;
    if (!marked || !t) return;
    // Whole pixels around the rectangle, a pixel to spare for the rounding
    // of edges; NaN takes the whole surface.
    auto low = [](double v, int limit) {
        return v > 1 ? int(std::min<double>(v - 1, limit)) : 0;
    };
    auto high = [](double v, int limit) {
        return v < limit - 2 ? int(std::max(v, 0.0)) + 2 : limit;
    };
    Ink drawn{low(x0, t->width), low(y0, t->height), high(x1, t->width), high(y1, t->height)};
    if (!(x0 <= x1 && y0 <= y1)) drawn = {0, 0, t->width, t->height};
    Ink& ink = *marked;
    ink = ink.empty() ? drawn
                      : Ink{std::min(ink.x0, drawn.x0), std::min(ink.y0, drawn.y0),
                            std::max(ink.x1, drawn.x1), std::max(ink.y1, drawn.y1)};
}

void Renderer::clear_inked(Image& image, const Ink& ink) {
    for (int y = ink.y0; y < ink.y1 && !ink.empty(); ++y)
        fill_pixels(&image.pixels[std::size_t(y) * image.width + ink.x0],
                    std::size_t(ink.x1 - ink.x0), 0);
}

void Renderer::clear(Color c, double alpha) {
    if (target_ == frame_) frame_clear_pending_ = false;  // every pixel is written here
    Image* t = target_image();
    if (!t) return;
    const Pixel p = make_pixel(c, std::uint8_t(alpha_byte(alpha)));
    if (!target_ink_) {
        fill_pixels(t->pixels.data(), t->pixels.size(), p);
        if (t == frame_)
            frame_alpha_ = pixel_alpha(p) == 0 ? Ink{} : Ink{0, 0, t->width, t->height};
        return;
    }
    if (p == 0 && fast_paths_) {
        clear_inked(*t, *target_ink_);  // only what was drawn since it was last clear
    } else {
        fill_pixels(t->pixels.data(), t->pixels.size(), p);
    }
    *target_ink_ = p == 0 ? Ink{} : Ink{0, 0, t->width, t->height};
}

void Renderer::copy_frame(int surface) {
    auto it = surfaces_.find(surface);
    if (it == surfaces_.end()) return;
    const Image& f = frame();
    Image& s = it->second;  // may be the frame itself: then this only makes it opaque
    const int w = std::min(f.width, s.width), h = std::min(f.height, s.height);
    if (&s == frame_) frame_alpha_ = Ink{0, 0, w, h};
    if (auto ink = ink_.find(surface); ink != ink_.end()) {
        Ink& k = ink->second;
        k = k.empty() ? Ink{0, 0, w, h}
                      : Ink{0, 0, std::max(k.x1, w), std::max(k.y1, h)};
    }
    for (int y = 0; y < h; ++y) {
        const Pixel* src = &f.pixels[std::size_t(y) * f.width];
        Pixel* dst = &s.pixels[std::size_t(y) * s.width];
        copy_opaque(dst, src, std::size_t(w));
    }
}

// ---- drawing state ----

void Renderer::set_blend(BlendMode mode) {
    state_.mode = mode;
    state_.custom_factors = false;
}

void Renderer::set_blend_factors(BlendFactor src, BlendFactor dest) {
    state_.custom_factors = true;
    state_.src = src;
    state_.dest = dest;
}

void Renderer::set_blend_enabled(bool on) {
    state_.blend_enabled = on;
}

void Renderer::set_color_write(bool red, bool green, bool blue, bool alpha) {
    state_.write = {red, green, blue, alpha};
}

void Renderer::set_alpha_test(bool on, double reference) {
    state_.alpha_test = on;
    state_.alpha_reference = std::isfinite(reference) ? reference : 0;
}

void Renderer::set_shader(ShaderPass pass) {
    state_.shader = std::move(pass);
}

void Renderer::reset_shader() {
    state_.shader = nullptr;
}

SpanBlend Renderer::span_blend() const {
    SpanBlend b;
    if (!state_.blend_enabled) {
        b.kind = SpanBlend::Kind::replace;
    } else if (state_.custom_factors) {
        b.kind = SpanBlend::Kind::factors;
        b.src = state_.src;
        b.dest = state_.dest;
    } else {
        b.kind = state_.mode == BlendMode::additive ? SpanBlend::Kind::additive
                                                    : SpanBlend::Kind::normal;
    }
    for (int i = 0; i < 4; ++i)
        if (!state_.write[std::size_t(i)]) b.keep |= Pixel(0xFF) << (8 * i);
    b.general = !fast_paths_;
    if (state_.alpha_test) {
        // alpha / 255 <= reference, on whole alphas; the small slack keeps
        // a reference of k / 255 from landing just below k.
        const double r = std::clamp(state_.alpha_reference, -1.0, 2.0) * 255 + 1e-9;
        b.alpha_floor = std::clamp(int(std::floor(r)), -1, 255);
    }
    return b;
}

// ---- view cameras ----

int Renderer::camera_create(View view) {
    const int id = next_camera_++;
    cameras_[id] = view;
    return id;
}

void Renderer::camera_free(int id) {
    cameras_.erase(id);
}

void Renderer::camera_free_all() {
    cameras_.clear();
}

bool Renderer::camera_exists(int id) const {
    return cameras_.count(id) != 0;
}

void Renderer::camera_set(int id, View view) {
    if (auto it = cameras_.find(id); it != cameras_.end()) it->second = view;
}

std::optional<View> Renderer::camera_get(int id) const {
    auto it = cameras_.find(id);
    if (it == cameras_.end()) return std::nullopt;
    return it->second;
}

void Renderer::set_view_camera(int id) {
    view_camera_ = id;
}

Vec2 Renderer::room_to_frame(Vec2 p) const {
    return view_transform_.apply(p);
}

Vec2 Renderer::frame_to_room(Vec2 p) const {
    return view_transform_.inverse().apply(p);
}

}  // namespace engine
