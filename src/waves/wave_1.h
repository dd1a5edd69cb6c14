// wave_1: the fight. A scripted timeline of 12,057 frames locked to the
// music phase1: its creation sets up the arena, the soul, the music and the
// spawner entries; its step keeps the music on the wave's clock; its user
// handler 1 (run by the main loop in the begin step) runs the preamble and
// then the timeline's events for the frame (wave_1_timeline.h); it draws
// the shield-phase ring, the dim overlay and the blackouts. Depends on the
// arena, the soul's modes, the spawn manager, the makers and the mixer.
// It never ends its own turn.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/instance.h"
#include "framework/vector.h"
#include "waves/wave_template.h"

namespace halvir {

struct wave_1 : engine::Instance, WaveSpawners {
    static constexpr std::string_view kind_name = "wave_1";

    double timer = 0;        // timeline frame, the first is 1; the soul's hurt check reads it
    double audio_timer = 0;  // music clock in frames
    engine::SoundHandle audio = engine::no_sound;  // the play of phase1
    double _audio_sync_cd = 0;  // frames before a small drift may be mended again
    // The game's `__alpha`, `__x` and `__y`: names with a double underscore
    // are reserved in C++, so the members are dim_alpha, pan_x and pan_y and
    // the animations and the trace reach them by the game's names.
    double dim_alpha = 1;    // the full-screen dim overlay
    double fader_alpha = 0;  // the blackout rectangle
    double black_timer = -1;  // blackout countdown in draw-GUI passes; negative: none
    double m = 0, n = 0;     // camera pan the timeline tweens, copied into pan_x, pan_y
    double pan_x = 0, pan_y = 240;
    double shake_value = 0;  // strength of the RGB split
    bool self_control = true;  // the wave drives the main arena's target
    double Arena_X = 320, Arena_Y = 320, Arena_Width = 130, Arena_Height = 130, Arena_Angle = 0;

    // Counters, scratch values and the point-bone orbit of the timeline.
    double cd = 0, cd1 = 0, time = 0, time1 = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double bc_a = 0, bc_o = 0, bc_l = 0, bc_r = 0, bc_x = 320, bc_y = 320;
    double angle_speed = 0, number = 2;
    // Instances the timeline moves as groups, and slots that keep what it
    // made for later frames (m and n are the pan values above).
    std::vector<engine::InstanceId> array_1, array_2, array_3;
    engine::InstanceId a = engine::noone, b = engine::noone, c = engine::noone, d = engine::noone,
                       e = engine::noone, f = engine::noone, g = engine::noone, h = engine::noone,
                       i = engine::noone, j = engine::noone, k = engine::noone, l = engine::noone,
                       o = engine::noone, p = engine::noone, q = engine::noone, r = engine::noone,
                       a1 = engine::noone, ins_slice = engine::noone;


    void on_create() override;
    void on_step() override;      // the music sync
    void on_user(int n) override;  // 1: preamble and timeline
    void on_draw() override;      // the shield-phase ring
    void on_draw_gui() override;  // dim overlay, blackout countdown, blackout
    engine::Var var(std::string_view name) override;

    // Utility methods the timeline may call.
    void Create_Black(double frames);
    void Create_White(double alpha, double frames);
    bool In_T(double at) const;
    bool In_T(double at, double to) const;
    bool T_S(double n) const;
    void AA_GB(const Vector3& start, const Vector4& aim, double shoot, double stay, const Vector2& scale,
               double colour = 0, double update_speed = 1);
    void AA_Thorn(const Vector3& start, const Vector4& aim, double shoot, double shoot_speed);
    engine::InstanceId Bone_Dir(const Vector4& pos, double speed, double colour, bool mask, double lifetime,
                                const Vector4& deltas = {});
    engine::InstanceId Bone_Dir_2(const Vector4& pos, double speed, double colour, bool mask, double lifetime,
                                  const Vector4& deltas = {});

private:
    void preamble();
};

// The music rule of the step, kept apart so it can be tried on any clock:
// given the track's position and where it is due (seconds) and the cooldown
// (frames), whether to seek now; the cooldown becomes 6 after a seek and
// then counts down by one. A drift under 0.05 s is left alone, one of
// 0.3 s or more is mended at once, one between waits for the cooldown.
bool Music_Sync_Due(double position, double due, double& cooldown);

}  // namespace halvir
