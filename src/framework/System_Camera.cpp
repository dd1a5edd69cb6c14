/*
 * Keeps the battle room's view on screen and offers free functions that shake it or set its
 * fields. Creation makes a renderer camera and publishes its id in global.Camera_Main; user
 * handler 1 then applies the stored corner and works out the next one; destruction detaches and
 * frees the camera. The setters and the two random shakes find the instance through
 * global.System_Camera and change no field of it when that id names no live camera. Countdowns and
 * the directional push address the whole kind instead.
 */
#include "framework/System_Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>

#include "engine/engine.h"
#include "engine/sinks.h"
#include "framework/global.h"
#include "framework/tween.h"
#include "waves/wave_1.h"

namespace halvir {

namespace {

constexpr double port_width = engine::view_width, port_height = engine::view_height;

System_Camera* main_camera() {
    return engine::current().world.find_as<System_Camera>(global.System_Camera);
}

// Countdowns are whole frames; a wild value must not overflow the cast.
int countdown_frames(double frames) {
    // The negated test also catches NaN, which fails every ordered comparison, so NaN, zero and
    // negative input all give 0. Fractions are cut off: 7.9 becomes 7, and 0.5 becomes 0, which
    // Camera_Update treats as no shake.
    if (!(frames > 0)) return 0;
    return static_cast<int>(std::min(frames, double(std::numeric_limits<int>::max())));
}

void start_countdown(double frames) {
    const int n = countdown_frames(frames);
    engine::current().world.each<System_Camera>([&](System_Camera& c) { c.alarm[0] = n; });
}

}  // namespace

void System_Camera::on_create() {
    engine::Renderer& renderer = engine::current().renderer;
    // The battle set-up runs this twice; the first run's camera goes.
    release_view_camera();
    global.fader = Vector4(0, 0, 0, 0);
    view_camera_ = renderer.camera_create({x, y, port_width, port_height, 0});
    global.Camera_Main = view_camera_;
    renderer.set_view_camera(view_camera_);

    // Assigns through the base so that only the CameraFields part is reset; view_camera_, set just
    // above, keeps its new id. The scales below read camera_size, so they must follow this line.
    static_cast<CameraFields&>(*this) = CameraFields{};
    alarm[0] = -1;
    image_angle = 0;
    image_xscale = camera_size;
    image_yscale = camera_size;
}

// Leaving the battle room takes its view with it: the other rooms show the
// room unmoved.
void System_Camera::on_destroy() {
    release_view_camera();
}

void System_Camera::release_view_camera() {
    // An id below 0 means no camera is held. That makes the call harmless on the first creation
    // and after an earlier release, since the last line puts the id back to -1.
    if (view_camera_ < 0) return;
    engine::Renderer& renderer = engine::current().renderer;
    // The renderer and global.Camera_Main are each cleared only while they still name this camera,
    // so releasing an old one does not detach a camera that has taken its place.
    if (renderer.view_camera() == view_camera_) renderer.set_view_camera(-1);
    renderer.camera_free(view_camera_);
    if (global.Camera_Main == view_camera_) global.Camera_Main = -1;
    view_camera_ = -1;
}

void System_Camera::on_user(int n) {
    if (n == 1) Camera_Update();
    if (n == 0) Fader_Draw();
}

void System_Camera::Camera_Update() {
    engine::Engine& eng = engine::current();
    // The corner computed last frame; this frame's zoom and angle.
    engine::View view{_x, _y, port_width * camera_size, port_height * camera_size, image_angle};
    // The amplitude drops before it is used, so after Camera_Shake_2(10, 5) the first shaking
    // update already works with 8. The offset goes into the local view and not into _x and _y,
    // which keeps one frame's jitter from adding to the next.
    if (alarm[0] > 0) {
        camera_shake_amplitude -= awa;
        view.x += eng.random.range(-camera_shake_amplitude, camera_shake_amplitude);
        view.y += eng.random.range(-camera_shake_amplitude, camera_shake_amplitude);
    }
    timer += 1;

    // Last frame's offsets: the wave's own update comes later in the begin
    // step. This also overwrites any tween of the centre (the push of
    // Camera_Shake_Dir). Without a wave the view stays centred.
    double pan_x = 0, pan_y = 0;
    if (const auto* wave = static_cast<const wave_1*>(eng.world.first(engine::kind_of<wave_1>()))) {
        pan_x = wave->pan_x;
        pan_y = wave->pan_y;
    }
    eng.world.each<System_Camera>([&](System_Camera& c) {
        c.camera_x = 320 + pan_x;
        c.camera_y = 240 + pan_y;
    });

    // Half the scaled view is taken off the centre. With camera_size 0.5 and no pan the corner is
    // (320 - 160, 240 - 120) = (160, 120), which centres a 320x240 view on (320, 240).
    _x = camera_x - camera_size * 320;
    _y = camera_y - camera_size * 240;
    eng.renderer.camera_set(global.Camera_Main, view);
}

void System_Camera::Fader_Draw() {
    const Vector4& f = global.fader;
    engine::current().renderer.draw_rectangle(
        x, y, x + 1279, y + 959, engine::Corners::all(engine::make_color(f.x, f.y, f.z)), f.w);
}

engine::Var System_Camera::var(std::string_view name) {
    static const engine::FieldTable<System_Camera> fields{
        {"camera_x", &System_Camera::camera_x},
        {"camera_y", &System_Camera::camera_y},
        {"_x", &System_Camera::_x},
        {"_y", &System_Camera::_y},
        {"camera_size", &System_Camera::camera_size},
        {"camera_shake_amplitude", &System_Camera::camera_shake_amplitude},
        {"awa", &System_Camera::awa},
        {"timer", &System_Camera::timer},
        {"pivot_x", &System_Camera::pivot_x},
        {"pivot_y", &System_Camera::pivot_y},
        {"pos_x", &System_Camera::pos_x},
        {"pos_y", &System_Camera::pos_y},
    };
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

void Camera_Shake(double amplitude, double frames) {
    if (System_Camera* c = main_camera()) {
        c->camera_shake_amplitude = amplitude;
        c->awa = 0;
    }
    // Runs even when no main camera was found, and reaches every live System_Camera, while the
    // amplitude above goes to the main one alone.
    start_countdown(frames);
}

void Camera_Shake_2(double amplitude, double frames) {
    if (System_Camera* c = main_camera()) {
        c->camera_shake_amplitude = amplitude;
        // No frames: the shake ends at once rather than dividing by zero.
        c->awa = frames > 0 ? amplitude / frames : 0;
    }
    start_countdown(frames);
}

void Camera_Shake_Dir(double distance, double frames, double direction) {
    direction += 90;
    std::ostringstream line;
    line << direction;
    engine::debug_log(line.str());
    const double rad = direction * std::numbers::pi / 180;
    // The sine is negated because y grows downward in the room. With direction 0 the angle is 90
    // degrees, so a distance of 10 gives dx of about 0 and dy of -10.
    const double dx = distance * std::cos(rad), dy = -distance * std::sin(rad);
    const engine::Ref cameras = engine::Ref::kind(engine::kind_of<System_Camera>());
    const double half = frames / 2;
    constexpr int sine = 1, in = 0, out = 1;
    Anim_Create(cameras, "camera_x", sine, out, 320, dx, half);
    Anim_Create(cameras, "camera_y", sine, out, 240, dy, half);
    // The return pair starts where the first pair ends and takes the same change with its sign
    // turned, so the values come back to exactly the centre that Camera_Update uses without a pan.
    Anim_Create(cameras, "camera_x", sine, in, 320 + dx, -dx, half, half);
    Anim_Create(cameras, "camera_y", sine, in, 240 + dy, -dy, half, half);
}

// Sets the instance's own position, which the initial view in on_create and the fader rectangle
// start from. Camera_Update places the view by _x and _y instead.
void SetCamera_Pos(double x, double y) {
    if (System_Camera* c = main_camera()) {
        c->x = x;
        c->y = y;
    }
}

void SetCamera_Size(double xscale, double yscale) {
    if (System_Camera* c = main_camera()) {
        c->image_xscale = xscale;
        c->image_yscale = yscale;
    }
}

void SetCamera_Pivot(double x, double y) {
    if (System_Camera* c = main_camera()) {
        c->pivot_x = x;
        c->pivot_y = y;
    }
}

}  // namespace halvir
