// System_Camera: the battle room's view camera. Every begin step it centres
// the view on (320, 240) plus the running wave's pan offsets, scales it by
// camera_size, turns it by image_angle and, while countdown 0 runs, jitters
// it by a random offset. The corner it applies is the one it computed the
// frame before, so the view's position lags one frame behind its size.
// Depends on the engine's renderer (view cameras), the tween engine (the
// directional push) and wave_1's pan offsets. Does not draw in play: the
// main loop never runs its fader draw (user handler 0).
#pragma once

#include <string_view>

#include "engine/instance.h"

namespace halvir {

// The camera's own fields, at their creation values.
struct CameraFields {
    double camera_x = 320, camera_y = 240;  // centre of the view, room pixels
    double _x = 0, _y = 0;                  // corner for the next update to apply
    double camera_size = 1;                 // the view shows camera_size times 640x480
    double camera_shake_amplitude = 0;
    double awa = 0;  // what the amplitude loses in every shaking frame
    double timer = 0;
    double pivot_x = 320, pivot_y = 240;  // set by SetCamera_Pivot; nothing reads them
    double pos_x = 0, pos_y = 0;          // nothing reads them
};

struct System_Camera : engine::Instance, CameraFields {
    static constexpr std::string_view kind_name = "System_Camera";

    void on_create() override;
    void on_destroy() override;
    // 1: place the view; 0: the fader cover (nothing calls it).
    void on_user(int n) override;
    engine::Var var(std::string_view name) override;

  private:
    void Camera_Update();
    void Fader_Draw();
    void release_view_camera();
    int view_camera_ = -1;  // the renderer camera this instance made last
};

// A shake of constant amplitude for `frames` frames.
void Camera_Shake(double amplitude, double frames);
// A shake whose amplitude falls to about 0 over its frames.
void Camera_Shake_2(double amplitude, double frames);
// A push of `distance` pixels toward `direction` and back, over `frames`.
void Camera_Shake_Dir(double distance, double frames, double direction);
void SetCamera_Pos(double x, double y);
void SetCamera_Size(double xscale, double yscale);
void SetCamera_Pivot(double x, double y);

}  // namespace halvir
