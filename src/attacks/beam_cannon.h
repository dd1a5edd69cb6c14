// The beam cannons: battle_gb_main (the head that glides to its aim point,
// waits, fires and recoils) with its beam battle_gb_beam (the part that
// hurts, only while wider than half), and the older one-object cannon
// bullet_gb, whose instance is the beam and whose head is a drawn pose. A
// cannon at angle a fires toward a - 90 and recoils toward a + 90. The main
// loop runs the heads' update (1) and then the beams' (1) in the step, and
// draws beams (0) then heads (0) in the draw end, over the box and never
// clipped; the older cannon draws its beam (2) and head (0) in the draw
// (the step runs its beam drawing as well, before the frame is cleared).
// None of them is drawn by the engine itself. Made by CreateGB and MakeGB.
// Depends on the bullet protocol, the tween engine (the beam's closing),
// the camera's shakes and the sounds; the soul tests beams and the older
// cannon as kinds, never the heads.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "attacks/bullet_protocol.h"
#include "engine/instance.h"
#include "engine/types.h"
#include "framework/rgb.h"
#include "framework/vector.h"

namespace halvir {

struct battle_gb_main : engine::Instance, HurtFields, HasColor {
    static constexpr std::string_view kind_name = "battle_gb_main";
    // The aim point and angle (x, y, angle): the caller's record itself, so
    // a caller that changes it later moves the aim.
    std::shared_ptr<Vector3> target_transform = std::make_shared<Vector3>(0, 0, 0);
    Vector2 scale{1, 1};      // the head's scales; x is also the beam's full width
    double gb_index = 0;      // mouth frame
    bool shoot = false;       // fired
    double firep = 0;         // beam stage: 0 opening, 1 holding, 2 closing
    double shoot_timer = 30;  // updates to wait at the aim point
    double stay_timer = 30;   // updates the beam holds at full width
    double beam_sin_timer = 0;
    double _end_timer = 0;   // closing updates so far
    double updatespeed = 1;  // factor of the glide speed
    double timer = -1;
    engine::InstanceId beam = engine::noone;

    void on_create() override;
    void on_user(int n) override;  // 1 update, 0 draw of the head
    engine::Var var(std::string_view name) override;

  private:
    void GB_Update();
};

// Placed, turned, coloured, widened and faded by its cannon; x scale is its
// width factor.
struct battle_gb_beam : engine::Instance, HurtFields, HasColor {
    static constexpr std::string_view kind_name = "battle_gb_beam";
    void on_create() override;
    void on_user(int n) override;  // 1 the touch shape by width, 0 draw
};

// The older cannon's head pose.
struct GbTransform {
    Vector3 now;
    Vector3 target;
    Vector2 scale{2, 2};
    double alpha = 1;
};

struct bullet_gb : engine::Instance, HurtFields {
    static constexpr std::string_view kind_name = "bullet_gb";
    GbTransform gb_transform;
    double gb_index = 0;
    bool shoot = false;
    double shoot_timer = 0;  // updates since firing
    double stay_timer = 10;
    double beam_sin_timer = 0;
    // 0 the head, 1 the beam, 2 the beam's starting colour.
    std::array<RGB, 3> color{RGB{255, 255, 255}, RGB{255, 255, 255}, RGB{255, 255, 255}};

    void on_create() override;
    void on_user(int n) override;  // 1 update, 2 draw of the beam, 0 of the head

  private:
    void GB_Old_Update();
    void GB_Old_Beam_Width();
};

}  // namespace halvir
