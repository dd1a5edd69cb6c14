// System_Camera: the battle room's view camera, its zoom and its shakes.
#pragma once

#include "framework/kind_macro.h"

namespace halvir {

HALVIR_KIND(System_Camera);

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
