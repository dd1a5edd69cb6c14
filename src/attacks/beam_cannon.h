// The beam cannons: battle_gb_main (the head that glides to its aim point
// and fires) with its beam battle_gb_beam (the part that hurts), and the
// older one-object cannon bullet_gb, whose instance is the beam and whose
// head is a drawn pose. Here: their fields at their creation values, as
// CreateGB and MakeGB fill them; their behaviour comes with its own file.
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
};

struct battle_gb_beam : engine::Instance, HurtFields, HasColor {
    static constexpr std::string_view kind_name = "battle_gb_beam";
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
};

}  // namespace halvir
